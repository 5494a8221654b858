#pragma once

#include <QImage>
#include <QObject>
#include <QSizeF>

namespace Zelq {
namespace Share {

// One screen share of a conversation. A viewed share fits its content into the view it
// is told about and centres it; views draw each frame at offsets() with scaleFactor().
class ShareBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool preparingShare READ isPreparingShare NOTIFY preparingShareChanged)
    Q_PROPERTY(bool previewEnabled READ getPreviewEnabled WRITE setPreviewEnabled NOTIFY previewEnabledChanged)
public:
    enum ShareState {
        None = 0,
        Preparing = 1,
        Connecting = 2,
        Error = 3,
        Joined = 4,
        Sharing = 5,
        SharePaused = 6,
        ViewingShare = 7,
        Reconnecting = 8,
        Initiating = 9,
        Stopped = 10,
    };
    Q_ENUM(ShareState)

    explicit ShareBase(QObject* parent = nullptr);

    // A view showing the share became ready; the share sends its latest frame again.
    virtual void viewActivated();
    // The size of the view the share is shown in.
    virtual void setViewWidth(double width);
    virtual void setViewHeight(double height);
    double viewWidth() const { return m_ViewWidth; }
    double viewHeight() const { return m_ViewHeight; }

    // Where and how large views draw a frame, in view pixels.
    virtual qreal horizontalOffset() const;
    virtual qreal verticalOffset() const;
    virtual qreal scaleFactor() const;
    // The unscaled size of the shared content.
    virtual QSizeF contentSize() const;

    // Simulation: a frame of the remote content; its size becomes the content size.
    void showRemoteFrame(const QImage& frame);

    int getState() const { return m_State; }
    // Simulation: the share's progress.
    void setState(int state);

signals:
    void stateChanged();
    void frameChanged(const QImage& frame);
    void viewUpdated();

private:
    int m_State = None;
    void relayout();

    double m_ViewWidth = 0.0;
    double m_ViewHeight = 0.0;
    QImage m_Frame;
    QSizeF m_ContentSize;
    qreal m_Scale = 1.0;
    qreal m_OffsetX = 0.0;
    qreal m_OffsetY = 0.0;

signals:
    // The shared content (a window or screen) went away and the share stopped.
    void stoppedForContentDestroyed();

    // The own share: choosing what to share, pausing, previewing, the room's life.
public:
    // Refreshes the displays and applications that can be shared; recorded as "share.updateScrapers".
    Q_INVOKABLE void updateScrapers();
    // The selector is open for this share; the mark goes when the selector goes.
    void setPreparingShare();
    void unsetPreparingShare();
    bool isPreparingShare() const { return m_PreparingShare; }
    // A running own share (Sharing) pauses (SharePaused); recorded as "share.pause".
    Q_INVOKABLE void pauseShare();
    bool getPreviewEnabled() const { return m_PreviewEnabled; }
    void setPreviewEnabled(bool enabled);
    // The user started this share.
    virtual bool isOwner() const { return m_Owner; }
    // Simulation: who started the share.
    void setOwner(bool owner) { m_Owner = owner; }

signals:
    void preparingShareChanged();
    void previewEnabledChanged();
    void joinedShareWhilePreparing();
    // The room of the share closes after that many seconds without activity.
    void roomIsClosing(uint seconds);
    // The share's room closed; the share stops next.
    void roomClosed();
    void currentSharerChanged(const QString& oldSharer, const QString& newSharer);

private:
    bool m_PreparingShare = false;
    bool m_PreviewEnabled = true;
    bool m_Owner = false;
};

} // namespace Share
} // namespace Zelq
