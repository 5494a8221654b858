/*
 * Keeps the latest frame and tells views when to repaint and when the aspect ratio changes. Frames
 * may come from the test pattern's thread, so the frame and the ratio are guarded by m_Mutex,
 * while a change of size is handled on the renderer's own thread.
 */
#include <Zelq/MediaEngine/IVideoRenderer.h>

#include "MediaEngine/VideoTestPattern.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace Zelq {
namespace MediaEngine {

IVideoRenderer* IVideoRenderer::CreateVideoRenderer(bool usePluvoRenderer, QObject* parent)
{
    return new IVideoRenderer(usePluvoRenderer, parent);
}

IVideoRenderer::IVideoRenderer(bool usePluvoRenderer, QObject* parent)
    : QObject(parent), m_Pluvo(usePluvoRenderer)
{
}

IVideoRenderer::~IVideoRenderer()
{
    // The frame thread must be gone before the members it writes.
    stopTestPattern();
}

float IVideoRenderer::aspectRatio() const
{
    QMutexLocker lock(&m_Mutex);
    return m_AspectRatio;
}

QImage IVideoRenderer::currentFrame() const
{
    QMutexLocker lock(&m_Mutex);
    return m_Frame;
}

bool IVideoRenderer::isPreviewing() const { return m_Previewing; }

void IVideoRenderer::setPreviewing(bool previewing)
{
    if (m_Previewing == previewing)
        return;
    m_Previewing = previewing;
    emit previewingChanged();
}

bool IVideoRenderer::isFirstFrameRendered() const { return m_FirstFrameRendered; }

void IVideoRenderer::presentFrame(const QImage& frame)
{
    QSize oldSize;
    {
        // The lock covers just the swap, so a slot run by the signals below can call
        // currentFrame().
        QMutexLocker lock(&m_Mutex);
        oldSize = m_Frame.size();
        m_Frame = frame;
    }
    if (frame.size() != oldSize) {
        const QSize size = frame.size();
        // The queued call carries its own copy of the size and is dropped if the renderer is
        // destroyed first.
        if (QThread::currentThread() == thread())
            applyFrameSize(size);
        else
            QMetaObject::invokeMethod(this, [this, size] { applyFrameSize(size); }, Qt::QueuedConnection);
    }
    emit updatePainting();
}

void IVideoRenderer::applyFrameSize(QSize size)
{
    // 640 by 360 gives about 1.78; a height of 0 gives 0 instead of a division by zero.
    const float ratio = size.height() > 0 ? float(size.width()) / float(size.height()) : 0.0f;
    bool changed = false;
    {
        QMutexLocker lock(&m_Mutex);
        changed = ratio != m_AspectRatio;
        m_AspectRatio = ratio;
    }
    if (changed)
        emit videoAspectRatioChanged(ratio);
    if (!m_FirstFrameRendered && !size.isEmpty()) {
        m_FirstFrameRendered = true;
        emit firstFrameRenderedChanged();
    }
}

void IVideoRenderer::startTestPattern()
{
    if (m_TestPattern)
        return;
    m_TestPattern.reset(new VideoTestPattern(this));
    m_TestPattern->start();
}

// Destroying the pattern waits for its thread to end, so m_Mutex must not be held here: the thread
// may need it to finish a frame.
void IVideoRenderer::stopTestPattern() { m_TestPattern.reset(); }

bool IVideoRenderer::testPatternRunning() const { return bool(m_TestPattern); }

} // namespace MediaEngine
} // namespace Zelq
