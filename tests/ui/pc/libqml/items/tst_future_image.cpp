/*
 * Checks an image item that adopts futures, from setImage directly or from captures of a display
 * or scraping object, and reports their outcome through signals. Captures are held back until a
 * test releases them, so the pending state can be inspected before the result arrives. The tests
 * compare the order of signals, the painted pixels and the state of the item's reload timer, and
 * finish with completions racing adoption on pool threads.
 */
#include "libqml/items/future_image.h"

#include <BrixClient/ScrapingObject.h>
#include <BrixClient/ScrapingObjectManager.h>

#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>

#include <future_worker.h>
#include <log_capture.h>

using BrixClient::Future;
using BrixClient::ScrapingObject;
using BrixClient::ScrapingObjectManager;
using TestSupport::Completion;

// Makes the type usable in a QVariant, and so as a column of a test table. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(TestSupport::Completion)

namespace {

QImage solid(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The item's signals in the order they came, with imageLoaded at each.
struct SignalLog : QObject
{
    QStringList events;
    explicit SignalLog(FutureImage* item)
    {
        connect(item, &FutureImage::loadingSuccess, this, [this] { events << "success"; });
        connect(item, &FutureImage::loadingFailed, this, [this] { events << "failed"; });
        // The value is read during the emission, so the log shows what a listener would see at
        // that moment and not the final state.
        connect(item, &FutureImage::imageLoadedChanged, this,
                [this, item] { events << QStringLiteral("loaded:%1").arg(item->imageLoaded()); });
    }
};

// The timer is reached as a named child of the item, so the tests depend on that object name;
// findChild gives null when there is no such child.
QTimer* reloadTimer(FutureImage& item) { return item.findChild<QTimer*>(QStringLiteral("reloadTimer")); }

enum class Thread { Gui, Worker };

} // namespace

Q_DECLARE_METATYPE(Thread)

class TestFutureImage : public QObject
{
    Q_OBJECT
private slots:
    // A future whose last holder was a worker is deleted by the event loop.
    void cleanup()
    {
        // The pool is drained first, because a worker can still post a deletion until it ends; in
        // the other order that one would be left over for the next test.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Future state at adoption x completing thread -> what the item says.
    void adoption_data()
    {
        QTest::addColumn<bool>("completeFirst");
        QTest::addColumn<Completion>("completion");
        QTest::addColumn<Thread>("thread");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("loaded");
        // The item relays loadingSuccess and loadingFailed to imageLoadedChanged through a
        // connection older than the log's, so each relay is logged before its cause.
        const QStringList laterSuccess{"loaded:0", "loaded:1", "success"};
        // A pending future logs loaded:0 on adoption. Its failure then logs loaded:0 once more
        // through the relay, followed by failed.
        const QStringList laterFailure{"loaded:0", "loaded:0", "failed"};
        // With a finished future the outcome comes before the adoption's own imageLoadedChanged:
        // the relay logs loaded:1, then success, and the adoption adds the last loaded:1.
        const QStringList doneSuccess{"loaded:1", "success", "loaded:1"};
        const QStringList doneFailure{"loaded:0", "failed", "loaded:0"};
        for (Thread t : {Thread::Gui, Thread::Worker}) {
            const char* on = t == Thread::Gui ? "GUI thread" : "worker";
            // Each thread gets four rows, pending or finished combined with success or failure,
            // which makes eight in all.
            QTest::addRow("pending, succeeds on %s", on) << false << Completion::Succeed << t << laterSuccess << true;
            QTest::addRow("pending, fails on %s", on) << false << Completion::Fail << t << laterFailure << false;
            QTest::addRow("succeeded on %s", on) << true << Completion::Succeed << t << doneSuccess << true;
            QTest::addRow("failed on %s", on) << true << Completion::Fail << t << doneFailure << false;
        }
    }

    void adoption()
    {
        QFETCH(bool, completeFirst);
        QFETCH(Completion, completion);
        QFETCH(Thread, thread);
        QFETCH(QStringList, events);
        QFETCH(bool, loaded);
        FutureImage item;
        SignalLog log(&item);
        const auto future = Future<QImage>::create();
        auto complete = [&] {
            if (thread == Thread::Gui)
                TestSupport::complete(future, completion, solid(QSize(2, 2), Qt::red));
            else
                TestSupport::WorkerThread([&] { TestSupport::complete(future, completion, solid(QSize(2, 2), Qt::red)); });
        };
        if (completeFirst)
            complete();
        item.setImage(future);
        if (!completeFirst)
            complete();
        QTRY_COMPARE(log.events.size(), events.size());
        // The poll ends as soon as the expected number of events is there. One more pass lets a
        // surplus event arrive, and the full comparison below then fails on it.
        QCoreApplication::processEvents();
        QCOMPARE(log.events, events);
        QCOMPARE(item.imageLoaded(), loaded);
        // No reload interval was set, so even a success leaves the timer idle.
        QCOMPARE(reloadTimer(item)->isActive(), false);
    }

    void laterCaptureOfADisplay()
    {
        TestSupport::HeldCaptures held(solid(QSize(8, 8), Qt::red));
        FutureImage item;
        SignalLog log(&item);
        item.loadDisplayImage(7);
        // The capture is held, so loading has only adopted a pending future so far, and the item
        // says that nothing is loaded.
        QCOMPARE(log.events, QStringList{"loaded:0"});
        QCOMPARE(ScrapingObjectManager::releaseHeldCaptures(), 1);
        QTRY_COMPARE(log.events, (QStringList{"loaded:0", "loaded:1", "success"}));
    }

    void reloadWithoutSource()
    {
        TestSupport::LogCapture capture;
        FutureImage item;
        SignalLog log(&item);
        item.reload();
        // indexOf gives a negative value when the text was not logged. The reload must stop at
        // this guard and emit nothing.
        QVERIFY(capture.indexOf(QStringLiteral(
                    "m_ImageSource.type != ImageSource::Unavailable failed. Returning from failed assertion")) >= 0);
        QVERIFY(log.events.isEmpty());
    }

    // A scraper that is not one, or is gone, keeps what the item held.
    void scraperSources_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("guardLogged");
        QTest::newRow("capturable object") << "scraper" << false;
        QTest::newRow("other object") << "other" << true;
        QTest::newRow("destroyed scraper") << "destroyed" << true;
    }

