/*
 * Adds to a history entry what only a call has. The setters emit no signal and both properties are
 * CONSTANT, so a view bound to them keeps the value it first read; set them before the entry is
 * shown.
 */
#pragma once

#include <Zelq/Models/TimelineEntry.h>

namespace Zelq {
namespace Models {

// A call entry of the communication history.
class TimelineEntryCall : public TimelineEntry
{
    Q_OBJECT
    Q_PROPERTY(int direction READ direction CONSTANT)
    Q_PROPERTY(bool missed READ isMissed CONSTANT)
public:
    enum Direction { Outgoing = 0, Incoming = 1 };

    explicit TimelineEntryCall(QObject* parent = nullptr);

    int direction() const { return m_Direction; }
    void setDirection(int direction) { m_Direction = direction; }
    bool isMissed() const { return m_Missed; }
    void setMissed(bool missed) { m_Missed = missed; }
    // Not a Q_PROPERTY, so C++ can read it but a QML binding cannot.
    bool isRedirectedToHuntGroup() const { return m_RedirectedToHuntGroup; }
    void setRedirectedToHuntGroup(bool redirected) { m_RedirectedToHuntGroup = redirected; }

private:
    int m_Direction = Outgoing;
    bool m_Missed = false;
    bool m_RedirectedToHuntGroup = false;
};

} // namespace Models
} // namespace Zelq
