#pragma once

#include "Utils/widget_help_interface.h"

namespace Widgets {

// Base of the program's widget dialogs: deleted when closed, on top when asked or when the
// user keeps every window on top, the application shortcuts, Ctrl+W, centred.
class Window : public Utils::WidgetHelpInterface
{
    Q_OBJECT
public:
    Window(QWidget* parent, bool alwaysOnTop, bool registerWindow);
    ~Window() override;

    // A refused close keeps the window open.
    virtual bool handleClose();
    virtual void setTitle(const QString& title);

    void setAlwaysOnTop(bool onTop);

public slots:
    void showAndActivate();
    void setCanMinimize(bool canMinimize);
    void setCanMaximize(bool canMaximize);
    void setResizable(bool resizable);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void changeFlags(Qt::WindowFlags set, Qt::WindowFlags clear);
    void applyMaximumSize();
};

} // namespace Widgets
