#include "libqml/components/smiley_selector.h"

#include "Utils/connect_check.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace QML {

namespace {
const char kSmileySelectorView[] = "qrc:/windows/CommunicationsWindow/Chat/SmileySelector.qml";
const int kEdgeMargin = 16;
} // namespace

SmileySelector::SmileySelector(QWindow* parent) : Window(false, false, false, parent)
{
    setFlags(flags() | Qt::ToolTip | Qt::FramelessWindowHint);
    setResizeMode(QQuickView::SizeViewToRootObject);
    CHECKED_CONNECT(this, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            emit windowShown();
        else
            emit windowHidden();
    });
}

SmileySelector::~SmileySelector() = default;

bool SmileySelector::activate()
{
    setContextProperty(QStringLiteral("rootWindow"), this);
    return loadQML(QString::fromLatin1(kSmileySelectorView), true);
}

QPoint SmileySelector::placement(const QPoint& cursor, const QSize& size, const QRect& available)
{
    const QRect inner = available.adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kEdgeMargin);
    int y = cursor.y() - size.height();
    if (y < inner.top())
        y = cursor.y();
    const int x = std::max(inner.left(), std::min(cursor.x(), inner.right() + 1 - size.width()));
    y = std::max(inner.top(), std::min(y, inner.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

void SmileySelector::showAtCursor()
{
    if (QObject* root = getRootObject()) {
        const QSize hint(root->property("implicitWidth").toInt(), root->property("implicitHeight").toInt());
        if (hint.isValid() && !hint.isEmpty())
            resize(hint);
    }
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setPosition(placement(cursor, size(), screen->availableGeometry()));
    show();
    requestActivate();
}

bool SmileySelector::handleClose()
{
    hide();
    return false;
}

void SmileySelector::choose(const QString& smiley)
{
    emit replaceSmiley(smiley);
    hide();
}

void SmileySelector::focusOutEvent(QFocusEvent* event)
{
    Window::focusOutEvent(event);
    if (isVisible()) {
        emit focusLost();
        hide();
    }
}

} // namespace QML
