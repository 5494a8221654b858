#pragma once

#include "Widgets/window.h"

#include <QPointer>

namespace Ui {
class ConfirmRoomDeletion;
}

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Dialogs {

// Asks before the user's chat room is destroyed and keeps whether to ask again (user
// setting 33). Deleted when closed.
class DeleteRoomDialog : public Widgets::Window
{
    Q_OBJECT
public:
    DeleteRoomDialog(const QString& roomJid, const QString& roomName, Zelq::Sessions::SessionManagerBase* session,
                     QWidget* parent);
    ~DeleteRoomDialog() override;

signals:
    void accepted(const QString& roomJid);

public slots:
    // Stores the check box; with the session gone there is nowhere to store it.
    void checkAlwaysAskStatus();
    void cbAccepted(bool dummy);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setQuestion();

    Ui::ConfirmRoomDeletion* m_Ui;
    QString m_Jid;
    QString m_RoomName;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Dialogs
