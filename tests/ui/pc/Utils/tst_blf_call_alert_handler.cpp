/*
 * Feeds state changes of two monitored contacts to a BlfCallAlertHandler and checks how often the
 * team ring starts, whether the ring player is still running at the end, and what the last
 * blfAlert carried. A table gives the starting states, three user settings and a list of short
 * step strings, which the test body turns into contact changes or calls on the handler. Ring
 * starts are read from the requests the simulated service recorded, so init() clears that record
 * after signing in and preparing the settings. Two further tests cover repeated initialisation and
 * a changed ring file.
 */
#include "Utils/Sounds/blf_ring_player.h"
#include "Utils/blf_call_alert_handler.h"

#include <Zelq/Contacts/IContact.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <sim_requests.h>
#include <sim_session.h>
#include <user_setting_guard.h>

#include <memory>

using TestSupport::simService;
using TestSupport::UserSettingGuard;

namespace {
const int kContactRole = 333;
const QString kTeamRing = QStringLiteral(":/sounds/digital2.wav");

// Two monitored lines, "a" and "b", in a list like the window's.
struct TwoLines
{
    // The states are set before a handler exists, so a handler built on this model meets them as
    // starting states and not as changes.
    explicit TwoLines(int stateA, int stateB)
    {
        for (int i = 0; i < 2; ++i) {
            auto* contact = new Zelq::Contacts::IContact(&owner);
            contact->setId(101 + i);
            contact->setBlfState(i == 0 ? stateA : stateB);
            auto* item = new QStandardItem(QStringLiteral("line %1").arg(i));
            // The variant is stored as a QObject pointer, not as an IContact pointer; whoever
            // reads the role has to ask for that type.
            item->setData(QVariant::fromValue<QObject*>(contact), kContactRole);
            model.appendRow(item);
            lines << contact;
        }
    }
    Zelq::Contacts::IContact* line(QChar name) const { return lines.value(name == QLatin1Char('a') ? 0 : 1); }

    // Declared first and so destroyed last: the model goes while the contacts its items point to
    // still exist, then the owner deletes them.
    QObject owner;
    QStandardItemModel model;
    QList<Zelq::Contacts::IContact*> lines;
};

// Counts the sound requests for the team ring alone, since each comparison adds 0 or 1; a sound
// played from another file leaves the result unchanged.
int ringStarts()
{
    int starts = 0;
    for (const QVariantMap& play : TestSupport::requestsNamed(QStringLiteral("sound.play")))
        starts += play.value(QStringLiteral("file")).toString() == kTeamRing;
    return starts;
}
} // namespace

