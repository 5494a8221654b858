// Tabs that are not conversations: web pages of the local API, preferences and creation views.
#include "Utils/communications_window_manager.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/connect_check.h"
#include "Utils/settings_tab_data.h"
#include "Utils/web_tab_data.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/Utils.h>

namespace Utils {

namespace {
// Local clients may show web pages, not local files or scripts. Browsers drop tabs, line
// breaks and leading blanks from an address, so the check does too.
bool isRefusedAddress(const QString& url)
{
    QString compact;
    for (const QChar c : url) {
        if (c.unicode() > 0x20)
            compact.append(c);
    }
    return compact.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
           || compact.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive);
}

QString hashed(const QString& url) { return Zelq::Utils::toHashedHex(url); }
} // namespace

WebTabData* CommunicationsWindowManager::openTabWebView(const QString& url)
{
    auto* tab = new WebTabData(url, this);
    m_TabbedCommsModel->addTab(tab, 0);
    CHECKED_CONNECT(tab, &WebTabData::closeTab, this, [this, tab]() {
        m_TabbedCommsModel->removeTab(tab);
        tab->deleteLater();
    });
    return tab;
}

void CommunicationsWindowManager::onOpenWebTab(int clientId, const QString& url, const QString& name)
{
    KWO_LOG(1) << "Open a new web tab with url: " << hashed(url) << ", name: " << name;
    if (isRefusedAddress(url)) {
        KWO_LOG(3) << "Refused web tab address " << hashed(url);
        return;
    }
    WebTabData* tab = openTabWebView(url);
    tab->setTitleOverride(name);
    emit webTabOpened(clientId, tab->getId(), url);
}

void CommunicationsWindowManager::onUpdateWebTab(const QUuid& tabId, const QString& url, const QString& name)
{
    KWO_LOG(1) << "Update the web tab with id " << tabId.toString() << " to have url: " << hashed(url)
               << ", and name: " << name;
    auto* tab = qobject_cast<WebTabData*>(m_TabbedCommsModel->getTab(tabId));
    if (!tab) {
        KWO_LOG(2) << "No web tab found with id " << tabId.toString();
        return;
    }
    if (isRefusedAddress(url)) {
        KWO_LOG(3) << "Refused web tab address " << hashed(url);
        return;
    }
    tab->setUrl(url);
    tab->setTitleOverride(name);
}

void CommunicationsWindowManager::onCloseWebTab(const QUuid& tabId)
{
    KWO_LOG(1) << "Close the web tab with id " << tabId.toString();
    TabData* tab = m_TabbedCommsModel->getTab(tabId);
    if (!tab) {
        KWO_LOG(2) << "No web tab found with id " << tabId.toString();
        return;
    }
    m_TabbedCommsModel->removeTab(tab);
    // Made by this manager and listed nowhere else: nothing would delete it.
    tab->deleteLater();
}

SettingsTabData* CommunicationsWindowManager::openTabSettings()
{
    if (!m_SettingsTab) {
        m_SettingsTab = new SettingsTabData(this);
        CHECKED_CONNECT(m_SettingsTab.data(), &SettingsTabData::closeTab, m_TabbedCommsModel,
                        &Models::TabbedCommunicationsModel::closeSettingsTab);
    }
    m_TabbedCommsModel->addTab(m_SettingsTab, 0);
    return m_SettingsTab;
}

} // namespace Utils
