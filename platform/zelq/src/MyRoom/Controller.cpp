/*
 * Holds the identity of the user's own room chat and passes readiness and conference details on as
 * signals. Readiness is stored and announced only when it changes; conference details are not
 * kept.
 */
#include <Zelq/MyRoom/Controller.h>

namespace Zelq {
namespace MyRoom {

Controller::Controller(const QString& ownRoomChat, QObject* parent)
    : QObject(parent), m_OwnRoomChat(ownRoomChat)
{
}

bool Controller::isMyRoomChat(const QString& chat) const
{
    // Without the empty check, an empty chat would match an empty own room chat.
    return !chat.isEmpty() && chat.compare(m_OwnRoomChat, Qt::CaseInsensitive) == 0;
}

void Controller::setReady(bool ready)
{
    if (ready == m_Ready)
        return;
    m_Ready = ready;
    emit myRoomReady(ready);
}

void Controller::setConferenceData(const QVariantMap& data)
{
    // A key the map lacks yields an empty string.
    const auto text = [&data](const char* key) { return data.value(QLatin1String(key)).toString(); };
    emit conferenceDataChanged(text("bridgeId"), text("dialInNumber"), text("conferenceId"),
                               text("moderatorCode"), text("securityPin"));
}

} // namespace MyRoom
} // namespace Zelq
