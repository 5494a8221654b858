// The core's dates come from one clock: with the simulation's clock pinned, what the core
// stamps follows it instead of the system time.
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Utils/Utils.h>

#include <pinned_now.h>
#include <sandboxed_sim.h>
#include <sim_session.h>

#include <QTest>

#include <functional>
#include <memory>

using namespace Zelq;
using TestSupport::simService;

namespace {
// Far from any day the tests run on, so that a place reading the system time shows.
const QDateTime kPinned(QDate(2001, 5, 6), QTime(9, 26, 53), Qt::UTC);
const QString kPeer = QStringLiteral("peer@kestrov.invalid");

// The time one place stamps while the clock is pinned.
using Probe = std::function<QDateTime(Sessions::SessionManagerBase* session)>;
} // namespace
// Lets a Probe travel through a test data column. The macro specialises a template of Qt's, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Probe)

class TestCoreNow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // The rows only store their probes. These run later, in the test, once a session is signed in
    // and the clock is pinned, which is why each one asks for the account itself and captures
    // nothing.
    void stampsFollowThePinnedClock_data()
    {
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("program now") << Probe([](Sessions::SessionManagerBase*) { return Utils::now(); })
                                     << kPinned;
        // The new entry is found by its id, so other entries in the history do not matter. If the
        // id is not there, the invalid QDateTime differs from the pinned time and the row fails.
        QTest::newRow("history entry") << Probe([](Sessions::SessionManagerBase*) {
            Simulation::AccountModel* account = simService()->account();
            const QString id = account->addHistoryEntry({{"type", 0}, {"party", "+15550142"}, {"direction", 1}});
            for (const Simulation::HistoryRecord& record : account->history())
                if (record.id == id)
                    return record.time;
            return QDateTime();
        }) << kPinned;
        QTest::newRow("voicemail") << Probe([](Sessions::SessionManagerBase*) {
            Simulation::AccountModel* account = simService()->account();
            const QString id = account->addVoicemail(kPeer, 12, false);
            for (const Simulation::VoicemailRecord& record : account->voicemail())
                if (record.id == id)
                    return record.time;
            return QDateTime();
        }) << kPinned;
        QTest::newRow("chat message") << Probe([](Sessions::SessionManagerBase*) {
            Simulation::AccountModel* account = simService()->account();
            // No time is set on the message here, so the one read back was not supplied by the
            // test.
            Simulation::ChatMessageRecord message;
            message.from = kPeer;
            message.text = QStringLiteral("hello");
            const QString id = account->appendMessage(kPeer, message);
            for (const Simulation::ChatMessageRecord& record : account->chat(kPeer)->messages)
                if (record.id == id)
                    return record.time;
            return QDateTime();
        }) << kPinned;
        // A millisecond after now, so that it sorts after a message that came with it.
        QTest::newRow("file offered") << Probe([](Sessions::SessionManagerBase* session) {
            // An empty result means that no offer was made, and the invalid time then fails the
            // row.
            if (simService()->incomingFile(kPeer, QStringLiteral("notes.txt"), 10).isEmpty())
                return QDateTime();
            // The offer is read back through the model, from its last row: with one transfer
            // rowCount() is 1 and row 0 is read. The expected stamp is 09:26:53.001.
            Models::FTModel* transfers = session->ftController()->getCreateFTModel(kPeer);
            return transfers->index(transfers->rowCount() - 1, 0).data(Models::FTModel::TimeRole).toDateTime();
        }) << kPinned.addMSecs(1);
    }
    void stampsFollowThePinnedClock()
    {
        QFETCH(Probe, probe);
        QFETCH(QDateTime, expected);
        // The sign-in happens before the clock is pinned. Locals go in reverse order, so the clock
        // is released before the session ends.
        TestSupport::SignedIn signedIn;
        const TestSupport::PinnedNow pinned(kPinned);
        // The probe runs while the pin is still in scope. QDateTime compares to the millisecond,
        // so the extra one for the offered file counts.
        QCOMPARE(probe(signedIn.session()), expected);
    }
};

// No widgets or windows are used, so the test runs on a QCoreApplication.
QTEST_GUILESS_MAIN(TestCoreNow)
#include "tst_core_now.moc"
