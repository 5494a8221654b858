/*
 * Checks that Preferences::Watcher turns settings writes into preferencesChanged signals, one for
 * a burst instead of one for each write. writeSettings() produces the burst, drainEvents() lets
 * posted notices arrive, and a QSignalSpy counts them. Each watcher belongs to a local parent
 * object, so it ends with its test. The settings go to a temporary directory for the whole run.
 */
#include "Utils/preferences_watcher.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <Zelq/Setting/Settings.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using Preferences::Watcher;
using namespace Zelq::Setting;

namespace {

using TestSupport::LogCapture;

// Stores rising values, so each write differs from the one before it: a count of 3 stores 100, 101
// and 102.
void writeSettings(int count)
{
    Settings store(1);
    for (int i = 0; i < count; ++i)
        store.setValue(ApplicationKey::RightPaneWidth, 100 + i);
}

// Hands every event already posted to its receiver.
void drainEvents()
{
    // Handling one event may post another, so a few rounds are run instead of one.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestPreferencesWatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_Data.isValid());
        Settings::setPath(1, m_Data.path());
    }
    void cleanupTestCase() { Settings::setPath(1, QString()); }

    void burstInOneHandlerGivesOneNoticeAfterIt()
    {
        QObject parent;
        Watcher* watcher = Watcher::Instance(&parent);
        QCOMPARE(watcher->parent(), &parent);
        QSignalSpy spy(watcher, &Watcher::preferencesChanged);

        // Nothing changed yet: nothing is announced.
        drainEvents();
        QCOMPARE(spy.count(), 0);

        LogCapture log;
        // Starts at -1 so that a handler that did not run cannot be mistaken for one that saw no
        // signal.
        int seenDuringHandler = -1;
        // The writes happen inside an event handler, started by the event loop of spy.wait(). The
        // notice must come after the handler returns, so the count read at its end is 0.
        QTimer::singleShot(0, [&] {
            writeSettings(10);
            seenDuringHandler = spy.count();
        });
        QVERIFY(spy.wait(2000));
        drainEvents();

        QCOMPARE(seenDuringHandler, 0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        // Logging is done per write and announcing per burst: ten log lines stand against one
        // signal.
        QCOMPARE(log.countEndingWith(QStringLiteral("settings updated")), 10);
        QCOMPARE(log.entries.first().level, 1);
    }

    void changeDuringDeliveryGivesOneMoreNotice()
    {
        QObject parent;
        Watcher* watcher = Watcher::Instance(&parent);
        QSignalSpy spy(watcher, &Watcher::preferencesChanged);
        bool wroteOnce = false;
        // Writes again from within the first delivery. The flag limits this to once, since every
        // notice would otherwise cause the next one.
        connect(watcher, &Watcher::preferencesChanged, this, [&wroteOnce] {
            if (!wroteOnce) {
                wroteOnce = true;
                writeSettings(3);
            }
        });

        writeSettings(5);
        // The five writes give the first notice and the three made during its delivery the second.
        // Draining afterwards shows that no third one follows.
        QTRY_COMPARE(spy.count(), 2);
        drainEvents();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), true);
    }

    void everyInstanceIsANewWatcherAndDiesWithItsParent()
    {
        auto parent = std::make_unique<QObject>();
        Watcher* first = Watcher::Instance(parent.get());
        Watcher* second = Watcher::Instance(parent.get());
        // Instance() makes a new object on each call, even for the same parent, and both watchers
        // hear of the same write.
        QVERIFY(first != second);
        QSignalSpy firstSpy(first, &Watcher::preferencesChanged);
        QSignalSpy secondSpy(second, &Watcher::preferencesChanged);

        writeSettings(1);
        QTRY_COMPARE(firstSpy.count(), 1);
        QTRY_COMPARE(secondSpy.count(), 1);

        // Destroys both watchers. The write after it checks that the settings no longer call into
        // them.
        parent.reset();
        writeSettings(1);
        drainEvents();
    }

    void qualityDetectionIsLoggedAndAnnounced()
    {
        QObject parent;
        Watcher* watcher = Watcher::Instance(&parent);
        QSignalSpy spy(watcher, &Watcher::dynamicProfileEnabled);
        QSignalSpy prefs(watcher, &Watcher::preferencesChanged);
        LogCapture log;

        watcher->qualityDetectionEnabled();
        // No event loop has run since the call, so this signal is emitted directly, unlike
        // preferencesChanged.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(log.entries.size(), 1);
        QCOMPARE(log.entries.first().level, 1);
        QCOMPARE(log.countEndingWith(QStringLiteral("Quality Detection Enabled")), 1);
        drainEvents();
        QCOMPARE(prefs.count(), 0);
    }

private:
    QTemporaryDir m_Data;
};

// Provides a QCoreApplication without a GUI, which is enough for the event loop, timers and posted
// events used here.
QTEST_GUILESS_MAIN(TestPreferencesWatcher)

#include "tst_preferences_watcher.moc"
