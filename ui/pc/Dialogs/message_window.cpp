#include "Dialogs/message_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dialogs {

MessageWindow::MessageWindow(const QString& title, const QString& text, bool alwaysOnTop,
                             QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    if (alwaysOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* layout = new QVBoxLayout(this);
    m_Text = new QLabel(text, this);
    m_Text->setWordWrap(true);
    m_Text->setTextFormat(Qt::PlainText);
    layout->addWidget(m_Text);
    m_Buttons = new QDialogButtonBox(buttons, this);
    layout->addWidget(m_Buttons);
    connect(m_Buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        m_ClickedButton = m_Buttons->standardButton(button);
        const auto role = m_Buttons->buttonRole(button);
        if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)
            accept();
        else
            reject();
    });
}

MessageWindow::~MessageWindow() = default;

QString MessageWindow::text() const
{
    return m_Text->text();
}

int MessageWindow::execCritical(const QString& title, const QString& text, bool alwaysOnTop,
                                QDialogButtonBox::StandardButtons buttons, int* clickedButton,
                                QWidget* parent)
{
    MessageWindow box(title, text, alwaysOnTop, buttons, parent);
    box.show();
    const int result = box.exec();
    if (clickedButton)
        *clickedButton = box.clickedButton();
    return result;
}

} // namespace Dialogs
