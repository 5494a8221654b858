/*
 * Keeps a menu's list of other conversations to which the current one can be transferred, or with
 * which it can be joined in a conference. Conversations present at construction and those
 * announced later take the same path: their signals are followed, an item is placed in the menu,
 * and its visibility is worked out. Changes in the own conversation recheck every item, changes in
 * another only that one's. Choosing an item hands an action with both conversations to the session
 * controller. The map from conversation to item is the shared state, holding at most one item
 * each.
 */
#include "Utils/Menu/transfer_conference_handler.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

namespace Utils {

using Zelq::Controllers::CommsSessionController;
using Zelq::Controllers::CommunicationSession;

namespace {
// Transfer targets sit before the menu's third separator, conference targets before its first.
constexpr int kTransferSeparator = 3;
constexpr int kConferenceSeparator = 1;
} // namespace

TransferConferenceHandler::TransferConferenceHandler(Menu::MenuModel* menu, bool transfer, const QString& ownSipAddress,
                                                     CommunicationsWindowManager* commsWindowManager,
                                                     CommsSessionController* commsSessionController,
                                                     CommunicationSession* session, QObject* parent)
    : QObject(parent), m_Menu(menu), m_Session(session), m_CommsSessionController(commsSessionController),
      m_CommsWindowManager(commsWindowManager), m_IsTransfer(transfer), m_OwnSipAddress(ownSipAddress)
{
    KWO_LOG(2) << "Utils::TransferConferenceHandler " << this << " session: " << session;
    // All four objects are required: if one is missing the constructor stops here, with no items
    // and no signals connected.
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(m_Session);
    GUARD_RETURN(m_CommsSessionController);
    GUARD_RETURN(m_CommsWindowManager);
    // The own conversation is followed as well, though it gets no item: what it allows decides the
    // visibility of all the others.
    followSession(m_Session);
    // A chat's conversation is announced like the others but listed apart; both are targets.
    QList<CommunicationSession*> existing = m_CommsSessionController->getSessions();
    // A conversation found in both lists is taken once, as createMenuItem expects no second item
    // for it.
    for (CommunicationSession* chat : m_CommsSessionController->getChatSessions())
        if (!existing.contains(chat))
            existing << chat;
    for (CommunicationSession* sess : qAsConst(existing))
        if (sess != m_Session)
            onSessionCreated(sess);
    CHECKED_CONNECT(commsSessionController, &CommsSessionController::sessionCreated, this,
                    &TransferConferenceHandler::onSessionCreated);
    CHECKED_CONNECT(commsSessionController, &CommsSessionController::sessionRemoved, this,
                    &TransferConferenceHandler::onSessionRemoved);
    CHECKED_CONNECT(commsSessionController, &CommsSessionController::sessionModified, this,
                    &TransferConferenceHandler::onSessionModified);
    // The handler reads the current state from the controller when the signal arrives and passes
    // it on.
    CHECKED_CONNECT(commsSessionController, &CommsSessionController::addingSessionsToConferenceChanged, this,
                    [this]() {
                        if (m_CommsSessionController)
                            onSessionAddingToConference(m_CommsSessionController->isAddingSessionsToConference());
                    });
}

TransferConferenceHandler::~TransferConferenceHandler() { KWO_LOG(2) << "~TransferConferenceHandler " << this; }

void TransferConferenceHandler::followSession(CommunicationSession* sess)
{
    GUARD_RETURN(sess);
    // The lambdas hold a plain pointer to sess. That works because sess is also the sender: its
    // connections end with it, so they cannot run on a deleted conversation.
    CHECKED_CONNECT(sess, &CommunicationSession::sessionStateChanged, this,
                    [this, sess]() { onSessionModified(sess); });
    CHECKED_CONNECT(sess, &CommunicationSession::allowedToInviteChanged, this, [this, sess]() { onSessionModified(sess); });
    // The call's state and kind decide what the core allows.
    CHECKED_CONNECT(sess, &CommunicationSession::callStateChanged, this, [this, sess]() { onSessionModified(sess); });
    CHECKED_CONNECT(sess, &CommunicationSession::callChanged, this, [this, sess]() { onSessionModified(sess); });
    // A conversation that goes without its removal being announced (the session closing)
    // is not looked at again, and its item goes.
    if (sess != m_Session)
        CHECKED_CONNECT(sess, &QObject::destroyed, this, [this, sess]() {
            // By the time destroyed is emitted only the QObject part is left, so sess serves
            // merely as a key here. After an announced removal the map has no entry any more and
            // take() gives null. The indexOf test covers an item that has already left the menu.
            Menu::MenuItem* item = m_MenuItems.take(sess);
            if (m_Menu && item && m_Menu->indexOf(item) >= 0)
                m_Menu->removeMenuItem(item);
        });
}

void TransferConferenceHandler::onSessionCreated(CommunicationSession* sess)
{
    KWO_LOG(2) << "session: " << sess;
    GUARD_RETURN(sess != m_Session);
    // Following twice would double each connection, so a conversation that already has an item is
    // not followed again.
    if (!m_MenuItems.contains(sess))
        followSession(sess);
    createMenuItem(sess);
}

void TransferConferenceHandler::createMenuItem(CommunicationSession* sess)
{
    GUARD_RETURN(m_CommsWindowManager);
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(sess);
    GUARD_RETURN(!m_MenuItems.contains(sess));
    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    // The map entry must exist before checkMenuItemVisibility at the end, which finds the item
    // through it.
    m_MenuItems.insert(sess, item);

    // With conversation state the item's text is bound to the title and follows its changes.
    if (CommunicationSessionUiData* uiData = m_CommsWindowManager->getUiData(sess)) {
        auto* title = new Zelq::Utils::PropertyNotifier(uiData, "title", QMetaType::QString, item);
        new Zelq::Utils::PropertySetter(title, item, "text");
    } else {
        // No conversation state yet: named as the conversation's party.
        Zelq::Contacts::IContact* contact = sess->getContact();
        // This text is set once and does not follow later changes. An empty display name falls
        // back to the conversation's address.
        item->setText(contact && !contact->getDisplayName().isEmpty() ? contact->getDisplayName() : sess->jid());
    }

    // The item takes the row of the separator looked for, which pushes that separator down and
    // puts new items after earlier ones. For a conference with rows A, B, separator, C the first
    // separator is at 2, so the item goes between B and the separator. For a transfer with
    // separators at 2, 5 and 8 the row is 8. With too few separators the row stays -1.
    const int separator = m_IsTransfer ? kTransferSeparator : kConferenceSeparator;
    int row = -1;
    int seen = 0;
    for (int i = 0; i < m_Menu->rowCount(); ++i) {
        Menu::MenuItem* existing = m_Menu->getItemAt(i);
        if (existing && existing != item && existing->isSeparator() && ++seen == separator) {
            row = i;
            break;
        }
    }
    m_Menu->addMenuItem(item, row);

    // The item can be triggered after its conversation is gone; the QPointer is null then and the
    // trigger does nothing.
    const QPointer<CommunicationSession> target(sess);
    CHECKED_CONNECT(item, &Menu::MenuItem::triggered, this, [this, target]() {
        if (target)
            trigger(target);
    });
    checkMenuItemVisibility(sess);
}

bool TransferConferenceHandler::areSessionsBeingMergedAsConference(CommunicationSession* sess) const
{
    if (!m_Session || !sess || !m_CommsSessionController)
        return false;
    // The two must belong to the same merge, whichever was flagged first: one is marked as being
    // added and the controller names the other, or the reverse.
    return (m_Session->isBeingAddedToConference() && m_CommsSessionController->isSessionBeingAddedToConference(sess))
           || (sess->isBeingAddedToConference()
               && m_CommsSessionController->isSessionBeingAddedToConference(m_Session));
}

void TransferConferenceHandler::trigger(CommunicationSession* sess)
{
    // Without its own conversation the menu has nothing to hand over.
    GUARD_RETURN(m_Session && m_CommsSessionController);
    using Action = Zelq::Actions::Action;
    // A pair already being merged overrides the menu's own purpose, so even a transfer menu asks
    // for AddToConference. The own conversation goes first and the chosen one second in the call
    // below.
    Action::Id action = m_IsTransfer ? Action::CallTransferTo : Action::AddParticipantsTo;
    if (areSessionsBeingMergedAsConference(sess))
        action = Action::AddToConference;
    KWO_LOG(1) << "Triggering id: " << int(action);
    m_CommsSessionController->handleActionWithId(action, m_Session, sess);
}

void TransferConferenceHandler::checkMenuItemVisibility(CommunicationSession* sess)
{
    // Nothing changes once the own conversation is gone.
    if (!m_Session || !sess)
        return;
    // A transfer is ruled out for every target while conversations are being added to a
    // conference. A conference target needs at least one option from the core, and during such
    // adding only the partner of the merge stays visible.
    bool allowed = false;
    if (m_IsTransfer)
        allowed = m_Session->canTransferWith(sess) && !m_AddingToConference;
    else
        allowed = m_Session->getConferencingOptions(sess, m_OwnSipAddress) != 0
                  && (!m_AddingToConference || areSessionsBeingMergedAsConference(sess));
    // An executive call hides transfer targets only; in a conference menu blocked is always false.
    // The call is tested for null first, as a chat may have none.
    const bool blocked = m_IsTransfer && m_Session->getCall() && m_Session->getCall()->isExecutiveCall();
    Menu::MenuItem* item = m_MenuItems.value(sess, nullptr);
    if (!item) {
        KWO_LOG(3) << "No menu item found.";
        return;
    }
    // The verdict is recorded with this handler as its sender. The log line prints it beside the
    // visibility the item ends up with.
    item->getAggregator()->setVisibleBySender(allowed && !blocked, this);
    KWO_LOG(1) << item->getText() << " : " << allowed << " && " << !blocked << " --> " << item->isVisible();
}

void TransferConferenceHandler::checkAllMenuItems()
{
    // keys() returns a copy, so the walk does not depend on the map staying unchanged.
    for (CommunicationSession* sess : m_MenuItems.keys())
        checkMenuItemVisibility(sess);
}

void TransferConferenceHandler::onSessionRemoved(CommunicationSession* sess)
{
    KWO_LOG(2) << "session: " << sess;
    if (sess == m_Session) {
        // A conversation's menu may outlive it briefly, which is no fault: the items stay
        // as they are and a trigger asks for nothing.
        KWO_LOG(2) << "own session removed";
        // From here on the null check in checkMenuItemVisibility and the guard in trigger end both
        // early.
        m_Session = nullptr;
        return;
    }
    GUARD_RETURN(m_MenuItems.contains(sess));
    // The entry leaves the map before the item leaves the menu, so a later destroyed signal of
    // this conversation finds nothing to remove a second time.
    Menu::MenuItem* item = m_MenuItems.take(sess);
    if (m_Menu && item)
        m_Menu->removeMenuItem(item);
}

void TransferConferenceHandler::onSessionModified(CommunicationSession* sess)
{
    // Without a conversation in the argument, the object that sent the signal is taken if it is
    // one.
    if (!sess)
        sess = qobject_cast<CommunicationSession*>(sender());
    if (!sess)
        return;
    // Each permission is asked of the own conversation, so a change in it can affect every target.
    if (sess == m_Session)
        checkAllMenuItems();
    else if (m_MenuItems.contains(sess))
        checkMenuItemVisibility(sess);
}

void TransferConferenceHandler::onSessionAddingToConference(bool addToConference)
{
    KWO_TRACE_SCOPE();
    if (addToConference == m_AddingToConference)
        return;
    // The flag must be set before the items are rechecked, because checkMenuItemVisibility reads
    // it. A repeated value has already returned above.
    m_AddingToConference = addToConference;
    if (!m_CommsSessionController)
        return;
    for (CommunicationSession* sess : m_CommsSessionController->getSessions())
        if (sess != m_Session)
            checkMenuItemVisibility(sess);
}

} // namespace Utils
