/*
 * Builds the action providers and menus of one conversation and answers lookups on them.
 * createActionsProviders() makes three providers from the factory: one for the session, one for
 * contacts and one for the target of an attended call. createMenus() makes the menu actions first,
 * since the menu bar handler takes them along with a layout that has already been filtered. The
 * lookups that go through the session UI helper pass it those menu actions and give back a null or
 * empty result when the helper is missing.
 */
#include "Utils/communication_session_ui_data_p.h"

#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/text_field_actions_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/connect_check.h"
#include "app_context.h"
#include "libqml/window/window.h"

#include <QAction>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/SingleSessionEnabler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/UCaaSMyRoomCommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {

namespace {
using Zelq::Actions::Action;

// Ids 3, 4, 8 and 9 appear in both this list and the next: the session provider and the contact
// provider each accept them.
const QList<Action::Id> kSessionActions = {Action::Id(3),  Action::Id(4),  Action::Id(6),  Action::Id(5),
                                           Action::Id(11), Action::Id(25), Action::Id(29), Action::Id(41),
                                           Action::Id(8),  Action::Id(9),  Action::Id(36), Action::Id(35)};
const QList<Action::Id> kContactActions = {Action::Id(8),  Action::Id(9),  Action::Id(10), Action::Id(18),
                                           Action::Id(19), Action::Id(20), Action::Id(3),  Action::Id(4)};
// A personal room's calls run only while its meeting's SIP link allows them.
const QList<Action::Id> kRoomSipActions = {Action::Id(4), Action::Id(5)};
// The attended-call target takes every core action.
QList<Action::Id> everyCoreAction()
{
    // The range includes both ends and relies on the enum values running without gaps; an action
    // placed outside it is not picked up.
    QList<Action::Id> ids;
    for (int id = Action::AnswerCall; id <= Action::AddToConference; ++id)
        ids << Action::Id(id);
    return ids;
}
} // namespace

void CommunicationSessionUiData::createActionsProviders()
{
    // The meeting edition may build a conversation before its factory exists.
    GUARD_RETURN(d->m_ProvidersFactory);
    // For a session that is not a personal room, or for none, the cast gives null; the provider is
    // then built without a room configuration and gets no enabler.
    auto* room = qobject_cast<Zelq::Controllers::UCaaSMyRoomCommunicationSession*>(d->m_Session.data());
    const auto* roomConfig = room ? qobject_cast<Zelq::Configuration::Config*>(room->getOndConfig()) : nullptr;

    d->m_ActionsProvider = d->m_ProvidersFactory->createActionsProvider(this, false, roomConfig);
    if (room) {
        // The enabler starts with the SIP session the room has now and follows later replacements
        // through sipSessionChanged; without that connection it would go on judging actions 4 and
        // 5 by the old one.
        auto* enabler = new Zelq::Actions::SingleSessionEnabler(room->getOndSipSession(), kRoomSipActions,
                                                                d->m_ActionsProvider);
        CHECKED_CONNECT(room, &Zelq::Controllers::UCaaSMyRoomCommunicationSession::sipSessionChanged, enabler,
                        &Zelq::Actions::SingleSessionEnabler::onSubSessionChanged);
        d->m_ActionsProvider->registerActionEnabler(enabler);
    }
    d->m_ActionsProvider->setAcceptedActions(kSessionActions, false);
    // Session and provider are linked both ways: the session becomes the provider's source here
    // and is handed the provider next.
    d->m_ActionsProvider->setActionSource(d->m_Session);
    if (d->m_Session)
        d->m_Session->setActionsProvider(d->m_ActionsProvider);

    d->m_ContactActionsProvider = d->m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    d->m_ContactActionsProvider->setAcceptedActions(kContactActions, true);

    d->m_AttendedCallActionsProvider = d->m_ProvidersFactory->createActionsProvider(this, false, nullptr);
    d->m_AttendedCallActionsProvider->setAcceptedActions(everyCoreAction(), false);
    // A single ad hoc contact stands in as the target; setAttendedCallNumber() only changes its
    // number. Without a contacts manager it is not created here, and that setter does nothing
    // while there is no contact.
    if (d->m_SessionManager && d->m_SessionManager->contactsManager()) {
        d->m_AttendedCallContact = d->m_SessionManager->contactsManager()->createContact(-1);
        d->m_AttendedCallContact->setAdHoc(true);
        d->m_AttendedCallActionsProvider->setActionSource(d->m_AttendedCallContact.Ptr());
    }
}

