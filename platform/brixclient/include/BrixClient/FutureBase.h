#pragma once

#include <QMutex>
#include <QObject>
#include <QSharedPointer>

namespace BrixClient {

// An asynchronous result shared between the library and its callers. It completes once,
// from whichever thread finishes the work, and then emits success() or failure() from that
// thread; receivers on other threads therefore get them queued.
class FutureBase : public QObject
{
    Q_OBJECT
public:
    enum State { Pending = 0, Succeeded = 1, Failed = 2 };
    Q_ENUM(State)

    ~FutureBase() override;

    // Safe from any thread.
    int getState() const;

    // Marks the future failed and emits failure(), from the calling thread; once only.
    void fail();

signals:
    void success();
    void failure();

protected:
    explicit FutureBase(QObject* parent = nullptr);

    // Moves a pending future to state; false when it had completed already. The caller
    // holds m_Mutex, so the result is written before the state can be seen.
    bool completeLocked(State state);

    mutable QMutex m_Mutex;

private:
    QAtomicInt m_State{Pending};
};

// The last reference may be dropped on a worker thread: the object is then deleted by its
// own thread's event loop.
void deleteFuture(FutureBase* future);

} // namespace BrixClient
