/*
 * Draws moving colour bars on its own thread and hands them to the renderer until stopped. The
 * stop flag and the wait share m_Mutex, so a stop cuts the pause short.
 */
#include "MediaEngine/VideoTestPattern.h"

#include <Zelq/MediaEngine/IVideoRenderer.h>

#include <QColor>
#include <QImage>
#include <QPainter>

namespace Zelq {
namespace MediaEngine {

namespace {
constexpr int kFrameIntervalMs = 66;
constexpr int kWidth = 640;
constexpr int kHeight = 360;

QImage makeFrame(int n)
{
    static const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green,
                                  Qt::magenta, Qt::red, Qt::blue, Qt::black};
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&frame);
    const int barWidth = kWidth / 8;
    const int shift = (n * 4) % kWidth;
    // A ninth bar fills the gap that the shift opens: at n = 1 the first bar starts at -76 and the
    // last at 564.
    for (int i = 0; i < 9; ++i)
        p.fillRect((i * barWidth + shift) % (kWidth + barWidth) - barWidth, 0, barWidth, kHeight,
                   bars[i % 8]);
    return frame;
}
} // namespace

VideoTestPattern::VideoTestPattern(IVideoRenderer* renderer) : m_Renderer(renderer) {}

VideoTestPattern::~VideoTestPattern() { stop(); }

void VideoTestPattern::stop()
{
    {
        QMutexLocker lock(&m_Mutex);
        m_Stop = true;
        m_Wake.wakeAll();
    }
    wait();
}

void VideoTestPattern::run()
{
    for (int n = 0;; ++n) {
        m_Renderer->presentFrame(makeFrame(n));
        QMutexLocker lock(&m_Mutex);
        // Checked under the lock, so a stop sent during drawing is not slept through.
        if (!m_Stop)
            m_Wake.wait(&m_Mutex, kFrameIntervalMs);
        if (m_Stop)
            return;
    }
}

} // namespace MediaEngine
} // namespace Zelq
