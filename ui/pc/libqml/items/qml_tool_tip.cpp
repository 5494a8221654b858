/*
 * Runs a tooltip request through two single-shot timers: the request puts its text into the view
 * and starts the show timer, whose timeout places and shows the view and starts the hide timer,
 * whose timeout clears and hides it. The view is shared by the process, so items write to the same
 * text and the latest request replaces the earlier one.
 */
#include "libqml/items/qml_tool_tip.h"

#include "Utils/connect_check.h"
#include "app_context.h"
#include "libqml/items/tool_tip_view.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace QML {

QmlToolTip::QmlToolTip(QQuickItem* parent)
    : QQuickItem(parent)
    , m_View(ToolTipView::Instance())
    , m_ShowTimer(new QTimer(this))
    , m_HideTimer(new QTimer(this))
{
    m_ShowTimer->setObjectName(QStringLiteral("showTimer"));
    m_ShowTimer->setSingleShot(true);
    m_HideTimer->setObjectName(QStringLiteral("hideTimer"));
    m_HideTimer->setSingleShot(true);
    CHECKED_CONNECT(m_ShowTimer, &QTimer::timeout, this, &QmlToolTip::showTimerTimeout);
    CHECKED_CONNECT(m_HideTimer, &QTimer::timeout, this, &QmlToolTip::hideTimerTimeout);

    // Only a session signed in now has a user store; later sign-ins are not followed.
    AppContext* app = AppContext::instance();
    Zelq::Sessions::SessionManagerBase* session = app ? app->getCurrentSession().data() : nullptr;
    if (session && session->userLocalData()) {
        m_TooltipsEnabled = new Zelq::Utils::SettingsValueBool(
            0, Zelq::Setting::SettingKey(Zelq::Setting::UserKey::EnableTooltips), true,
            session->userLocalData(), this);
    }
}

QmlToolTip::~QmlToolTip() = default;

void QmlToolTip::showToolTip(const QString& text, int showAfterMsec, int msecDisplayTime)
{
    // Without a setting object, as when no session was signed in at construction, tooltips count
    // as enabled.
    if (m_TooltipsEnabled && !m_TooltipsEnabled->value())
        return;
    GUARD_RETURN(m_View);
    m_View->setText(text);
    m_DisplayTime = msecDisplayTime;
    if (text.isEmpty()) {
        m_View->hide();
        return;
    }
    // A visible view skips the delay, so the new text follows the cursor at the next event-loop
    // pass. Starting a running timer restarts it, so requests in quick succession lead to one
    // showing, after the last.
    m_ShowTimer->start(m_View->isVisible() ? 0 : showAfterMsec);
}

void QmlToolTip::hideToolTip()
{
    // Stopping the show timer keeps a pending request from bringing the view back after it was
    // hidden.
    m_ShowTimer->stop();
    m_HideTimer->stop();
    if (!m_View)
        return;
    m_View->setText(QString());
    m_View->hide();
}

void QmlToolTip::showTimerTimeout()
{
    GUARD_RETURN(m_View);
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    // screenAt gives null when the cursor lies on no screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    m_View->setPosition(viewPosition(cursor, available, m_View->size()));
    m_View->show();
    m_View->raise();
    m_View->resize(m_View->sizeHint());
    m_HideTimer->start(displayDuration(m_View->getText().size(), m_DisplayTime));
}

void QmlToolTip::hideTimerTimeout()
{
    hideToolTip();
}

int QmlToolTip::displayDuration(int textLength, int msecDisplayTime)
{
    if (msecDisplayTime > 0)
        return msecDisplayTime;
    // A text of 150 characters gives (250 + 50) * 40 = 12000 ms; std::max stops shorter texts from
    // going below 10000 ms.
    return (250 + std::max(0, textLength - 100)) * 40;
}

QPoint QmlToolTip::viewPosition(const QPoint& cursor, const QRect& available, const QSize& size)
{
    // Offsets count from the area's corner, so they compare with its size on a second screen too.
    // For an area starting at x 1920 and 1920 wide, a cursor at 3800 and a view 100 wide, 1880 +
    // 100 + 2 exceeds 1920, so the view opens at 3698.
    const int xOffset = cursor.x() > available.x() ? cursor.x() - available.x() : cursor.x();
    const int yOffset = cursor.y() > available.y() ? cursor.y() - available.y() : cursor.y();
    const int x = xOffset + size.width() + 2 > available.width() ? cursor.x() - size.width() - 2
                                                                  : cursor.x() + 2;
    const int y = yOffset + size.height() + 21 > available.height()
                      ? cursor.y() - size.height() - 21
                      : cursor.y() + 21;
    return QPoint(x, y);
}

} // namespace QML
