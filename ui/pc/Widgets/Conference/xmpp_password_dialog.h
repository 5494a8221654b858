#pragma once

#include "Widgets/window.h"

#include <Zelq/Controllers/ChatError.h>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace Widgets {
namespace Conference {

// Asks for a room's password. Closing it unanswered cancels; deleted when closed.
class XmppPasswordDialog : public Window
{
    Q_OBJECT
public:
    XmppPasswordDialog(const QString& roomJid, Zelq::Controllers::ChatError::ChatRoomJoinError error,
                       QWidget* parent);

    QLineEdit* passwordEdit() const { return m_Password; }
    QLabel* messageLabel() const { return m_Message; }
    QDialogButtonBox* buttonBox() const { return m_Buttons; }
    // Closing unanswered is a cancel.
    bool handleClose() override;

signals:
    void passwordEntered(const QString& roomJid, const QString& password);
    void passwordEnterCanceled(const QString& roomJid);

private:
    void accept();

    QString m_RoomJid;
    QLabel* m_Message;
    QLineEdit* m_Password;
    QDialogButtonBox* m_Buttons;
    bool m_Answered = false;
};

} // namespace Conference
} // namespace Widgets
