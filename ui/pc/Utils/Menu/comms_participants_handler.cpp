#include "Utils/Menu/comms_participants_handler.h"

#include "Providers/factory.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/PropertyNotifier.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QWidget>

namespace Utils {

namespace {

const int kParticipantRole = 335;
const int kMaxParticipantNameLength = 60;

} // namespace

CommsParticipantsHandler::CommsParticipantsHandler(Menu::MenuModel* menu, QAbstractItemModel* participants,
                                                   Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                                   Providers::Factory* factory,
                                                   Actions::ParticipantMenuActions* participantMenuActions,
                                                   Zelq::Controllers::CommunicationSession* session, QObject* parent)
    : QObject(parent), m_Layout(MenuBar::WindowContext::ECommsWindow, MenuBar::MenuId::ECommsParticipant),
      m_Menu(menu), m_Participants(participants), m_ContactsManager(contactsManager), m_ProvidersFactory(factory),
      m_ParticipantMenuActions(participantMenuActions), m_Session(session)
{
    GUARD_RETURN(m_Layout.getSubItems().count() == 1);
    Zelq::Sessions::SessionManagerBase* sessionManager = factory ? factory->getSessionManager() : nullptr;
    MenuBarLayoutFilter(sessionManager ? sessionManager->config() : nullptr, &m_Layout, false).filter();
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(m_Participants);
    if (!m_Session)
        KWO_LOG(4) << "m_Session failed";
    if (m_Menu->rowCount() > 0)
        m_Anchor = m_Menu->getItemAt(m_Menu->rowCount() - 1);
    // The list changes seldom and by few rows: every change makes the section again.
    CHECKED_CONNECT(participants, &QAbstractItemModel::rowsInserted, this, &CommsParticipantsHandler::onModelReset);
    CHECKED_CONNECT(participants, &QAbstractItemModel::rowsRemoved, this, &CommsParticipantsHandler::onModelReset);
    CHECKED_CONNECT(participants, &QAbstractItemModel::modelReset, this, &CommsParticipantsHandler::onModelReset);
    CHECKED_CONNECT(participants, &QAbstractItemModel::layoutChanged, this, &CommsParticipantsHandler::onModelReset);
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
    onModelReset();
}

CommsParticipantsHandler::~CommsParticipantsHandler() { clear(); }

void CommsParticipantsHandler::clear()
{
    if (m_Menu)
        for (const QPointer<Menu::MenuItem>& item : qAsConst(m_Items))
            if (item)
                m_Menu->removeMenuItem(item.data());
    m_Items.clear();
    // Last first: a store is the parent of nothing the others use.
    for (int i = m_Stores.size() - 1; i >= 0; --i)
        delete m_Stores.at(i).data();
    m_Stores.clear();
}

void CommsParticipantsHandler::onModelReset()
{
    clear();
    GUARD_RETURN(m_Participants);
    for (int row = 0; row < m_Participants->rowCount(); ++row) {
        auto* participant = qobject_cast<Zelq::Data::CommsSessionParticipant*>(
            m_Participants->index(row, 0).data(kParticipantRole).value<QObject*>());
        if (participant)
            addItem(participant, row);
    }
}

void CommsParticipantsHandler::addItem(Zelq::Data::CommsSessionParticipant* participant, int row)
{
    Zelq::Contacts::IContact* contact = participant->getContact();
    GUARD_RETURN(contact);
    GUARD_RETURN(m_Menu);
    Zelq::Actions::Provider* provider =
        m_ProvidersFactory ? m_ProvidersFactory->createActionsProvider(participant, true, nullptr) : nullptr;
    if (provider)
        provider->setActionSource(participant);
    auto* store = new MenuActionStore(provider, m_ParticipantMenuActions, m_Session, nullptr, participant);
    Menu::MenuItem* item = m_Menu->createMenuItem(QString());

    if (contact->getId() != 0) {
        store->populateMenu(item, m_Layout.getSubItems().first());
        ContactActionsHandler::create(store, m_Layout, m_ContactsManager, m_ProvidersFactory, participant, store);
        Functor* text = Functor::connectAndExec(
            [item, contact]() {
                const QString name = contact->getName();
                item->setText(MenuBarHandler::elideText(name.isEmpty() ? tr("Unknown") : name, kMaxParticipantNameLength, 0));
            },
            item, contact, &Zelq::Contacts::IContact::nameChanged);
        CHECKED_CONNECT(this, &CommsParticipantsHandler::languageChanged, text, &Functor::exec);
        if (m_Session) {
            // Participants are listed only in group conversations.
            auto* isGroup = new Zelq::Utils::PropertyNotifier(m_Session.data(), "isGroup", QMetaType::Bool, item);
            CHECKED_CONNECT(isGroup, static_cast<void (Zelq::Utils::PropertyNotifier::*)(bool)>(
                                         &Zelq::Utils::PropertyNotifier::changed),
                            item->getAggregator(), &AggregationEnabler::setVisible);
            item->getAggregator()->setVisibleBySender(isGroup->getAsBool(), isGroup);
        }
    } else {
        // The user's own entry: kept for the rows' order, never shown.
        item->getAggregator()->setVisibleBySender(false, this);
    }
    const int anchorRow = m_Anchor ? m_Menu->indexOf(m_Anchor) + 1 : 0;
    m_Menu->addMenuItem(item, anchorRow + m_Items.size());
    m_Items << item;
    m_Stores << store;
}

bool CommsParticipantsHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        emit languageChanged();
    return QObject::event(event);
}

} // namespace Utils
