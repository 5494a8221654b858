#include "Utils/web_button_ui_helper.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Services/WebButtonHandler.h>

#include <QDesktopServices>
#include <QUrl>

namespace Utils {

WebButtonUiHelper::WebButtonUiHelper(Zelq::Services::WebButtonHandler* handler, QObject* parent)
    : QObject(parent)
    , m_Handler(handler)
{
    if (handler)
        CHECKED_CONNECT(handler, &Zelq::Services::WebButtonHandler::loginTokenReceived, this,
                        &WebButtonUiHelper::onLoginTokenReceived);
}

void WebButtonUiHelper::handleLink()
{
    if (!m_Handler)
        return;
    const Target target = m_Handler->getTargetTab() ? Tab : m_Handler->getTargetMain() ? MainView : Browser;
    openLink(m_Handler->getConfigUrl(), target);
}

void WebButtonUiHelper::openLink(const QString& link, Target target)
{
    if (!m_Handler || !m_Handler->getReady())
        return;
    if (m_Handler->isLoginTokenRequired(link)) {
        m_Pending.insert(m_Handler->requestToken(), qMakePair(link, target));
        return;
    }
    QString resolved = link;
    m_Handler->resolveUrl(resolved, QString());
    deliver(resolved, target);
}

void WebButtonUiHelper::onLoginTokenReceived(int requestId, const QString& token)
{
    if (!m_Handler || !m_Pending.contains(requestId))
        return;
    const QPair<QString, Target> pending = m_Pending.take(requestId);
    QString resolved = pending.first;
    m_Handler->resolveUrl(resolved, token);
    deliver(resolved, pending.second);
}

void WebButtonUiHelper::deliver(const QString& link, Target target)
{
    switch (target) {
    case Browser:
        if (!QDesktopServices::openUrl(QUrl(link)))
            KWO_LOG(3) << "The web button's link could not be opened in the browser.";
        break;
    case MainView:
        if (link.startsWith(QLatin1String("zulk:"))) {
            emit zulkLinkClicked(link);
        } else if (link != m_Url) {
            m_Url = link;
            emit urlChanged();
        }
        break;
    case Tab:
        emit openLinkInTab(link);
        break;
    }
}

} // namespace Utils
