#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Utils/ContactCardModes.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QUuid>

class QQmlComponent;
#include <QWindow>

#include <functional>

class NotificationManager;

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Controllers {
class CommunicationSession;
}
namespace Actions {
class Provider;
}
namespace Share {
class ShareControllerBrix;
}
} // namespace Zelq

namespace Preferences {
class Watcher;
}

namespace Providers {
class Factory;
}

namespace Models {
class CommunicationsModel;
class TabbedCommunicationsModel;
} // namespace Models

namespace QML {
class CommunicationsWindow;
class ContactMouseOver;
}

namespace Utils {

class CommunicationSessionUiData;
class SettingsTabData;
class TabData;
class WebTabData;
class CreationUiData;
class WindowManagerCallHelper;
class WindowManagerChatHelper;
namespace Actions {
class CommunicationsWindowMenuActions;
}

// The conversations of the signed-in session and the windows and tabs that show them.
class CommunicationsWindowManager : public QObject
{
    Q_OBJECT
public:
    using Session = Zelq::Controllers::CommunicationSession;

    CommunicationsWindowManager(NotificationManager* notificationManager,
                                Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                Preferences::Watcher* watcher);
    ~CommunicationsWindowManager() override;

    // False, doing nothing more, when the session is null.
    bool Initialize(Zelq::Sessions::SessionManagerBase* session, Providers::Factory* factory);
    Zelq::Sessions::SessionManagerBase* getSession() const;

    WindowManagerCallHelper* getCallHelper() const { return m_CallHelper; }
    WindowManagerChatHelper* getChatHelper() const { return m_ChatHelper; }
    // The state object of the session's conversation, or null.
    CommunicationSessionUiData* getUiData(Session* session) const;
    QList<CommunicationSessionUiData*> getUiDatas() const;
    CommunicationSessionUiData* getUiDataForCall(int callId) const;
    QML::CommunicationsWindow* getWindow(Session* session) const;
    // Null when the session has no conversation state.
    Actions::CommunicationsWindowMenuActions* getMenuActions(Session* session) const;
    Models::CommunicationsModel* getCommunicationsModel() const { return m_CommunicationsModel; }
    Models::TabbedCommunicationsModel* getTabbedCommunicationsModel() const
    {
        return m_TabbedCommsModel;
    }
    QObject* getVoiceMailSource() const;
    // The hover card made ahead, hidden, once its document has compiled; null before.
    QML::ContactMouseOver* spareHoverCard() const;
    // Made once the voice-mail number is known.
    Zelq::Actions::Provider* getVoiceMailProvider() const;
    // Toasts held back while the desktop is hidden: (session, one medium), oldest first.
    QList<QPair<Session*, uint>> getPendingNotifications() const;

    void setMainWindowFocused(bool focused) { m_MainWindowFocused = focused; }
    bool isMainWindowFocused() const { return m_MainWindowFocused; }
    // True when one of the conversation windows stays on top.
    bool isWindowAlwaysOnTop() const;

    // Call controls for the application, by core call id.
    bool isCallUiVisible(int callId) const;
    bool activateDialpad(int callId);
    bool ensureCommunicationControlsAreVisible(int callId, bool show);

    WebTabData* openTabWebView(const QString& url);
    // A creation view of that mode (Models::CreationUiModes::Mode) as the first tab.
    CreationUiData* createUiDataForCreationUi(int mode, const QList<Zelq::Contacts::ContactPtr>& participants,
                                              const QString& name);

    // Toasts (see communications_window_manager_alerts.cpp); one medium, Call or Chat, per toast.
    void showNotification(CommunicationSessionUiData* uiData, uint mediaBits);
    bool shouldNotifyCall(CommunicationSessionUiData* uiData) const;
    bool isUiDataActive(CommunicationSessionUiData* uiData) const;

    // Flashes the window now, or, while the main window's screen is shared and
    // alertAfterShare, once the share ends.
    void alertWindow(QWindow* window, bool alertAfterShare);
    void activateWindowAfterShare();
    // The first conversation shown full screen, in a window or as the main window's active tab.
    CommunicationSessionUiData* getUiDataForFullScreenSession() const;
    // Whether a window is the active one; tests replace it, as offscreen windows never are.
    void setActiveWindowProbe(std::function<bool(const QWindow*)> probe);

public slots:
    void sessionCreated(Zelq::Controllers::CommunicationSession* session, bool incoming,
                        Zelq::Utils::ContactCardModes::Mode mode);
    void sessionStateChanged(Zelq::Controllers::CommunicationSession* session, uint oldState,
                             uint newState, bool incoming, bool transferred);
    void sessionDestroyed();
    // Hands back what the deleted views of ended conversations leave: the QML engine's
    // garbage, then the free pages of the heap.
    void reclaimMemory();
    void initMWI();
    void checkVoiceMails();
    void onStyleChanged();
    void onChangeVestoVisibility(Zelq::Controllers::CommunicationSession* session, bool visible);

