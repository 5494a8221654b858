#pragma once

#include "Widgets/popup_window.h"

namespace Ui {
class ChatroomPassword;
}

namespace Widgets {
namespace Conference {

// Asks for the password of a room the server refused to enter (reason: the join error,
// 1 password required, 2 incorrect). Closing it unanswered cancels; deleted when closed.
class XmppPasswordDialog : public PopupWindow
{
    Q_OBJECT
public:
    XmppPasswordDialog(const QString& roomJid, int reason, bool alwaysOnTop);
    ~XmppPasswordDialog() override;

    bool handleClose() override;

signals:
    void passwordEntered(const QString& roomJid, const QString& password);
    void passwordEnterCanceled(const QString& roomJid);

public slots:
    void okClicked();
    void cancelClicked();
    void passwordEdited(const QString& pw);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setErrorText();

    QString m_RoomJid;
    Ui::ChatroomPassword* m_ui;
    int m_Reason;
    bool m_Answered = false;
};

} // namespace Conference
} // namespace Widgets
