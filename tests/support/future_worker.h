#pragma once

#include <BrixClient/Future.h>
#include <BrixClient/ScrapingObjectManager.h>

#include <QImage>
#include <QSharedPointer>
#include <QThread>

#include <functional>
#include <memory>

namespace TestSupport {

// Runs fn on a thread of its own and joins it when the object goes, so a failed check
// cannot leave the thread running.
class WorkerThread
{
public:
    explicit WorkerThread(std::function<void()> fn) : m_Thread(QThread::create(std::move(fn)))
    {
        m_Thread->start();
    }
    ~WorkerThread() { join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void join() { m_Thread->wait(); }

private:
    std::unique_ptr<QThread> m_Thread;
};

// How a test completes a capture future.
enum class Completion { Succeed, Fail };

inline void complete(const QSharedPointer<BrixClient::Future<QImage>>& future, Completion how,
                     const QImage& image = QImage())
{
    if (how == Completion::Succeed)
        future->succeed(image);
    else
        future->fail();
}

// Captures return the image and stay pending until released; both are undone when it goes.
class HeldCaptures
{
public:
    explicit HeldCaptures(const QImage& image)
    {
        BrixClient::ScrapingObjectManager::setTestImage(image);
        BrixClient::ScrapingObjectManager::setHoldCaptures(true);
    }
    ~HeldCaptures()
    {
        BrixClient::ScrapingObjectManager::setHoldCaptures(false);
        BrixClient::ScrapingObjectManager::releaseHeldCaptures();
        BrixClient::ScrapingObjectManager::setTestImage(QImage());
    }
    HeldCaptures(const HeldCaptures&) = delete;
    HeldCaptures& operator=(const HeldCaptures&) = delete;
};

} // namespace TestSupport
