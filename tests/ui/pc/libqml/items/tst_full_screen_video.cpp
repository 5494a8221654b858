/*
 * Drives a full screen voicemail player through its item, its window and the QML player inside
 * that window. Most tests hand an entry to a FullScreenVideo, emit the item's enterFullScreen
 * signal, act on the window and then check what reached the item's exitFullScreen signal and the
 * entry's stored position. The test support client lasts for the whole run, while each test
 * function, or each row of its data, gets a new signed-in session.
 */
#include "libqml/items/full_screen_video.h"
#include "libqml/utils/style.h"
#include "libqml/items/full_screen_video_window.h"
#include "register_types.h"

#include <Zelq/Models/TimelineEntryVoiceMail.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

#include <qt_warnings.h>
#include <sim_part.h>
#include <sim_session.h>

using QML::FullScreenVideo;
using QML::FullScreenVideoWindow;
using Zelq::Models::TimelineEntryVoiceMail;

namespace {

const QString kAlice = QStringLiteral("alice@example.invalid");

// Outside a running event loop, processEvents leaves objects released with deleteLater alive.
// Sending the DeferredDelete events by hand destroys them at a known point in the test.
void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A voicemail of the signed-in account whose recording has been fetched.
std::unique_ptr<TimelineEntryVoiceMail> fetchedVoicemail()
{
    auto entry = std::make_unique<TimelineEntryVoiceMail>(TestSupport::simCalls().newVoicemail(kAlice, 1, false));
    // The spy exists before the path is checked, so a path that arrives from here on is still
    // recorded.
    QSignalSpy fetched(entry.get(), &TimelineEntryVoiceMail::mediaPathChanged);
    // With the path already there, no further change may come, and an unconditional wait would use
    // up its 5 seconds.
    if (entry->getMediaPath().isEmpty())
        fetched.wait(5000);
    return entry;
}

// Runs a function from a signal known only by name, in the emitting call.
class SignalRelay : public QObject
{
    Q_OBJECT
public:
    explicit SignalRelay(std::function<void()> fn) : m_Fn(std::move(fn)) {}
public slots:
    // A connection made with SIGNAL and SLOT looks both up by name in the meta-object and cannot
    // take a lambda, so this slot forwards to the stored function. Sender and relay live in one
    // thread, which makes the call direct.
    void fire() { m_Fn(); }

private:
    std::function<void()> m_Fn;
};

} // namespace

