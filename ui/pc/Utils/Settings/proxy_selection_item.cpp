/*
 * Backs the proxy row of the settings with a store of its own. The mode is read once into m_Mode
 * and then kept there, while the four texts are fetched from the store on each read. Setters write
 * to the store at once, and the text setters then announce what the store returns, not what was
 * passed in.
 */
#include "Utils/Settings/proxy_selection_item.h"

#include "Utils/Settings/advanced_page_handler.h"

#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace Settings {

namespace {
constexpr int ProxyStore = 2;
}

using Zelq::Setting::ProxyKey;
using Zelq::Setting::SettingKey;

ProxySelectionItem::ProxySelectionItem(AdvancedPageHandler* provider,
                                       SettingsItemTextId::Value textId, QObject* parent)
    : SettingsItem(SettingsItemType::ProxySelection, provider, textId, parent)
    , m_Store(new Zelq::Setting::Settings(ProxyStore, nullptr, this))
{
    // A value that does not convert to a number becomes 0, which reads as no proxy.
    m_Mode = m_Store->value(SettingKey(ProxyKey::Mode), 0, false).toInt();
}

ProxySelectionItem::~ProxySelectionItem() = default;

// The three getters compare one number, so at most one is true. A stored mode of 3 would make all
// of them false.
bool ProxySelectionItem::isNoProxy() const { return m_Mode == 0; }
bool ProxySelectionItem::isSystemProxy() const { return m_Mode == 1; }
bool ProxySelectionItem::isClientProxy() const { return m_Mode == 2; }

QString ProxySelectionItem::getServer() const { return text(ProxyKey::Server); }
QString ProxySelectionItem::getPort() const { return text(ProxyKey::Port); }
QString ProxySelectionItem::getSecureServer() const { return text(ProxyKey::SecureServer); }
QString ProxySelectionItem::getSecurePort() const { return text(ProxyKey::SecurePort); }

void ProxySelectionItem::setNoProxy(bool on) { setMode(0, on); }
void ProxySelectionItem::setSystemProxy(bool on) { setMode(1, on); }
void ProxySelectionItem::setClientProxy(bool on) { setMode(2, on); }

void ProxySelectionItem::setServer(const QString& server)
{
    emit serverChanged(writeText(ProxyKey::Server, server));
}

void ProxySelectionItem::setPort(const QString& port)
{
    emit portChanged(writeText(ProxyKey::Port, port));
}

void ProxySelectionItem::setSecureServer(const QString& server)
{
    emit secureServerChanged(writeText(ProxyKey::SecureServer, server));
}

void ProxySelectionItem::setSecurePort(const QString& port)
{
    emit securePortChanged(writeText(ProxyKey::SecurePort, port));
}

void ProxySelectionItem::setMode(int mode, bool on)
{
    // Picking another radio button also reports false for the one left. Writing on that report
    // could overwrite the new choice with the old mode, depending on which report came last.
    if (!on)
        return;
    m_Store->setValue(SettingKey(ProxyKey::Mode), mode);
    m_Mode = mode;
}

QString ProxySelectionItem::text(int key) const
{
    return m_Store->value(SettingKey(ProxyKey(key)), QString(), false).toString();
}

// Reading back gives the view the text as stored, should the store hold something other than what
// was typed.
QString ProxySelectionItem::writeText(int key, const QString& text)
{
    m_Store->setValue(SettingKey(ProxyKey(key)), text);
    return this->text(key);
}

} // namespace Settings
} // namespace Utils
