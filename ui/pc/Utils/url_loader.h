#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QString>
#include <QUrl>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Qorx {
class TokenRetriever;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class UrlReloadManager;
namespace Credentials {
class CredentialsManager;
}
} // namespace Utils
} // namespace Zelq

namespace Utils {

// Turns a configured web address with tokens into the address an embedded web view shows,
// and keeps the view's loading state; the session's reload manager decides when it loads.
class UrlLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ getUrl NOTIFY urlChanged)
    Q_PROPERTY(State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool vesto READ isVesto CONSTANT)
public:
    enum State { ENone = 0, ELoading = 1, ESuccess = 2, EFailed = 3 };
    Q_ENUM(State)

    // usePassword: "%(Password)" may be filled with the services account's password.
    UrlLoader(const QString& unresolvedUrl, bool usePassword, Zelq::Sessions::SessionManagerBase* session,
              QObject* parent = nullptr);
    ~UrlLoader() override;

    QUrl getUrl() const;
    State getState() const;
    QString getUnresolvedUrl() const;

    virtual bool isVesto() const { return false; }

    Q_INVOKABLE void viewFailedToLoad();
    // "scheme://host[:port]" of the address, for messages meant for its page only; empty
    // unless it is http or https.
    Q_INVOKABLE QString targetOrigin() const;

public slots:
    void reload();
    void handleReloadView();
    void onTokenFetched(const QString& token, bool error);

signals:
    void urlChanged(const QUrl& url);
    void stateChanged(Utils::UrlLoader::State state);
    void requestReloadRights();
    void reloadView();
    void cannotLoadNetworkDown();

protected:
    // For the portal loader, which fetches no server-services token.
    struct NoTokenRetriever
    {
    };
    UrlLoader(const QString& unresolvedUrl, bool usePassword, Zelq::Sessions::SessionManagerBase* session,
              NoTokenRetriever, QObject* parent);

    virtual QUrl resolveUrl(const QString& token, bool error);
    virtual void doLoad();

    void finish(const QUrl& url, bool error);
    void setState(State state);
    Zelq::Utils::UrlReloadManager* reloadManager() const;
    const Zelq::Configuration::Config* config() const;

private:
    void build(const QString& unresolvedUrl, bool usePassword, const Zelq::Configuration::Config* config,
               const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>& contacts,
               Zelq::Qorx::TokenRetriever* retriever,
               Zelq::Utils::Credentials::CredentialsManager* credentials,
               Zelq::Utils::UrlReloadManager* reloadManager);
    void connectReloadManager();
    void setUrl(const QUrl& url, bool force);
    bool hasContactToken() const;

    struct Private;
    Private* d;
};

} // namespace Utils
