// What the participant entries do: each slot reads its participants, room and share from the
// entry that sent the trigger. The service checks the user's rights itself.
#include "Utils/Menu/participant_menu_actions.h"

#include "Dialogs/message_window.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/my_room_helper.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Communications/CallActionsHandler.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/UCaaSMyRoomCommunicationSession.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBase.h>

#include <QAction>
#include <QGuiApplication>
#include <QPointer>

namespace Utils {
namespace Actions {

namespace {

using Participant = Zelq::Data::CommsSessionParticipant;

// A variant that holds exactly a QList<int> is returned as it is. Anything else is read as a
// variant list, element by element: a list of "7" and 9 gives 7 and 9, and an element that is no
// number becomes 0. A missing property is an invalid variant and yields an empty list.
QList<int> idsOf(const QVariant& value)
{
    if (value.canConvert<QList<int>>() && value.userType() == qMetaTypeId<QList<int>>())
        return value.value<QList<int>>();
    QList<int> ids;
    for (const QVariant& id : value.toList())
        ids << id.toInt();
    return ids;
}

// The address the room and the share know the participant by.
QString chatAddressOf(const Participant* participant)
{
    // Both a null participant and one without a contact give an empty string, so a caller need not
    // tell the two apart.
    const Zelq::Contacts::IContact* contact = participant ? participant->getContact() : nullptr;
    return contact ? contact->getJid() : QString();
}

} // namespace

ParticipantMenuActions::Session* ParticipantMenuActions::getSession() const
{
    // m_UiData is a QPointer and reads as null once the conversation's state has been deleted,
    // hence the check on each call.
    return m_UiData ? m_UiData->getSession() : nullptr;
}

ParticipantMenuActions::ParticipantList ParticipantMenuActions::senderParticipants() const
{
    // sender() is set only while a slot runs because of a signal, so this must be called from
    // within such a slot; a direct call gets an empty list. The ids are resolved against the model
    // at trigger time, so a participant who has left since the menu was built is not reached
    // through a stale pointer.
    const QObject* entry = sender();
    if (!entry || !m_Participants)
        return {};
    return m_Participants->getParticipants(idsOf(entry->property("participantids")));
}

ParticipantMenuActions::ParticipantList ParticipantMenuActions::othersThanSelf() const
{
    return m_Participants ? m_Participants->getParticipantsExcludeSelf() : ParticipantList();
}

Zelq::Sessions::OndrelSession* ParticipantMenuActions::meetingSession() const
{
    // The kind of session manager decides first: a meeting manager's session is returned even if
    // it is null, and the room is not tried then. Only with another manager is the conversation
    // asked whether it is a personal room with a meeting of its own.
    if (auto* meetingManager = qobject_cast<Zelq::Sessions::OndrelSessionManager*>(m_SessionManager))
        return meetingManager->ondSession();
    if (auto* room = qobject_cast<Zelq::Controllers::UCaaSMyRoomCommunicationSession*>(getSession()))
        return room->getOndSession();
    return nullptr;
}

void ParticipantMenuActions::dismissTriggered()
{
    // "dismissAll" wins over "participantids": when it is set, the ids are not read and the list
    // is everyone but the user at the moment of the trigger.
    const QObject* entry = sender();
    GUARD_RETURN(entry);
    const ParticipantList participants =
        entry->property("dismissAll").toBool() ? othersThanSelf() : senderParticipants();
    dismissParticipants(participants, entry->property("roomJid").toString(), entry->property("share").value<QObject*>());
}

void ParticipantMenuActions::dismissAllTriggered(const QString& roomJid, QObject* share)
{
    dismissParticipants(othersThanSelf(), roomJid, share);
}

void ParticipantMenuActions::dismissParticipants(const ParticipantList& participants, const QString& roomJid,
                                                 QObject* share)
{
    // Only the share's owner takes people out of it. For someone else's share, or an object that
    // is no share, ownShare ends up null and the removal further down is skipped.
    auto* ownShare = qobject_cast<Zelq::Share::ShareBase*>(share);
    if (ownShare && !ownShare->isOwner())
        ownShare = nullptr;
    if (m_CallActionsHandler) {
        // The owner and waiting guests are no call participants to dismiss; a call leg
        // without a contact still is one.
        ParticipantList toCall;
        for (Participant* participant : participants)
            if (participant && participant->getChatAffiliation() != Participant::Owner
                && !Participant::isPendingOrGuestPending(participant->getChatAffiliation()))
                toCall << participant;
        m_CallActionsHandler->dismissParticipants(toCall);
    }
    Zelq::Sessions::OndrelSession* meeting = meetingSession();
    // A kick can take the participant out of the list, and delete it, before the loop is done.
    QList<QPointer<Participant>> guarded;
    for (Participant* participant : participants)
        guarded << QPointer<Participant>(participant);
    // The QPointer is tested anew on each turn, because kicking one participant may already have
    // deleted a later one. Unlike the call list above, this loop passes over participants without
    // a contact.
    for (const QPointer<Participant>& participant : qAsConst(guarded)) {
        if (!participant || !participant->getContact()) {
            KWO_LOG(2) << "Participant or participant contact is null";
            continue;
        }
        const int affiliation = participant->getChatAffiliation();
        if (Participant::isPendingOrGuestPending(affiliation) || affiliation == Participant::Owner)
            continue;
        // The reason has to be set before the kick, since the participant may be gone afterwards.
        participant->setParticipantLeaveReason(Participant::Dismissed);
        // Everything needed from the participant is copied here, ahead of the kick. The share and
        // the meeting below work on these copies and must not go back to the pointer.
        const QString address = chatAddressOf(participant);
        const auto meetingId = participant->getOndParticipantId();
        // The room's own id for the participant comes first and the contact's address stands in
        // when it is empty. If both are empty the kick is left out, but the meeting is still told
        // by its own participant id.
        QString chatId = participant->getChatUserId();
        if (chatId.isEmpty())
            chatId = address;
        if (m_ChatController && !chatId.isEmpty())
            m_ChatController->kickParticipant(roomJid, chatId);
        if (ownShare && !address.isEmpty())
            ownShare->removeParticipant(address);
        if (meeting)
            meeting->dismissParticipant(meetingId);
    }
}

void ParticipantMenuActions::muteParticipants(const ParticipantList& participants, bool mute)
{
    // The user's own microphone is switched through toggleMuteSelf in a call, so it matters
    // whether the user is among the participants. Control then goes to the first that exists: the
    // call, the meeting, or the user's own microphone alone.
    Participant* own = m_Participants ? m_Participants->getOwnParticipant() : nullptr;
    const bool includesSelf = own && participants.contains(own);
    if (m_CallActionsHandler) {
        if (includesSelf && participants.size() == 1) {
            emit toggleMuteSelf();
            return;
        }
        // The handler's flag runs the other way round: muting (mute = true) passes false and
        // unmuting passes true. muteAllTriggered and unmuteAllTriggered use the same sense.
        m_CallActionsHandler->muteParticipants(participants, !mute);
        if (includesSelf)
            emit toggleMuteSelf();
        return;
    }
    // The meeting is given the wanted state per participant id, the user's own included, so no
    // toggleMuteSelf follows here.
    if (Zelq::Sessions::OndrelSession* meeting = meetingSession()) {
        for (const Participant* participant : participants)
            if (participant)
                meeting->muteParticipant(participant->getOndParticipantId(), mute);
        return;
    }
    // With neither a call nor a meeting there is nobody else to mute, and other participants in
    // the list are ignored.
    if (includesSelf)
        emit toggleMuteSelf();
}

void ParticipantMenuActions::muteTriggered() { muteParticipants(senderParticipants(), true); }

void ParticipantMenuActions::unmuteTriggered() { muteParticipants(senderParticipants(), false); }

void ParticipantMenuActions::toggleMute(Participant* participant)
{
    // The call state is a set of flags. With CallStateMuted set the test is non-zero, its negation
    // is false, and the participant is unmuted; without the flag, mute is true. The participant
    // must not be null.
    muteParticipants({participant}, !(participant->getParticipantCallState() & Participant::CallStateMuted));
}

void ParticipantMenuActions::onParticipantMuteToggled()
{
    // A toggle needs one participant whose state it can reverse; an empty or longer list does
    // nothing.
    const ParticipantList participants = senderParticipants();
    if (participants.size() == 1)
        toggleMute(participants.first());
}

void ParticipantMenuActions::toggleParticipantMute(const QVariant& participant)
{
    // A value from QML that is not a participant object casts to null and is ignored, which keeps
    // toggleMute's precondition.
    if (auto* one = qobject_cast<Participant*>(participant.value<QObject*>()))
        toggleMute(one);
}

void ParticipantMenuActions::muteAllTriggered()
{
    // A call takes the list straight to its handler, where false means mute. The user is left out
    // of the list and keeps the microphone as it is. Without a call or a meeting nothing happens.
    if (m_CallActionsHandler) {
        m_CallActionsHandler->muteParticipants(othersThanSelf(), false);
        return;
    }
    if (meetingSession())
        muteParticipants(othersThanSelf(), true);
}

void ParticipantMenuActions::unmuteAllTriggered()
{
    if (m_CallActionsHandler) {
        m_CallActionsHandler->muteParticipants(othersThanSelf(), true);
        // The others are unmuted by list, but the user only through a toggle. It is therefore sent
        // only if the user is muted now; otherwise "unmute all" would mute the user.
        Participant* own = m_Participants ? m_Participants->getOwnParticipant() : nullptr;
        if (own && own->getCallMuted())
            emit toggleMuteSelf();
        return;
    }
    if (meetingSession())
        muteParticipants(othersThanSelf(), false);
}

void ParticipantMenuActions::participantMuteChanged()
{
    // The sender here is the entry itself, not the participant, so the participant is found again
    // through the entry's ids. With several ids the first one decides the text: if that
    // participant is muted, the entry reads "Unmute".
    auto* entry = qobject_cast<QAction*>(sender());
    GUARD_RETURN(entry);
    const ParticipantList participants = m_Participants
                                             ? m_Participants->getParticipants(idsOf(entry->property("participantids")))
                                             : ParticipantList();
    if (participants.isEmpty())
        return;
    const QString text = participants.first()->getCallMuted() ? tr("Unmute") : tr("Mute");
    // Setting the same text emits no change, so the entry does not call back here.
    if (entry->text() != text)
        entry->setText(text);
}

void ParticipantMenuActions::promoteTriggered() { promote(true); }

void ParticipantMenuActions::demoteTriggered() { promote(false); }

void ParticipantMenuActions::promote(bool promote)
{
    // The sender is still valid here because promoteTriggered and demoteTriggered call this
    // directly. A queued call in between would lose the entry and with it the room and the ids.
    const QObject* entry = sender();
    const QString roomJid = entry ? entry->property("roomJid").toString() : QString();
    if (!(m_ChatController && !roomJid.isEmpty())) {
        KWO_LOG(4) << "m_ChatController && !roomJid.isEmpty()" << " " << "failed. Returning from failed assertion";
        return;
    }
    const ParticipantList participants = senderParticipants();
    // value(0) gives null for an empty list, where first() would be undefined. Only the first
    // participant is promoted or demoted.
    const QString address = chatAddressOf(participants.value(0));
    if (promote)
        m_ChatController->promoteParticipant(roomJid, address);
    else
        m_ChatController->demoteParticipant(roomJid, address);
}

void ParticipantMenuActions::lockConferenceTriggered()
{
    // Locking exists only for a call; without a handler the trigger has no effect.
    if (m_CallActionsHandler)
        m_CallActionsHandler->setConferenceLocked(true);
}

void ParticipantMenuActions::unlockConferenceTriggered()
{
    if (m_CallActionsHandler)
        m_CallActionsHandler->setConferenceLocked(false);
}

void ParticipantMenuActions::acceptAllPendingParticipantsTriggered() { askAboutPendingParticipants(true); }

void ParticipantMenuActions::dismissAllPendingParticipantsTriggered() { askAboutPendingParticipants(false); }

void ParticipantMenuActions::askAboutPendingParticipants(bool accept)
{
    // A focused window that is no QML::Window, or no focused window at all, casts to null and
    // counts as not on top.
    auto* focused = qobject_cast<QML::Window*>(QGuiApplication::focusWindow());
    const bool onTop = focused && focused->isAlwaysOnTop();
    Dialogs::MessageWindow* box =
        accept ? Dialogs::MessageWindow::showQuestion(
                     tr("Accept All Join Requests"), tr("Are you sure you want to accept all incoming requests to join?"),
                     onTop, QDialogButtonBox::NoButton, false, true)
               : Dialogs::MessageWindow::showQuestion(
                     tr("Decline All Join Requests"),
                     tr("Are you sure you want to decline all incoming requests to join?"), onTop,
                     QDialogButtonBox::NoButton, false, true);
    // Nothing is accepted or declined in this method: the answer arrives later through
    // messageAccepted, which is passed on as one of this class's own signals. Without a box there
    // is nothing to connect.
    GUARD_RETURN(box);
    box->addButton(tr("Cancel"), QDialogButtonBox::NoRole, true);
    box->addButton(tr("Confirm"), QDialogButtonBox::YesRole, false);
    if (accept)
        CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this,
                        &ParticipantMenuActions::acceptAllPendingParticipants);
    else
        // Declining goes out once the question has closed.
        CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this,
                        &ParticipantMenuActions::dismissAllPendingParticipants, Qt::QueuedConnection);
}

