#pragma once

#include "Providers/menu_action_id.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Share {
class ShareBase;
}
} // namespace Zelq

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace QML {
class LoginWindow;
class MainWindow;
} // namespace QML

namespace Utils {

class CommunicationSessionUiData;
class CommunicationsWindowManager;
class ContactCardData;
class MenuBarLayout;
class MenuBarLayoutItem;
class MenuHandler;
class SuperPresenceStateWatcherEnabler;

namespace Actions {
class ParticipantMenuActions;
}

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// Turns menu-bar layout entries into live menu items: makes them, keeps those with an
// identifier by that identifier, texts them and wires each to what it does and what
// enables it. Participant sub-menus use a bare store; a window's bar is a MenuBarHandler.
class MenuActionStore : public QObject
{
    Q_OBJECT
public:
    MenuActionStore(Zelq::Actions::Provider* actionsProvider,
                    Actions::ParticipantMenuActions* participantMenuActions,
                    Zelq::Controllers::CommunicationSession* session, QObject* window,
                    QObject* parent);
    ~MenuActionStore() override;

    virtual void setTextFieldActionsHandler(QObject* handler, bool disconnectOld);

    Menu::MenuItem* createMenuItem(const MenuBarLayoutItem& item, QObject* parent);
    void populateMenu(Menu::MenuModel* menu, const MenuBarLayoutItem& item);
    void populateMenu(Menu::MenuItem* menuItem, const MenuBarLayoutItem& item);
    void setText(Menu::MenuItem* menuItem);
    // Shows and enables (or hides and disables) the item as the store's own vote, and
    // re-reads its text.
    void setMenuItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id, bool enabled);

    Menu::MenuItem* getMenuItem(MenuBar::ActionGroupId::Value id) const;
    Menu::MenuItem* getMenuItem(MenuBar::ActionId::Value id) const;
    Menu::MenuItem* getMenuItem(MenuBar::MenuId::Value id) const;
    Menu::MenuItem* getMenuItem(MenuBar::TextId::Value id) const;
    // Every live item made for the id, earliest first.
    QList<Menu::MenuItem*> getMenuItems(int id) const;
    Q_INVOKABLE QObject* getMenuItem(int id) const;
    Q_INVOKABLE QObject* getVoterObject(int id, QObject* context);

    // Translated entry texts with their accelerators. Empty when the table has no text for
    // the entry, so the entry keeps the one it has.
    QString getText(Zelq::Actions::Action::Id id, MenuBar::Context::Value layoutContext) const;
    QString getText(MenuBar::ActionId::Value id) const;
    static QString getText(MenuBar::MenuId::Value id);

    // Wiring, by layout type and then by kind of target.
    void connectMenuItem(Menu::MenuItem* menuItem);
    void connectMenuItem(Menu::MenuItem* menuItem, Providers::MenuActionId::Value id);
    void connectMenuItem(Menu::MenuItem* menuItem, Providers::MenuActionId::Value id,
                         Qt::ConnectionType connectionType);
    void connectMenuItem(Menu::MenuItem* menuItem,
                         Actions::CommunicationsWindowMenuActions::ActionType type);
    void connectMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void connectTextFieldAction(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id);
    void connectWindowMenuItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id);
    void disconnectWindowMenuItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id);
    bool handleVolumeLevelMenuItem(Menu::MenuItem* menuItem, bool up);
    void connectDeclineAndEndCallMenuItems(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id);
    void setDeclineAndEndCallMenuItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id);

    Zelq::Actions::Provider* getActionsProvider() const;
    MenuHandler* getMenuHandler() const;
    Providers::Factory* getProvidersFactory() const;
    Providers::MenuActionProvider* getMenuActionProvider() const;
    Zelq::Sessions::SessionManagerBase* getSessionManager() const;
    Zelq::Controllers::CommunicationSession* getCommunicationSession() const;
    Actions::ParticipantMenuActions* getParticipantMenuActions() const;
    Actions::CommunicationsWindowMenuActions* getCommsWindowMenuActions() const;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> getContactsManager() const;
    CommunicationSessionUiData* getCommsUiData() const;
    QML::LoginWindow* getLoginWindow() const;
    QML::MainWindow* getMainWindow() const;
    Zelq::Share::ShareBase* getShare() const;
    Zelq::Data::CommsSessionParticipant* getParticipant() const;
    ContactCardData* getContactCardData() const;
    QObject* getWindow() const;
    QObject* getTextFieldActionsHandler() const;
    bool hasUnansweredIncomingCall() const { return m_UnansweredIncomingCall; }

    // The parent when it is a QWidget or a QML window; null otherwise.
    static QObject* getWindow(QObject* parent);

signals:
    void changeVisibilityOfCheckForUpdatesMenu(bool visible);
    void enableCheckForUpdatesMenu(bool enable);
    void windowChanged(const QObject* window);

