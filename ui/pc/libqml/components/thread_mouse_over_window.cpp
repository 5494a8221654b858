/*
 * Pops up a thread preview by the mouse pointer, reusing one loaded view for successive
 * conversations. showFor binds the window to a conversation object, loads the view if that has not
 * yet succeeded, then sizes, places and shows the window. When the bound object is destroyed, the
 * window hides and the view's reference to it is cleared. A reply in the view leaves as
 * respondedToThread.
 */
#include "libqml/components/thread_mouse_over_window.h"

#include "Utils/connect_check.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>

namespace QML {

namespace {
const char kThreadMouseOverView[] = "qrc:/windows/CommunicationsWindow/Pluvo/PluvoThreadMouseOver.qml";
// How far inside the window the pointer starts.
const int kPointerInset = 8;

// The window's top-left corner: just above and left of the pointer, so that the pointer starts
// inside it, and kept inside the area.
QPoint threadPreviewPlace(const QPoint& cursor, const QSize& window, const QRect& area)
{
    // For a 300 by 200 window and the pointer at (500, 400) with room around, the corner is (492,
    // 208), so the pointer is 8 px in from the left and bottom edges. The + 1 makes up for QRect's
    // inclusive right and bottom. In a window larger than the area, the left and top edges win.
    const int x = std::max(area.left(), std::min(cursor.x() - kPointerInset, area.right() + 1 - window.width()));
    const int y = std::max(area.top(), std::min(cursor.y() - window.height() + kPointerInset,
                                                area.bottom() + 1 - window.height()));
    return QPoint(x, y);
}
} // namespace

ThreadMouseOverWindow::ThreadMouseOverWindow(QWindow* owner, QObject* presenceHelper)
    : Window(false, false, false, nullptr)
{
    setContextProperty(QStringLiteral("presenceHelper"), presenceHelper);
    setTransientParent(owner);
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::Tool | Qt::FramelessWindowHint);
}

ThreadMouseOverWindow::~ThreadMouseOverWindow() = default;

bool ThreadMouseOverWindow::showFor(QObject* commsUiData)
{
    if (!commsUiData)
        return false;
    if (commsUiData != m_CommsUiData) {
        // Without this, the destruction of an earlier conversation would hide the preview of the
        // current one.
        if (m_CommsUiData)
            disconnect(m_CommsUiData, nullptr, this, nullptr);
        m_CommsUiData = commsUiData;
        setContextProperty(QStringLiteral("commsSessionUiData"), commsUiData);
        CHECKED_CONNECT(commsUiData, &QObject::destroyed, this, &ThreadMouseOverWindow::conversationGone);
    }
    if (!m_Loaded) {
        setContextProperty(QStringLiteral("rootWindow"), this);
        // After a failed load m_Loaded stays false, so the next call tries again.
        m_Loaded = loadQML(QString::fromLatin1(kThreadMouseOverView), true);
        if (!m_Loaded)
            return false;
    }
    if (QQuickItem* root = rootObject())
        resize(QSize(qRound(root->width()), qRound(root->height())));
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setPosition(threadPreviewPlace(cursor, size(), screen->availableGeometry()));
    showAndActivate();
    return true;
}

void ThreadMouseOverWindow::conversationGone()
{
    hide();
    setContextProperty(QStringLiteral("commsSessionUiData"), nullptr);
}

void ThreadMouseOverWindow::respondToThread()
{
    emit respondedToThread();
}

} // namespace QML
