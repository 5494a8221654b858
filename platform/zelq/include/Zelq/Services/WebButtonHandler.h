#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Services {

// One configured web button: its address, where it opens, and the login token an address
// may need ("{token}" in the address).
class WebButtonHandler : public QObject
{
    Q_OBJECT
public:
    enum Error { NoError = 0, NotConfigured = 1 };
    Q_ENUM(Error)

    WebButtonHandler(Sessions::SessionManagerBase* session, const Configuration::Config* config,
                     const Utils::SharedPointer<Contacts::Contacts>& contacts,
                     const QString& language, int index, QObject* parent = nullptr);

    // The language "{lang}" becomes.
    void setActiveLanguage(const QString& language);
    // A session and an address exist.
    bool getReady() const;
    bool isLoginTokenRequired(const QString& url) const;
    // Asks the server for a login token; loginTokenReceived(id, token) answers the
    // returned id.
    int requestToken();
    // Fills the address's tokens; "{token}" becomes token.
    void resolveUrl(QString& url, const QString& token) const;
    // The configured address, tokens unresolved.
    QString getConfigUrl() const;
    bool getTargetTab() const;
    bool getTargetMain() const;
    Error getErrorValue() const;
    // For the QML views.
    Q_PROPERTY(QString configUrl READ getConfigUrl CONSTANT)
    Q_PROPERTY(int errorValue READ getErrorValue CONSTANT)

signals:
    void loginTokenReceived(int requestId, const QString& token);

private:
    int target() const;

    QPointer<Sessions::SessionManagerBase> m_Session;
    QPointer<const Configuration::Config> m_Config;
    Utils::SharedPointer<Contacts::Contacts> m_Contacts;
    QString m_Language;
    int m_Index;
    int m_LastRequestId = 0;
};

} // namespace Services
} // namespace Zelq
