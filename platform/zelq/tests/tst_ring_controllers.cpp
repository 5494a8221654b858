// The simultaneous-ring and Anywhere controllers of a session: their round trips, what each
// reports, scripted failures, the ten-number limit and changes made on the server.
#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/SimultaneousRingDetail.h>
#include <Zelq/Controllers/SimultaneousRingDetailList.h>
#include <Zelq/Controllers/VHALocation.h>
#include <Zelq/Controllers/VHALocationList.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <manual_time.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using namespace Zelq;
using Controllers::SimultaneousRingController;
using Controllers::VarnholtAnywhereController;
using TestSupport::simService;

namespace {

// Drops the arguments so that a test can compare the order of the signals alone; arguments that
// matter are read from the log entry itself.
QStringList signalNames(const QList<QPair<QString, QVariantList>>& log)
{
    QStringList names;
    for (const auto& entry : log)
        names << entry.first;
    return names;
}

} // namespace

// The simulator lives for the whole run and tests run in the order they are declared, so a block
// changed on the server can reach a later test. Each test opens its own session and takes the
// controllers from it.
class TestRingControllers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        // Several tests depend on this seed having two simultaneous-ring numbers and two Anywhere
        // locations.
        m_Sim = std::make_unique<TestSupport::SimClient>(QByteArray(SEEDS_DIR "/callservices.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }

    // The seed's blocks, and a block the server changes while the session is open.
    void fromTheAccount()
    {
        {
            TestSupport::SignedIn signedIn;
            SimultaneousRingController* ring = signedIn.session()->simultaneousRingController();
            VarnholtAnywhereController* anywhere = signedIn.session()->anywhereController();
            QVERIFY(ring && anywhere);
            QVERIFY(ring->getActive());
            QCOMPARE(ring->getLocations()->rowCount(), 2);
            QVERIFY(anywhere->alertAll());
            // getLocations() returns a general model type, so the cast is needed to reach the
            // locations themselves.
            auto* list = qobject_cast<Controllers::VHALocationList*>(anywhere->getLocations());
            QCOMPARE(list->getLocation(0)->getDescription(), QStringLiteral("Mobile"));
            QVERIFY(list->getLocation(0)->getVarnholtCallControl());
            // The spy starts after the seed's values were read, so it counts only the report
            // caused by the change below. The count is checked without waiting, so that report has
            // to come during the call.
            QSignalSpy status(ring, &SimultaneousRingController::serviceStatusReady);
            TestSupport::simSession().setSimultaneousRing({{"doNotRing", true}, {"locations", QVariantList{}}});
            QCOMPARE(status.count(), 1);
            QVERIFY(ring->getDoNotRing());
            // The new block's location list is empty, so no number may be left from the two the
            // seed brought.
            QVERIFY(!ring->isAnyPhoneNumberPresent());
        }
    }

    // Sessions opened after the server changed the block start with it.
    void laterSessions()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::simSession().setSimultaneousRing({{"doNotRing", true}, {"locations", QVariantList{}}});
        // The session is replaced here, so the controller is asked for again afterwards; a pointer
        // kept from before would belong to the old session.
        signedIn.reopen();
        QVERIFY(signedIn.session()->simultaneousRingController()->getDoNotRing());
        // An empty block brings back the seed's, as the two locations below show. The next test
        // needs that too, because it expects doNotRing to start as false.
        TestSupport::simSession().setSimultaneousRing({});
        signedIn.reopen();
        QCOMPARE(signedIn.session()->simultaneousRingController()->getLocations()->rowCount(), 2);
    }

    // A set is one round trip: done false, the value, the status report, done true; the
    // confirmed value set again is no request; a failure reports only the failure.
    void simultaneousRingRoundTrips()
    {
        TestSupport::SignedIn signedIn;
        // While this lives, replies wait until completeAll() is called, so the test can look at
        // the controller between a request and its answer.
        TestSupport::ManualTime time;
        SimultaneousRingController* ring = signedIn.session()->simultaneousRingController();
        // One log for four signals shows their order relative to each other, which separate spies
        // would not.
        QList<QPair<QString, QVariantList>> log;
        // Declared after the log, so it is destroyed first and its connections end before the log
        // they write to is gone.
        QObject context;
        connect(ring, &SimultaneousRingController::doneChanged, &context,
                [&log](bool done) { log.append(qMakePair(QStringLiteral("done"), QVariantList{done})); });
        connect(ring, &SimultaneousRingController::doNotRingChanged, &context,
                [&log](bool value) { log.append(qMakePair(QStringLiteral("doNotRing"), QVariantList{value})); });
        connect(ring, &SimultaneousRingController::serviceStatusReady, &context,
                [&log] { log.append(qMakePair(QStringLiteral("status"), QVariantList{})); });
        connect(ring, &SimultaneousRingController::operationFailed, &context,
                [&log](Qorx::QorxCallback::Error error, Qorx::QorxErrorInfo info) {
                    // The error is stored as an int so that the whole entry can be compared with
                    // the scripted 7, 500 and "Busy".
                    log.append(qMakePair(QStringLiteral("failed"), QVariantList{int(error), info.getCode(), info.getMessage()}));
                });
        simService()->clearRequests();
        // False is already the confirmed value, so not even the done signal may come.
        ring->setDoNotRing(false);
        QVERIFY(log.isEmpty());
        ring->setDoNotRing(true);
        // The first set is still unanswered. Repeating its value must not send a second request.
        ring->setDoNotRing(true);
        QCOMPARE(TestSupport::requestsNamed("simultaneousRing.setDoNotRing").size(), 1);
        // The getter keeps the confirmed value until the server answers; it does not run ahead to
        // the requested one.
        QVERIFY(!ring->getDoNotRing());
        TestSupport::simCompletions().completeAll();
        QCOMPARE(signalNames(log), (QStringList{"done", "doNotRing", "status", "done"}));
        QVERIFY(ring->getDoNotRing());

        log.clear();
        // The failure is used by the next setDoNotRing request, and its three values come back as
        // the arguments of operationFailed.
        TestSupport::simCompletions().failNext("simultaneousRing", "setDoNotRing", 7, 500, "Busy");
        ring->setDoNotRing(false);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(signalNames(log), (QStringList{"done", "failed", "done"}));
        QCOMPARE(log.at(1).second, (QVariantList{7, 500, "Busy"}));
        // The refused false leaves the confirmed true in place, and no doNotRing or status signal
        // appears in the log.
        QVERIFY(ring->getDoNotRing());
    }

    // Numbers are appended up to ten; an eleventh is refused by the server.
    void tenNumbersAtMost()
    {
        TestSupport::SignedIn signedIn;
        SimultaneousRingController* ring = signedIn.session()->simultaneousRingController();
        QAbstractItemModelTester tester(ring->getLocations(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        TestSupport::ManualTime time;
        int failed = 0;
        connect(ring, &SimultaneousRingController::operationFailed, ring, [&failed] { ++failed; });
        // Nine numbers are added to the seed's two, with i padded to two digits: 2 gives +1 555
        // 0602 and 10 gives +1 555 0610. The eighth, 0609, fills the tenth row and the ninth is
        // the one refused.
        for (int i = 2; i < 11; ++i)
            ring->addNewLocation(QStringLiteral("+1 555 06%1").arg(i, 2, 10, QLatin1Char('0')), true);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(ring->getLocations()->rowCount(), 10);
        // Exactly one failure shows that the eight adds before the limit went through.
        QCOMPARE(failed, 1);
        auto* list = qobject_cast<Controllers::SimultaneousRingDetailList*>(ring->getLocations());
        QCOMPARE(list->getDetailList().last()->getPhoneNumber(), QStringLiteral("+1 555 0609"));
    }

    // A renumbering as the page makes it: the add fails, the remove that follows succeeds.
    void anywhereScriptedFailures()
    {
        TestSupport::SignedIn signedIn;
        VarnholtAnywhereController* anywhere = signedIn.session()->anywhereController();
        auto* list = qobject_cast<Controllers::VHALocationList*>(anywhere->getLocations());
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TestSupport::ManualTime time;
        QList<Controllers::VHALocation*> failed;
        int added = 0;
        int deleted = 0;
        QObject context;
        connect(anywhere, &VarnholtAnywhereController::operationFailed, &context,
                [&failed](Controllers::VHALocation* location) { failed << location; });
        connect(anywhere, &VarnholtAnywhereController::newLocationAdded, &context, [&added] { ++added; });
        connect(anywhere, &VarnholtAnywhereController::locationDeleted, &context, [&deleted] { ++deleted; });
        TestSupport::simCompletions().failNext("anywhere", "addLocation", 7, 409, "Number in use");
        // Taken before the add, so that it is certainly the existing second location.
        Controllers::VHALocation* old = list->getLocation(1);
        anywhere->addLocation(QStringLiteral("+1 555 0160"), false);
        // Sent while the add is still unanswered, so the removal does not depend on how the add
        // ends.
        anywhere->removeLocation(old);
        TestSupport::simCompletions().completeAll();
        // The list holds one null pointer: a refused add has no location to name, so receivers of
        // operationFailed must be ready for null.
        QCOMPARE(failed, QList<Controllers::VHALocation*>{nullptr});
        QCOMPARE(added, 0);
        QCOMPARE(deleted, 1);
        // Two locations less the removed one; the refused number must not appear as a row.
        QCOMPARE(list->rowCount(), 1);
    }

    // A saved location keeps its values; a refused save puts the server's back; switching a
    // listed location on saves it at once.
    void anywhereSaves()
    {
        TestSupport::SignedIn signedIn;
        VarnholtAnywhereController* anywhere = signedIn.session()->anywhereController();
        auto* list = qobject_cast<Controllers::VHALocationList*>(anywhere->getLocations());
        TestSupport::ManualTime time;
        Controllers::VHALocation* second = list->getLocation(1);
        int succeeded = 0;
        connect(anywhere, &VarnholtAnywhereController::operationSucceeded, anywhere, [&succeeded] { ++succeeded; });
        // No save is called for here. The request counted below comes from setActive() itself, and
        // it is out before any reply.
        second->setActive(true);
        QCOMPARE(TestSupport::requestsNamed("anywhere.saveLocationDetails").size(), 1);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(succeeded, 1);
        QVERIFY(second->getActive());

        // Scripted after the first save was answered, so it hits the save of the description and
        // not the switch above.
        TestSupport::simCompletions().failNext("anywhere", "saveLocationDetails", 7, 500, "Busy");
        QSignalSpy changed(second, &Controllers::VHALocation::locationChanged);
        second->setDescription(QStringLiteral("Desk"));
        anywhere->saveLocationDetails(second, false, false);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(second->getDescription(), QString());
        // The two changes are the edit to "Desk" and the return to the server's empty description.
        // A view that listens to locationChanged therefore follows the refusal too.
        QCOMPARE(changed.count(), 2);
    }

private:
    // Declared before the client, so even without cleanupTestCase() the client would be destroyed
    // first.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
};

// This main creates only a QCoreApplication, so the test runs without a display, and nothing it
// uses may need widgets or a GUI application.
QTEST_GUILESS_MAIN(TestRingControllers)
#include "tst_ring_controllers.moc"
