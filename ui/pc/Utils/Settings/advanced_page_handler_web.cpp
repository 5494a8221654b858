// The Web section of the Advanced page: clearing the web caches and the temporary cache the
// main window uses while the question is open.

#include "Utils/Settings/advanced_page_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Settings/advanced_page_handler_cache.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/connect_check.h"
#include "app_context.h"
#include "libqml/components/main_window.h"

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QDir>
#include <QPushButton>

namespace Utils {
namespace Settings {

namespace {

const QString tempCacheTail = QStringLiteral("/../TempCache");

// Child of the main window: removes the temporary cache when the window goes.
class TemporaryWebCacheRemover : public QObject
{
public:
    explicit TemporaryWebCacheRemover(QObject* parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("temporaryWebCacheRemover"));
    }
    ~TemporaryWebCacheRemover() override
    {
        if (!folder.isEmpty())
            removeWebCacheFolder(folder);
    }
    QString folder;
};

} // namespace

void AdvancedPageHandler::onSsoLoginWindowStatusChanged(bool closed)
{
    // While the sign-in page is open it uses the cache; it is not cleared under its feet.
    s_SsoWindowOpen = !closed;
    if (m_ClearWebCacheItem)
        m_ClearWebCacheItem->setEnabled(closed);
    if (!closed)
        removeWebCacheFolder(Zelq::Sessions::SessionManagerBase::getAppWebCachePath(), tempCacheTail);
}

void AdvancedPageHandler::takeMainWindowToTemporaryCache()
{
    if (!m_MainWindow) {
        if (AppContext* app = AppContext::instance())
            m_MainWindow = app->getMainWindow();
    }
    if (!m_MainWindow)
        return;
    // Without a cache folder of its own the window has nothing to step away from.
    const QString current = m_MainWindow->getUserWebCachePath();
    if (current.isEmpty())
        return;
    // The web views leave the real cache, so that it can be deleted under them.
    const QString temporary = QDir::cleanPath(current + tempCacheTail);
    m_MainWindow->setUserWebCachePath(temporary);
    QObject* found = m_MainWindow->findChild<QObject*>(QStringLiteral("temporaryWebCacheRemover"),
                                                       Qt::FindDirectChildrenOnly);
    auto* remover = dynamic_cast<TemporaryWebCacheRemover*>(found);
    if (!remover)
        remover = new TemporaryWebCacheRemover(m_MainWindow);
    remover->folder = temporary;
}

void AdvancedPageHandler::returnMainWindowToUserCache()
{
    if (m_MainWindow && m_Session)
        m_MainWindow->setUserWebCachePath(userWebCachePath(m_Session));
}

void AdvancedPageHandler::clearWebCacheConfirmation()
{
    takeMainWindowToTemporaryCache();
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Deletion"), tr("Do you want to delete all cached web data including cookies?"),
        focusWindowAlwaysOnTop(), QDialogButtonBox::NoButton, false, true);
    if (!box) {
        // No question: the window goes back at once rather than staying on the temporary cache.
        returnMainWindowToUserCache();
        GUARD_RETURN(box);
    }
    box->addButton(tr("Cancel"), QDialogButtonBox::NoRole, true);
    box->addButton(tr("Clear Web Cache"), QDialogButtonBox::YesRole, false);
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this,
                    [this](bool) { clearWebCache(); });
    // However the box closes, Cancel included, the window returns to the real cache.
    CHECKED_CONNECT(box, &Dialogs::MessageWindow::closed, this,
                    [this] { returnMainWindowToUserCache(); });
}

void AdvancedPageHandler::clearWebCache()
{
    const QString userFolder = userWebCachePath(m_Session);
    for (const QString& folder : {Zelq::Sessions::SessionManagerBase::getAppWebCachePath(), userFolder}) {
        if (folder.isEmpty())
            continue;
        KWO_LOG(1) << "Removing Cached Web data from " << folder;
        removeWebCacheFolder(folder);
    }
    // An empty path leaves the window where it is.
    if (m_MainWindow)
        m_MainWindow->setUserWebCachePath(userFolder);
}

} // namespace Settings
} // namespace Utils
