#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

// Resolves the tokens of a configured web-view address and offers the result to QML.
class UrlLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ getUrl NOTIFY urlChanged)
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
public:
    enum State { Idle = 0, Loading = 1, Loaded = 2, Failed = 3 };
    Q_ENUM(State)

    // With allowCredentialToken the "{token}" of the address may carry the signed-in user's
    // credential token; it is only ever sent over https to the configured address's host.
    UrlLoader(const QString& url, bool allowCredentialToken,
              Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);

    QUrl getUrl() const { return m_Url; }
    int getState() const { return m_State; }
    QString getConfiguredUrl() const { return m_ConfiguredUrl; }
    bool allowsCredentialToken() const { return m_AllowCredentialToken; }

    // The address with its tokens resolved; the token goes in only where it may.
    static QUrl resolve(const QString& configured, const QString& resolvedWithoutToken,
                        const QString& token, bool allowCredentialToken);

public slots:
    void reload();

signals:
    void urlChanged();
    void stateChanged();

protected:
    // The credential token of the session; the core hands out none yet.
    virtual QString credentialToken() const { return QString(); }

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;

private:
    void setState(State state);

    QString m_ConfiguredUrl;
    bool m_AllowCredentialToken;
    QUrl m_Url;
    State m_State = Idle;
};

} // namespace Utils
