#pragma once

#include <QObject>

namespace Zelq {
namespace MyRoom {

// Opens the personal room in the meeting application chosen for it.
class CrossLaunchRoomHandler : public QObject
{
    Q_OBJECT
public:
    explicit CrossLaunchRoomHandler(QObject* parent = nullptr);

public slots:
    // The simulation records the request ("myroom.crossLaunch").
    void onCrossLaunchRoomSession();
};

} // namespace MyRoom
} // namespace Zelq