    void showCommsUi(Zelq::Controllers::CommunicationSession* session, bool forceShowWindow);
    void showCommsUiForUiData(bool forceShowWindow);
    QML::CommunicationsWindow* createAndShowCommsWindow(CommunicationSessionUiData* uiData,
                                                        CreationUiData* creationUiData,
                                                        bool forceShowWindow);
    void onDetachTab();
    void onCommsTabAttached(Utils::CommunicationSessionUiData* uiData);
    void onUiShowModeChanged();
    void comWindowDestroyed();
    void showCommsWindowsWithPendingAlert();

    void onOpenWebTab(int clientId, const QString& url, const QString& name);
    void onUpdateWebTab(const QUuid& tabId, const QString& url, const QString& name);
    void onCloseWebTab(const QUuid& tabId);
    // The main window's settings tab, made when missing.
    SettingsTabData* openTabSettings();

    void onDesktopVisibleChanged(bool desktopVisible);
    void onCallOpenedOrClosed();
    void onPlayIncomingMessageSound(Utils::CommunicationSessionUiData* uiData);
    // Guest toasts of a conversation whose chat is active.
    void displayGuestNotification(Zelq::Controllers::CommunicationSession* session,
                                  Zelq::Contacts::ContactPtr contact, bool isGuest);
    void destroyGuestNotification(Zelq::Controllers::CommunicationSession* session,
                                  Zelq::Contacts::ContactPtr contact);

    void onShareOngoingChanged();
    void onWindowPendingActivationActivated();

signals:
    // Relayed to every conversation.
    void primarySortFieldChanged();
    void openPreferences(int page, int section, int item);
    void openPreferences(int page, int section);
    void openPreferences(int page);
    void handleCallAddedToDisableMinimize(QString jid);
    void webTabOpened(int clientId, QUuid tabId, QString url);
    // A window was flashed for the user's attention.
    void windowAlerted(QWindow* window);

private:
    CommunicationSessionUiData* createCommsUiData(Session* session,
                                                  Zelq::Utils::ContactCardModes::Mode mode);
    void connectUiData(CommunicationSessionUiData* uiData, Session* session);
    // One toast of one medium (Call or Chat) held back while the desktop is hidden.
    void holdNotification(Session* session, uint medium);
    bool isCallAudioOnly(Session* session) const;
    void placeDetachedWindow(QML::CommunicationsWindow* window);
    void makeSpareHoverCard();

    Models::CommunicationsModel* m_CommunicationsModel = nullptr;
    Models::TabbedCommunicationsModel* m_TabbedCommsModel = nullptr;
    QList<QML::CommunicationsWindow*> m_Windows;
    // Windows of ended conversations, waiting for their deferred delete.
    QList<QPointer<QML::CommunicationsWindow>> m_RetiredWindows;
    QHash<Session*, CommunicationSessionUiData*> m_UiDatas;
    QPointer<Providers::Factory> m_Factory;
    QPointer<NotificationManager> m_NotificationManager;
    // Every conversation's state object makes a hover card: its document is compiled in the
    // background after sign-in, so that the first incoming call does not pay for it.
    QPointer<QQmlComponent> m_PreparedHoverCard;
    // Made once at idle and never shown: the first conversation's own card then finds its
    // types and images made.
    QPointer<QML::ContactMouseOver> m_SpareHoverCard;
    QPointer<QObject> m_VoiceMailSource;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    WindowManagerChatHelper* m_ChatHelper = nullptr;
    WindowManagerCallHelper* m_CallHelper = nullptr;
    QPointer<Zelq::Actions::Provider> m_VoiceMailProvider;
    QList<QPair<QPointer<Session>, uint>> m_PendingNotifications;
    // Started when an ended conversation's state object is gone: one pass after its views.
    QTimer m_ReclaimTimer;
    bool m_DesktopVisible = true;
    bool m_MainWindowFocused = true;
    QPointer<Zelq::Share::ShareControllerBrix> m_ShareController;
    QPointer<SettingsTabData> m_SettingsTab;
    // The contact list's sort order reaches the conversation's participant lists.
    void connectUiDataSorting(CommunicationSessionUiData* uiData);
    bool isActiveWindow(const QWindow* window) const;
    QPointer<QWindow> m_WindowPendingActivation;
    std::function<bool(const QWindow*)> m_IsActiveWindow;
    // A conversation that becomes a group drops its one-to-one file transfers.
    static void dropFileTransfersOnGroup(CommunicationSessionUiData* uiData, uint oldState, uint newState);
    // Creation tabs (communications_window_manager_creation.cpp): the sender is the tab whose
    // chosen contacts the chat or space is for.
public slots:
    void onStartChat(const QString& message);
    void onStartPluvoConversation(const QString& roomName);
};

} // namespace Utils