    void scraperSources()
    {
        QFETCH(QString, kind);
        QFETCH(bool, guardLogged);
        TestSupport::HeldCaptures held(solid(QSize(8, 8), Qt::red));
        FutureImage item;
        auto scraper = std::make_unique<ScrapingObject>(ScrapingObject::Display, 7, QStringLiteral("display"));
        QObject other;
        item.loadFromScraper(kind == "other" ? &other : scraper.get());
        // The number returned is that of the captures let go: an object that cannot be captured
        // started none.
        QCOMPARE(ScrapingObjectManager::releaseHeldCaptures(), kind == "other" ? 0 : 1);
        // The first load is finished here, before the log below exists, so its signals cannot be
        // mistaken for those of the reload.
        if (kind != "other")
            QTRY_VERIFY(item.imageLoaded());
        if (kind == "destroyed")
            scraper.reset();

        TestSupport::LogCapture capture;
        SignalLog log(&item);
        // This is false for the other object, which never loaded, and true for the destroyed
        // scraper, whose image the item still holds. The refused reload must change neither.
        const bool loadedBefore = item.imageLoaded();
        item.reload();
        QCOMPARE(capture.indexOf(QStringLiteral("scraper failed. Returning from failed assertion")) >= 0, guardLogged);
        // A refused reload leaves no capture to release, and an accepted one leaves exactly one.
        QCOMPARE(ScrapingObjectManager::releaseHeldCaptures(), guardLogged ? 0 : 1);
        if (guardLogged) {
            QVERIFY(log.events.isEmpty());
            QCOMPARE(item.imageLoaded(), loadedBefore);
        } else {
            QTRY_VERIFY(item.imageLoaded());
        }
    }

