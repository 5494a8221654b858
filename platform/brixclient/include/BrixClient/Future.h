#pragma once

#include <BrixClient/FutureBase.h>

#include <QMutexLocker>

namespace BrixClient {

template <typename T>
class Future : public FutureBase
{
public:
    // A new pending future, shared as the library hands it out.
    static QSharedPointer<Future<T>> create() { return QSharedPointer<Future<T>>(new Future<T>, &deleteFuture); }

    // Read under the future's own lock; a default value until the future succeeded.
    T getResult() const
    {
        QMutexLocker lock(&m_Mutex);
        return m_Result;
    }

    // Stores the result and emits success() from the calling thread; once only.
    void succeed(const T& result)
    {
        {
            QMutexLocker lock(&m_Mutex);
            if (getState() != Pending)
                return;
            m_Result = result;
            completeLocked(Succeeded);
        }
        emit success();
    }

private:
    Future() = default;

    T m_Result{};
};

} // namespace BrixClient