class TestBlfCallAlertHandler : public QObject
{
    Q_OBJECT

    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(resources);
        m_Client = std::make_unique<TestSupport::SimClient>(KC_SEED);
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        m_Time = std::make_unique<TestSupport::ManualTime>();
        // The guards need the signed-in session, so they are made after it, and cleanup() drops
        // them before the session goes. Keys 21, 24 and 28 get their values in each row of
        // alerts(), key 72 just below.
        for (int key : {21, 24, 28, 72})
            m_Settings.insert(key, std::make_shared<UserSettingGuard>(session(), key));
        m_Settings.value(72)->set(kTeamRing);
        // Comes last, so that requests caused by signing in or by the settings do not count as
        // part of a test.
        simService()->clearRequests();
    }
    void cleanup()
    {
        m_Settings.clear();
        m_Time.reset();
        m_SignedIn.reset();
    }

    // steps: "a3" line a turns to state 3; "own+" / "own-" the client's own ringer starts or
    // stops. alert: the last blfAlert, -1 when none came.
    void alerts_data()
    {
        QTest::addColumn<QList<bool>>("settings21_24_28");
        QTest::addColumn<int>("stateA");
        QTest::addColumn<int>("stateB");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("ringing");
        QTest::addColumn<int>("alert");

        const QList<bool> on{true, true, true};
        QTest::newRow("a line rings") << on << 2 << 2 << QStringList{"a3"} << 1 << true << 1;
        QTest::newRow("the line stops ringing") << on << 2 << 2 << QStringList{"a3", "a2"} << 1 << false << 0;
        QTest::newRow("a second line does not restart the ring")
            << on << 2 << 2 << QStringList{"a3", "b3"} << 1 << true << 1;
        // Line b is still in state 3 when a turns to 5, so the last alert stays true, yet the ring
        // ends and is not started again for b.
        QTest::newRow("first of two answered elsewhere")
            << on << 2 << 2 << QStringList{"a3", "b3", "a5"} << 1 << false << 1;
        QTest::newRow("own ringer plays") << on << 2 << 2 << QStringList{"own+", "a3"} << 0 << false << 1;
        QTest::newRow("own ringer stops") << on << 2 << 2 << QStringList{"own+", "a3", "own-"} << 1 << true << 1;
        QTest::newRow("own ringer cuts the ring") << on << 2 << 2 << QStringList{"a3", "own+"} << 1 << false << 1;
        QTest::newRow("ring setting off") << QList<bool>{true, true, false} << 2 << 2 << QStringList{"a3"} << 0
                                          << false << 1;
        QTest::newRow("window hidden and not brought forward")
            << QList<bool>{false, false, true} << 2 << 2 << QStringList{"a3"} << 0 << false << 1;
        QTest::newRow("window hidden but brought forward")
            << QList<bool>{false, true, true} << 2 << 2 << QStringList{"a3"} << 1 << true << 1;
        QTest::newRow("ringing at creation stays quiet") << on << 3 << 2 << QStringList{} << 0 << false << -1;
        // The change of b to 5 makes the handler report line a, which has been in state 3 since
        // before creation: an alert of true, but no ring.
        QTest::newRow("ringing at creation, another line changes")
            << on << 3 << 2 << QStringList{"b5"} << 0 << false << 1;
        // No contact changes here, hence -1 for the alert; the ring for line a starts only because
        // the client's own ringer stops.
        QTest::newRow("ringing at creation, own ringer stops")
            << on << 3 << 2 << QStringList{"own+", "own-"} << 1 << true << -1;
    }
    void alerts()
    {
        QFETCH(QList<bool>, settings21_24_28);
        QFETCH(int, stateA);
        QFETCH(int, stateB);
        QFETCH(QStringList, steps);
        QFETCH(int, starts);
        QFETCH(bool, ringing);
        QFETCH(int, alert);

        m_Settings.value(21)->set(settings21_24_28.at(0));
        m_Settings.value(24)->set(settings21_24_28.at(1));
        m_Settings.value(28)->set(settings21_24_28.at(2));
        TwoLines lines(stateA, stateB);
        Utils::BlfCallAlertHandler handler(session(), &lines.model);
        // Connected before initialize(), so an alert sent during initialisation would be caught
        // too and the rows expecting -1 would fail.
        QSignalSpy alerts(&handler, &Utils::BlfCallAlertHandler::blfAlert);
        handler.initialize();

        for (const QString& step : steps) {
            if (step == QLatin1String("own+"))
                handler.incomingCallRingerPlaying();
            else if (step == QLatin1String("own-"))
                handler.incomingCallRingerStopped();
            else
                lines.line(step.at(0))->setBlfState(step.mid(1).toInt());
        }

        QCOMPARE(ringStarts(), starts);
        auto* player = handler.findChild<Utils::Sounds::BlfRingPlayer*>();
        QVERIFY(player);
        QCOMPARE(!player->isStopped(), ringing);
        QCOMPARE(alerts.isEmpty() ? -1 : int(alerts.last().at(0).toBool()), alert);
    }

    // Each state change is counted once, also after a second initialisation.
    void initializeTwiceFollowsOnce()
    {
        TwoLines lines(2, 2);
        Utils::BlfCallAlertHandler handler(session(), &lines.model);
        handler.initialize();
        handler.initialize();
        // Connected after both initialisations, so the one counted alert comes from the change of
        // line a from 2 to 3; a doubled subscription would give two.
        QSignalSpy alerts(&handler, &Utils::BlfCallAlertHandler::blfAlert);
        lines.line('a')->setBlfState(3);
        QCOMPARE(alerts.count(), 1);
    }

    // The ring file follows user setting 72 when the settings are read again.
    void ringFileFollowsTheSetting()
    {
        TwoLines lines(2, 2);
        Utils::BlfCallAlertHandler handler(session(), &lines.model);
        handler.initialize();
        const QString other = QStringLiteral(":/sounds/call_waiting.wav");
        m_Settings.value(72)->set(other);
        handler.updateSettings();
        // The ring starts only now, after updateSettings(), so its request must carry the new
        // file. With no request at all, value(0) yields an empty map and the comparison fails
        // without a crash.
        lines.line('a')->setBlfState(3);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("sound.play")).value(0).value("file").toString(), other);
    }

private:
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<TestSupport::ManualTime> m_Time;
    QMap<int, std::shared_ptr<UserSettingGuard>> m_Settings;
};

QTEST_MAIN(TestBlfCallAlertHandler)
#include "tst_blf_call_alert_handler.moc"
