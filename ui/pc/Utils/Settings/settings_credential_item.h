#pragma once

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

// A credential row: a user name and a password. The password lives only in this object;
// the page's provider hands it to the core's credentials manager.
class SettingsCredentialItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(QString username READ getUsername WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ getPassword WRITE setPassword NOTIFY passwordChanged)
public:
    SettingsCredentialItem(PageContentProvider* provider, SettingsItemTextId::Value textId,
                           QObject* parent);

    QString getUsername() const { return m_Username; }
    QString getPassword() const { return m_Password; }

public slots:
    void setUsername(const QString& username);
    void setPassword(const QString& password);

signals:
    void usernameChanged(QString username);
    void passwordChanged(QString password);

private:
    QString m_Username;
    QString m_Password;
};

} // namespace Settings
} // namespace Utils
