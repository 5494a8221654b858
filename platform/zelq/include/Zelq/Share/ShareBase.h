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
    // The owner puts a viewer (by chat address) out of the share; recorded as
    // "share.removeParticipant". Refused unless the user owns the share.
    void removeParticipant(const QString& address);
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

    // What the menus offer: restarting, stopping, the view's scale and what the share allows.
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(bool shareTorvo READ isShareTorvo WRITE setShareTorvo NOTIFY shareTorvoChanged)
    Q_PROPERTY(bool fitToScreenMode READ isFitToScreenMode NOTIFY scaleChanged)
    Q_PROPERTY(int scalePercentage READ getScalePercentage NOTIFY scaleChanged)
    Q_PROPERTY(int maxScalePercentage READ getMaxScalePercentage CONSTANT)
    Q_PROPERTY(int minScalePercentage READ getMinScalePercentage CONSTANT)
    Q_PROPERTY(bool canStart READ canStart NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool otherShareOngoing READ isOtherShareOngoing NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool useMss READ useMss NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool canShareMss READ canShareMss NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool isFloorHolder READ holdsFloor NOTIFY floorChanged)
    Q_PROPERTY(QString floorHolderJid READ getFloorHolderJid NOTIFY floorChanged)
public:
    enum ShareType { Brix = 0, Pluvo = 1 };
    Q_ENUM(ShareType)
    static const int s_50PercentScale = 50;
    static const int s_100PercentScale = 100;
    static const int s_200PercentScale = 200;

    virtual int getType() const { return Brix; }

    // A paused own share can be resumed by the share itself.
    bool isRestartable() const;
    // Resumes a paused own share (SharePaused to Sharing); recorded as "share.restart".
    Q_INVOKABLE void startShare();
    // Ends the share (state None).
    Q_INVOKABLE virtual void stop();

    // Show this application's own windows in the own share; recorded as "share.setShareTorvo".
    bool isShareTorvo() const { return m_ShareTorvo; }
    Q_INVOKABLE void setShareTorvo(bool shown);

    // The view's scale: fitted to the view, or a fixed percentage in steps.
    bool isFitToScreenMode() const { return m_FitToScreen; }
    int getScalePercentage() const { return m_ScalePercentage; }
    int getMaxScalePercentage() const { return s_ScaleSteps[s_ScaleStepCount - 1]; }
    int getMinScalePercentage() const { return s_ScaleSteps[0]; }
    Q_INVOKABLE void setFitToScreenMode();
    Q_INVOKABLE void scale(int percent);
    Q_INVOKABLE void incrementScaleStep();
    Q_INVOKABLE void decrementScaleStep();

    bool canStart() const { return m_CanStart; }
    // Someone else in the conversation shares.
    bool isOtherShareOngoing() const { return m_OtherShareOngoing; }
    // The meeting kind of share (multi-stream) and whether the user may share in it.
    bool useMss() const { return m_UseMss; }
    bool canShareMss() const { return m_CanShareMss; }
    virtual bool holdsFloor() const { return false; }
    QString getFloorHolderJid() const { return m_FloorHolderJid; }

    // Simulation: what the share server allows and who holds the floor.
    void setCapabilities(bool canStart, bool otherShareOngoing, bool useMss, bool canShareMss);
    void setFloorHolderJid(const QString& jid);

signals:
    void shareTorvoChanged();
    void scaleChanged();
    void capabilitiesChanged();
    void floorChanged();

private:
    static const int s_ScaleSteps[];
    static const int s_ScaleStepCount;
    bool m_ShareTorvo = false;
    bool m_FitToScreen = true;
    int m_ScalePercentage = 100;
    bool m_CanStart = true;
    bool m_OtherShareOngoing = false;
    bool m_UseMss = false;
    bool m_CanShareMss = false;
    QString m_FloorHolderJid;
};

} // namespace Share
} // namespace Zelq
