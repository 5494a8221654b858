#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

// One call of the media engine.
class CallBasePtr : public QObject
{
    Q_OBJECT
public:
    explicit CallBasePtr(QObject* parent = nullptr);

    // Call state 5 is the established call; video states 1 (send and receive) and
    // 3 (send only) carry the own video.
    int getCallState() const;
    int getVideoState() const;

    // Simulation: set by the control object; each change emits its signal.
    void setCallState(int state);
    void setVideoState(int state);
    // Emits closed() once.
    void close();

signals:
    void callStateChanged(int state);
    void videoStateChanged(int state);
    void closed();

private:
    int m_CallState = 0;
    int m_VideoState = 0;
    bool m_Closed = false;
};

} // namespace MediaEngine
} // namespace Zelq
