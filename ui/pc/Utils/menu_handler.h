#pragma once

#include "Providers/menu_action_id.h"

#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>

class QAction;
class QMenu;

namespace Zelq {
namespace Actions {
class ActionData;
class Source;
class ActiveCommsSourceComposite;
class ContactSourceComposite;
class Provider;
} // namespace Actions
namespace Configuration {
class Config;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
}
namespace Contacts {
class Contacts;
class IContact;
class IGroup;
} // namespace Contacts
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {
class CommunicationsWindowManager;
class TextFieldActionsHandler;

namespace Menu {
class MenuModel;
}

// The popup and context menus of the main window's views. Each menu is a new QMenu handed
// away through openMenu; the window deletes it when it closes.
class MenuHandler : public QObject
{
    Q_OBJECT
public:
    MenuHandler(Zelq::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                Providers::MenuActionProvider* menuActionProvider,
                const Zelq::Configuration::Config* config,
                Zelq::Actions::ActiveCommsSourceComposite* activeCommsComposite,
                Zelq::Actions::ContactSourceComposite* contactComposite,
                Utils::CommunicationsWindowManager* commsWindowManager, QObject* parent);
    ~MenuHandler() override;

    // Makes the application's menu action checkable and sets its state.
    void setActionChecked(Providers::MenuActionId::Value id, bool checked);

    TextFieldActionsHandler* getTextFieldActionsHandler() const;
    Zelq::Sessions::SessionManagerBase* getSessionManager() const;
    Providers::Factory* getProvidersFactory() const;
    Providers::MenuActionProvider* getMenuActionProvider() const;
    Zelq::Actions::ContactSourceComposite* getContactsSource() const;
    Zelq::Actions::ActiveCommsSourceComposite* getActiveCommsSource() const;
    // The session's contacts manager; null once it is gone, or without a session.
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> getContactsManager() const;

    // The context menu of the selected contacts, history entries (forHistoryEntry) or
    // conversation (conversationObj); with conversations selected too, the mixed menu.
    Q_INVOKABLE void showPopupMenu(bool forHistoryEntry, bool newComms, bool xmppGroupChat,
                                   QObject* conversationObj);
    Q_INVOKABLE void showPopupMenu(bool forHistoryEntry, bool newComms, bool xmppGroupChat);
    Q_INVOKABLE void showPopupMenu(bool forHistoryEntry, bool newComms);
    Q_INVOKABLE void showPopupMenu(bool forHistoryEntry);
    Q_INVOKABLE void showPopupMenu();
    // The menu of a group heading; built-in groups but Favorites have none.
    Q_INVOKABLE void popupGroupMenu(QVariant v);
    // The search field's menu: the selection's communication actions, then the field's
    // editing actions.
    Q_INVOKABLE void openSearchFieldMenu();
    // The contacts button's menu: how the list is sorted and shown.
    Q_INVOKABLE void showContactsMenu();

signals:
    void aboutToOpenMenu();
    void openMenu(QMenu* menu, QPoint pos, bool deleteOnClose, Utils::Menu::MenuModel* menuModel);
    void commActionTriggered(Zelq::Actions::ActionData& data);
    void startMyRoom();
    void crossLaunchRoom();
    void changeAvatarTriggered();
    void clearAvatarTriggered();
    void newChatTriggered();
    void newSpaceTriggered();
    void newContactTriggered();
    void removeContactsTriggered();
    void addGroupTriggered();
    void addContactsToGroup(int groupId);
    void removeContactsFromGroup(int groupId);
    void clearMissedCallsAndVoiceMails();
    void clearMissedChats();
    void clearMissedCalls();
    void clearUnreadVoiceMails();
    void deleteVoiceMails();

private:
    // Points the shared provider at the actions a menu may offer; activeComms for the
    // active-communications menu.
    void setAcceptedActions(bool activeComms);
    // The provider's actions follow whether another conversation may start.
    void registerSessionWatcherEnabler();
    // Contacts and conversations selected together.
    void showMixedPopupMenu();

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    Zelq::Actions::Provider* m_ActionsProvider = nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Zelq::Controllers::CommsSessionController> m_CommsController;
    const Zelq::Configuration::Config* m_Config;
    QPointer<Zelq::Actions::ContactSourceComposite> m_ContactsSource;
    QPointer<Zelq::Actions::ActiveCommsSourceComposite> m_ActiveCommsSource;
    TextFieldActionsHandler* m_TextFieldActionsHandler = nullptr;
    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QPointer<Utils::CommunicationsWindowManager> m_CommsWindowManager;

    // Busy-lamp field window
public:
    // The context menu of one monitored contact of the busy-lamp window.
    Q_INVOKABLE void showBlfContactMenu(QObject* contact);

signals:
    // Every core action triggered from this handler's menus, with its source.
    void menuActionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source);

private:
    void connectMenuActionTriggered();

    // Group membership
public:
    // Fills the given, already placed and empty, menus with the user's groups: a group every
    // contact is in goes to remove, any other to add. Each entry carries the group id as its
    // data and the contact ids as "CONTACT_ID", and is carried out by the factory. A menu
    // without entries is disabled.
    static void populateAddRemoveGroupMenus(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                            Providers::Factory* providersFactory,
                                            const QList<Zelq::Contacts::IContact*>& contacts, QMenu* add,
                                            QMenu* remove);
    void populateAddRemoveGroupMenus(const QList<Zelq::Contacts::IContact*>& contacts, QMenu* add, QMenu* remove);

public slots:
    // Entries of a several-contacts menu; the main window changes its selection.
    void addContactsToGroupTriggered();
    void removeContactsFromGroupTriggered();

private:
    // Inserts the group entries of the provider's contact selection before `before`.
    void addCustomContactActionsToMenu(Zelq::Actions::Provider* provider, QMenu* menu, QAction* before,
                                       int menuType);
    void addSingleContactCustomActionsToMenu(Zelq::Contacts::IContact* contact, QMenu* menu, QAction* before);
    void addMultipleContactCustomActionsToMenu(const QList<QObject*>& contacts,
                                               const QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup>>& groups,
                                               QMenu* menu, QAction* before, int menuType);

    // Active communications
public:
    // The context menu of the selected conversations. moreButtonClicked: for a call
    // controls' "More" button, opening at pos (window coordinates), without the entries the
    // controls show as buttons.
    Q_INVOKABLE void showActiveCommsPopupMenu(bool moreButtonClicked, QPoint pos);
    Q_INVOKABLE void showActiveCommsPopupMenu();
    // Whether the call controls may show their transfer (5), conference (7) or park (8) button.
    Q_INVOKABLE bool getButtonEnabled(int actionId) const;
    // The conversation's menu action of that type; null without one. Takes the conversation as
    // a plain object, as QML hands it over.
    Q_INVOKABLE QAction* getCommsWindowAction(QObject* sess, int actionId) const;
    // The transfer targets of an executive's call, in a menu of their own.
    Q_INVOKABLE void showExecutiveCallTransferMenu(QObject* session);

private:
    // The conversation's transfer, conference, recording and park entries, after a separator.
    QList<QAction*> createCommsWindowActions(Zelq::Controllers::CommunicationSession* session, QMenu* parent,
                                             bool moreButtonClicked) const;
    static void removeConsecutiveSeparators(QMenu* menu);

    // History entries, the history buttons, My Room and the own picture
public:
    // The call-history button's menu: mark calls (and, with visual voicemail, voicemails) viewed.
    Q_INVOKABLE void showCallHistoryMenu();
    // The conversations button's menu: mark all chats read; nothing opens without chat.
    Q_INVOKABLE void showChatHistoryMenu();
    // The My Room button's menu; the left-pane icon also offers adding a chat room.
    Q_INVOKABLE void showMyRoomMenu(bool forLeftPaneIcon);
    // The own picture's menu: availability (when asked and there is a presence helper) and
    // the profile photo.
    Q_INVOKABLE void showOwnContactMenu(bool showAvailabilityMenu);
    // "Add Room" owned by parent, or null where rooms cannot be created.
    QAction* createAddRoomAction(QObject* parent);

private:
    // Inserts the voicemail entries, or "Mark as Viewed" for unread entries (newComms), of the
    // provider's history selection before `before`; the first entry decides.
    void addCustomTimeLineActionsToMenu(Zelq::Actions::Provider* provider, QMenu* menu, bool newComms,
                                        QAction* before);
};

} // namespace Utils
