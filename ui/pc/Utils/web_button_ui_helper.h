#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Services {
class WebButtonHandler;
}
} // namespace Zelq

namespace Utils {

// Opens the link of one configured web button where the button's configuration says:
// the system browser, the main window's web view (url) or a tab.
class WebButtonUiHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ getUrl NOTIFY urlChanged)
public:
    enum Target { Browser = 0, MainView = 1, Tab = 2 };

    // The handler is not owned.
    WebButtonUiHelper(Zelq::Services::WebButtonHandler* handler, QObject* parent = nullptr);

    // The address the main window's web view shows.
    QString getUrl() const { return m_Url; }

    // Opens the button's configured link; a link that needs a login token opens when the
    // token arrives.
    Q_INVOKABLE void handleLink();

public slots:
    void onLoginTokenReceived(int requestId, const QString& token);

signals:
    void urlChanged();
    // A link of the product's own scheme, for the main window to act on.
    void zulkLinkClicked(const QString& url);
    void openLinkInTab(const QString& url);

private:
    void openLink(const QString& link, Target target);
    void deliver(const QString& link, Target target);

    QPointer<Zelq::Services::WebButtonHandler> m_Handler;
    QString m_Url;
    // Token request id -> (link, target).
    QMap<int, QPair<QString, Target>> m_Pending;
};

} // namespace Utils