    void geometry_data()
    {
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QList<QPoint>>("inside");
        QTest::addColumn<QList<QPoint>>("outside");
        // The item is 100 by 100. An image of 400 by 100 is scaled by a quarter to 100 by 25,
        // which leaves 37.5 rows above and below. Rows 37 to 61 are painted, and 36 and 62 stay
        // clear.
        QTest::newRow("wide, centred") << QSize(400, 100) << 0 << QList<QPoint>{{0, 37}, {99, 61}}
                                       << QList<QPoint>{{50, 36}, {50, 62}};
        // The height already fits, so the width stays 50 with 25 columns free on either side: 25
        // to 74 are painted, 24 and 75 are not.
        QTest::newRow("tall, centred") << QSize(50, 100) << 0 << QList<QPoint>{{25, 0}, {74, 99}}
                                       << QList<QPoint>{{24, 50}, {75, 50}};
        QTest::newRow("filling, square corners") << QSize(100, 100) << 0 << QList<QPoint>{{0, 0}, {99, 99}}
                                                 << QList<QPoint>{};
        // A radius of 4 clears the four corner pixels, while the middle of an edge and the point
        // (4, 4) keep the full colour.
        QTest::newRow("filling, rounded") << QSize(100, 100) << 4 << QList<QPoint>{{50, 0}, {0, 50}, {4, 4}}
                                          << QList<QPoint>{{0, 0}, {99, 0}, {0, 99}, {99, 99}};
    }

