#include "Utils/Menu/executive_transfer_handler.h"

#include "Utils/Menu/menu_action_store.h"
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

// The address a call is handed over to: the contact's number, else its chat address.
QString executiveCallAddress(const Zelq::Contacts::IContact* contact)
{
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
    if (session)
        CHECKED_CONNECT(session, &Zelq::Controllers::CommunicationSession::callChanged, this,
                        &ExecutiveTransferHandler::modelUpdated);
    onModelReset();
}

ExecutiveTransferHandler::~ExecutiveTransferHandler()
{
    KWO_LOG(2) << "Utils::ExecutiveTransferHandler::~ExecutiveTransferHandler " << this;
}

Menu::MenuItem* ExecutiveTransferHandler::createMenuItem(Zelq::Contacts::IContact* contact)
{
    GUARD_RETURN_VALUE(contact, nullptr);
    GUARD_RETURN_VALUE(m_Menu, nullptr);
    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    // A contact without a list identifier cannot take a call.
    if (contact->getId() == 0)
        item->getAggregator()->setVisibleBySender(false, this);
    QPointer<Zelq::Contacts::IContact> target(contact);
    auto* functor = new Functor(
        [this, target]() {
            if (m_Session && target)
                m_Session->transferCall(executiveCallAddress(target));
        },
        item);
    CHECKED_CONNECT(item, &Menu::MenuItem::triggered, functor, &Functor::exec);
    return item;
}

void ExecutiveTransferHandler::modelUpdated()
{
    GUARD_RETURN(m_Session);
    const Zelq::MediaEngine::CallBasePtr* call = m_Session->getCall();
    const bool executiveCall = call && call->isExecutiveCall();
    const bool show = !m_Pairs.isEmpty() && executiveCall;
    QList<Menu::MenuItem*> items;
    for (const auto& pair : qAsConst(m_Pairs))
        items << pair.second.data();
    if (m_Store)
        items << m_Store->getMenuItem(MenuBar::ActionId::ETransferToExecutive);
    for (Menu::MenuItem* item : qAsConst(items)) {
        GUARD_CONTINUE(item);
        item->getAggregator()->setVisibleBySender(show, m_Session);
    }
}

} // namespace Utils
