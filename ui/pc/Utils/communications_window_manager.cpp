#include "Utils/communications_window_manager.h"

#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/preferences_watcher.h"
#include "notification_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {

CommunicationsWindowManager::CommunicationsWindowManager(
    NotificationManager* notificationManager,
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, Preferences::Watcher* watcher)
    : m_NotificationManager(notificationManager), m_Contacts(contacts), m_Watcher(watcher)
{
}

CommunicationsWindowManager::~CommunicationsWindowManager() = default;

bool CommunicationsWindowManager::Initialize(Zelq::Sessions::SessionManagerBase* session,
                                             Providers::Factory* factory)
{
    if (!session)
        return false;
    m_Session = session;
    m_Factory = factory;
    return true;
}

QList<CommunicationSessionUiData*> CommunicationsWindowManager::getUiDatas() const
{
    QList<CommunicationSessionUiData*> result;
    for (const QPointer<CommunicationSessionUiData>& uiData : m_UiDatas) {
        if (uiData)
            result.append(uiData);
    }
    return result;
}

void CommunicationsWindowManager::addUiData(CommunicationSessionUiData* uiData)
{
    if (!uiData || m_UiDatas.contains(uiData))
        return;
    m_UiDatas.removeAll(nullptr);
    m_UiDatas.append(uiData);
}

bool CommunicationsWindowManager::isCallUiVisible(int) const { return false; }
bool CommunicationsWindowManager::activateDialpad(int) { return false; }
bool CommunicationsWindowManager::ensureCommunicationControlsAreVisible(int, bool) { return false; }

void CommunicationsWindowManager::onOpenWebTab(int clientId, const QString& url, const QString&)
{
    const QUuid tabId = QUuid::createUuid();
    m_WebTabs.insert(tabId, url);
    emit webTabOpened(clientId, tabId, url);
}

void CommunicationsWindowManager::onUpdateWebTab(const QUuid& tabId, const QString& url,
                                                 const QString&)
{
    if (m_WebTabs.contains(tabId))
        m_WebTabs.insert(tabId, url);
}

void CommunicationsWindowManager::onCloseWebTab(const QUuid& tabId) { m_WebTabs.remove(tabId); }

void CommunicationsWindowManager::checkVoiceMails() { emit voiceMailCheckRequested(); }

} // namespace Utils
