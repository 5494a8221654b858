/*
 * Runs a frameless, always-on-top window whose QML view offers the controls of a running share.
 * The constructor connects the session and share signals, sets the size limits and then loads the
 * view, which reaches this object as rootWindow. The size is written to the settings when the
 * panel closes, when the session is destroyed and when the application announces its close, and
 * getPreviousSize reads it back. The limits follow the share's preview state, and resizeBy and
 * resizeTo stay within them.
 */
#include "libqml/components/share_control_panel.h"

#include "app_context.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/connect_check.h"
#include "Utils/window_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Share/ShareBase.h>

namespace QML {

namespace {
const char kShareControlPanelView[] = "qrc:/windows/CommunicationsWindow/Share/ShareControlPanel.qml";
const int kEdgeGap = 20;

Zelq::Setting::SettingKey sizeKey() { return Zelq::Setting::SettingKey(Zelq::Setting::ShareControlPanelSize); }
} // namespace

ShareControlPanel::ShareControlPanel(Zelq::Controllers::CommunicationSession* session,
                                     Utils::CommunicationSessionUiHelper* helper,
                                     Zelq::Sessions::SessionManagerBase* sessionManager, QWindow* parent)
    : Window(false, false, true, parent)
    , m_Session(session)
    , m_Helper(helper)
    , m_SessionManager(sessionManager)
{
    if (AppContext* app = AppContext::instance())
        app->onAboutToClose(this, [this] { storeSize(); });
    if (session) {
        // Direct connections run in the order they were made, so the size is stored before
        // sessionDeleted reaches a listener that may tear the panel down. storeSize does not touch
        // the session, whose QPointer is already null by then.
        CHECKED_CONNECT(session, &QObject::destroyed, this, &ShareControlPanel::storeSize);
        CHECKED_CONNECT(session, &QObject::destroyed, this, &ShareControlPanel::sessionDeleted);
        if (Zelq::Share::ShareBase* share = session->getShare())
            CHECKED_CONNECT(share, &Zelq::Share::ShareBase::previewEnabledChanged, this,
                            &ShareControlPanel::updateMinMaxSize);
    }
    setFlags(flags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(tr("Share Controls"));
    // Set before loadQML, because the view's bindings look up rootWindow while it is being
    // created.
    setContextProperty(QStringLiteral("rootWindow"), this);
    setResizeMode(QQuickView::SizeViewToRootObject);
    updateMinMaxSize();
    // A failed load is only logged: the panel still exists, but without its view.
    if (!loadQML(QString::fromLatin1(kShareControlPanelView), true))
        KWO_LOG(4) << "Loading the share control panel failed";
}

void ShareControlPanel::storeSize()
{
    // Key, storage and text format must match getPreviousSize. A panel of 300 by 240 is stored as
    // "300,240".
    Zelq::Setting::Settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr)
        .setValue(sizeKey(), QStringLiteral("%1,%2").arg(width()).arg(height()));
}

bool ShareControlPanel::event(QEvent* event)
{
    // The base class goes first, because its handling decides whether the close is accepted. A
    // refused close stores nothing.
    const bool handled = Window::event(event);
    if (event->type() == QEvent::Close && event->isAccepted())
        storeSize();
    return handled;
}

QObject* ShareControlPanel::getSession() const { return m_Session; }

QObject* ShareControlPanel::getShare() const { return m_Session ? m_Session->getShare() : nullptr; }

QObject* ShareControlPanel::getCommsSessionUiHelper() const { return m_Helper; }

void ShareControlPanel::resumeShare()
{
    Zelq::Controllers::ShareHandler* handler = m_Session ? m_Session->getShareHandler() : nullptr;
    GUARD_RETURN(handler);
    handler->startShare();
}

QString ShareControlPanel::getSessionTitle() const
{
    return m_Helper ? m_Helper->getFormCommunicationTitle(m_Session) : QString();
}

void ShareControlPanel::positionAtTopRight(const QRect& area)
{
    // QRect::right() is the last column inside the area. With an area 1920 wide starting at 0 and
    // a panel 232 wide, x is 1919 - 232 - 20 = 1667. The current width counts, so the panel must
    // have its size before it is placed.
    setPosition(QPoint(area.right() - width() - kEdgeGap, area.top() + kEdgeGap));
}

QSize ShareControlPanel::getPreviousSize() const
{
    const QString text = Zelq::Setting::Settings(0, m_SessionManager ? m_SessionManager->userLocalData() : nullptr)
                             .value(sizeKey())
                             .toString();
    // A default QSize is -1 by -1 and therefore invalid, so a missing entry, or one without
    // exactly two parts, ends in the fallback below. The stored size is not held to the current
    // limits here; resizeTo does that.
    QSize size;
    if (!text.isEmpty()) {
        const QStringList parts = text.split(QLatin1Char(','));
        if (parts.size() == 2)
            size = QSize(parts.at(0).toInt(), parts.at(1).toInt());
        else
            KWO_LOG(4) << "prevSizeStrList.size( ) == 2" << " failed";
    }
    return size.isValid() ? size : getMinSizeWithPreview();
}

// Answers with the limit updateMinMaxSize set last, so it changes when the preview is switched on
// or off.
QSize ShareControlPanel::computeMinimumSize() const { return minimumSize(); }

QSize ShareControlPanel::computeMaximumSize() const { return maximumSize(); }

void ShareControlPanel::moveBy(int dx, int dy) { setPosition(QPoint(x() + dx, y() + dy)); }

void ShareControlPanel::resizeBy(int dx, int dy) { resizeTo(QSize(width() + dx, height() + dy)); }

// Width and height are clamped separately. With the preview on, a request for 700 by 100 becomes
// 608 by 225.
void ShareControlPanel::resizeTo(QSize newSize) { resize(newSize.expandedTo(minimumSize()).boundedTo(maximumSize())); }

void ShareControlPanel::ensurePanelFitsScreen(QSize newSize)
{
    Utils::WindowManager::keepWindowInsideScreen(this, newSize.width(), newSize.height());
}

void ShareControlPanel::updateMinMaxSize()
{
    Zelq::Share::ShareBase* share = m_Session ? m_Session->getShare() : nullptr;
    // With no share the panel is treated as if the preview were on.
    if (!share || share->getPreviewEnabled()) {
        setMinimumSize(getMinSizeWithPreview());
        setMaximumSize(getMaxSizeWithPreview());
    } else {
        // Equal limits pin the panel to 232 by 95. A panel of 400 by 300 shrinks to that when the
        // preview goes off, and grows back only to the 232 by 225 minimum when it returns.
        setMinimumSize(getSizeWithNoPreview());
        setMaximumSize(getSizeWithNoPreview());
    }
    // The window system need not apply new limits to the current size.
    resize(size().expandedTo(minimumSize()).boundedTo(maximumSize()));
}

} // namespace QML
