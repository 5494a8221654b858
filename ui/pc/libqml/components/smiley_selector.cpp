/*
 * Shows a smiley picker as a tool-tip window by the mouse pointer. activate has to load the view
 * first; showAtCursor then shows the window, fits it to the root item and places it. Losing focus
 * hides the window and close requests are refused, so one instance serves repeated use. A pick
 * arrives from the view in smileySelected and leaves as replaceSmiley.
 */
#include "libqml/components/smiley_selector.h"

#include <Zelq/Models/Smileys.h>

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

namespace QML {

namespace {
const char kSmileySelectorView[] = "qrc:/windows/CommunicationsWindow/Chat/SmileySelector.qml";
const int kCursorMargin = 16;
} // namespace

SmileySelector::SmileySelector(QWindow* parent)
    : Window(false, false, false, parent)
    , m_Smileys(new Zelq::Models::Smileys(this))
{
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(flags() | Qt::ToolTip);
}

SmileySelector::~SmileySelector() = default;

bool SmileySelector::activate()
{
    setContextProperty(QStringLiteral("rootWindow"), this);
    return loadQML(QString::fromLatin1(kSmileySelectorView), true);
}

void SmileySelector::showAtCursor()
{
    showAndActivate();
    if (QQuickItem* root = rootObject())
        resize(QSize(qRound(root->width()), qRound(root->height())));
    placeByCursor();
}

QPoint SmileySelector::cursorOffset(const QPoint& cursor, const QSize& window, const QRect& area)
{
    // Relative to the area, also when the pointer lies outside it (over a panel).
    const int cx = cursor.x() - area.x();
    const int cy = cursor.y() - area.y();

    int dx = -(window.width() / 2);
    // With an area 1920 wide, a window 300 wide and the pointer at 1900, centring would pass the
    // edge, so dx becomes 1920 - 1900 - 300 - 16 = -296. The window then spans 1604 to 1904.
    if (cx + dx + window.width() + kCursorMargin > area.width())
        dx = area.width() - cx - window.width() - kCursorMargin;
    else if (cx + dx < kCursorMargin)
        dx = kCursorMargin - cx;

    // A window 200 high goes above the pointer only from cy = 232 on, which leaves 16 px at the
    // top as well. Otherwise its top edge sits 16 px above the pointer.
    const int dy = cy - window.height() - kCursorMargin >= kCursorMargin ? -(window.height() + kCursorMargin)
                                                                         : -kCursorMargin;
    return QPoint(dx, dy);
}

void SmileySelector::placeByCursor()
{
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    // screenAt gives null when the pointer lies on no screen.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint offset = cursorOffset(cursor, size(), screen->availableGeometry());
    setPosition(QCursor::pos() + offset);
}

QAbstractItemModel* SmileySelector::getSmileys() const
{
    return m_Smileys.data();
}

bool SmileySelector::handleClose()
{
    return false;
}

void SmileySelector::smileySelected(const QString& emoji)
{
    emit replaceSmiley(emoji);
}

void SmileySelector::focusOutEvent(QFocusEvent* event)
{
    // Hiding leads to hideEvent, which emits windowHidden.
    hide();
    Window::focusOutEvent(event);
}

void SmileySelector::showEvent(QShowEvent* event)
{
    emit windowShown();
    Window::showEvent(event);
}

void SmileySelector::hideEvent(QHideEvent* event)
{
    emit windowHidden();
    Window::hideEvent(event);
}

} // namespace QML
