#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

class QScreen;
class QWindow;

namespace Utils {

// A top-level window as the cascade sees it.
struct WindowSample
{
    QString className;  // meta-object class name
    int screen = -1;    // index into the screen list
    QPoint position;    // client-area top-left
    QSize frameMargins; // frame size minus client size
    bool isMainWindow = false;
};

// The placement rules, kept free of real windows and screens so that any screen layout
// can be checked. Rectangles are global coordinates.
namespace Placement {

// Class name without any "QML::" namespace.
QString normalizedClassName(const QString& className);

// Top-left that centres `frameSize` (grown to `reference` when that is not null) in `area`;
// the size used is written to `size`.
QPoint centeredPosition(const QRect& area, const QSize& frameSize, const QRect& reference,
                        QSize* size = nullptr);

// Positions of the windows of `className` on `screen`, the main window excepted. The frame
// margins of the first one found fill `frameMargins` while that is null or empty.
QList<QPoint> sameClassPositions(const QString& className, int screen,
                                 const QVector<WindowSample>& others, QSize& frameMargins);

// Where a new window of a class goes, given the positions of the open ones.
QPoint cascadePosition(const QRect& area, const QSize& frameSize, const QSize& frameMargins,
                       QList<QPoint> positions);

struct RestorePlan
{
    enum Then { Nothing, CenterWindow, ShowAndCenterOnItsScreen };
    bool move = false;
    QPoint position;
    bool resize = false;
    QSize size;
    Then then = Nothing;
};

// How to bring back `saved` (which is adjusted when its top is moved out of the title-bar
// band) on the screens whose available areas are given in index order.
RestorePlan restore(QRect& saved, const QVector<QRect>& availableAreas, int primary,
                    const QSize& frameSize, int titleBarHeight, int menuHeight);

// A client position inside `available`; never (0, 0), which means "not saved".
QPoint positionInside(const QRect& client, const QRect& available);

struct KeepInsidePlan
{
    int width = -1;  // new client width, -1 to keep
    int height = -1; // new client height, -1 to keep
    bool move = false;
    QPoint framePosition;
};

// Pulls `frame` back into `available`, shrinking it first when it is larger.
KeepInsidePlan keepInside(const QRect& available, QRect frame, const QSize& frameMargins);

} // namespace Placement

// The application's main window; null without one.
QWindow* mainWindow();

// Client positions of the other top-level windows of `window`'s class on `screen`.
QList<QPoint> windowPositions(QWindow* window, QScreen* screen, QSize& frameMargins);

} // namespace Utils
