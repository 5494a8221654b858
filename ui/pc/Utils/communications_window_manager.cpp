#include "Utils/communications_window_manager.h"
#include "Utils/creation_ui_data.h"

#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/preferences_watcher.h"
#include "Utils/settings_tab_data.h"
#include "Utils/web_tab_data.h"
#include "Utils/window_manager_call_helper.h"
#include "notification_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/VoiceMailNumberHelper.h>

namespace Utils {

namespace {
constexpr int kAudioCallsEnabled = 125;
constexpr int kAudioCall = 4;
constexpr int kVideoCall = 5;
constexpr int kOtherDeviceCall = 6;
} // namespace

CommunicationsWindowManager::CommunicationsWindowManager(
    NotificationManager* notificationManager,
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, Preferences::Watcher* watcher)
    : m_NotificationManager(notificationManager), m_Contacts(contacts), m_Watcher(watcher),
      m_CommunicationsModel(new Models::CommunicationsModel(this)),
      m_TabbedCommunicationsModel(new Models::TabbedCommunicationsModel(this)),
      m_CallHelper(new WindowManagerCallHelper(this))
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
    initMWI();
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
    m_CommunicationsModel->addCommunication(uiData);
    // The model holds plain pointers: the row goes before the object does.
    CHECKED_CONNECT(uiData, &QObject::destroyed, this, [this, uiData]() {
        m_CommunicationsModel->removeCommunication(uiData);
    });
}

CommunicationSessionUiData*
CommunicationsWindowManager::getUiData(Zelq::Controllers::CommunicationSession* session) const
{
    if (!session)
        return nullptr;
    for (CommunicationSessionUiData* uiData : getUiDatas()) {
        if (uiData->getSession() == session)
            return uiData;
    }
    return nullptr;
}

Actions::CommunicationsWindowMenuActions*
CommunicationsWindowManager::getMenuActions(Zelq::Controllers::CommunicationSession* session) const
{
    CommunicationSessionUiData* uiData = getUiData(session);
    return uiData ? uiData->getMenuActions() : nullptr;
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

Zelq::Actions::Provider* CommunicationsWindowManager::getVoiceMailProvider() const
{
    return m_VoiceMailProvider;
}

SettingsTabData* CommunicationsWindowManager::openTabSettings()
{
    if (!m_SettingsTab) {
        m_SettingsTab = new SettingsTabData(this);
        CHECKED_CONNECT(m_SettingsTab.data(), &SettingsTabData::closeTab,
                        m_TabbedCommunicationsModel, &Models::TabbedCommunicationsModel::closeSettingsTab);
    }
    m_TabbedCommunicationsModel->addTab(m_SettingsTab, 0);
    return m_SettingsTab;
}

WebTabData* CommunicationsWindowManager::openTabWebView(const QString& url)
{
    auto* tab = new WebTabData(url, this);
    m_TabbedCommunicationsModel->addTab(tab, 0);
    CHECKED_CONNECT(tab, &WebTabData::closeTab, this, [this, tab]() {
        m_TabbedCommunicationsModel->removeTab(tab);
        tab->deleteLater();
    });
    return tab;
}

CreationUiData* CommunicationsWindowManager::createUiDataForCreationUi(
    int mode, const QList<Zelq::Contacts::ContactPtr>& participants, const QString& name)
{
    auto* tab = new CreationUiData(mode, participants, name, this);
    m_TabbedCommunicationsModel->addTab(tab, 0);
    CHECKED_CONNECT(tab, &CreationUiData::closeTab, this, [this, tab]() {
        m_TabbedCommunicationsModel->removeTab(tab);
        tab->deleteLater();
    });
    return tab;
}

void CommunicationsWindowManager::initMWI()
{
    if (m_VoiceMailProvider || !m_Session)
        return;
    Zelq::Utils::VoiceMailNumberHelper* helper = m_Session->voiceMailNumberHelper();
    if (!helper)
        return;
    disconnect(helper, nullptr, this, nullptr);
    const QString number = helper->getVoiceMailNumber();
    if (number.isEmpty()) {
        CHECKED_CONNECT(helper, &Zelq::Utils::VoiceMailNumberHelper::voiceMailNumberChanged, this,
                        &CommunicationsWindowManager::initMWI);
        return;
    }
    if (!m_Factory)
        return;
    // A contact of its own, outside the list, that calls the voice-mail number.
    auto* source = new Zelq::Contacts::IContact(this);
    source->setId(-1);
    source->setNotStored(true);
    source->setProperty(Zelq::Contacts::Properties::WorkPhone, number);
    delete m_VoiceMailSource.data();
    m_VoiceMailSource = source;
    m_VoiceMailProvider = m_Factory->createActionsProvider(this, true, nullptr);
    if (!m_VoiceMailProvider)
        return;
    m_VoiceMailProvider->setActionSource(source);
    using Zelq::Actions::Action;
    m_VoiceMailProvider->setAcceptedActions(
        {Action::Id(kAudioCall), Action::Id(kVideoCall), Action::Id(kOtherDeviceCall)}, false);
}

void CommunicationsWindowManager::checkVoiceMails()
{
    emit voiceMailCheckRequested();
    if (!m_VoiceMailProvider)
        return;
    using Zelq::Actions::Action;
    Action::Id id = Action::Id(kOtherDeviceCall);
    if (m_Session && m_Session->config() && m_Session->config()->value(kAudioCallsEnabled).toBool()) {
        Action* video = m_VoiceMailProvider->getActionById(Action::Id(kVideoCall));
        id = Action::Id(video && video->isEnabled() ? kVideoCall : kAudioCall);
    }
    if (Action* action = m_VoiceMailProvider->getActionById(id))
        action->trigger();
}

} // namespace Utils
