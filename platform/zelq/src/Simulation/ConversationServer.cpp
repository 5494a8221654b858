#include "Simulation/ConversationServer.h"

#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonArray>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

ConversationServer::ConversationServer(QObject* parent) : Part(parent) {}

void ConversationServer::reset(const AccountModel& account)
{
    d = Data();
    const QJsonObject bridges =
        account.section(QStringLiteral("myRoom")).toObject().value(QStringLiteral("bridges")).toObject();
    for (const QJsonValue& number : bridges.value(QStringLiteral("directDial")).toArray())
        d.directDialBridges.append(number.toString());
    for (const QJsonValue& number : bridges.value(QStringLiteral("yrv")).toArray())
        d.yrvBridges.append(number.toString());
}

bool ConversationServer::create(const QString& jid, const QVariantMap& opts)
{
    bool made = false;
    if (!jid.isEmpty())
        emit conversationRequested(jid, opts, made);
    if (!made)
        KWO_LOG(4) << "Zelq: createConversation: not made " << jid;
    return made;
}

bool ConversationServer::send(const QString& jid, Event event, const QVariantList& args, const char* op)
{
    bool handled = false;
    emit conversationEvent(jid, event, args, handled);
    if (!handled)
        KWO_LOG(4) << "Zelq: " << op << ": unknown conversation " << jid;
    return handled;
}

bool ConversationServer::isSessionSignal(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("participantUpdated"),     QStringLiteral("openShareSelector"),
        QStringLiteral("activated"),              QStringLiteral("showContactUrl"),
        QStringLiteral("videoCallDowngraded"),    QStringLiteral("contactCardModeChanged"),
        QStringLiteral("showChatInRightPane"),    QStringLiteral("showParticipantContactCard")};
    return names.contains(name);
}

void ConversationServer::setModeratedRoomEnabled(bool enabled)
{
    d.moderatedRoomEnabled = enabled;
    emit moderatedRoomEnabledChanged(enabled);
}

void ConversationServer::setKnownBridges(const QStringList& directDial, const QStringList& yrv)
{
    d.directDialBridges = directDial;
    d.yrvBridges = yrv;
    emit knownBridgesChanged();
}

} // namespace Simulation
} // namespace Zelq