    void geometry()
    {
        QFETCH(QSize, imageSize);
        QFETCH(int, radius);
        QFETCH(QList<QPoint>, inside);
        QFETCH(QList<QPoint>, outside);
        FutureImage item;
        item.setSize(QSizeF(100, 100));
        item.setRadius(radius);
        const auto future = Future<QImage>::create();
        // The future has succeeded before it is adopted, so the image can be painted straight
        // after setImage, without running the event loop.
        future->succeed(solid(imageSize, Qt::red));
        item.setImage(future);
        QImage canvas(100, 100, QImage::Format_ARGB32);
        // On a transparent canvas an alpha of 0 proves that the item painted nothing at that
        // pixel.
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        // Painting is called directly on an image, so the item needs neither a window nor a scene.
        item.paint(&painter);
        painter.end();
        for (const QPoint& p : inside)
            QVERIFY2(canvas.pixel(p) == QColor(Qt::red).rgba(), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        for (const QPoint& p : outside)
            QVERIFY2(qAlpha(canvas.pixel(p)) == 0, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    }

    // A new capture one interval after each success, none after a failure.
    void periodicReload()
    {
        TestSupport::HeldCaptures held(solid(QSize(8, 8), Qt::red));
        FutureImage item;
        QSignalSpy intervalChanged(&item, &FutureImage::reloadIntervalChanged);
        item.setReloadInterval(1000);
        // Setting the same interval again must not announce a change.
        item.setReloadInterval(1000);
        QCOMPARE(intervalChanged.count(), 1);
        item.loadDisplayImage(7);
        // The interval alone does not start the timer, and neither does a pending capture: it runs
        // from a success on.
        QVERIFY(!reloadTimer(item)->isActive());
        // Seen as the success is reported: a loaded machine may reach the interval before
        // the test looks again.
        bool timerRunning = false;
        int interval = 0;
        // The value -1 means that no success has been seen yet. The handler replaces it with a
        // count of 0 or more, which also keeps later successes from overwriting the first
        // readings.
        int capturesStarted = -1;
        QSignalSpy success(&item, &FutureImage::loadingSuccess);
        connect(&item, &FutureImage::loadingSuccess, this, [&] {
            if (capturesStarted >= 0)
                return; // only the first success
            timerRunning = reloadTimer(item)->isActive();
            interval = reloadTimer(item)->interval();
            // Releasing inside the handler counts the captures begun by then. The expected 0 shows
            // that the next one waits for the timer and does not start along with the success.
            capturesStarted = ScrapingObjectManager::releaseHeldCaptures();
        });
        QCOMPARE(ScrapingObjectManager::releaseHeldCaptures(), 1);
        // The success may have been reported before this line, and then a wait for another one
        // could run into its limit.
        QVERIFY(success.count() > 0 || success.wait(5000));
        QVERIFY(item.imageLoaded());
        QVERIFY(timerRunning);
        QCOMPARE(interval, 1000);
        QCOMPARE(capturesStarted, 0);

        QSignalSpy changed(&item, &FutureImage::imageLoadedChanged);
        QVERIFY(changed.wait(5000)); // the timed capture is adopted, still pending
        QVERIFY(!item.imageLoaded());
        ScrapingObjectManager::setTestImage(QImage());
        item.loadDisplayImage(999); // no such display: fails
        // Two captures are held at this point: the one the timer started for display 7 and the one
        // just requested for display 999.
        QCOMPARE(ScrapingObjectManager::releaseHeldCaptures(), 2);
        QSignalSpy failed(&item, &FutureImage::loadingFailed);
        QVERIFY(failed.wait(5000));
        // After a failure no further capture is scheduled, although the interval is still set.
        QVERIFY(!reloadTimer(item)->isActive());
    }

    void clearStopsEverything()
    {
        TestSupport::HeldCaptures held(solid(QSize(8, 8), Qt::red));
        FutureImage item;
        item.setReloadInterval(1000);
        item.loadDisplayImage(7);
        ScrapingObjectManager::releaseHeldCaptures();
        // The success starts the timer, so waiting for it makes sure that clear has both an image
        // and a running timer to deal with.
        QTRY_VERIFY(reloadTimer(item)->isActive());
        item.clear();
        QVERIFY(!item.imageLoaded());
        QVERIFY(!reloadTimer(item)->isActive());
    }

    // Futures completed on other threads while the item adopts them: each reported once.
    void completionsRaceAdoption()
    {
        // One round may happen to miss the critical moment, so the race is repeated with the same
        // item and a new future each time.
        constexpr int kRounds = 300;
        FutureImage item;
        int successes = 0;
        connect(&item, &FutureImage::loadingSuccess, this, [&] { ++successes; });
        for (int round = 0; round < kRounds; ++round) {
            const auto future = Future<QImage>::create();
            std::atomic<bool> go{false};
            // The worker has its own copy of the future but only a reference to go. It last reads
            // go before it completes the future, so once the success is reported the flag may
            // leave scope.
            QThreadPool::globalInstance()->start([future, &go] {
                while (!go.load())
                    QThread::yieldCurrentThread();
                future->succeed(QImage(1, 1, QImage::Format_RGB32));
            });
            QSignalSpy reported(&item, &FutureImage::loadingSuccess);
            // Raising the flag right before the adoption lets the completion fall before, during
            // or after setImage.
            go = true;
            item.setImage(future);
            // A future that was already complete may be reported inside setImage, so the test
            // waits only if nothing has come yet.
            if (reported.isEmpty())
                QVERIFY(reported.wait(5000));
            // The running total catches a second report as well as a missing one: round 0 must end
            // at 1 and round 299 at 300.
            QCOMPARE(successes, round + 1);
        }
        QThreadPool::globalInstance()->waitForDone();
        // With all workers finished, a last pass over the events brings out a duplicate report
        // that was still queued.
        QCoreApplication::processEvents();
        QCOMPARE(successes, kRounds);
    }
};

int main(int argc, char** argv)
{
    // This must come before the application object, which picks its platform plugin when it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestFutureImage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_future_image.moc"
