#pragma once

#include <QObject>

namespace QML {

// Motion durations (ms) and easing curves (QEasingCurve types) of the views' animations.
class MaravelDefs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int motionSmall READ motionSmall CONSTANT)
    Q_PROPERTY(int motionLarge READ motionLarge CONSTANT)
    Q_PROPERTY(int motionExpressive READ motionExpressive CONSTANT)
    Q_PROPERTY(int easingOut READ easingOut CONSTANT)
    Q_PROPERTY(int easingIn READ easingIn CONSTANT)
    Q_PROPERTY(int easingInOut READ easingInOut CONSTANT)
public:
    explicit MaravelDefs(QObject* parent = nullptr);

    int motionSmall() const { return 200; }
    int motionLarge() const { return 300; }
    int motionExpressive() const { return 500; }
    int easingOut() const { return 10; }  // out-quartic
    int easingIn() const { return 9; }    // in-quartic
    int easingInOut() const { return 11; } // in-out-quartic
};

} // namespace QML
