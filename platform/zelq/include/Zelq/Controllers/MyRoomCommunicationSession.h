#pragma once

#include <Zelq/Controllers/CommunicationSession.h>

#include <QStringList>

namespace Zelq {
namespace Controllers {

// A conversation in a personal room of the room bridge.
class MyRoomCommunicationSession : public CommunicationSession
{
    Q_OBJECT
public:
    explicit MyRoomCommunicationSession(const QString& jid, QObject* parent = nullptr);

    // The names of the room's attendees other than the user, in the participants' order;
    // unknownText for an attendee without a name.
    QStringList getAttendeeNames(const QString& unknownText);
};

} // namespace Controllers
} // namespace Zelq
