#pragma once

#include "Utils/Settings/settings_item.h"

namespace Zelq {
namespace Setting {
class Settings;
}
} // namespace Zelq

namespace Utils {
namespace Settings {

class AdvancedPageHandler;

// The proxy row: the proxy mode and the two proxy servers, written to the proxy store at once.
// The program applies them at its next start.
class ProxySelectionItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool noProxy READ isNoProxy WRITE setNoProxy NOTIFY noProxyChanged)
    Q_PROPERTY(bool systemProxy READ isSystemProxy WRITE setSystemProxy NOTIFY systemProxyChanged)
    Q_PROPERTY(bool clientProxy READ isClientProxy WRITE setClientProxy NOTIFY clientProxyChanged)
    Q_PROPERTY(QString server READ getServer WRITE setServer NOTIFY serverChanged)
    Q_PROPERTY(QString port READ getPort WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString secureServer READ getSecureServer WRITE setSecureServer NOTIFY secureServerChanged)
    Q_PROPERTY(QString securePort READ getSecurePort WRITE setSecurePort NOTIFY securePortChanged)
public:
    ProxySelectionItem(AdvancedPageHandler* provider, SettingsItemTextId::Value textId,
                       QObject* parent);
    ~ProxySelectionItem() override;

    bool isNoProxy() const;
    bool isSystemProxy() const;
    bool isClientProxy() const;
    QString getServer() const;
    QString getPort() const;
    QString getSecureServer() const;
    QString getSecurePort() const;

    // Only a choice made (true) is stored; the radio button losing its check writes nothing.
    void setNoProxy(bool on);
    void setSystemProxy(bool on);
    void setClientProxy(bool on);
    // Each write is stored and read back, also when the text did not change.
    void setServer(const QString& server);
    void setPort(const QString& port);
    void setSecureServer(const QString& server);
    void setSecurePort(const QString& port);

signals:
    void noProxyChanged(bool noProxy);
    void systemProxyChanged(bool systemProxy);
    void clientProxyChanged(bool clientProxy);
    void serverChanged(QString server);
    void portChanged(QString port);
    void secureServerChanged(QString secureServer);
    void securePortChanged(QString securePort);

private:
    void setMode(int mode, bool on);
    QString text(int key) const;
    QString writeText(int key, const QString& text);

    int m_Mode = 0;
    Zelq::Setting::Settings* m_Store = nullptr;
};

} // namespace Settings
} // namespace Utils
