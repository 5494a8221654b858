/*
 * Decides whether conversations or contacts dragged onto a conversation may be dropped there, and
 * carries the drop out. A drop arrives as comma-separated contact ids with a flag that tells
 * contacts from conversations. After a second check it either adds the participants at once or
 * asks the user in a message window. The transfer, chat and merge answers carry only ids, looked
 * up again on the click, so they act on the sessions that exist by then. The question closes when
 * the target or either call goes away.
 */
#include "Utils/communications_drag_drop_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/connect_check.h"
#include "Utils/delayed_add_participant.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalMapper>
#include <QStringList>

namespace Utils {

namespace {
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

// Empty parts are skipped, so "7,,9" gives 7 and 9. An empty part would otherwise become id 0
// through toInt().
QStringList splitIds(const QString& ids) { return ids.split(QLatin1Char(','), Qt::SkipEmptyParts); }

bool isConnectedOrHeld(const CallBasePtr* call)
{
    // The call must not be null. A call that is still being set up counts as neither, which keeps
    // it out of merging by drop.
    return call->getCallState() == CallBasePtr::Connected
           || call->getCallState() == CallBasePtr::OnHold;
}

// Calls placed through the server-side services (types 2 and 5) join only each other.
bool isServerCall(const CallBasePtr* call)
{
    return call->getType() == CallBasePtr::Qorx || call->getType() == CallBasePtr::QorxConference;
}
} // namespace

// The controller and the contacts are taken from the session once, here. Without a session both
// stay empty, and the methods test them before use.
CommunicationsDragDropHandler::CommunicationsDragDropHandler(
    Zelq::Sessions::SessionManagerBase* session, bool transferAvailable,
    CommunicationSessionUiHelper* uiHelper, QObject* parent)
    : QObject(parent),
      m_Controller(session ? session->commsSessionController() : nullptr),
      m_ContactsManager(session ? session->contactsManager()
                                : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>()),
      m_UiHelper(uiHelper),
      m_TransferAvailable(transferAvailable)
{
}

QString CommunicationsDragDropHandler::mergeSelections(const QString& actives,
                                                       const QString& contacts) const
{
    if (contacts.isEmpty())
        return actives;
    if (actives.isEmpty())
        return contacts;
    // Ids are joined as they are, without removing duplicates: "7" and "7,9" give "7,7,9".
    return actives + QLatin1Char(',') + contacts;
}

bool CommunicationsDragDropHandler::isAnyContactOffline(const QString& ids) const
{
    if (!m_ContactsManager)
        return false;
    // One offline contact is enough for true; ids that match no contact are passed over.
    for (const QString& id : splitIds(ids)) {
        const auto contact = m_ContactsManager->getContact(id.toInt());
        if (!contact)
            continue;
        // Looked up, not made: a contact without presence data is not offline.
        const auto* presence = contact->findChild<Zelq::Presence::PresenceData*>(
            QString(), Qt::FindDirectChildrenOnly);
        if (presence && presence->internalPresence() == Zelq::Presence::PresenceState::Offline)
            return true;
    }
    return false;
}

CommunicationSession* CommunicationsDragDropHandler::sessionOfContact(int contactId) const
{
    return m_Controller ? m_Controller->getSession(contactId) : nullptr;
}

bool CommunicationsDragDropHandler::canContactsJoin(CommunicationSession* target,
                                                    const QString& ids) const
{
    if (!target->isAllowedToInvite())
        return false;
    if (!m_ContactsManager)
        return true;
    // The state is a set of bits, so a conversation with both a call and a chat asks for both a
    // call number and a chat address from each contact. Ids without a contact are passed over.
    const uint state = target->getState();
    for (const QString& id : splitIds(ids)) {
        const auto contact = m_ContactsManager->getContact(id.toInt());
        if (!contact)
            continue;
        if ((state & CommunicationSession::Call) && contact->getCallNumberKind() == 0)
            return false;
        if ((state & CommunicationSession::Chat) && contact->getImAddress().isEmpty())
            return false;
    }
    return true;
}

bool CommunicationsDragDropHandler::checkDropAllowed(CommunicationSession* target,
                                                     const QString& ids, bool containsContacts) const
{
    if (!target || ids.isEmpty())
        return false;
    const bool several = ids.contains(QLatin1Char(','));

    // A single dragged conversation is judged by the state of both sides; contacts and multiple
    // selections are judged further down by their contact data.
    if (!several && !containsContacts) {
        CommunicationSession* dragged = sessionOfContact(ids.toInt());
        // A conversation cannot be dropped on itself, nor can an id that has no session.
        if (!dragged || dragged == target)
            return false;
        if (target->isMyRoomSession() || dragged->isMyRoomSession())
            return false;
        const CallBasePtr* targetCall = target->getCall();
        const CallBasePtr* draggedCall = dragged->getCall();
        // A target that may not invite still qualifies when it has no call, or when its call is
        // connected or held.
        if (!(target->isAllowedToInvite() || !targetCall || isConnectedOrHeld(targetCall)))
            return false;
        if (draggedCall && !isConnectedOrHeld(draggedCall))
            return false;
        const bool bothChat = target->chatActive() && dragged->chatActive();
        const bool bothCallsAlike =
            targetCall && draggedCall && isServerCall(targetCall) == isServerCall(draggedCall);
        // One shared medium is enough: two active chats, or two calls that are both server calls
        // or both not. A chat-only conversation dropped on a call-only one is refused.
        return bothChat || bothCallsAlike;
    }
    // A personal room looks only at presence here; the call number and chat address tests below do
    // not apply to it.
    if (containsContacts && target->isMyRoomSession())
        return !isAnyContactOffline(ids);
    // While the target has an active call, participants come in one at a time through the
    // question.
    if (several && target->callActive())
        return false;
    return canContactsJoin(target, ids);
}

void CommunicationsDragDropHandler::handleDropOnCommunication(CommunicationSession* target,
                                                              const QString& ids,
                                                              bool containsContacts)
{
    if (!target)
        return;
    // The ids come with the drop itself: the rules that let it hover decide again here.
    if (!checkDropAllowed(target, ids, containsContacts)) {
        KWO_LOG(3) << "Drop refused on the conversation";
        return;
    }
    const bool several = ids.contains(QLatin1Char(','));
    // These drops are carried out without asking. What remains is a single id, which is what
    // askTransferOrConference() expects.
    if (several || (containsContacts && target->isMyRoomSession())) {
        addParticipantsToSession(target, ids, containsContacts);
        return;
    }
    askTransferOrConference(target, ids);
}

void CommunicationsDragDropHandler::addParticipantsToSession(CommunicationSession* target,
                                                             const QString& ids,
                                                             bool containsContacts)
{
    if (!containsContacts) {
        // Dropped conversations move into the target: their own chats end.
        for (const QString& id : splitIds(ids)) {
            CommunicationSession* session = sessionOfContact(id.toInt());
            // A session that has only a call is left as it is.
            if (session && session->chatActive())
                session->closeChat();
        }
    }
    // The whole list goes on, including the ids whose chats were just closed.
    target->addParticipants(ids, QString());
}

QString CommunicationsDragDropHandler::titleOf(CommunicationSession* session) const
{
    // Without the helper the names in the question stay empty.
    return m_UiHelper ? m_UiHelper->getFormCommunicationTitle(session) : QString();
}

void CommunicationsDragDropHandler::askTransferOrConference(CommunicationSession* target,
                                                            const QString& id)
{
    bool conference = target->isAllowedToInvite();
    // A transfer needs a call on both sides: the target's is tested here, the dragged one's below.
    bool transfer = m_TransferAvailable && target->getCall();

    const auto contact = m_ContactsManager ? m_ContactsManager->getContact(id.toInt())
                                           : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    // An id that matches no contact ends the drop without a question.
    if (!contact)
        return;
    CommunicationSession* dragged = sessionOfContact(id.toInt());
    if (!dragged || !dragged->getCall())
        transfer = false;

    QString draggedName;
    // The own contact's display name would not tell that a room is meant, so the room title is
    // used.
    if (dragged && dragged->isMyRoomSession()) {
        draggedName = titleOf(dragged);
        conference = false;
    } else {
        draggedName = contact->getDisplayName();
    }

    QString targetName;
    Zelq::Contacts::IContact* targetContact = target->getContact();
    if (target->isMyRoomSession() || target->isGroup()) {
        conference = !target->isMyRoomSession();
        // A room the user owns hands over only a personal room's call.
        if (transfer && target->isSessionOwner())
            transfer = target->isMyRoomSession();
        targetName = titleOf(target);
    } else if (targetContact) {
        targetName = targetContact->getDisplayName();
    }

    QStringList ids;
    // The target's id comes first and the dragged id second, as in "7,12"; transferButtonClicked()
    // relies on that order to tell the two apart.
    if (targetContact)
        ids << QString::number(targetContact->getId());
    ids << id;
    // With neither answer left to offer, no question appears.
    if (conference || transfer)
        createTransferOrConferenceDialog(target, dragged, draggedName, targetName,
                                         ids.join(QLatin1Char(',')), conference, transfer);
}

void CommunicationsDragDropHandler::createTransferOrConferenceDialog(
    CommunicationSession* targetSession, CommunicationSession* dragged, const QString& draggedName,
    const QString& targetName, const QString& ids, bool conference, bool transfer)
{
    GUARD_RETURN(targetSession);
    // Neither side has an active call, so joining means a chat room and the texts and button say
    // so.
    const bool noCall = !targetSession->callActive() && !(dragged && dragged->callActive());
    // True for a contact without a session of its own that is dropped on a one-to-one call which
    // also has a chat. The user then gets two separate answers, "Call" and "Chat", in place of
    // one.
    const bool oneToOneCallWithChat = !dragged && !targetSession->isGroup()
                                      && targetSession->getCall() && targetSession->getChat()
                                      && targetSession->isGroupChatEnabled()
                                      && Zelq::Setting::Settings::isUCaaSVariant();

    // The names are shown as they are: the box shows plain text only.
    QString title;
    QString text;
    // The first match wins, from the most specific offer to the plainest. The last branch is
    // transfer alone, because the caller makes sure that at least one of the two flags is set.
    if (conference && transfer) {
        title = tr("Transfer or Conference");
        text = tr("Do you want to transfer %1 to %2 or start a conference?").arg(draggedName, targetName);
    } else if (conference && oneToOneCallWithChat) {
        title = tr("Conference");
        text = tr("Add %1 to call or chat?").arg(draggedName);
    } else if (conference && targetSession->isGroup()) {
        title = noCall ? tr("Chat room") : tr("Conference");
        text = tr("Add %1 to %2?").arg(draggedName, noCall ? tr("chat room") : tr("conference call"));
    } else if (conference) {
        title = noCall ? tr("Chat room") : tr("Conference");
        text = tr("Do you want to %1?").arg(noCall ? tr("create a chat room") : tr("start a conference call"));
    } else {
        title = tr("Transfer");
        text = tr("Do you want to transfer %1 to %2?").arg(draggedName, targetName);
    }

    Dialogs::MessageWindow* question = Dialogs::MessageWindow::showQuestion(
        title, text, false, QDialogButtonBox::Cancel, false, false, nullptr);
    if (!question)
        return;

    // The question goes with either call, and with the target conversation itself.
    if (Zelq::MediaEngine::CallBasePtr* call = targetSession->getCall())
        CHECKED_CONNECT(call, &CallBasePtr::closed, question, &Dialogs::MessageWindow::close);
    if (Zelq::MediaEngine::CallBasePtr* call = dragged ? dragged->getCall() : nullptr)
        CHECKED_CONNECT(call, &CallBasePtr::closed, question, &Dialogs::MessageWindow::close);
    // The buttons are disabled before closing, so no answer can be clicked for a target that is
    // going away. The question is also the receiver of these connections, so they end with it.
    const auto targetGone = [question] {
        question->buttonBox()->setEnabled(false);
        question->close();
    };
    CHECKED_CONNECT(targetSession, &CommunicationSession::aboutToBeDestroyed, question, targetGone);
    CHECKED_CONNECT(targetSession, &QObject::destroyed, question, targetGone);

    const auto addButton = [question](const QString& label) {
        return question->addButton(label, QDialogButtonBox::ActionRole, false);
    };
    QList<QPushButton*> answers;
    if (transfer) {
        QPushButton* button = addButton(tr("Transfer"));
        // The ids travel with the button through the mapper, and the slot receives them as its
        // text.
        if (QSignalMapper* mapper = getCreateSignalMapper(button, ids))
            CHECKED_CONNECT(mapper, &QSignalMapper::mappedString, this,
                            &CommunicationsDragDropHandler::transferButtonClicked);
        answers << button;
    }
    if (conference && oneToOneCallWithChat) {
        QPushButton* call = addButton(tr("Call"));
        addDelayedParticipants(targetSession, ids, call, question);
        answers << call;

        QStringList chatIds = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (Zelq::Contacts::IContact* targetContact = targetSession->getContact()) {
            const QString targetId = QString::number(targetContact->getId());
            // The list is searched for a whole entry, so target 1 is not mistaken for part of 12.
            // With ids "7,12" and target 7 nothing is added.
            if (!chatIds.contains(targetId))
                chatIds.prepend(targetId);
        }
        QPushButton* chat = addButton(tr("Chat"));
        if (QSignalMapper* mapper = getCreateSignalMapper(chat, chatIds.join(QLatin1Char(','))))
            CHECKED_CONNECT(mapper, &QSignalMapper::mappedString, this,
                            &CommunicationsDragDropHandler::chatButtonClicked);
        answers << chat;
    } else if (conference) {
        QPushButton* button = addButton(noCall ? tr("Chat") : tr("Conference"));
        // Both conversations are already on their way into a conference, whichever side reports it
        // itself; the controller is asked about the other one.
        const bool merging =
            m_Controller && dragged
            && ((targetSession->isBeingAddedToConference()
                 && m_Controller->isSessionBeingAddedToConference(dragged))
                || (dragged->isBeingAddedToConference()
                    && m_Controller->isSessionBeingAddedToConference(targetSession)));
        if (merging) {
            if (QSignalMapper* mapper = getCreateSignalMapper(button, ids))
                CHECKED_CONNECT(mapper, &QSignalMapper::mappedString, this,
                                &CommunicationsDragDropHandler::addSessionToConference);
        } else {
            // Otherwise the ids are added to the target by a helper object that waits for the
            // click.
            addDelayedParticipants(targetSession, ids, button, question);
        }
        answers << button;
    }
    // An answer settles the question.
    for (QPushButton* button : answers)
        CHECKED_CONNECT(button, &QAbstractButton::clicked, question, &Dialogs::MessageWindow::close);
    // A key pressed right after the drop then meets Cancel instead of an answer.
    question->setFocusOnButton(QDialogButtonBox::Cancel);
}

QSignalMapper* CommunicationsDragDropHandler::getCreateSignalMapper(QPushButton* button,
                                                                    const QString& text)
{
    GUARD_RETURN_VALUE(button, nullptr);
    // The button owns the mapper, so both go together and the caller has nothing to delete.
    auto* mapper = new QSignalMapper(button);
    mapper->setMapping(button, text);
    // The overload without arguments finds the text by the sender, which is why the button is both
    // the mapped object and the source of the signal.
    CHECKED_CONNECT(button, &QAbstractButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
    return mapper;
}

void CommunicationsDragDropHandler::addDelayedParticipants(CommunicationSession* target,
                                                           const QString& ids, QPushButton* button,
                                                           Dialogs::MessageWindow* dialog)
{
    GUARD_RETURN(button && dialog);
    // The handler is the parent, so the adder can outlive the button and the question.
    auto* participantAdder = new DelayedAddParticipant(target, ids, this);
    CHECKED_CONNECT(button, &QAbstractButton::clicked, participantAdder,
                    &DelayedAddParticipant::addParticipants);
    // The end of the question also tells the adder to abort; once it reports that, it is deleted
    // from the event loop, not in the middle of its own signal.
    CHECKED_CONNECT(dialog, &QObject::destroyed, participantAdder, &DelayedAddParticipant::abort);
    CHECKED_CONNECT(participantAdder, &DelayedAddParticipant::aborted, participantAdder,
                    &QObject::deleteLater);
}

void CommunicationsDragDropHandler::transferButtonClicked(const QString& ids)
{
    const QStringList parts = splitIds(ids);
    // Both ids are needed, target first. Either session may have ended while the question was
    // open, so they are looked up again here.
    if (parts.size() < 2)
        return;
    CommunicationSession* target = sessionOfContact(parts.at(0).toInt());
    CommunicationSession* dragged = sessionOfContact(parts.at(1).toInt());
    if (!target || !dragged)
        return;
    // Each side is told of the other before the transfer starts; the flag is true only on the
    // dragged one, whose call is then transferred.
    target->setCallTransferAssociatedSession(dragged, false);
    dragged->setCallTransferAssociatedSession(target, true);
    // Joins the two calls.
    dragged->transferCall(QString());
}

void CommunicationsDragDropHandler::chatButtonClicked(const QString& ids)
{
    if (!m_Controller || !m_ContactsManager)
        return;
    QList<Zelq::Contacts::ContactPtr> contacts;
    for (const QString& id : splitIds(ids)) {
        const auto contact = m_ContactsManager->getContact(id.toInt());
        // Contacts that have disappeared since the question was asked are left out of the new
        // chat.
        if (contact)
            contacts << contact;
    }
    m_Controller->createChat(contacts, true, QString(), QString(), QString(), true, false);
}

void CommunicationsDragDropHandler::addSessionToConference(const QString& ids)
{
    for (const QString& id : splitIds(ids)) {
        CommunicationSession* session = sessionOfContact(id.toInt());
        // Tested again at the click, since a session may have ended or left that state in the
        // meantime.
        if (session && session->isBeingAddedToConference())
            session->addToConference(session);
    }
}

} // namespace Utils
