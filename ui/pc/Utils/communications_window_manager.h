#pragma once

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
} // namespace Zelq

namespace Preferences {
class Watcher;
}

namespace Providers {
class Factory;
}

namespace Utils {

class CommunicationSessionUiData;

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

public slots:
    void onOpenWebTab(int clientId, const QString& url, const QString& title);
    void onUpdateWebTab(const QUuid& tabId, const QString& url, const QString& title);
    void onCloseWebTab(const QUuid& tabId);
    void checkVoiceMails();

signals:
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
};

} // namespace Utils