public slots:
    void connectSessionStateWatcher(Utils::SessionStateWatcherEnabler::Type type,
                                    Utils::Menu::MenuItem* menuItem);
    void connectSuperPresenceStateWatcher(Utils::Menu::MenuItem* menuItem);
    void onConfigUpdated();
    void onActiveCallsChanged(bool hasActiveCall);
    void onShareStateChanged(bool isActive);
    void crossLaunchActivationChanged(bool isActive);
    void onTextFieldActionsHandlerDestroyed(QObject* handler);
    void menuItemAboutToBeDestroyed();

protected:
    bool event(QEvent* event) override;

    QPointer<MenuHandler> m_MenuHandler;
    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionMgr;
    QPointer<QObject> m_TextFieldActionsHandler;
    QPointer<Actions::CommunicationsWindowMenuActions> m_CommsWindowMenuActions;
    QPointer<Actions::ParticipantMenuActions> m_ParticipantMenuActions;
    QPointer<Zelq::Actions::Provider> m_ActionsProvider;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    QPointer<QObject> m_Window;
    QList<MenuBar::Context::Value> m_LayoutHandlerContexts;
    // Later items with an id replace earlier ones for lookups; all stay for re-texting.
    QHash<int, QPointer<Menu::MenuItem>> m_MenuItems;
    QHash<int, QList<QPointer<Menu::MenuItem>>> m_AllMenuItems;
    QHash<int, SessionStateWatcherEnabler*> m_SessionStateWatchers;
    SuperPresenceStateWatcherEnabler* m_PresenceStateWatcherEnabler = nullptr;
    bool m_UnansweredIncomingCall = false;

private:
    // Sections whose content depends on the account, session or conversation.
    void populateActionGroup(Menu::MenuModel* menu, const MenuBarLayoutItem& item);
    void populateLayoutSection(Menu::MenuModel* menu, const MenuBarLayoutItem& item);
    const Zelq::Configuration::Config* getApplicationConfig() const;
    void populateDefaultCallTypeMenu(Menu::MenuModel* menu, const MenuBarLayoutItem& item);
    void populateAvailabilityMenu(Menu::MenuModel* menu);
    void populateCallPullAndPark(Menu::MenuModel* menu);
    void populateVoiceMailCommsActions(Menu::MenuModel* menu, const MenuBarLayoutItem& item);
    // The groups and layout sections that a section handler keeps current.
    void populateHandlerGroup(Menu::MenuModel* menu, const MenuBarLayoutItem& item);
    void createLayoutHandler(Menu::MenuModel* menu, MenuBar::Context::Value context,
                             const MenuBarLayout& layout);
    void createVoiceMailContactActions(MenuActionStore* handler, const MenuBarLayout& layout,
                                       Providers::Factory* factory,
                                       CommunicationsWindowManager* commsWinMgr);
    void populateCommsContactActions(Menu::MenuModel* menu, const MenuBarLayout& layout);
    void connectActionItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void toggleZoom();

    // Edit, contact and profile items; Send File and the screen-share items.
    void connectEditFamilyItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void connectContactCardItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void connectShareFamilyItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void wireShareFamilyItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void followLaterShares(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    // The share, share handler or screen-sharing handler a Sharing item acts on; the
    // conversation itself for the other items.
    QObject* getSharePart(MenuBar::ActionId::Value id) const;
    // A conversation that has no such part yet gets it later: the item is wired then.
    bool wireOnceSharePartComes(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void connectSendFileItem(Menu::MenuItem* menuItem);
    void connectResumeShareItem(Menu::MenuItem* menuItem);
    void startShareFromMenu();

    // Participant and moderator items of a participant's sub-menu.
    void connectParticipantMuteItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void connectPrivateChatItem(Menu::MenuItem* menuItem);
    void connectModeratorItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    // Call and conference items (menu_action_store_call_items.cpp).
    void connectMuteMicrophoneItem(Menu::MenuItem* menuItem);
    void connectInCallDialpadItem(Menu::MenuItem* menuItem);
    void connectConferenceItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    void connectDismissAllItem(Menu::MenuItem* menuItem);
    void connectTransferToExecutiveItem(Menu::MenuItem* menuItem);
    // Conversation-window items (menu_action_store_conversation_items.cpp).
    void connectConversationWindowItem(MenuBar::ActionId::Value id, Menu::MenuItem* menuItem);
    // Application and update items, main-window view items (menu_action_store_app_items.cpp,
    // menu_action_store_view_items.cpp).
    void connectCheckForUpdatesItem(Menu::MenuItem* menuItem);
    // Casts one reporter's enabled vote on every Check for Updates item of the store.
    void voteCheckForUpdates(QObject* reporter, bool enabled);
    void connectMainWindowViewItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id);
    void connectHistoryMarkItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id);
    void connectMyRoomItem(Menu::MenuItem* menuItem);
    void connectTeamTelephonyItem(Menu::MenuItem* menuItem);
    // Calls and the own share each hold their own vote on Check for Updates, so that one
    // ending does not enable it while the other still runs.
    QObject* m_CallsUpdateReporter = nullptr;
    QObject* m_ShareUpdateReporter = nullptr;
};

} // namespace Utils
