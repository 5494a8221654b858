/*
 * Checks futures that workers complete and the captures that hand them out. Captures are held back
 * first, so a test can attach its signal counters before a worker finishes. Releasing them lets
 * the work run, and the waiting macros turn the event loop until the queued signals arrive. State
 * and result are then compared with the expected values.
 */
#include <BrixClient/ScrapingObject.h>
#include <BrixClient/ScrapingObjectManager.h>

#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <future_worker.h>

using BrixClient::FutureBase;
using BrixClient::ScrapingObject;
using BrixClient::ScrapingObjectManager;
using TestSupport::Completion;

Q_DECLARE_METATYPE(TestSupport::Completion)

// Counts a future's signals on the GUI thread (queued from the completing thread).
struct Outcome
{
    int successes = 0;
    int failures = 0;
    // The lambdas keep this object's address, so it must stay where it was built and not be
    // copied.
    Outcome(FutureBase* future, QObject* context)
    {
        QObject::connect(future, &FutureBase::success, context, [this] { ++successes; });
        QObject::connect(future, &FutureBase::failure, context, [this] { ++failures; });
    }
};

class TestCaptures : public QObject
{
    Q_OBJECT
private slots:
    // A future whose last holder was a worker is deleted by the event loop.
    void cleanup()
    {
        // Waiting comes first: a worker dropping the last holder later would queue its deletion
        // after the flush below.
        QThreadPool::globalInstance()->waitForDone();
        // processEvents() alone can leave deferred deletions queued, so they are sent by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void completesOnceFromItsThread_data();
    void completesOnceFromItsThread();
    void asyncCaptures_data();
    void asyncCaptures();
    void heldCapturesWaitForRelease();
};

void TestCaptures::completesOnceFromItsThread_data()
{
    QTest::addColumn<Completion>("first");
    QTest::addColumn<Completion>("second");
    QTest::addColumn<int>("state");
    QTest::newRow("success then failure") << Completion::Succeed << Completion::Fail << int(FutureBase::Succeeded);
    QTest::newRow("failure then success") << Completion::Fail << Completion::Succeed << int(FutureBase::Failed);
}

// A completion on a worker emits there (so GUI receivers get it queued), and only once.
void TestCaptures::completesOnceFromItsThread()
{
    QFETCH(Completion, first);
    QFETCH(Completion, second);
    QFETCH(int, state);
    const QImage red = [] { QImage i(4, 2, QImage::Format_RGB32); i.fill(Qt::red); return i; }();
    auto future = BrixClient::Future<QImage>::create();
    QThread* emittedOn = nullptr;
    int emissions = 0;
    auto note = [&] { emittedOn = QThread::currentThread(); ++emissions; };
    // The receiver lives on the GUI thread, so a default connection would queue the call and, with
    // no event loop turning here, leave the count at 0. A direct call runs on the emitting thread.
    connect(future.data(), &FutureBase::success, future.data(), note, Qt::DirectConnection);
    connect(future.data(), &FutureBase::failure, future.data(), note, Qt::DirectConnection);
    QThread* worker = nullptr;
    {
        // The enclosing block destroys this object before the checks read what the worker wrote.
        TestSupport::WorkerThread thread([&] {
            worker = QThread::currentThread();
            TestSupport::complete(future, first, red);
            TestSupport::complete(future, second, red);
        });
    }
    QCOMPARE(emissions, 1);
    QCOMPARE(emittedOn, worker);
    QCOMPARE(future->getState(), state);
    // The worker passes red both times, yet a future that failed first must still return a null
    // image.
    QCOMPARE(future->getResult(), state == FutureBase::Succeeded ? red : QImage());
}

void TestCaptures::asyncCaptures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("withTestImage");
    QTest::addColumn<int>("state");
    QTest::newRow("display with test image") << int(ScrapingObject::Display) << qint64(7) << true << int(FutureBase::Succeeded);
    // Without a test image the id decides: display 0 must succeed, while 99, -5 and 1 below must
    // fail.
    QTest::newRow("first display") << int(ScrapingObject::Display) << qint64(0) << false << int(FutureBase::Succeeded);
    QTest::newRow("no such display") << int(ScrapingObject::Display) << qint64(99) << false << int(FutureBase::Failed);
    QTest::newRow("no such window") << int(ScrapingObject::Window) << qint64(-5) << false << int(FutureBase::Failed);
    QTest::newRow("another process") << int(ScrapingObject::Application) << qint64(1) << false << int(FutureBase::Failed);
}

void TestCaptures::asyncCaptures()
{
    QFETCH(int, kind);
    QFETCH(qint64, id);
    QFETCH(bool, withTestImage);
    QFETCH(int, state);
    QImage testImage(8, 8, QImage::Format_RGB32);
    testImage.fill(Qt::blue);
    TestSupport::HeldCaptures held(withTestImage ? testImage : QImage());

    ScrapingObject object(ScrapingObject::Kind(kind), id, QStringLiteral("x"));
    const auto future = object.getScrape();
    // Released only once the outcome listens: a worker may complete it at once.
    Outcome outcome(future.data(), this);
    // The count 1 shows that getScrape() left one capture waiting instead of running it at once.
    QCOMPARE(ScrapingObjectManager::releaseHeldCaptures(), 1);
    // A real grab of the display runs on a worker thread, slow on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(outcome.successes + outcome.failures, 1, 60000);
    QCOMPARE(future->getState(), state);
    // The sum is already 1, so this settles the failures too: 0 successes means 1 failure.
    QCOMPARE(outcome.successes, state == FutureBase::Succeeded ? 1 : 0);
    if (withTestImage)
        QCOMPARE(future->getResult(), testImage);
}

void TestCaptures::heldCapturesWaitForRelease()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    TestSupport::HeldCaptures held(image);
    const auto a = ScrapingObjectManager::asyncGetDisplayImage(7);
    const auto b = ScrapingObjectManager::asyncGetWindowImage(3);
    Outcome outcomeA(a.data(), this);
    Outcome outcomeB(b.data(), this);
    QCoreApplication::processEvents();
    QCOMPARE(a->getState(), int(FutureBase::Pending));
    // One release covers both kinds: the display and the window capture make 2.
    QCOMPARE(ScrapingObjectManager::releaseHeldCaptures(), 2);
    QTRY_COMPARE(outcomeA.successes, 1);
    QTRY_COMPARE(outcomeB.successes, 1);
    QCOMPARE(b->getResult(), image);
}

int main(int argc, char** argv)
{
    // QGuiApplication picks its platform plugin when built, so the variable must be set before
    // that.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestCaptures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captures.moc"
