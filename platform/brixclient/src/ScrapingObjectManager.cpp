/*
 * Takes pictures of this program's windows and of the screens, and lists what can be shared.
 * Synchronous and asynchronous requests both go through grab(), which runs in the calling thread.
 * The asynchronous ones then wrap the outcome in a future that a pool thread completes, or that
 * waits in a held list until it is released. The test image, the hold flag and that list are
 * shared by all callers and guarded by one mutex.
 */
#include <BrixClient/ScrapingObjectManager.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>

#include <optional>

namespace BrixClient {

namespace {

struct Capture
{
    QSharedPointer<Future<QImage>> future;
    std::optional<QImage> image; // none: the capture failed
};

// The mutex guards the three fields after it; it is held just long enough to copy, set or swap
// them, not during a grab.
struct Seams
{
    QMutex mutex;
    QImage testImage;
    bool hold = false;
    QList<Capture> held;
};

Seams& seams()
{
    static Seams s;
    return s;
}

QImage grabWindow(QWindow* window)
{
    // A window not on screen has no picture; rendering one that was never shown fails.
    if (!window->isExposed())
        return QImage();
    // A Qt Quick window renders its own scene into the image; other windows are read from the
    // screen they are on.
    if (auto* quick = qobject_cast<QQuickWindow*>(window))
        return quick->grabWindow();
    QScreen* screen = window->screen();
    return screen ? screen->grabWindow(window->winId()).toImage() : QImage();
}

QWindow* ownWindow(qint64 windowId)
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* w : windows)
        if (qint64(w->winId()) == windowId)
            return w;
    return nullptr;
}

QWindow* firstVisibleWindow()
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* w : windows)
        if (w->isVisible())
            return w;
    return nullptr;
}

// The lambda copies the capture, so the future stays alive until the worker has run. Slots
// connected directly to the future run on that worker.
void completeOnWorker(const Capture& capture)
{
    QThreadPool::globalInstance()->start([capture]() {
        if (capture.image)
            capture.future->succeed(*capture.image);
        else
            capture.future->fail();
    });
}

} // namespace

QSharedPointer<Future<QImage>> ScrapingObjectManager::asyncGetWindowImage(qint64 windowId)
{
    return capture(Window, windowId);
}

QSharedPointer<Future<QImage>> ScrapingObjectManager::asyncGetApplicationImage(qint64 pid)
{
    return capture(Application, pid);
}

QSharedPointer<Future<QImage>> ScrapingObjectManager::asyncGetDisplayImage(qint64 displayId)
{
    return capture(Display, displayId);
}

std::optional<QImage> ScrapingObjectManager::grab(Kind kind, qint64 id)
{
    // The copy lets the lock go before any grabbing starts. A set test image wins over kind and
    // id, even for a target that does not exist.
    QImage testImage;
    {
        QMutexLocker lock(&seams().mutex);
        testImage = seams().testImage;
    }
    if (!testImage.isNull())
        return testImage;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    // Grabs must happen on the GUI thread; only the completion is handed off.
    QWindow* window = nullptr;
    switch (kind) {
    case Window:
        window = ownWindow(id);
        break;
    case Application:
        // The only application that can be captured is this process; another pid leaves window
        // null and ends in nullopt.
        window = id == QCoreApplication::applicationPid() ? firstVisibleWindow() : nullptr;
        break;
    case Display: {
        const auto screens = QGuiApplication::screens();
        // The id is an index into the screen list: with two screens 0 and 1 are valid, while -1 or
        // 2 gives nullopt.
        if (id >= 0 && id < screens.size())
            return screens.at(int(id))->grabWindow(0).toImage();
        break;
    }
    }
    // A null image returned here still fills the optional, so the future succeeds with it; only
    // nullopt makes the future fail.
    if (window)
        return grabWindow(window);
    return std::nullopt;
}

QSharedPointer<Future<QImage>> ScrapingObjectManager::capture(Kind kind, qint64 id)
{
    // The picture is already taken when the pending future is returned; only its completion is
    // deferred.
    Capture c{Future<QImage>::create(), grab(kind, id)};
    {
        QMutexLocker lock(&seams().mutex);
        if (seams().hold) {
            seams().held << c;
            return c.future;
        }
    }
    // The worker may finish before the caller has connected to the signals, so a caller should
    // also read getState() after connecting.
    completeOnWorker(c);
    return c.future;
}

std::optional<QImage> ScrapingObjectManager::getWindowImage(qint64 windowId)
{
    return grab(Window, windowId).value_or(QImage());
}

std::optional<QImage> ScrapingObjectManager::getApplicationImage(qint64 pid)
{
    return grab(Application, pid).value_or(QImage());
}

std::optional<QImage> ScrapingObjectManager::getDisplayImage(qint64 displayId)
{
    return grab(Display, displayId).value_or(QImage());
}

QList<ScrapingObject*> ScrapingObjectManager::getDisplays(QObject* parent)
{
    QList<ScrapingObject*> displays;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return displays;
    const auto screens = QGuiApplication::screens();
    // The index becomes the object's id, which grab() later uses to look the screen up again.
    for (int i = 0; i < screens.size(); ++i)
        displays << new ScrapingObject(ScrapingObject::Display, i, screens.at(i)->name(), parent);
    return displays;
}

QList<ScrapingObject*> ScrapingObjectManager::getApplications(QObject* parent)
{
    QList<ScrapingObject*> applications;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !firstVisibleWindow())
        return applications;
    // One visible window that is not minimised is enough to clear this; hidden windows do not
    // count.
    bool minimized = true;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->windowState() != Qt::WindowMinimized)
            minimized = false;
    auto* own = new ScrapingObject(ScrapingObject::Application, QCoreApplication::applicationPid(),
                                   QGuiApplication::applicationDisplayName(), parent);
    own->setMinimized(minimized);
    applications << own;
    return applications;
}

void ScrapingObjectManager::setTestImage(const QImage& image)
{
    QMutexLocker lock(&seams().mutex);
    seams().testImage = image;
}

void ScrapingObjectManager::setHoldCaptures(bool hold)
{
    QMutexLocker lock(&seams().mutex);
    // Turning the hold off affects new captures only; those already held wait for
    // releaseHeldCaptures().
    seams().hold = hold;
}

int ScrapingObjectManager::releaseHeldCaptures()
{
    QList<Capture> held;
    {
        QMutexLocker lock(&seams().mutex);
        // Swapping empties the shared list under the lock, so each held capture is released once,
        // even if two threads call this.
        held.swap(seams().held);
    }
    for (const Capture& c : held)
        completeOnWorker(c);
    return held.size();
}

qreal ScrapingObjectManager::getScalingFactor(WId window)
{
    if (!window)
        return 1.0;
    for (QWindow* w : QGuiApplication::allWindows()) {
        // handle() is tested first because winId() would create a native window for one that has
        // none yet.
        if (w->handle() && w->winId() == window)
            return w->devicePixelRatio();
    }
    return 1.0;
}

} // namespace BrixClient
