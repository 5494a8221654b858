/*
 * Draws an image that arrives later through a shared future, and can repeat the capture on a
 * timer. The load calls store a source and call reload(), which asks for a future and hands it to
 * setImage(). Its completion, found at once or signalled later, leads to loadingSuccess() or
 * loadingFailed(); a success also goes through doUpdate(), which repaints and starts the timer for
 * the next reload(). m_ImageSource thus decides both what is captured and whether the timer may
 * run.
 */
#include "libqml/items/future_image.h"

#include "Utils/connect_check.h"

#include <BrixClient/ScrapingObject.h>
#include <BrixClient/ScrapingObjectManager.h>

#include <QPainter>
#include <QPainterPath>

using BrixClient::FutureBase;
using BrixClient::ScrapingObjectManager;

FutureImage::FutureImage(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    // A child, so tests can see a pending reload; it is still destroyed as a member.
    m_ReloadTimer.setParent(this);
    m_ReloadTimer.setObjectName(QStringLiteral("reloadTimer"));
    // Single shot, so the wait counts from the last success: with an interval of 1000 ms and a
    // capture of 300 ms, pictures come about 1300 ms apart.
    m_ReloadTimer.setSingleShot(true);
    m_ReloadTimer.setInterval(0);
    CHECKED_CONNECT(this, &FutureImage::loadingFailed, this, &FutureImage::imageLoadedChanged);
    CHECKED_CONNECT(this, &FutureImage::loadingSuccess, this, &FutureImage::imageLoadedChanged);
    CHECKED_CONNECT(&m_ReloadTimer, &QTimer::timeout, this, &FutureImage::reload);
}

FutureImage::~FutureImage()
{
    // The future is shared and may outlive the item, so its signals are cut before the members the
    // slots read are destroyed.
    if (m_Image)
        disconnect(m_Image.data(), nullptr, this, nullptr);
}

bool FutureImage::imageLoaded() const { return m_Image && m_Image->getState() == FutureBase::Succeeded; }

void FutureImage::setBackgroundColor(const QColor& color)
{
    m_BackgroundColor = color;
    doUpdate();
}

// Connections come before the state test: a completion on another thread in between is
// then seen by both, and takeCompletion() lets only the first report it.
void FutureImage::setImage(const ImageFuture& image)
{
    if (m_Image)
        disconnect(m_Image.data(), nullptr, this, nullptr);
    m_Image = image;
    // Cleared before connecting, or the new future's completion would pass for one already
    // reported.
    m_CompletionReported = false;
    if (m_Image) {
        CHECKED_CONNECT(m_Image.data(), &FutureBase::success, this, &FutureImage::onFutureSucceeded);
        CHECKED_CONNECT(m_Image.data(), &FutureBase::failure, this, &FutureImage::onFutureFailed);
        switch (m_Image->getState()) {
        case FutureBase::Succeeded:
            if (takeCompletion()) {
                doUpdate();
                emit loadingSuccess();
            }
            break;
        case FutureBase::Failed:
            if (takeCompletion())
                emit loadingFailed();
            break;
        default:
            break;
        }
    }
    // Needed for a null or pending future, which causes no completion signal here; for a finished
    // one it follows the emission that loadingSuccess() or loadingFailed() already caused.
    emit imageLoadedChanged();
}

bool FutureImage::takeCompletion()
{
    if (m_CompletionReported)
        return false;
    m_CompletionReported = true;
    return true;
}

void FutureImage::onFutureSucceeded()
{
    // A queued emission of a future given up since still arrives; only the held one counts.
    if (!m_Image || sender() != m_Image.data() || m_Image->getState() != FutureBase::Succeeded
        || !takeCompletion())
        return;
    doUpdate();
    emit loadingSuccess();
}

void FutureImage::onFutureFailed()
{
    if (!m_Image || sender() != m_Image.data() || m_Image->getState() != FutureBase::Failed
        || !takeCompletion())
        return;
    emit loadingFailed();
}

void FutureImage::setReloadInterval(int interval)
{
    if (interval == m_ReloadTimer.interval())
        return;
    m_ReloadTimer.setInterval(interval);
    emit reloadIntervalChanged();
}

void FutureImage::setRadius(int radius)
{
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    emit radiusChanged();
}

void FutureImage::reload()
{
    GUARD_RETURN(m_ImageSource.type != ImageSource::Unavailable);
    ImageFuture future;
    switch (m_ImageSource.type) {
    case ImageSource::Window:
        future = ScrapingObjectManager::asyncGetWindowImage(m_ImageSource.id);
        break;
    case ImageSource::Application:
        future = ScrapingObjectManager::asyncGetApplicationImage(m_ImageSource.id);
        break;
    case ImageSource::Display:
        future = ScrapingObjectManager::asyncGetDisplayImage(m_ImageSource.id);
        break;
    case ImageSource::Scraper: {
        // The guarded pointer, not the id: the object may be gone.
        auto* scraper = qobject_cast<BrixClient::ScrapingObject*>(m_ImageSource.scraper.data());
        GUARD_RETURN(scraper);
        future = scraper->getScrape();
        break;
    }
    default:
        return;
    }
    setImage(future);
}

void FutureImage::clear()
{
    // Reset first: the doUpdate() below then finds Unavailable and stops the timer, so no later
    // reload brings the picture back.
    m_ImageSource = ImageSource();
    setImage(ImageFuture());
    doUpdate();
}

void FutureImage::loadFromSource(const ImageSource& source)
{
    m_ImageSource = source;
    reload();
}

void FutureImage::loadWindowImage(qint64 windowId)
{
    loadFromSource({ImageSource::Window, windowId, nullptr});
}

void FutureImage::loadApplicationImage(qint64 pid)
{
    loadFromSource({ImageSource::Application, pid, nullptr});
}

void FutureImage::loadDisplayImage(qint64 windowId)
{
    loadFromSource({ImageSource::Display, windowId, nullptr});
}

void FutureImage::loadFromScraper(QObject* object)
{
    loadFromSource({ImageSource::Scraper, qint64(reinterpret_cast<quintptr>(object)), object});
}

void FutureImage::doUpdate()
{
    update();
    // Starting a running timer begins the wait anew, so setBackgroundColor() also puts the next
    // reload off. An interval of 0 means no repetition.
    if (m_ImageSource.type != ImageSource::Unavailable && m_ReloadTimer.interval() > 0)
        m_ReloadTimer.start();
    else
        m_ReloadTimer.stop();
}

void FutureImage::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->fillRect(QRect(0, 0, int(width()), int(height())), m_BackgroundColor);
    if (!imageLoaded())
        return;
    const QRect bounds(0, 0, int(width()), int(height()));
    const QImage image = m_Image->getResult();
    // Fits the whole image inside and centres it: 1600 x 800 in an item of 200 x 200 becomes 200 x
    // 100 at y 50, with the background left in the bands above and below.
    QRect target(QPoint(), image.size().scaled(bounds.size(), Qt::KeepAspectRatio));
    target.moveCenter(bounds.center());
    if (m_Radius > 0) {
        QPainterPath outline;
        outline.addRoundedRect(bounds, m_Radius, m_Radius, Qt::AbsoluteSize);
        // The clip follows the item's bounds, not the image, and comes after the fill, so the cut
        // corners show the background colour.
        painter->setClipPath(outline, Qt::ReplaceClip);
    }
    painter->drawImage(target, image);
}
