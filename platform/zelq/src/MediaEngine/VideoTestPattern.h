#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

namespace Zelq {
namespace MediaEngine {

class IVideoRenderer;

// Moving colour bars, handed to a renderer from this thread until stopped. The renderer
// owns it and stops it before it goes.
class VideoTestPattern : public QThread
{
public:
    explicit VideoTestPattern(IVideoRenderer* renderer);
    ~VideoTestPattern() override;

    void stop();

protected:
    void run() override;

private:
    IVideoRenderer* const m_Renderer;
    QMutex m_Mutex;
    QWaitCondition m_Wake;
    bool m_Stop = false;
};

} // namespace MediaEngine
} // namespace Zelq
