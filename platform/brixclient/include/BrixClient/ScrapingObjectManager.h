#pragma once

#include <QWindow>

#include <BrixClient/Future.h>
#include <BrixClient/ScrapingObject.h>

#include <QImage>
#include <QList>
#include <QSharedPointer>

#include <optional>

namespace BrixClient {

// Captures of windows, applications and displays. The asynchronous forms return a pending
// future at once; the picture is taken on the GUI thread and the future completes on a
// worker thread of the global thread pool. Windows and applications are this program's own
// top-level windows (an application is named by this process's id); displays are the
// screens in QGuiApplication::screens() order.
class ScrapingObjectManager
{
public:
    static QSharedPointer<Future<QImage>> asyncGetWindowImage(qint64 windowId);
    static QSharedPointer<Future<QImage>> asyncGetApplicationImage(qint64 pid);
    static QSharedPointer<Future<QImage>> asyncGetDisplayImage(qint64 displayId);

    // What can be shared now, as new objects of the caller's parent: the screens in
    // QGuiApplication::screens() order, and this program as its one application while it
    // has a window on screen.
    static QList<ScrapingObject*> getDisplays(QObject* parent);
    static QList<ScrapingObject*> getApplications(QObject* parent);

    // Tests: every capture returns this image (a null image: real captures again).
    static void setTestImage(const QImage& image);
    // Tests: while held, captures stay pending until releaseHeldCaptures() completes them,
    // each on a worker thread. Returns how many were released.
    static void setHoldCaptures(bool hold);
    static int releaseHeldCaptures();

    // The display scaling of one of the program's windows (1.0 at 100 %); 1.0 for a handle
    // that names none of them.
    static qreal getScalingFactor(WId window);

private:
    enum Kind { Window, Application, Display };
    static QSharedPointer<Future<QImage>> capture(Kind kind, qint64 id);

public:
    // Captures taken at once on the GUI thread. The option is always set: a null image when
    // there is nothing to capture.
    static std::optional<QImage> getWindowImage(qint64 windowId);
    static std::optional<QImage> getApplicationImage(qint64 pid);
    static std::optional<QImage> getDisplayImage(qint64 displayId);

private:
    // The picture of the target; none when there is nothing to capture.
    static std::optional<QImage> grab(Kind kind, qint64 id);
};

} // namespace BrixClient
