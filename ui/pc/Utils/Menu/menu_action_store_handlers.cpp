/*
 * Fills the handler-driven groups of a menu and creates the objects that act for whole layout
 * sections. Group ids go through one switch, which mostly creates a handler parented to the menu,
 * so the handler ends with that menu. Section contexts go through a second switch, whose handlers
 * belong to the store and serve the items of a layout. Both switches leave a case early when an
 * object it needs is missing, and both log an id they have no case for. One-to-one contact actions
 * also need a chain of property notifiers, which keeps the handler and the items' visibility in
 * step with the conversation.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Providers/factory.h"
#include "Utils/Menu/comms_actions_handler.h"
#include "Utils/Menu/comms_participants_handler.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/Menu/current_communications_handler.h"
#include "Utils/Menu/executive_handler.h"
#include "Utils/Menu/executive_transfer_handler.h"
#include "Utils/Menu/groups_handler.h"
#include "Utils/Menu/incoming_call_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_feeds.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/selection_actions_handler.h"
#include "Utils/Menu/transfer_conference_handler.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/property_notifier_11.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/PropertyNotifier.h>

namespace Utils {

namespace {

// The executives of an assistant are the contacts of this kind.
constexpr int kExecutiveContactKind = 0x8000;

// Writes two entries: the id as text, then a line in the "condition failed" form that failed
// checks elsewhere in the store use.
void logInvalidHandlerId(const QString& idText)
{
    KWO_LOG(4) << "invalid id: " << idText;
    KWO_LOG(4) << "false" << " failed";
}

} // namespace

// Takes the ids that populateActionGroup has no case for. The item's id is read as an
// ActionGroupId without a range check, so an unexpected value ends in the default case. Handlers
// are not kept in a member: the menu passed as their last argument is their parent.
void MenuActionStore::populateHandlerGroup(Menu::MenuModel* menu, const MenuBarLayoutItem& item)
{
    using Group = MenuBar::ActionGroupId;
    const auto id = Group::Value(item.getId());
    switch (id) {
    case Group::EGroups:
        new GroupsHandler(menu, getContactsManager(), getProvidersFactory(), menu);
        break;
    case Group::ECallSettings: {
        QObject* owner = nullptr;
        CallSettingsToolbarHelper* callSettings = nullptr;
        // The two variants keep the toolbar helper in different places: the conversation's UI data
        // in one, the main window in the other. Each owner is checked before it is asked for its
        // helper, and the helper is checked again below, before it fills the menu.
        if (Zelq::Setting::Settings::isOndrelVariant()) {
            CommunicationSessionUiData* commsUiData = getCommsUiData();
            GUARD_BREAK(commsUiData);
            owner = commsUiData;
            callSettings = commsUiData->getCallSettingsToolbarHelper();
        } else {
            QML::MainWindow* mainWindow = getMainWindow();
            GUARD_BREAK(mainWindow);
            owner = mainWindow;
            callSettings = mainWindow->getCallSettingsToolbarHelper();
        }
        Q_UNUSED(owner);
        GUARD_BREAK(callSettings);
        callSettings->populateMenu(menu);
        break;
    }
    case Group::ECallAsExecutiveAssistant: {
        Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = getContactsManager();
        GUARD_BREAK(!getContactsManager().isNull());
        QML::MainWindow* mainWindow = getMainWindow();
        auto* notifier = new Zelq::Utils::PropertyNotifier(mainWindow, "executiveCallContact",
                                                           QMetaType::QObjectStar, menu);
        new ExecutiveHandler(this, contacts->getContactsModel(kExecutiveContactKind), notifier, menu, menu);
        // The choice is picked up from the menu's own triggered signal by the main window, the
        // same object whose executiveCallContact property the notifier watches.
        CHECKED_CONNECT(menu, &Menu::MenuModel::triggered, mainWindow,
                        &QML::MainWindow::callAsExecutiveMenuTriggered);
        break;
    }
    case Group::ECurrentCommunications:
        // Both pointers are dereferenced while the constructor's arguments are built, so they have
        // to be checked first.
        GUARD_BREAK(m_ProvidersFactory && m_SessionMgr);
        new CurrentCommunicationsHandler(menu, this, m_ProvidersFactory->getCommsWindowManager(),
                                         m_SessionMgr->commsSessionController(), menu);
        break;
    case Group::ETransferToExecutive: {
        Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsMgr = getContactsManager();
        GUARD_BREAK(!contactsMgr.isNull());
        new ExecutiveTransferHandler(this, contactsMgr->getContactsModel(kExecutiveContactKind),
                                     contactsMgr, m_Session, menu, menu);
        break;
    }
    // Both groups use one handler class, and the second argument tells them apart: true for
    // ETransferToCommunications, false for EConferenceWithCommunications.
    case Group::ETransferToCommunications:
    case Group::EConferenceWithCommunications: {
        // The order inside the condition matters: contactsManager() may be called only once
        // m_SessionMgr is known to be set.
        GUARD_BREAK(m_ProvidersFactory && m_SessionMgr && !m_SessionMgr->contactsManager().isNull());
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> ownContact =
            m_SessionMgr->contactsManager()->ownContact();
        GUARD_BREAK(!ownContact.isNull());
        new TransferConferenceHandler(menu, id == Group::ETransferToCommunications, ownContact->getJid(),
                                      m_ProvidersFactory->getCommsWindowManager(),
                                      m_SessionMgr->commsSessionController(), m_Session, menu);
        break;
    }
    case Group::ECommsParticipants: {
        GUARD_BREAK(m_SessionMgr);
        CommunicationSessionUiData* uiData = getCommsUiData();
        GUARD_BREAK(uiData);
        // With no session or no chat, the type test below is passed over and the participants
        // handler is still created.
        Zelq::Controllers::ChatInterface* chat = m_Session ? m_Session->getChatInterface() : nullptr;
        // Cloud-service chats keep their member list elsewhere.
        if (chat && chat->getChatType() == Zelq::Controllers::ChatType::EPluvoChat)
            break;
        new CommsParticipantsHandler(menu, uiData->getParticipantsSortedNoGroup(), m_SessionMgr->contactsManager(),
                                     m_ProvidersFactory, m_ParticipantMenuActions, m_Session, menu);
        break;
    }
    // An id without a case leaves the menu as it is and only produces log entries.
    default:
        logInvalidHandlerId(MenuBar::toString(id));
        break;
    }
}

// Called by populateLayoutSection once for each context the store meets. The handlers get the
// store as parent rather than the menu, since they serve the context and not one particular menu.
// Only the conversation's contact actions use the menu argument.
void MenuActionStore::createLayoutHandler(Menu::MenuModel* menu, MenuBar::Context::Value context,
                                          const MenuBarLayout& layout)
{
    Q_UNUSED(menu);
    using Ctx = MenuBar::Context;
    switch (context) {
    case Ctx::ESelectedContactsActions: {
        // Same handler class as for EContactsCommsActions, but this one also follows
        // windowChanged, so it hears when the store moves to another window.
        SelectionActionsHandler* handler = SelectionActionsHandler::create(this, layout, this);
        CHECKED_CONNECT(this, &MenuActionStore::windowChanged, handler,
                        &SelectionActionsHandler::onWindowChanged);
        break;
    }
    case Ctx::EContactsCommsActions:
        SelectionActionsHandler::create(this, layout, this);
        break;
    case Ctx::EContactsEditActions:
        ContactActionsHandler::create(this, layout, this);
        break;
    case Ctx::EIncomingCall:
        GUARD_BREAK(m_SessionMgr);
        new IncomingCallHandler(this, layout, m_SessionMgr->callController(),
                                m_SessionMgr->qorxCallController(), this);
        break;
    case Ctx::ECommsActions:
        new CommsActionsHandler(this, layout, m_Session, m_ActionsProvider, this);
        break;
    case Ctx::ECommsContactActions:
        // populateCommsContactActions dereferences m_SessionMgr without a check of its own.
        GUARD_BREAK(m_SessionMgr);
        populateCommsContactActions(menu, layout);
        break;
    default:
        logInvalidHandlerId(MenuBar::toString(context));
        break;
    }
}

// Ties the contact actions to a contact that can change or vanish while the menu exists. One
// notifier answers two questions: which contact is the source, as an object, and whether there is
// one, as a bool. The handler uses the first answer and the items' visibility the second.
// m_SessionMgr must be set.
void MenuActionStore::populateCommsContactActions(Menu::MenuModel* menu, const MenuBarLayout& layout)
{
    // The conversation's contact while it is one-to-one; none in a group.
    auto* contactNotifier =
        new PropertyNotifier11(m_Session, "contact", QMetaType::QObjectStar, menu);
    // The getter runs for as long as the notifier lives, which can be longer than the session, so
    // it holds a guarded pointer and answers null once the session is gone.
    QPointer<Zelq::Controllers::CommunicationSession> session = m_Session;
    contactNotifier->setGetAsObject([session]() -> QObject* {
        if (!session || session->isGroup())
            return nullptr;
        return session->property("contact").value<QObject*>();
    });
    // Derived from the object getter so that the two answers cannot disagree. When a one-to-one
    // conversation becomes a group, getAsObject() turns null and this turns false.
    contactNotifier->setGetAsBool([contactNotifier]() { return contactNotifier->getAsObject() != nullptr; });
    // The getter depends on isGroup as well as on contact. Without this second notifier, a switch
    // to a group that leaves the contact property alone would go unnoticed.
    auto* groupNotifier = new Zelq::Utils::PropertyNotifier(m_Session, "isGroup", QMetaType::Bool, contactNotifier);
    contactNotifier->connectNotifier(groupNotifier);

    // The handler starts with the contact of this moment; the connection below brings it the later
    // ones.
    ContactActionsHandler* handler =
        ContactActionsHandler::create(this, layout, m_SessionMgr->contactsManager(), m_ProvidersFactory,
                                      contactNotifier->getAsObject(), this);
    using ObjectChanged = void (Zelq::Utils::PropertyNotifier::*)(QObject*);
    // The changed signal is overloaded, so the cast picks the version that carries the object.
    CHECKED_CONNECT(contactNotifier, static_cast<ObjectChanged>(&Zelq::Utils::PropertyNotifier::changed),
                    handler, &ContactActionsHandler::onSourceChanged);

    // Items are looked up by id in m_MenuItems, so they have to exist by now.
    // populateLayoutSection goes through the section's items before it creates the handler.
    for (const MenuBarLayoutItem& item : layout.getSubItems()) {
        Menu::MenuItem* menuItem = m_MenuItems.value(item.getId());
        GUARD_BREAK(menuItem);
        MenuItemFeeds::feedVisible(menuItem, contactNotifier);
    }
}

// The contact actions are created for the handler passed in, which also becomes their parent,
// while the contacts manager comes from the store the call is made on. commsWinMgr is dereferenced
// unchecked; populateVoiceMailCommsActions guards it before the call.
void MenuActionStore::createVoiceMailContactActions(MenuActionStore* handler, const MenuBarLayout& layout,
                                                    Providers::Factory* factory,
                                                    CommunicationsWindowManager* commsWinMgr)
{
    ContactActionsHandler::create(handler, layout, getContactsManager(), factory,
                                  commsWinMgr->getVoiceMailSource(), handler);
}

} // namespace Utils
