#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUuid>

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

namespace Utils {

class CommunicationSessionUiData;
class SettingsTabData;
class WebTabData;
class CreationUiData;
class WindowManagerCallHelper;
namespace Actions {
class CommunicationsWindowMenuActions;
}

// The conversations of the signed-in session and the windows and tabs that show them.
class CommunicationsWindowManager : public QObject
{
    Q_OBJECT
public:
    CommunicationsWindowManager(NotificationManager* notificationManager,
                                Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                Preferences::Watcher* watcher);
    ~CommunicationsWindowManager() override;

    // False, doing nothing more, when the session is null.
    bool Initialize(Zelq::Sessions::SessionManagerBase* session, Providers::Factory* factory);
    Zelq::Sessions::SessionManagerBase* getSession() const { return m_Session; }

    QList<CommunicationSessionUiData*> getUiDatas() const;
    // Takes a conversation's state; it is dropped when destroyed.
    void addUiData(CommunicationSessionUiData* uiData);

    void setMainWindowFocused(bool focused) { m_MainWindowFocused = focused; }
    bool isMainWindowFocused() const { return m_MainWindowFocused; }
    // True when one of the conversation windows stays on top; there are none of those yet.
    bool isWindowAlwaysOnTop() const { return false; }
    bool isCallUiVisible(int callId) const;
    bool activateDialpad(int callId);
    bool ensureCommunicationControlsAreVisible(int callId, bool accepted);
    QList<QUuid> webTabs() const { return m_WebTabs.keys(); }

    Models::CommunicationsModel* getCommunicationsModel() const { return m_CommunicationsModel; }
    Models::TabbedCommunicationsModel* getTabbedCommunicationsModel() const
    {
        return m_TabbedCommunicationsModel;
    }
    WindowManagerCallHelper* getCallHelper() const { return m_CallHelper; }
    // The state object of the session's conversation, or null.
    CommunicationSessionUiData* getUiData(Zelq::Controllers::CommunicationSession* session) const;
    // Null when the session has no conversation state.
    Actions::CommunicationsWindowMenuActions*
    getMenuActions(Zelq::Controllers::CommunicationSession* session) const;
    // Made once the voice-mail number is known.
    Zelq::Actions::Provider* getVoiceMailProvider() const;

public slots:
    void onOpenWebTab(int clientId, const QString& url, const QString& title);
    void onUpdateWebTab(const QUuid& tabId, const QString& url, const QString& title);
    void onCloseWebTab(const QUuid& tabId);
    void checkVoiceMails();
    // The main window's settings tab, made when missing.
    SettingsTabData* openTabSettings();
    WebTabData* openTabWebView(const QString& url);
    // A creation view of that mode (Models::CreationUiModes::Mode) as the first tab.
    CreationUiData* createUiDataForCreationUi(int mode, const QList<Zelq::Contacts::ContactPtr>& participants,
                                              const QString& name);
    void initMWI();

signals:
    // Relayed to every conversation.
    void primarySortFieldChanged();
    void handleCallAddedToDisableMinimize(QString jid);
    void openPreferences(int page);
    void openPreferences(int page, int section);
    void openPreferences(int page, int section, int item);
    void webTabOpened(int clientId, QUuid tabId, QString url);
    void voiceMailCheckRequested();

private:
    QPointer<NotificationManager> m_NotificationManager;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Preferences::Watcher> m_Watcher;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Providers::Factory> m_Factory;
    QList<QPointer<CommunicationSessionUiData>> m_UiDatas;
    QMap<QUuid, QString> m_WebTabs;
    bool m_MainWindowFocused = false;
    Models::CommunicationsModel* m_CommunicationsModel = nullptr;
    Models::TabbedCommunicationsModel* m_TabbedCommunicationsModel = nullptr;
    WindowManagerCallHelper* m_CallHelper = nullptr;
    QPointer<SettingsTabData> m_SettingsTab;
    QPointer<QObject> m_VoiceMailSource;
    QPointer<Zelq::Actions::Provider> m_VoiceMailProvider;
};

} // namespace Utils
