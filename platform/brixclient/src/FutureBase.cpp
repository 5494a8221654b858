/*
 * Completes a future at most once: the atomic step out of Pending decides which caller wins, and
 * only that caller emits.
 */
#include <BrixClient/FutureBase.h>

#include <QThread>

namespace BrixClient {

FutureBase::FutureBase(QObject* parent) : QObject(parent) {}

FutureBase::~FutureBase() = default;

int FutureBase::getState() const { return m_State.loadAcquire(); }

bool FutureBase::completeLocked(State state)
{
    return m_State.testAndSetOrdered(Pending, state);
}

void FutureBase::fail()
{
    {
        QMutexLocker lock(&m_Mutex);
        if (!completeLocked(Failed))
            return;
    }
    // Emitted after the lock is released, since a directly connected slot may call getResult(),
    // which takes the same mutex.
    emit failure();
}

void deleteFuture(FutureBase* future)
{
    if (!future)
        return;
    if (future->thread() == QThread::currentThread())
        delete future;
    else
        future->deleteLater();
}

} // namespace BrixClient