void CommunicationSessionUiData::createMenus()
{
    d->m_MenuActions = new Actions::CommunicationsWindowMenuActions(
        d->m_SessionManager ? d->m_SessionManager->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
        d->m_SessionManager ? d->m_SessionManager->commsSessionController() : nullptr, this, this);
    // setShowOwnVideo() stores the flag before emitting, so the refresh works with the new value.
    CHECKED_CONNECT(this, &CommunicationSessionUiData::showOwnVideoChanged, d->m_MenuActions,
                    &Actions::CommunicationsWindowMenuActions::refreshCallSpecificActions);

    const bool meetingEdition = Zelq::Setting::Settings::isOndrelVariant();
    if (meetingEdition && configFlag(d->m_SessionManager, Zelq::Configuration::KCallSettingsMenu) && d->m_ProvidersFactory)
        d->m_CallSettingsToolbarHelper =
            new CallSettingsToolbarHelper(d->m_ProvidersFactory->getMediaAudioHelper(), this);

    MenuBarLayout layout(meetingEdition ? MenuBar::WindowContext::EOndCommsWindow : MenuBar::WindowContext::ECommsWindow,
                         MenuBar::Context::EInvalid);
    // Works on the layout through its pointer, so it has to run before the handler receives the
    // layout. Whether the session restricts sharing is one of its inputs.
    MenuBarLayoutFilter(d->m_SessionManager ? d->m_SessionManager->config() : nullptr, &layout,
                        d->m_Session && d->m_Session->isShareRestricted())
        .filter();
    AppContext* app = AppContext::instance();
    // The participant menu actions and the text field handler are passed as they stand now, so
    // they must be set before createMenus() runs.
    d->m_MenuBarHandler = new MenuBarHandler(layout, d->m_SessionManager.data(), app ? app->getMenuActionProvider() : nullptr,
                                          d->m_ProvidersFactory.data(), d->m_MenuActions, d->m_ParticipantMenuActions, d->m_TextFieldActionsHandler,
                                          getWindow(), this);
    d->m_MenuBarHandler->createActions();
}

QAbstractItemModel* CommunicationSessionUiData::getActionsProviderModel() const { return d->m_ActionsProvider; }

QObject* CommunicationSessionUiData::getAttendedCallActionsProvider() const
{
    return d->m_AttendedCallActionsProvider;
}

QObject* CommunicationSessionUiData::getMenuBarHandlerObject() const { return d->m_MenuBarHandler; }

void CommunicationSessionUiData::setAttendedCallNumber(const QString& number)
{
    if (d->m_AttendedCallContact)
        d->m_AttendedCallContact->setNumber(number);
}

QObject* CommunicationSessionUiData::getCallMenuAction(int actionId) const
{
    auto* helper = qobject_cast<CommunicationSessionUiHelper*>(getCommsSessionUiHelper());
    // Needs no session, unlike the icon and submenu lookups below.
    return helper ? helper->getCallMenuAction(d->m_MenuActions, actionId) : nullptr;
}

QString CommunicationSessionUiData::getCallActionIcon(QObject* action) const
{
    auto* helper = qobject_cast<CommunicationSessionUiHelper*>(getCommsSessionUiHelper());
    if (!helper || !d->m_Session)
        return QString();
    // The entry's type is the one the conversation's actions keep it under.
    Actions::CommunicationsWindowMenuActions* menuActions = d->m_MenuActions;
    int type = -1;
    // Tries each type up to and including ActionWebPop. With no action given the loop is skipped,
    // as null would otherwise match a type whose getAction() returns null. Without a match the
    // helper receives -1.
    for (int t = Actions::CommunicationsWindowMenuActions::ActionEndCommunications;
         menuActions && action && t <= Actions::CommunicationsWindowMenuActions::ActionWebPop; ++t)
        if (menuActions->getAction(Actions::CommunicationsWindowMenuActions::ActionType(t)) == action)
            type = t;
    return helper->getCallActionIcon(d->m_MenuActions, d->m_Session, type);
}

QList<QObject*> CommunicationSessionUiData::getCallSubMenu(int actionId) const
{
    auto* helper = qobject_cast<CommunicationSessionUiHelper*>(getCommsSessionUiHelper());
    if (!helper || !d->m_Session)
        return {};
    QList<QObject*> entries;
    // An entry that holds no QObject turns into a null pointer, so the list keeps the helper's
    // length and order.
    for (const QVariant& entry : helper->getCallSubMenu(d->m_MenuActions, d->m_Session, actionId))
        entries << entry.value<QObject*>();
    return entries;
}

} // namespace Utils
