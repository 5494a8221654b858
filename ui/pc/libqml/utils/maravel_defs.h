/*
 * Gives QML a fixed set of numbers for animations. The properties read the const members directly,
 * so there are no getters and no change signals.
 */
#pragma once

#include <QEasingCurve>
#include <QObject>

namespace QML {

// Motion durations (ms) and easing curves of the views (the singleton UxConstants).
class MaravelDefs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int motionSmall MEMBER m_MotionSmall CONSTANT)
    Q_PROPERTY(int motionLarge MEMBER m_MotionLarge CONSTANT)
    Q_PROPERTY(int motionExpressive MEMBER m_MotionExpressive CONSTANT)
    Q_PROPERTY(int easingOut MEMBER m_EasingOut CONSTANT)
    Q_PROPERTY(int easingIn MEMBER m_EasingIn CONSTANT)
    Q_PROPERTY(int easingInOut MEMBER m_EasingInOut CONSTANT)
public:
    explicit MaravelDefs(QObject* parent = nullptr);

private:
    const int m_MotionSmall = 200;
    const int m_MotionLarge = 300;
    const int m_MotionExpressive = 500;
    // Kept as int because QML's easing.type takes a number, and its Easing values match those of
    // QEasingCurve::Type.
    const int m_EasingOut = QEasingCurve::OutQuart;
    const int m_EasingIn = QEasingCurve::InQuart;
    const int m_EasingInOut = QEasingCurve::InOutQuart;
};

} // namespace QML