// Participants without a contact are dropped silently; only if nobody remains is the chat not
// created.
void ParticipantMenuActions::privateGroupChatTriggered()
{
    QList<Zelq::Contacts::ContactPtr> contacts;
    for (const Participant* participant : senderParticipants())
        if (Zelq::Contacts::IContact* contact = participant->getContact())
            contacts << Zelq::Contacts::ContactPtr(contact);
    if (contacts.isEmpty()) {
        KWO_LOG(4) << "!contacts.isEmpty()" << " " << "failed. Returning from failed assertion";
        return;
    }
    Zelq::Controllers::CommsSessionController* comms =
        m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    GUARD_RETURN(comms);
    comms->createChat(contacts, true, QString(), QString(), QString(), false, false);
}

void ParticipantMenuActions::participantProfileTriggered()
{
    // The mode is stored on the entry as a number and cast back to the enumeration below; an entry
    // without the property reads as 0. A profile is shown for one participant, so another count is
    // logged and ends the slot.
    const QObject* entry = sender();
    if (!entry) {
        KWO_LOG(4) << "sender()" << " " << "failed. Returning from failed assertion";
        return;
    }
    const ParticipantList participants = senderParticipants();
    if (participants.count() != 1) {
        KWO_LOG(4) << "condition: ( participants.count() == 1 ) failed";
        return;
    }
    emit showParticipantProfile(Zelq::Contacts::ContactPtr(participants.first()->getContact()),
                                Zelq::Utils::ContactCardModes::Mode(entry->property("contactCardMode").toInt()));
}

void ParticipantMenuActions::copyAttendeesTriggered()
{
    // The helper is made on first use and kept for later copies. It has this object as parent, and
    // the QPointer lets it be made again should it have been deleted.
    if (!m_MyRoomHelper)
        m_MyRoomHelper = new MyRoomHelper(m_SessionManager, this);
    m_MyRoomHelper->copyAttendeeNamesToClipboard();
}

} // namespace Actions
} // namespace Utils
