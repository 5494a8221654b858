#include "Simulation/ConversationServer.h"

#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonArray>
#include <QMetaEnum>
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

QString ConversationServer::createConversation(const QString& jid, const QVariantMap& opts)
{
    bool made = false;
    if (!jid.isEmpty())
        emit conversationRequested(jid, opts, made);
    if (!made)
        KWO_LOG(4) << "Zelq: createConversation: not made " << jid;
    return made ? jid : QString();
}

void ConversationServer::startMyRoom(const QString& room, const QString& name, const QString& owner,
                                     const QStringList& invited)
{
    later(timing().serverRoundTrip, this, [this, room, name, owner, invited] {
        ++d.myRoomStarts;
        d.myRoom = room;
        for (const QString& id : invited)
            if (!d.myRoomInvited.contains(id))
                d.myRoomInvited << id;
        emit myRoomStarted(room);
        bool shown = false;
        QVariantMap events = d.events.value(room.toLower()).toMap();
        noteEvent(events, QStringLiteral("ShowUi"), {true});
        d.events.insert(room.toLower(), events);
        emit conversationEvent(room, ShowUi, {true}, shown);
        if (!shown)
            createConversation(room, {{QStringLiteral("kind"), QStringLiteral("myRoom")},
                                      {QStringLiteral("chat"), true},
                                      {QStringLiteral("owner"), true},
                                      {QStringLiteral("contact"), owner},
                                      {QStringLiteral("roomName"), name},
                                      {QStringLiteral("subject"), name}});
    });
}

bool ConversationServer::send(const QString& jid, Event event, const QVariantList& args, const char* op)
{
    QVariantMap events = d.events.value(jid.toLower()).toMap();
    noteEvent(events, QString::fromLatin1(QMetaEnum::fromType<Event>().valueToKey(event)), args);
    d.events.insert(jid.toLower(), events);
    bool handled = false;
    emit conversationEvent(jid, event, args, handled);
    if (!handled)
        KWO_LOG(4) << "Zelq: " << op << ": unknown conversation " << jid;
    return handled;
}

void ConversationServer::queryFileTransferSupport(const QString& conversation)
{
    later(timing().fileTransferQueryAnswer, this, [this, conversation] {
        send(conversation, FileTransferSupport, {}, "queryFileTransferSupport");
    });
}

void ConversationServer::setSessionOwner(const QString& conversation, bool owner)
{
    send(conversation, SessionOwner, {owner}, "setSessionOwner");
}

void ConversationServer::reportConferenceError(const QString& conversation, int type)
{
    send(conversation, ConferenceError, {type}, "reportConferenceError");
}

void ConversationServer::setMeetingSession(const QString& conversation, bool meeting)
{
    send(conversation, MeetingSession, {meeting}, "setMeetingSession");
}

void ConversationServer::setTransferAllowed(const QString& conversation, const QString& other, bool allowed)
{
    send(conversation, TransferAllowed, {other, allowed}, "setTransferAllowed");
}

void ConversationServer::setConferencingOptions(const QString& conversation, const QString& other, int options)
{
    send(conversation, ConferencingOptions, {other, options}, "setConferencingOptions");
}

void ConversationServer::setApiDisabledControlPanel(const QString& conversation, bool disabled)
{
    send(conversation, ApiDisabledControlPanel, {disabled}, "setApiDisabledControlPanel");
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

void ConversationServer::setModeratedRoomFeatureEnabled(bool enabled)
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

void ConversationServer::failAddingContacts(const QStringList& names)
{
    d.contactsNotAdded = names;
    emit addingContactsFailed(names);
}

QVariantMap ConversationServer::snapshot() const
{
    return {{QStringLiteral("moderatedRoomEnabled"), d.moderatedRoomEnabled},
            {QStringLiteral("directDialBridges"), d.directDialBridges},
            {QStringLiteral("yrvBridges"), d.yrvBridges},
            {QStringLiteral("events"), d.events},
            {QStringLiteral("contactsNotAdded"), d.contactsNotAdded},
            {QStringLiteral("myRoom"), QVariantMap{{QStringLiteral("room"), d.myRoom},
                                                   {QStringLiteral("starts"), d.myRoomStarts},
                                                   {QStringLiteral("invited"), d.myRoomInvited}}}};
}

} // namespace Simulation
} // namespace Zelq
