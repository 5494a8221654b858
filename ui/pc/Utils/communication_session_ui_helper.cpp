/*
 * Builds the texts that conversation views show and answers small questions about a conversation's
 * window, state object and video. A title request passes from the invokable overload to the typed
 * one, which picks the system, one-to-one, personal room or group wording; broadcasts and alias
 * groups then use the participant summaries. The session, window manager and call-services enabler
 * are guarded pointers, tested again at each use, so a lost one leads to an empty text, null or a
 * fallback. No result is cached here, so callers have to ask again after a name, call or
 * membership changes.
 */
#include "Utils/communication_session_ui_helper.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/items/video_item.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Sip/Uri.h>
#include <Zelq/Actions/CallServicesEnabler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QVariant>

#include <algorithm>

namespace Utils {

using Zelq::Controllers::CommunicationSession;

namespace {
// The name a participant summary shows: the display name, else another of its names.
QString summaryName(const Zelq::Contacts::IContact* contact)
{
    // The contact must not be null; both participant lists test it before calling. The result can
    // still be empty when all three names are.
    QString name = contact->getDisplayName();
    if (name.isEmpty())
        name = contact->getShortName();
    if (name.isEmpty())
        name = contact->getName();
    return name;
}

constexpr int kSystemConversation = CommunicationSession::KindSystem;
} // namespace

CommunicationSessionUiHelper::CommunicationSessionUiHelper(Zelq::Sessions::SessionManagerBase* session,
                                                           QObject* commsWindowManager,
                                                           QObject* callServicesEnabler, QObject* parent)
    : QObject(parent)
    , m_Session(session)
    , m_CommsWindowManager(commsWindowManager)
    , m_CallServicesEnabler(callServicesEnabler)
{
}

// A null or foreign object casts to null, which the typed overload answers with an empty title.
QString CommunicationSessionUiHelper::getFormCommunicationTitle(QObject* object) const
{
    return getFormCommunicationTitle(qobject_cast<const CommunicationSession*>(object));
}

// The order of the tests decides the wording. A system conversation is settled first, whatever its
// group flag says, and a conversation that is no group still goes past the one-to-one title when
// its chat is a broadcast.
QString CommunicationSessionUiHelper::getFormCommunicationTitle(const CommunicationSession* session) const
{
    if (!session || !m_Session || !m_Session->contactsManager())
        return QString();
    if (session->getSessionKind() == kSystemConversation) {
        const Zelq::Contacts::IContact* contact = session->getContact();
        const QString name = contact ? contact->getDisplayName() : QString();
        // A system conversation without a contact, or with a nameless one, goes by the name of the
        // application.
        return name.isEmpty() ? QCoreApplication::applicationName() : name;
    }
    const Zelq::Controllers::ChatInterface* chat = session->getChat();
    if (!session->isGroup() && !(chat && chat->isBroadcast()))
        return callTitle(session);
    if (session->isMyRoomSession())
        return roomTitle(session);
    return groupTitle(session);
}

// One-to-one conversations and calls.
QString CommunicationSessionUiHelper::callTitle(const CommunicationSession* session) const
{
    Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    QString title;
    // An incoming executive call is named after the From identity of the call rather than the
    // conversation's contact. The name, or an empty text when there is no identity, is then
    // reworded in place by getExecutiveCallTitle().
    if (call && call->isExecutiveCall() && call->isIncoming()) {
        const Kwo::Sip::UriPtr from = call->getFromIdentity();
        if (from)
            title = from->DisplayName().isNull() ? from->Username().toString() : from->DisplayName().toString();
        getExecutiveCallTitle(title, call);
    } else {
        const Zelq::Contacts::IContact* contact = session->getContact();
        title = contact ? contact->getCallDisplayName() : QString();
        // Only outgoing executive calls get here, so a title is reworded once, never twice.
        if (call && call->isExecutiveCall())
            getExecutiveCallTitle(title, call);
    }
    // A title "Ann" becomes "Transfer Call: Ann".
    if (session->getHasAssociatedFirstCall())
        title = tr("%1: %2").arg(tr("Transfer Call"), title);
    // Checked after the transfer prefix: a consultation call keeps its own title.
    auto* codes = qobject_cast<Zelq::Actions::CallServicesEnabler*>(m_CallServicesEnabler.data());
    // An empty title is left out of the comparison, since it would match a code that is empty too.
    if (!title.isEmpty() && codes) {
        if (title == codes->getRetrieveCallParkCode())
            title = tr("Retrieve Parked Call");
        else if (title == codes->getCallPullCode())
            title = tr("Pull Call");
    }
    return title;
}

// Personal rooms: the user's own, another user's, or one known only by its chat.
QString CommunicationSessionUiHelper::roomTitle(const CommunicationSession* session) const
{
    // The contact wins over the chat; the chat is consulted only when the conversation has no
    // contact.
    if (const Zelq::Contacts::IContact* owner = session->getContact()) {
        // Id 0 is the user's own contact, the same rule formParticipantList() uses to leave the
        // user out.
        if (owner->getId() == 0)
            return tr("My Room");
        // This variant shows the bare name, "Ann", where the others show "Room (Ann)".
        if (Zelq::Setting::Settings::isOndrelVariant())
            return owner->getName();
        return tr("Room (%1)").arg(owner->getName());
    }
    if (const Zelq::Controllers::ChatInterface* chat = session->getChat()) {
        QString name = chat->getRoomName();
        if (name.isEmpty())
            name = chat->getRoomJid();
        // An empty name is not put into the pattern, which would otherwise read "Room ()".
        return name.isEmpty() ? QString() : tr("Room (%1)").arg(name);
    }
    return QString();
}

QString CommunicationSessionUiHelper::groupTitle(const CommunicationSession* session) const
{
    using Zelq::Controllers::ChatType;
    const Zelq::Controllers::ChatInterface* chat = session->getChat();
    // Type, subject and ownership all come from the chat, so without one only the general word is
    // left.
    if (!chat)
        return tr("Group");
    QString title;
    switch (chat->getChatType()) {
    case ChatType::EGroupAlertIncoming: {
        // An incoming broadcast is named after the conversation's contact, an outgoing one after
        // its participants.
        const Zelq::Contacts::IContact* contact = session->getContact();
        title = contact ? tr("Broadcast (%1)").arg(contact->getName()) : tr("Broadcast");
        break;
    }
    case ChatType::EGroupAlertOutgoing: {
        // The session arrives const, and the cast is there only to reach getParticipants(); the
        // list is read, not changed.
        const QString participants =
            formParticipantList(const_cast<CommunicationSession*>(session)->getParticipants());
        title = participants.isEmpty() ? tr("Broadcast") : tr("Broadcast (%1)").arg(participants);
        break;
    }
    case ChatType::EGroupAlias: {
        const QString participants =
            formParticipantList(const_cast<CommunicationSession*>(session)->getParticipants());
        title = participants.isEmpty() ? tr("Chat") : tr("Chat (%1)").arg(participants);
        break;
    }
    case ChatType::EPluvoChat:
        // The title stays empty here and becomes "Group" after the switch.
        KWO_LOG(4) << "Can't get communication title for Pluvo Chat when Pluvo isn't enabled.";
        break;
    default:
        title = chat->getSubject();
        break;
    }
    // Covers a chat without a subject as well as the case above that sets no title.
    if (title.isEmpty())
        title = tr("Group");
    // Added last, so it follows every wording above, the "Group" fallback included: "Sales"
    // becomes "Sales (Owner)".
    if (chat->isOwner())
        title += QLatin1Char(' ') + tr("(Owner)");
    return title;
}

QString CommunicationSessionUiHelper::getCallStateText(int callState) const
{
    using Call = Zelq::MediaEngine::CallBasePtr;
    // The number comes from the views as a plain int, so it may match no enumerator. Any state not
    // listed reads as "Disconnected"; a new live call state therefore needs its own case here.
    switch (callState) {
    case Call::Calling:
    case Call::Proceeding:
    case Call::RemoteRinging:
        return tr("Calling");
    case Call::Answering:
    case Call::WaitingForUs:
        return tr("Incoming Call");
    case Call::Connected:
    case Call::Accepted:
        return tr("In a Call");
    // It makes no difference to the text which side holds the call, or whether the hold is only
    // requested so far.
    case Call::OnHold:
    case Call::RemoteHold:
    case Call::BothHold:
    case Call::HoldRequested:
        return tr("On Hold");
    default:
        return tr("Disconnected");
    }
}

QString CommunicationSessionUiHelper::getDisplayNameFromJid(const QString& jid) const
{
    const auto contacts = m_Session ? m_Session->contactsManager() : nullptr;
    const auto contact = contacts ? contacts->getContactByJid(jid) : nullptr;
    if (!contact)
        return QString();
    // Only two names are tried here; the short name that summaryName() would take in between is
    // passed over.
    const QString name = contact->getDisplayName();
    return name.isEmpty() ? contact->getName() : name;
}

QString CommunicationSessionUiHelper::getContactNameFromUid(const QString& uid) const
{
    const auto contacts = m_Session ? m_Session->contactsManager() : nullptr;
    const auto contact = contacts ? contacts->getContactByProperty(Zelq::Contacts::Properties::Key(31), uid) : nullptr;
    return contact ? contact->getName() : QString();
}

QString CommunicationSessionUiHelper::getAvatarIdFromJid(const QString& jid) const
{
    const auto contacts = m_Session ? m_Session->contactsManager() : nullptr;
    const auto contact = contacts ? contacts->getContactByJid(jid) : nullptr;
    // Session, contact and presence data can each be missing; the chain then ends in an empty id.
    Zelq::Presence::PresenceData* presence = contact ? contact->getPresence() : nullptr;
    return presence ? presence->getAvatarId() : QString();
}

QString CommunicationSessionUiHelper::formParticipantList(const QStringList& jids) const
{
    const auto contacts = m_Session ? m_Session->contactsManager() : nullptr;
    QStringList names;
    // An address without a known contact is dropped, so it does not count towards "+ n more"
    // either. Without a contacts manager that holds for every address and the summary is empty.
    for (const QString& jid : jids) {
        const auto contact = contacts ? contacts->getContactByJid(jid) : nullptr;
        // The user's own contact is not listed.
        if (contact && contact->getId() != 0)
            names << summaryName(contact.Ptr());
    }
    return summary(names);
}

QString CommunicationSessionUiHelper::formParticipantList(Zelq::Models::CommsSessionParticipants* participants) const
{
    QStringList names;
    if (participants) {
        for (const Zelq::Data::CommsSessionParticipant* participant : participants->getParticipants()) {
            // The user is recognised by the participant's own flag here, not by contact id 0 as in
            // the address overload.
            if (participant->isOwnParticipant())
                continue;
            if (const Zelq::Contacts::IContact* contact = participant->getContact())
                names << summaryName(contact);
        }
    }
    return summary(names);
}

// The list is taken by value, so sorting and cutting leave the caller's list alone. Sorting comes
// before the cut: the same members give the same three names in whatever order they arrive.
// QString's operator compares character codes, which puts "Zoe" before "ann".
QString CommunicationSessionUiHelper::summary(QStringList names) const
{
    constexpr int kShown = 3;
    std::sort(names.begin(), names.end());
    // Five names Ann, Bob, Cid, Dan and Eve leave 5 - 3 = 2 hidden and give "Ann, Bob, Cid, + 2
    // more". Exactly three names are shown without the extra entry.
    if (names.size() > kShown) {
        const int more = names.size() - kShown;
        names.erase(names.begin() + kShown, names.end());
        names << tr("+ %1 more").arg(more);
    }
    return names.join(tr(", "));
}

QString CommunicationSessionUiHelper::formChatTitleFromParticipants(
    const QList<Zelq::Contacts::ContactPtr>& contacts) const
{
    QStringList firstWords;
    int count = 0;
    for (const Zelq::Contacts::ContactPtr& contact : contacts) {
        if (!contact)
            continue;
        // Each contact that is not null is counted, but only the first two lend a word: "Ann Lee"
        // gives "Ann", escaped for display as HTML. value(0) yields an empty text for a blank
        // name, where at(0) would be out of range.
        if (++count <= 2)
            firstWords << contact->getDisplayName().split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0).toHtmlEscaped();
    }
    if (count < 2)
        return QString();
    return tr("%1 + %2 other(s)").arg(firstWords.join(QStringLiteral(" + ")), QString::number(count - 1));
}