// The members are shared by all tests. The client is created once in initTestCase, the session
// anew in init, and the teardown goes the other way round: session first, client last.
class TestFullScreenVideo : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};
    std::unique_ptr<TestSupport::SimClient> m_Sim;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase()
    {
        // The linker may leave out a resource collection that sits in a static library, so it is
        // registered by name, before a test loads a QML document.
        Q_INIT_RESOURCE(resources);
        QML::registerTypes();
        m_Sim = std::make_unique<TestSupport::SimClient>();
    }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup()
    {
        // Objects waiting for deletion go while the session still exists, so their destructors do
        // not run after it has ended.
        processDeferredDeletes();
        m_SignedIn.reset();
    }
    void cleanupTestCase() { m_Sim.reset(); }

    // The window's document loads without a warning and sizes the window.
    void windowLoads()
    {
        // The collector is declared outside the inner block, so warnings printed while the window
        // is being destroyed count too.
        TestSupport::QtWarningCollector warnings;
        {
            FullScreenVideoWindow window;
            QVERIFY(window.rootObject());
            QCOMPARE(window.size(), QSize(640, 360));
            // The minimum size is polled, as it may be set later than the initial size, which is
            // expected at once.
            QTRY_COMPARE(window.minimumSize(), QSize(300, 200));
            auto entry = fetchedVoicemail();
            window.setVoiceMailEntry(entry.get());
            window.enterFullScreen(false);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Setting the entry it already has leaves the count at 1. An object of another type counts as
    // a change to no entry: the count becomes 2, and the window falls back to an empty source and
    // position 0.
    void sameEntryTwice()
    {
        FullScreenVideo item;
        TimelineEntryVoiceMail entry(TestSupport::simCalls().newVoicemail(kAlice, 1, false));
        QSignalSpy changed(&item, &FullScreenVideo::entryChanged);
        item.setEntry(&entry);
        item.setEntry(&entry);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(item.fullScreenWindow()->voiceMailEntry(), &entry);
        QObject notAnEntry;
        item.setEntry(&notAnEntry);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(item.entry(), nullptr);
        QCOMPARE(item.fullScreenWindow()->mediaSource(), QUrl());
        QCOMPARE(item.fullScreenWindow()->mediaPosition(), 0);
    }

    // The fetched recording is announced as the window's new source.
    void mediaPathChangeAnnounced()
    {
        FullScreenVideo item;
        TimelineEntryVoiceMail entry(TestSupport::simCalls().newVoicemail(kAlice, 1, false));
        // The entry is set without waiting for its recording, and the spy is attached afterwards,
        // so the signal it sees comes from the path's arrival and not from setEntry.
        item.setEntry(&entry);
        QSignalSpy source(item.fullScreenWindow(), &FullScreenVideoWindow::mediaSourceChanged);
        QVERIFY(source.wait(5000));
        QCOMPARE(source.last().first().toUrl(), QUrl::fromLocalFile(entry.getMediaPath()));
    }

    // Full screen with the stored position; playback starts 50 ms later only when asked.
    void enterFullScreen_data()
    {
        QTest::addColumn<bool>("continuePlayback");
        QTest::newRow("continue") << true;
        QTest::newRow("paused") << false;
    }

    void enterFullScreen()
    {
        QFETCH(bool, continuePlayback);
        QStringList order; // outlives the window, which reports its hiding when it goes
        FullScreenVideo item;
        auto entry = fetchedVoicemail();
        entry->setMediaPosition(400);
        item.setEntry(entry.get());
        FullScreenVideoWindow* window = item.fullScreenWindow();
        // The three handlers write to one list, which shows the order across different signals;
        // separate spies would only give the order within each.
        connect(window, &FullScreenVideoWindow::mediaSourceChanged, this, [&] { order << "source"; });
        connect(window, &FullScreenVideoWindow::mediaPositionChanged, this,
                [&](qint64 p) { order << QStringLiteral("position:%1").arg(p); });
        connect(window, &QWindow::visibleChanged, this, [&](bool v) { order << QStringLiteral("visible:%1").arg(v); });
        QSignalSpy play(window, &FullScreenVideoWindow::playMedia);

        // The clock starts before the request, so the measured time includes the whole delay and
        // cannot come out shorter than it.
        QElapsedTimer clock;
        clock.start();
        emit item.enterFullScreen(continuePlayback);
        // The list is compared with no event loop in between: source, position and showing must
        // all happen inside the emit, in this order. The 400 stored in the entry comes back as
        // position:400.
        QCOMPARE(order, (QStringList{"source", "position:400", "visible:1"}));
        QCOMPARE(window->windowState(), Qt::WindowFullScreen);
        QCOMPARE(play.count(), 0);
        if (!continuePlayback) {
            // A later request that does continue: the only start seen is its own.
            clock.restart();
            window->enterFullScreen(true);
        }
        QVERIFY(play.wait(5000));
        // This is a lower bound with 5 ms of slack for a timer that fires slightly early. A slow
        // machine only makes the time longer and cannot fail it.
        QVERIFY2(clock.elapsed() >= 45, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(play.count(), 1);
    }

    // Leaving hands the position to the entry and tells the inline player.
    void positionRoundTrip()
    {
        FullScreenVideo item;
        auto entry = fetchedVoicemail();
        item.setEntry(entry.get());
        emit item.enterFullScreen(false);
        FullScreenVideoWindow* window = item.fullScreenWindow();
        QSignalSpy exit(&item, &FullScreenVideo::exitFullScreen);
        // Functions written in QML take their arguments as QVariant, so the bool is wrapped; with
        // a plain bool argument the method would not be found.
        QVERIFY(QMetaObject::invokeMethod(window->rootObject(), "leave", Q_ARG(QVariant, true)));
        QCOMPARE(exit.count(), 1);
        QCOMPARE(exit.first(), (QVariantList{false, true}));
        QVERIFY(!window->isVisible());
        const qint64 duration = window->rootObject()->findChild<QObject*>(QStringLiteral("player"))
                                    ->property("duration").toLongLong();
        // Leaving at the end stores the full duration, although playback was never requested here.
        QCOMPARE(entry->getMediaPosition(), duration);

        // The window is hidden by now and still passes a new position on to its entry.
        window->setMediaPosition(2500);
        QCOMPARE(entry->getMediaPosition(), 2500);
    }

    // Played to its end, the recording leaves full screen by itself: at the end, not playing.
    void playsToTheEnd()
    {
        FullScreenVideo item;
        auto entry = fetchedVoicemail();
        item.setEntry(entry.get());
        QSignalSpy exit(&item, &FullScreenVideo::exitFullScreen);
        emit item.enterFullScreen(true);
        QVERIFY(exit.wait(20000));
        QCOMPARE(exit.first(), (QVariantList{false, true}));
        QObject* player = item.fullScreenWindow()->rootObject()->findChild<QObject*>(QStringLiteral("player"));
        // Without this check a player that loaded nothing would pass the next comparison as 0
        // equal to 0.
        QVERIFY(player->property("duration").toLongLong() > 0);
        QCOMPARE(entry->getMediaPosition(), player->property("duration").toLongLong());
    }

    void spaceTogglesPlayback()
    {
        FullScreenVideo item;
        auto entry = fetchedVoicemail();
        item.setEntry(entry.get());
        emit item.enterFullScreen(false);
        FullScreenVideoWindow* window = item.fullScreenWindow();
        // Key events go to the active window, so the test waits for activation before it presses
        // Space.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QObject* player = window->rootObject()->findChild<QObject*>(QStringLiteral("player"));
        const int playing = 1, paused = 2; // MediaPlayer's playback states
        // The recording is shorter than a second: the second Space is pressed the moment
        // playback starts, or a loaded machine would see it end first.
        bool sawPlaying = false;
        // The first Space starts playback, the state change calls this function, and it presses
        // Space again within that same signal. Other state changes, and those after the first
        // start, are ignored.
        SignalRelay relay([&] {
            if (sawPlaying || player->property("playbackState").toInt() != playing)
                return;
            // The flag is set before the key press, because the press can change the state and
            // enter this function again.
            sawPlaying = true;
            QTest::keyClick(window, Qt::Key_Space);
        });
        // The connection is resolved at run time, and a misspelt signal or slot would only show in
        // the return value.
        QVERIFY(QObject::connect(player, SIGNAL(playbackStateChanged()), &relay, SLOT(fire())));
        QTest::keyClick(window, Qt::Key_Space);
        // Polling goes on only after the relay's call has returned, so the second Space has been
        // delivered when the state is compared.
        QTRY_VERIFY(sawPlaying);
        QCOMPARE(player->property("playbackState").toInt(), paused);
    }

    // Escape and a double click leave full screen like the end of the media.
    void userLeaves_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("escape") << "escape";
        QTest::newRow("double click") << "double click";
    }

    void userLeaves()
    {
        QFETCH(QString, gesture);
        FullScreenVideo item;
        auto entry = fetchedVoicemail();
        item.setEntry(entry.get());
        emit item.enterFullScreen(false);
        FullScreenVideoWindow* window = item.fullScreenWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QSignalSpy exit(&item, &FullScreenVideo::exitFullScreen);
        if (gesture == "escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        // The window system's events may be handled later than the call that sends them, so the
        // exit is polled for.
        QTRY_COMPARE(exit.count(), 1);
        QCOMPARE(exit.first().first().toBool(), false);
        QVERIFY(!window->isVisible());
    }

    // After the system closed the window, the next request makes one bound to the entry.
    void systemCloseThenFullScreen()
    {
        FullScreenVideo item;
        auto entry = fetchedVoicemail();
        item.setEntry(entry.get());
        emit item.enterFullScreen(false);
        // QPointer becomes null when the window is destroyed, which lets the test tell a deleted
        // window from a hidden one.
        QPointer<FullScreenVideoWindow> first = item.fullScreenWindow();
        first->close();
        processDeferredDeletes();
        QVERIFY(first.isNull());
        // The item forgets the destroyed window but keeps the entry, which is what the next window
        // gets bound to.
        QCOMPARE(item.fullScreenWindow(), nullptr);
        QCOMPARE(item.entry(), entry.get());

        QSignalSpy exit(&item, &FullScreenVideo::exitFullScreen);
        emit item.enterFullScreen(false);
        FullScreenVideoWindow* second = item.fullScreenWindow();
        QVERIFY(second);
        QCOMPARE(second->voiceMailEntry(), entry.get());
        QCOMPARE(second->windowState(), Qt::WindowFullScreen);
        // Leaving through the second window must reach the item's signal exactly once, which shows
        // that the new window is connected like the first.
        second->exitFullScreenAndHide(true, false);
        QCOMPARE(exit.count(), 1);
    }
};

int main(int argc, char** argv)
{
    // The platform plugin is chosen while the application object is constructed, so the variables
    // must be set before it. Without a display the windows are drawn offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Test mode sends the standard paths to separate locations, which keeps the run away from the
    // user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestFullScreenVideo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_full_screen_video.moc"
