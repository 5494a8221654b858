#pragma once

#include <QObject>

namespace Zelq {
namespace Share {

// One screen share of a conversation.
class ShareBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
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

    int getState() const { return m_State; }
    // Simulation: the share's progress.
    void setState(int state);

signals:
    void stateChanged();

private:
    int m_State = None;
};

} // namespace Share
} // namespace Zelq
