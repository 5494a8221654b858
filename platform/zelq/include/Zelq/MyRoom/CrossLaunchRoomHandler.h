#pragma once

#include <QObject>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace MyRoom {

// Opens the personal room in the meeting application chosen for it.
class CrossLaunchRoomHandler : public QObject
{
    Q_OBJECT
public:
    explicit CrossLaunchRoomHandler(QObject* parent = nullptr);

    // The session holds a meeting launched from another application.
    static bool isCrossLaunchMeeting(const Sessions::SessionManagerBase* session);

public slots:
    // The simulation records the request ("myroom.crossLaunch").
    void onCrossLaunchRoomSession();
};

} // namespace MyRoom
} // namespace Zelq
