/*
 * Frames one content widget in a window that takes its closing, title and flags from the base
 * class; the layout reparents the widget handed to setContent, and the destructor frees the
 * generated form.
 */
#include "Widgets/popup_window.h"

#include "ui_popup_window.h"

#include <QLayoutItem>
#include <QSpacerItem>

PopupWindow::PopupWindow(bool alwaysOnTop, bool registerWindow, QWidget* parent)
    : Widgets::Window(parent, alwaysOnTop, registerWindow)
    , ui(new Ui::PopupWindow)
{
    setObjectName(QStringLiteral("popupWindow"));
    ui->setupUi(this);
    // Runs after setupUi because setResizable acts on the layout the window has then.
    setResizable(true);
}

PopupWindow::~PopupWindow()
{
    delete ui;
}

void PopupWindow::setContent(QWidget* content, int bottomSpacing)
{
    // The earlier content widget stays alive: its owner decides what happens to it.
    while (QLayoutItem* item = ui->popupContentsLayout->takeAt(0))
        delete item;
    ui->popupContentsLayout->addWidget(content);
    if (bottomSpacing > 0)
        ui->popupContentsLayout->addItem(
            new QSpacerItem(1, bottomSpacing, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

void PopupWindow::setPopupTitle(const QString& title, const QString&)
{
    setTitle(title);
}
