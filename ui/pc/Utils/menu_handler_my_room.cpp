// The My Room button's menu and the own picture's menu.
#include "Utils/menu_handler.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/connect_check.h"
#include "Utils/presence_helper.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QMenu>

namespace Utils {

// Has two independent parts: the room entries need either of two configuration flags, Add Room
// needs forLeftPaneIcon. If neither applies, openMenu is still emitted, with an empty menu.
void MenuHandler::showMyRoomMenu(bool forLeftPaneIcon)
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    auto* menu = new QMenu();
    // Skips the entry if the provider or the action is missing. Adding an existing QAction to a
    // menu does not transfer ownership, so these shared actions are not deleted with this menu.
    const auto addApplicationAction = [this, menu](Providers::MenuActionId::Value id) {
        if (QAction* action = m_MenuActionProvider ? m_MenuActionProvider->getAction(id) : nullptr)
            menu->addAction(action);
    };

    namespace Cfg = Zelq::Configuration;
    if (Cfg::configFlag(m_Config, Cfg::KMyRoomEnabled) || Cfg::configFlag(m_Config, Cfg::KCrossLaunchRoom)) {
        QAction* join = menu->addAction(tr("Join Room"));
        CHECKED_CONNECT(join, &QAction::triggered, this, &MenuHandler::startMyRoom);
        addApplicationAction(Providers::MenuActionId::ActionNewMyRoomInvitation);
        menu->addSeparator();
        addApplicationAction(Providers::MenuActionId::ActionEmailGuestInvitation);
        addApplicationAction(Providers::MenuActionId::ActionCopyGuestInvitation);
        addApplicationAction(Providers::MenuActionId::ActionCopyMeetingLink);
        addApplicationAction(Providers::MenuActionId::ActionEmailMeetingLink);
        menu->addSeparator();
        // The reset entry appears only if the session manager has a guest handler.
        if (m_SessionManager && m_SessionManager->guestHandler())
            addApplicationAction(Providers::MenuActionId::ActionResetGuestLink);

        // Configure My Room works by triggering this action, so without it the entry is not built.
        // It also needs audio calls switched on, and both bridge auto-detection and KRoomsUseYrv
        // switched off.
        QAction* preferences = m_MenuActionProvider
                                   ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionPreferences)
                                   : nullptr;
        if (preferences && Zelq::Setting::Settings::isDesktopTessaroMode()
            && Cfg::configFlag(m_Config, Cfg::KAudioCallsEnabled)
            && !Cfg::configFlag(m_Config, Cfg::KConferenceBridgeAutoDetect)
            && !Cfg::configFlag(m_Config, Cfg::KRoomsUseYrv)) {
            menu->addSeparator();
            // In the connection below, preferences is both the context object and the captured
            // pointer. Qt drops the connection when that object is destroyed, so the lambda cannot
            // run with a dangling pointer.
            QAction* configure = menu->addAction(tr("Configure My Room"));
            // The place is set only when chosen, so a menu closed without a choice leaves the
            // next plain Preferences command alone; the opener clears it once read.
            CHECKED_CONNECT(configure, &QAction::triggered, preferences, [preferences] {
                preferences->setProperty("SettingsPageTypeProperty", int(Settings::SettingsPageType::Advanced));
                preferences->setProperty("SettingsSectionTypeProperty",
                                         int(Settings::SettingsSectionType::Credentials));
                preferences->setProperty("SettingsItemTextIdProperty",
                                         int(Settings::SettingsItemTextId::MyRoomDialInNumber));
                // trigger() calls directly connected slots at once, so page, section and item must
                // all be set before it.
                preferences->trigger();
            });
        }
    }

    if (forLeftPaneIcon) {
        // A null result means that project rooms or their creation are switched off; the separator
        // is then left out too.
        if (QAction* addRoom = createAddRoomAction(menu)) {
            menu->addSeparator();
            menu->addAction(addRoom);
        }
    }
    // An empty menu is discarded by the window.
    emit openMenu(menu, QPoint(), true, nullptr);
}

// Returns null unless both project room flags are set, and otherwise an action owned by parent.
// When chat is off or the server is not connected, the entry is disabled, not dropped.
QAction* MenuHandler::createAddRoomAction(QObject* parent)
{
    namespace Cfg = Zelq::Configuration;
    if (!Cfg::configFlag(m_Config, Cfg::KProjectRoomsEnabled)
        || !Cfg::configFlag(m_Config, Cfg::KProjectRoomCreationEnabled))
        return nullptr;
    auto* addRoom = new QAction(tr("Add Room"), parent);

    // Rooms live on the chat server: it must be connected and chat must be on.
    Zelq::Actions::Action* chat =
        m_ActionsProvider ? m_ActionsProvider->getActionById(Zelq::Actions::Action::Chat) : nullptr;
    const Zelq::Sessions::SubSession* xmpp = m_SessionManager ? m_SessionManager->xmppSession() : nullptr;
    // Worked out once, when the action is made. showMyRoomMenu makes a new action at each opening,
    // so the state is as fresh as the menu.
    addRoom->setEnabled(chat && chat->isEnabledByEnablers() && xmpp
                        && xmpp->getState() == Zelq::Sessions::SubSession::Connected);

    // The local copy lets the lambda capture the controller and not this. The lambda calls through
    // it unchecked, so null is dealt with before connecting. As the connection's context, the
    // controller also ends the connection when it is destroyed.
    Zelq::Controllers::CommsSessionController* controller = m_CommsController;
    if (!controller) {
        Utils::logNullReceiver(__FILE__, __LINE__, Q_FUNC_INFO, "(m_CommsController)");
        return addRoom;
    }
    CHECKED_CONNECT(addRoom, &QAction::triggered, controller, [controller] {
        controller->createChat({}, true, QString(), QString(), QString(), false, false);
    });
    return addRoom;
}

// The availability submenu comes first, if it is asked for and the presence helper has one, and
// the photo entries follow. Their state is settled after both have been added, so their order does
// not depend on it.
void MenuHandler::showOwnContactMenu(bool showAvailabilityMenu)
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    auto* menu = new QMenu();

    Utils::PresenceHelper* presenceHelper = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr;
    if (presenceHelper && showAvailabilityMenu) {
        // The availability menu stays the presence helper's.
        if (QMenu* availability = presenceHelper->getAvailabilityMenu()) {
            menu->addMenu(availability);
            menu->addSeparator();
        }
    }

    QAction* change = menu->addAction(tr("Change Profile Photo"));
    CHECKED_CONNECT(change, &QAction::triggered, this, &MenuHandler::changeAvatarTriggered);
    QAction* clear = menu->addAction(tr("Clear Profile Photo"));
    CHECKED_CONNECT(clear, &QAction::triggered, this, &MenuHandler::clearAvatarTriggered);

    // The photo is stored on the server: not while signed out of presence.
    const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own =
        m_ContactsManager ? m_ContactsManager->getContact(0) : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    // Only a presence known to be offline disables the two entries; without an own contact or
    // presence data they stay enabled.
    if (own) {
        const Zelq::Presence::PresenceData* presence = own->getPresence();
        if (presence && !presence->online()) {
            change->setEnabled(false);
            clear->setEnabled(false);
        }
    }
    // Independent of the presence check: the clear entry can be hidden while the change entry
    // stays, enabled or not.
    clear->setVisible(!Zelq::Setting::Settings::isPluvoVariant());
    emit openMenu(menu, QPoint(), true, nullptr);
}

} // namespace Utils
