/*
 * A conversation marked as the user's own room from construction on, which can also list the names
 * of the others present.
 */
#include <Zelq/Controllers/MyRoomCommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>

namespace Zelq {
namespace Controllers {

MyRoomCommunicationSession::MyRoomCommunicationSession(const QString& jid, QObject* parent)
    : CommunicationSession(jid, parent)
{
    setMyRoomSession(true);
}

QStringList MyRoomCommunicationSession::getAttendeeNames(const QString& unknownText)
{
    QStringList names;
    for (Data::CommsSessionParticipant* participant : getParticipants()->getParticipants()) {
        // Null entries and the user are left out. With the user, "Ann" and a nameless participant
        // present, and "Guest" as unknownText, the result is "Ann", "Guest".
        if (!participant || participant->isOwnParticipant())
            continue;
        const QString name = participant->getName();
        names << (name.isEmpty() ? unknownText : name);
    }
    return names;
}

} // namespace Controllers
} // namespace Zelq
