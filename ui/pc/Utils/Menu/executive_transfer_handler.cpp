/*
 * Offers the executives as targets for handing over a conversation's call. Entries come from the
 * row tracking of the base class; a chosen entry looks up the contact's address and transfers the
 * session's call to it. Visibility is voted on again whenever the rows or the session's call
 * change. Those votes are cast under different senders: the session for whether transfer applies
 * at all, the contact for whether it is a sensible target, and the handler for contacts without an
 * identifier.
 */
#include "Utils/Menu/executive_transfer_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

namespace Utils {

namespace {

// The address a call is handed over to, where it rings: the contact's number, else its chat
// address.
QString executiveCallAddress(const Zelq::Contacts::IContact* contact)
{
    // A contact with number 1234 is called at 1234; one whose number is empty is called at its
    // Jid.
    const QString number = contact->getDefaultNumber();
    return number.isEmpty() ? contact->getJid() : number;
}

} // namespace

ExecutiveTransferHandler::ExecutiveTransferHandler(MenuActionStore* store, QAbstractItemModel* model,
                                                   Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                                   Zelq::Controllers::CommunicationSession* session,
                                                   Menu::MenuModel* menu, QObject* parent)
    : ExecutiveHandlerBase(store, model, menu, parent), m_Session(session), m_Contacts(contacts)
{
    KWO_LOG(2) << "Utils::ExecutiveTransferHandler::ExecutiveTransferHandler " << this;
    GUARD_RETURN(!m_Contacts.isNull());
    // Whether the entries apply depends on the current call, which can change while the executives
    // stay the same.
    CHECKED_CONNECT(session, &Zelq::Controllers::CommunicationSession::callChanged, this,
                    &ExecutiveTransferHandler::modelUpdated);
}

ExecutiveTransferHandler::~ExecutiveTransferHandler()
{
    KWO_LOG(2) << "Utils::ExecutiveTransferHandler::~ExecutiveTransferHandler " << this;
}

Menu::MenuItem* ExecutiveTransferHandler::createMenuItem(Zelq::Contacts::IContact* contact, int row)
{
    GUARD_RETURN_VALUE(contact, nullptr);
    GUARD_RETURN_VALUE(m_Menu, nullptr);
    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    // A contact without a list identifier cannot take a call.
    if (contact->getId() == 0)
        item->getAggregator()->setVisibleBySender(false, this);
    // Both are captured as guarded pointers because the menu entry may still exist when the
    // contact or the session is gone; choosing it then does nothing. The address is read at that
    // moment, so a number changed since the entry was made is used.
    QPointer<Zelq::Contacts::IContact> target(contact);
    QPointer<Zelq::Controllers::CommunicationSession> session(m_Session);
    auto* functor = new Functor(
        [session, target]() {
            if (session && target)
                session->transferCall(executiveCallAddress(target));
        },
        item);
    CHECKED_CONNECT(item, &Menu::MenuItem::triggered, functor, &Functor::exec);

    // The new row has no pair yet, so the pair at row is the entry to push down. With entries at
    // menu rows 3 and 4, inserting model row 1 gives 4, and appending model row 2 finds no
    // occupant and gives 4 + 1 = 5. Without a neighbour or a separator, -1 is passed on.
    int menuRow = -1;
    if (row < m_Pairs.size() && m_Pairs.at(row).second)
        menuRow = m_Menu->indexOf(m_Pairs.at(row).second);
    else if (row > 0 && row - 1 < m_Pairs.size() && m_Pairs.at(row - 1).second)
        menuRow = m_Menu->indexOf(m_Pairs.at(row - 1).second) + 1;
    else
        // The first entry goes after the transfer-to-executive command, before the menu's
        // first separator.
        for (int at = 0; at < m_Menu->rowCount() && menuRow < 0; ++at)
            if (m_Menu->getItemAt(at)->isSeparator())
                menuRow = at;
    m_Menu->addMenuItem(item, menuRow);
    return item;
}

// Votes in two rounds: first whether transfer is offered, on all entries and the command above
// them alike, then per executive. Two executives and an ordinary call give false in the first
// round.
void ExecutiveTransferHandler::modelUpdated()
{
    GUARD_RETURN(m_Session);
    const Zelq::MediaEngine::CallBasePtr* call = m_Session->getCall();
    const bool executiveCall = call && call->isExecutiveCall();
    const bool show = entryCount() > 0 && executiveCall;
    QList<Menu::MenuItem*> items;
    for (const auto& pair : qAsConst(m_Pairs))
        items << pair.second.data();
    items << (m_Store ? m_Store->getMenuItem(MenuBar::ActionId::ETransferToExecutive) : nullptr);
    for (Menu::MenuItem* item : qAsConst(items)) {
        GUARD_CONTINUE(item);
        item->getAggregator()->setVisibleBySender(show, m_Session);
    }
    GUARD_RETURN(!m_Contacts.isNull());
    // Not offered back to the executive the call was diverted from.
    QObject* diversion = nullptr;
    // Without an executive call the diversion stays null, which no live contact equals, so the
    // second round then votes true for each of them.
    if (executiveCall)
        diversion = m_Contacts->lookupByAddress(call->getDiversionUri(), false, false).Ptr();
    for (const auto& pair : qAsConst(m_Pairs)) {
        GUARD_CONTINUE(pair.second);
        // Each executive votes as itself; one already deleted votes no more, its row and
        // entry go with the model's removal.
        if (pair.first)
            pair.second->getAggregator()->setVisibleBySender(pair.first != diversion, pair.first);
    }
}

} // namespace Utils
