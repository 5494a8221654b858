#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <Zelq/Services/WebButtonLink.h>

namespace Zelq {
namespace Services {
class WebButtonHandler;
} // namespace Services
} // namespace Zelq

namespace Utils {

// Opens the links of one configured web button where they belong: the system browser,
// the main window's web view (url) or a tab, after fetching a login token when a link
// needs one.
class WebButtonUiHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ getUrl NOTIFY urlChanged)
    Q_PROPERTY(QString unresolvedUrl READ getUnresolvedUrl NOTIFY unresolvedUrlChanged)
public:
    enum Target { Browser = 0, MainView = 1, Tab = 2 };

    // The handler is not owned.
    WebButtonUiHelper(Zelq::Services::WebButtonHandler* handler, QObject* parent = nullptr);

    QString getUrl() const { return m_Url; }
    QString getUnresolvedUrl() const { return m_UnresolvedUrl; }

    Q_INVOKABLE bool isZulk(const QString& url) const;
    // The address may open in an embedded view: its scheme is one the view handles.
    Q_INVOKABLE bool delegatesLocallyAllowed(const QString& url) const;
    Q_INVOKABLE void handleLink(const QString& url, bool targetMain);
    Q_INVOKABLE void handleLink(Zelq::Services::WebButtonLink* link);
    // The button's configured link.
    Q_INVOKABLE void handleLink();
    Q_INVOKABLE QString getTooltip(int error) const;
    Q_INVOKABLE bool isLoginTokenRequired(const QString& url) const;

public slots:
    void onLoginTokenReceived(int actionId, const QString& token);

signals:
    void urlChanged();
    void unresolvedUrlChanged();
    // A link of the product's own scheme, for the main window to act on.
    void zulkLinkClicked(const QString& url);
    void openLinkInTab(const QString& url);

private:
    void openLink(const QString& link, int target);
    void deliver(const QString& link, int target);
    void openInBrowser(const QString& link);

    QPointer<Zelq::Services::WebButtonHandler> m_Handler;
    QString m_Url;
    QString m_UnresolvedUrl;
    // Token request id -> (link, target).
    QMap<int, QPair<QString, int>> m_Pending;
};

} // namespace Utils
