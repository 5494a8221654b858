#pragma once

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QTest>
#include <QWindow>

namespace TestSupport {

// Moves the display's own pointer to that point of the window and waits until the window has
// seen it arrive: the display reports the move later, and a report that came after the test's
// own events would hover from there again. False when the window never saw it.
inline bool movePointer(QWindow* window, const QPoint& at)
{
    const QPoint global = window->mapToGlobal(at);
    if (QCursor::pos() == global)
        return true;
    class Arrival : public QObject
    {
    public:
        explicit Arrival(const QPoint& at) : m_At(at) {}
        bool seen = false;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (!event->spontaneous())
                return false;
            if (event->type() == QEvent::MouseMove)
                seen = seen || static_cast<QMouseEvent*>(event)->localPos().toPoint() == m_At;
            else if (event->type() == QEvent::Enter)
                seen = seen || static_cast<QEnterEvent*>(event)->localPos().toPoint() == m_At;
            return false;
        }

    private:
        QPoint m_At;
    } arrival(at);
    window->installEventFilter(&arrival);
    QCursor::setPos(global);
    const bool seen = QTest::qWaitFor([&arrival] { return arrival.seen; });
    window->removeEventFilter(&arrival);
    return seen;
}

} // namespace TestSupport
