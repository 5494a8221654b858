#pragma once

#include <BrixClient/Future.h>

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSharedPointer>
#include <QTimer>

// What a FutureImage captures.
struct ImageSource
{
    enum Type { Unavailable = 0, Window = 1, Application = 2, Display = 3, Scraper = 4 };

    Type type = Unavailable;
    // Window id, process id or display id; for Scraper the object's address.
    qint64 id = -1;
    // For Scraper: the object itself, so a destroyed one is noticed instead of used.
    QPointer<QObject> scraper;
};

// A thumbnail of a window, application or display, captured asynchronously by the
// screen-share library and drawn scaled to fit, centred, optionally with rounded corners.
// Captures may complete on another thread; each is reported once.
class FutureImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(bool imageLoaded READ imageLoaded NOTIFY imageLoadedChanged)
    Q_PROPERTY(int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)
    Q_PROPERTY(int radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    using ImageFuture = QSharedPointer<BrixClient::Future<QImage>>;

    explicit FutureImage(QQuickItem* parent = nullptr);
    ~FutureImage() override;

    QColor backgroundColor() const { return m_BackgroundColor; }
    bool imageLoaded() const;
    int reloadInterval() const { return m_ReloadTimer.interval(); }
    int radius() const { return m_Radius; }

    void paint(QPainter* painter) override;

    void loadFromSource(const ImageSource& source);

public slots:
    void setBackgroundColor(const QColor& color);
    void setImage(const FutureImage::ImageFuture& image);
    void setReloadInterval(int interval);
    void setRadius(int radius);
    void reload();
    void clear();
    void loadWindowImage(qint64 windowId);
    void loadApplicationImage(qint64 pid);
    void loadDisplayImage(qint64 windowId);
    void loadFromScraper(QObject* object);

signals:
    void loadingFailed();
    void loadingSuccess();
    void imageLoadedChanged();
    void reloadIntervalChanged();
    void radiusChanged();

protected slots:
    virtual void doUpdate();

private slots:
    void onFutureSucceeded();
    void onFutureFailed();

private:
    // True once the held future's completion was reported, whichever way it was seen.
    bool takeCompletion();

    ImageFuture m_Image;
    bool m_CompletionReported = false;
    ImageSource m_ImageSource;
    QColor m_BackgroundColor = Qt::transparent;
    QTimer m_ReloadTimer;
    int m_Radius = 0;
};