bool CommunicationSessionUiHelper::isSessionInWin(QObject* object) const
{
    auto* session = qobject_cast<CommunicationSession*>(object);
    // The guarded pointer turns null when the manager is destroyed, and the cast passes that null
    // on.
    auto* manager = qobject_cast<CommunicationsWindowManager*>(m_CommsWindowManager.data());
    return session && manager && manager->getWindow(session);
}

CommunicationSessionUiData* CommunicationSessionUiHelper::getSessionUiData(CommunicationSession* session) const
{
    auto* manager = qobject_cast<CommunicationsWindowManager*>(m_CommsWindowManager.data());
    return session && manager ? manager->getUiData(session) : nullptr;
}

bool CommunicationSessionUiHelper::isRoomInfoPaneSettingOn() const
{
    constexpr int kRoomInfoPaneSetting = 65;
    return Zelq::Setting::Settings(0, m_Session ? m_Session->userLocalData() : nullptr)
        .value(Zelq::Setting::SettingKey(0, kRoomInfoPaneSetting), true)
        .toBool();
}

void CommunicationSessionUiHelper::setVideoRenderer(bool local, QQuickItem* item, QObject* object,
                                                    bool forPluvoShare) const
{
    auto* session = qobject_cast<CommunicationSession*>(object);
    if (!session)
        return;
    KWO_LOG(1) << (local ? "local" : "remote") << " " << static_cast<QObject*>(item);
    auto* videoItem = qobject_cast<QML::VideoItem*>(item);
    QObject* renderer = videoItem ? videoItem->renderer() : nullptr;
    // A share request ends here, before the call is looked up, so it leaves the call's own
    // renderers untouched.
    if (forPluvoShare) {
        KWO_LOG(4) << "Can't set video renderer for Pluvo share when Pluvo isn't enabled.";
        return;
    }
    Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    if (!call)
        return;
    // Without a renderer the call receives an invalid QVariant, not a valid one that holds a null
    // pointer.
    const QVariant value = renderer ? QVariant::fromValue(renderer) : QVariant();
    if (local)
        call->setLocalVideoRenderer(value);
    else
        call->setRemoteVideoRenderer(value);
}

} // namespace Utils
