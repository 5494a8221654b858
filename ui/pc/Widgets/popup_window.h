#pragma once

#include "Widgets/window.h"

namespace Ui {
class PopupWindow;
}

// A widget window with a small frame around one content widget.
class PopupWindow : public Widgets::Window
{
    Q_OBJECT
public:
    PopupWindow(bool alwaysOnTop, bool registerWindow, QWidget* parent = nullptr);
    ~PopupWindow() override;

    // Replaces the content; a positive bottom spacing adds a fixed gap below it.
    void setContent(QWidget* content, int bottomSpacing = 0);
    void setPopupTitle(const QString& title, const QString& unused = QString());

protected:
    Ui::PopupWindow* ui = nullptr;
};
