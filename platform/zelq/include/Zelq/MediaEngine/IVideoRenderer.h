#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>

#include <memory>

namespace Zelq {
namespace MediaEngine {

class VideoTestPattern;

// A sink for one video stream. The media engine hands it frames from its own thread;
// the renderer keeps the latest one under a lock and announces it with updatePainting()
// from that thread. Views read the frame wherever they draw.
class IVideoRenderer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool previewing READ isPreviewing WRITE setPreviewing NOTIFY previewingChanged)
    Q_PROPERTY(bool firstFrameRendered READ isFirstFrameRendered NOTIFY firstFrameRenderedChanged)
public:
    // A renderer of the cloud meeting service when usePluvoRenderer is true.
    static IVideoRenderer* CreateVideoRenderer(bool usePluvoRenderer, QObject* parent);
    ~IVideoRenderer() override;

    // Width over height of the latest frame; 0 until one arrived. Safe from any thread.
    virtual float aspectRatio() const;
    // A copy of the latest frame; null until one arrived. Safe from any thread.
    virtual QImage currentFrame() const;

    bool usesPluvoRenderer() const { return m_Pluvo; }
    bool isPreviewing() const;
    void setPreviewing(bool previewing);
    bool isFirstFrameRendered() const;

    // The media engine's side: a new frame, from any thread. A null image clears the
    // picture. The aspect ratio and the first-frame flag change on the renderer's thread.
    void presentFrame(const QImage& frame);

    // A moving test picture from a thread of the renderer, 15 frames a second, while on.
    void startTestPattern();
    void stopTestPattern();
    bool testPatternRunning() const;

signals:
    void videoAspectRatioChanged(float aspectRatio);
    void updatePainting();
    void previewingChanged();
    void firstFrameRenderedChanged();

protected:
    IVideoRenderer(bool usePluvoRenderer, QObject* parent);

private:
    void applyFrameSize(QSize size);

    const bool m_Pluvo;
    mutable QMutex m_Mutex;
    QImage m_Frame;
    float m_AspectRatio = 0.0f;
    bool m_Previewing = false;
    bool m_FirstFrameRendered = false;
    std::unique_ptr<VideoTestPattern> m_TestPattern;
};

} // namespace MediaEngine
} // namespace Zelq
