// File transfers: a peer's transfer model, the transfer object's states and failures,
// accepting, declining and cancelling, the unread count and the removal of transfers.
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <manual_time.h>
#include <pinned_now.h>
#include <sandboxed_sim.h>
#include <sim_session.h>

#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using namespace Zelq;
using Data::FTAdapter;
using Models::FTModel;
using TestSupport::simService;

namespace {
// Addresses here end in .invalid, a reserved top-level domain that cannot resolve, so an address
// that slipped out of the simulation would reach nobody.
const QString kBob = QStringLiteral("bob@kestrov.invalid");
// Fixed in UTC so that comparing it with a transfer's time does not depend on the time zone of the
// machine running the tests.
const QDateTime kNoon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

// The simulation's default step of a running transfer; each moves it by a tenth.
constexpr int kTick = 100;

// A row that does not exist gives an invalid index and so an empty QVariant, whose toInt() is 0. A
// test that expects 0 from a role must check the row count first, or it would pass without the
// row.
QVariant role(const QAbstractItemModel* model, int row, int role) { return model->index(row, 0).data(role); }

// Leaves an empty file at the path; WriteOnly also truncates one that is already there. The
// QVERIFY returns from this helper alone: on failure the test is marked as failed, but the calling
// test function runs on.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Values for an adapter that a test builds by itself, outside any model, so that it can start in
// any state, including ended ones. The state is a plain int because the data tables list states by
// number. The direction keeps the default of Values; refusedAccept() overrides it for its outgoing
// case.
FTAdapter::Values transferIn(int state)
{
    FTAdapter::Values values;
    values.id = QStringLiteral("t1");
    values.senderJid = kBob;
    values.remoteParty = kBob;
    values.fileName = QStringLiteral("notes.txt");
    values.size = 10;
    values.state = state;
    return values;
}
} // namespace

// Plays both ends of a transfer: the simulated service acts as the peer and the network, and the
// tests watch what reaches the session's controller, the peer's FTModel and the FTAdapter of each
// transfer. The sandbox is shared by the whole run, while init() and cleanup() give each data row
// a session of its own. Tests about state rules alone skip the model and build an adapter straight
// from transferIn().
class TestFileTransfers : public QObject
{
    Q_OBJECT

private:
    // Declared before the session, so that it is destroyed after it even if cleanup() did not run;
    // a session needs the simulation beneath it for its whole life.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
    // Replaced for each data row. The tests count rows, unread transfers and signals from zero, so
    // they depend on starting with a session that has no transfers of Bob's yet.
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Returns the same model on each call within a session and takes no hold on it: in
    // heldModelGoesWhenEmpty() a single release still removes the model after this was called.
    FTModel* bobsTransfers() const { return m_SignedIn->session()->ftController()->getCreateFTModel(kBob); }
    // Lets the peer offer a file of the given size in bytes and looks the new transfer up by the
    // id the service returns. The lookup gives null for an unknown id, which is why several
    // callers verify the pointer before using it.
    FTAdapter* offer(const QString& name, qint64 size)
    {
        return bobsTransfers()->getFt(simService()->incomingFile(kBob, name, size));
    }

private slots:
    void initTestCase()
    {
        // SEEDS_DIR has to be a macro holding a string literal, since it is joined to the file
        // name by literal concatenation at compile time.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/people.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }
    // QTest calls this before each row of a data-driven test, not once per test function, so one
    // row's transfers cannot show up in the next row's counts.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    // QTest also calls this after a test that returned early from a failed check, so the session
    // ends in that case too.
    void cleanup() { m_SignedIn.reset(); }

    // A conversation holds the peer's model while it shows it; once the last holder lets go,
    // an empty model goes and one with transfers stays for the peer's next conversation.
    void heldModelGoesWhenEmpty_data()
    {
        QTest::addColumn<int>("holders");
        QTest::addColumn<bool>("withTransfer");
        QTest::addColumn<bool>("stays");
        QTest::newRow("one holder, empty") << 1 << false << false;
        QTest::newRow("one holder, a transfer") << 1 << true << true;
        // Two holds and one release leave one hold, so the model stays although it is empty.
        QTest::newRow("a second holder left") << 2 << false << true;
    }
    void heldModelGoesWhenEmpty()
    {
        QFETCH(int, holders);
        QFETCH(bool, withTransfer);
        QFETCH(bool, stays);
        Controllers::FtController* controller = m_SignedIn->session()->ftController();
        // Turns null when the model is deleted, so the test can ask after the release whether it
        // still exists without touching freed memory.
        QPointer<FTModel> model;
        // Each pass takes one more hold. The address is given in upper case here and in lower case
        // to the release, so both spellings have to lead to the same model.
        for (int i = 0; i < holders; ++i)
            model = controller->holdFTModel(kBob.toUpper());
        QVERIFY(model);
        QCOMPARE(bobsTransfers(), model.data());
        if (withTransfer)
            QVERIFY(offer(QStringLiteral("notes.txt"), 10));
        controller->releaseFTModel(kBob);
        // No events are processed between the release and this check, so an empty model has to be
        // gone by the time releaseFTModel() returns; a deleteLater() would be too late.
        QCOMPARE(!model.isNull(), stays);
        // A release without a hold changes nothing.
        controller->releaseFTModel(QStringLiteral("nobody@kestrov.invalid"));
        QCOMPARE(!model.isNull(), stays);
    }

    // Follows two offers from the service into the model: the signals they raise, the lookup by
    // id, the adapter's values and the same values seen through the roles.
    void offeredFileJoinsThePeersModel()
    {
        // Holds the clock still at noon, so the time stamped on the first offer can be compared
        // exactly further down.
        TestSupport::PinnedNow now(kNoon);
        FTModel* model = bobsTransfers();
        // Checks the model's index, row count and signal consistency on each change it announces,
        // and reports a breach as a failure of the running test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy added(model, &FTModel::newFTAdded);
        QSignalSpy unread(model, &FTModel::unreadFTCountChanged);

        // The peer names a path that climbs out of its folder. The adapter has to show the bare
        // file name, notes.txt, as checked below.
        const QString first = simService()->incomingFile(kBob, QStringLiteral("../up/notes.txt"), 10);
        const QString second = simService()->incomingFile(kBob, QStringLiteral("photo.png"), 2048);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(added.count(), 2);
        QVERIFY(added.at(0).at(1).toBool()); // the user is alerted
        FTAdapter* ft = model->getFt(first);
        QVERIFY(ft);
        QCOMPARE(added.at(0).at(0).value<FTAdapter*>(), ft);
        // The last transfer is the one that arrived last, here the second of the two.
        QCOMPARE(model->getLastFt(), model->getFt(second));
        QVERIFY(!model->getFt(QStringLiteral("no such id")));

        // An offer from the peer: incoming (0), waiting for the user (12).
        QCOMPARE(ft->getDirection(), 0);
        QVERIFY(ft->isIncoming());
        QCOMPARE(ft->getState(), 12);
        QCOMPARE(ft->getFileName(), QStringLiteral("notes.txt"));
        QCOMPARE(ft->getSize(), 10);
        QCOMPARE(ft->getSenderJid(), kBob);
        QCOMPARE(ft->getRemoteParty(), kBob);
        // The first offer is stamped one millisecond after the pinned moment, not at the moment
        // itself.
        QCOMPARE(ft->getTime(), kNoon.addMSecs(1));
        QCOMPARE(role(model, 0, 295).toInt(), 0);
        // Sender and remote party are both Bob in an offer from the peer, so this value alone does
        // not tell which of the two the role carries.
        QCOMPARE(role(model, 0, 290).toString(), kBob);
        // The role hands the time out in UTC; a view that wants local time has to convert it.
        QCOMPARE(role(model, 0, 292).toDateTime().timeSpec(), Qt::UTC);
        // The row gives out the adapter object itself, not a copy of its values, so a delegate can
        // follow its signals and call its methods.
        QCOMPARE(role(model, 0, 313).value<QObject*>(), ft);
        // Both offers arrived while the clock stood still, yet the second must compare greater, so
        // rows of the same moment keep their order of arrival.
        QVERIFY(role(model, 0, 344).toInt() < role(model, 1, 344).toInt());
        QCOMPARE(role(model, 1, Qt::DisplayRole).toString(), QStringLiteral("photo.png"));
        QCOMPARE(model->getUnreadFTCount(), 2);
        // One signal for each offer, as each of them raised the unread count.
        QCOMPARE(unread.count(), 2);
    }

    // A cloud attachment of the user's is uploaded before its message is posted: it waits in
    // state 4 with its progress, and is sent (8) at 100 %; the peer's files are not uploads.
    void attachmentUpload_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<QList<int>>("percents");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("progress");
        QTest::newRow("started") << true << QList<int>{40} << int(FTAdapter::SPrepare) << 40;
        QTest::newRow("going on") << true << QList<int>{40, 70} << int(FTAdapter::SPrepare) << 70;
        QTest::newRow("posted") << true << QList<int>{40, 100} << int(FTAdapter::SDone) << 100;
        // A report of 30 that comes in after 100 must not reopen a posted transfer or take its
        // progress back.
        QTest::newRow("after posting") << true << QList<int>{100, 30} << int(FTAdapter::SDone) << 100;
        // The service reports 40 % for a file the peer offered. It has to be ignored: the offer
        // goes on waiting for the user, with its progress at 0.
        QTest::newRow("the peer's file") << false << QList<int>{40} << int(FTAdapter::SAskingUser) << 0;
    }
    void attachmentUpload()
    {
        QFETCH(bool, outgoing);
        QFETCH(QList<int>, percents);
        QFETCH(int, state);
        QFETCH(int, progress);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slides.pdf"));
        {
            // The inner scope closes the file, which flushes its 1000 bytes to disk before the
            // path is handed to sendFile().
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(1000, 'x')), 1000);
        }
        // An outgoing transfer starts at the user's own controller and an incoming one at the
        // service. Both return the id under which Bob's model finds the transfer.
        const QString id = outgoing ? m_SignedIn->session()->ftController()->sendFile(kBob, QStringLiteral("me@kestrov.invalid"), path)
                                    : simService()->incomingFile(kBob, QStringLiteral("slides.pdf"), 1000);
        FTAdapter* ft = bobsTransfers()->getFt(id);
        QVERIFY(ft);
        // Connected after the transfer exists, so that it records the upload reports alone and not
        // anything raised while the transfer was being made.
        QSignalSpy moved(ft, &FTAdapter::progressChanged);
        for (int percent : percents)
            simService()->attachmentUpload(id, percent);
        QCOMPARE(ft->getState(), state);
        QCOMPARE(ft->getProgress(), progress);
        // A peer's file must stay silent: with a progress signal and no real change, views would
        // refresh for nothing.
        QCOMPARE(moved.isEmpty(), !outgoing);
    }

    // A started upload moves a tenth per tick until posted; a cancelled one stays cancelled.
    void startedUpload_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("posted") << false;
        QTest::newRow("cancelled") << true;
    }
    void startedUpload()
    {
        QFETCH(bool, cancel);
        // In place before the upload starts, because the steps of the upload are then driven by
        // advance() and no real time has to pass.
        TestSupport::ManualTime time;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slides.pdf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(QByteArray(1000, 'x')), 1000);
        }
        FTAdapter* ft = bobsTransfers()->getFt(
            m_SignedIn->session()->ftController()->sendFile(kBob, QStringLiteral("me@kestrov.invalid"), path));
        QVERIFY(ft);
        ft->startUpload();
        QCOMPARE(ft->getState(), int(FTAdapter::SPrepare));
        QCOMPARE(ft->getProgress(), 0);
        // Three steps of a tenth each bring the progress from 0 to 30.
        time.advance(3 * kTick);
        QCOMPARE(ft->getProgress(), 30);
        if (cancel)
            ft->cancel();
        // The seven steps that are left would finish the upload. The clock moves on after a cancel
        // as well, so a step that was still scheduled would show as progress above 30.
        time.advance(7 * kTick);
        QCOMPARE(ft->getState(), int(cancel ? FTAdapter::SCancelled : FTAdapter::SDone));
        QCOMPARE(ft->getProgress(), cancel ? 30 : 100);
    }

    // The service's pictures of an attachment, and its flag.
    void attachmentPictures()
    {
        // Goes through a still picture, a moving one, the same pair again and the flag, and counts
        // the signals so that setting an unchanged value stays silent.
        FTAdapter* ft = offer(QStringLiteral("clip.gif"), 100);
        QVERIFY(ft);
        // The service gave no separate message id for this offer, so the transfer's own id serves
        // as one.
        QCOMPARE(ft->getMessageId(), ft->getId());
        QVERIFY(!ft->hasPreview());
        QVERIFY(!ft->isAnimated());
        QSignalSpy changed(ft, &FTAdapter::previewChanged);
        // A still picture alone makes a preview but does not make the attachment animated.
        simService()->setAttachmentPreview(ft->getId(), QStringLiteral("qrc:/still.png"), QString());
        QVERIFY(ft->hasPreview());
        QVERIFY(!ft->isAnimated());
        QCOMPARE(ft->getPreviewSource(), QUrl(QStringLiteral("qrc:/still.png")));
        simService()->setAttachmentPreview(ft->getId(), QStringLiteral("qrc:/still.png"), QStringLiteral("qrc:/moving.gif"));
        QVERIFY(ft->isAnimated());
        QCOMPARE(ft->getAnimatedSource(), QUrl(QStringLiteral("qrc:/moving.gif")));
        simService()->setAttachmentPreview(ft->getId(), QStringLiteral("qrc:/still.png"), QStringLiteral("qrc:/moving.gif"));
        // Three calls but two signals: the third repeated the same two pictures and changed
        // nothing.
        QCOMPARE(changed.count(), 2);
        QSignalSpy flagged(ft, &FTAdapter::flaggedChanged);
        ft->setFlagged(true);
        ft->setFlagged(true);
        QVERIFY(ft->isFlagged());
        // The second setFlagged(true) found the flag already set and raised no signal.
        QCOMPARE(flagged.count(), 1);
    }

    // A cloud attachment's row goes when its message is deleted; the rest stay.
    void removeTransfer()
    {
        FTModel* model = bobsTransfers();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString first = simService()->incomingFile(kBob, QStringLiteral("a.txt"), 10);
        const QString second = simService()->incomingFile(kBob, QStringLiteral("b.txt"), 10);
        QVERIFY(model->isFTUnread(first));
        // Connected after both offers, so the single signal counted below comes from the removal
        // of an unread transfer.
        QSignalSpy unread(model, &FTModel::unreadFTCountChanged);
        QVERIFY(model->removeTransfer(first));
        // A second removal of the same id finds nothing, returns false and must not disturb the
        // row that is left.
        QVERIFY(!model->removeTransfer(first));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->getLastFt()->getId(), second);
        // The unread state goes with the row; an id the model no longer knows counts as read.
        QVERIFY(!model->isFTUnread(first));
        QCOMPARE(unread.count(), 1);
        QCOMPARE(model->getUnreadFTCount(), 1);
    }

    void failFileTransfer_data()
    {
        // States 8 and 7 stand for a transfer that ended with an incomplete file and raise
        // transferPartial; the other rows raise transferRejected. Whether the file type counts as
        // refused follows the reason and not the state: reason 2 sets it with state 10 and also
        // with state 9.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<bool>("rejectedType");
        QTest::newRow("refused type") << 10 << 2 << false << true;
        QTest::newRow("file in use") << 11 << 3 << false << false;
        QTest::newRow("cancelled") << 9 << 2 << false << true;
        QTest::newRow("corrupted, done") << 8 << 0 << true << false;
        QTest::newRow("corrupted, success") << 7 << 0 << true << false;
    }
    void failFileTransfer()
    {
        QFETCH(int, state);
        QFETCH(int, reason);
        QFETCH(bool, partial);
        QFETCH(bool, rejectedType);
        FTModel* model = bobsTransfers();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Takes row 0, so that the failing transfer sits in row 1 and a change reported for the
        // wrong row is noticed.
        simService()->incomingFile(kBob, QStringLiteral("a.txt"), 10);
        const QString id = simService()->incomingFile(kBob, QStringLiteral("b.txt"), 10);
        FTAdapter* ft = model->getFt(id);
        QSignalSpy rejected(ft, &FTAdapter::transferRejected);
        QSignalSpy partly(ft, &FTAdapter::transferPartial);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

        simService()->failFileTransfer(id, state, reason);
        QCOMPARE(ft->getState(), state);
        QCOMPARE(role(model, 1, 402).toInt(), state);
        // State, reason and signals change together, but the row must be announced once, not once
        // for each of them.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(rejected.count(), partial ? 0 : 1);
        QCOMPARE(partly.count(), partial ? 1 : 0);
        // Whichever of the two signals was raised carries the reason as its first argument.
        QCOMPARE((partial ? partly : rejected).at(0).at(0).toInt(), reason);
        QCOMPARE(ft->property("isRejectedFileType").toBool(), rejectedType);

        // An ended transfer fails no more.
        simService()->failFileTransfer(id, 10, 3);
        QCOMPARE(ft->getState(), state);
        // The sum covers both signals, so the second failure may not come through as the other
        // kind either.
        QCOMPARE(rejected.count() + partly.count(), 1);
        QCOMPARE(changed.count(), 1);
        // Nor does one that does not exist.
        simService()->failFileTransfer(QStringLiteral("ft-none"), 10, 2);
    }

    // Only a transfer under way, or waiting for an answer, can still be refused or end
    // incomplete.
    void openStatesCanFail_data()
    {
        // The two lists together cover each state from 3 to 14 once. cancel_data() splits the
        // states in the same way, so a new state belongs in one list of both tables.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("open");
        for (int state : {3, 4, 5, 6, 12, 14})
            QTest::addRow("state %d", state) << state << true;
        for (int state : {7, 8, 9, 10, 11, 13})
            QTest::addRow("state %d", state) << state << false;
    }
    void openStatesCanFail()
    {
        QFETCH(int, state);
        QFETCH(bool, open);
        FTAdapter ft(transferIn(state), nullptr);
        QSignalSpy rejected(&ft, &FTAdapter::transferRejected);
        QSignalSpy stateChanged(&ft, &FTAdapter::stateChanged);
        // Asked before fail(), because a failure that succeeds ends the transfer and would turn
        // the answer to false.
        QCOMPARE(ft.canStillFail(), open);
        // fail() tells whether it took effect. On an ended transfer it returns false, raises
        // nothing and leaves the state as it was.
        QCOMPARE(ft.fail(10, 2), open);
        QCOMPARE(rejected.count(), open ? 1 : 0);
        QCOMPARE(stateChanged.count(), open ? 1 : 0);
        QCOMPARE(ft.getState(), open ? 10 : state);
    }

    void validity()
    {
        // A default-constructed adapter stands for no transfer at all. Reading isValid through
        // property() uses the meta-object, the same way QML reaches it.
        const FTAdapter none;
        QVERIFY(!none.property("isValid").toBool());
        const FTAdapter offered(transferIn(12), nullptr);
        QVERIFY(offered.property("isValid").toBool());
    }

    // The file the user chose is written as the transfer moves on, a tenth per step.
    void acceptIntoChosenFile()
    {
        // 25 bytes in ten steps is 2.5 bytes a step, and the count is rounded down: 2 bytes after
        // one step, which is 8 % of 25, and 22 after nine steps, where the exact share is 22.5.
        // The tenth step completes the 25 bytes and the file.
        TestSupport::ManualTime time;
        QTemporaryDir dir;
        const QString chosen = QDir(dir.path()).filePath(QStringLiteral("mine.bin"));
        touch(chosen); // the user agreed to replace it
        FTAdapter* ft = offer(QStringLiteral("notes.txt"), 25);
        QSignalSpy progress(ft, &FTAdapter::progressChanged);

        ft->accept(QUrl::fromLocalFile(chosen));
        QCOMPARE(ft->getState(), int(FTAdapter::STransferring));
        QCOMPARE(ft->property("progress").toInt(), 0);
        time.advance(kTick);
        QCOMPARE(ft->property("bytesTransferred").toLongLong(), 2);
        QCOMPARE(ft->property("progress").toInt(), 8);
        time.advance(8 * kTick);
        QCOMPARE(ft->property("bytesTransferred").toLongLong(), 22);
        QCOMPARE(ft->getState(), int(FTAdapter::STransferring));
        QCOMPARE(QFileInfo(chosen).size(), 0); // written only at the end
        // Nine steps have run and ten signals have come; the spy was connected before accept(), so
        // it also hears what happens there.
        QCOMPARE(progress.count(), 10);
        time.advance(kTick);
        QCOMPARE(ft->getState(), int(FTAdapter::SSuccess));
        QCOMPARE(ft->property("progress").toInt(), 100);
        QCOMPARE(ft->getLocalFilePath(), chosen);
        QVERIFY(ft->property("fileExists").toBool());
        QCOMPARE(QFileInfo(chosen).size(), 25);

        // Deleted from disk afterwards.
        QVERIFY(QFile::remove(chosen));
        // fileExists follows the disk at the time it is read. The path and the state of the
        // transfer do not change when the user deletes the file.
        QVERIFY(!ft->property("fileExists").toBool());
    }

    // In the download folder the offered name is a base name and never replaces a file.
    void acceptIntoDownloadFolder_data()
    {
        // A taken name gets a number in front of its last suffix, counted up until it is free:
        // with notes.txt and notes (1).txt present the file becomes notes (2).txt. Only the last
        // suffix counts, so a.tar.gz turns into a.tar (1).gz. Backslashes separate folders on each
        // platform, and a name with nothing usable left becomes "file".
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("written");
        QTest::newRow("free") << "notes.txt" << QStringList() << "notes.txt";
        QTest::newRow("taken") << "notes.txt" << QStringList{"notes.txt"} << "notes (1).txt";
        QTest::newRow("taken twice") << "notes.txt" << QStringList{"notes.txt", "notes (1).txt"} << "notes (2).txt";
        QTest::newRow("two suffixes") << "a.tar.gz" << QStringList{"a.tar.gz"} << "a.tar (1).gz";
        QTest::newRow("no suffix") << "README" << QStringList{"README"} << "README (1)";
        QTest::newRow("path") << "../up/notes.txt" << QStringList() << "notes.txt";
        QTest::newRow("windows path") << "..\\up\\notes.txt" << QStringList() << "notes.txt";
        QTest::newRow("parent folder") << ".." << QStringList() << "file";
    }
    void acceptIntoDownloadFolder()
    {
        QFETCH(QString, offered);
        QFETCH(QStringList, existing);
        QFETCH(QString, written);
        TestSupport::ManualTime time;
        QTemporaryDir dir;
        // The files already there are empty and the transfer has 4 bytes, so a size of 0
        // afterwards proves that none of them was overwritten.
        for (const QString& name : existing)
            touch(QDir(dir.path()).filePath(name));
        FTAdapter* ft = offer(offered, 4);

        // Has to come before accept() without an argument, which takes its target from this folder
        // and is refused without one.
        ft->setDownloadFolder(QUrl::fromLocalFile(dir.path()));
        ft->accept();
        // Runs the transfer through to its end, so the test does not depend on the number of steps
        // or their length.
        time.runPending();
        QCOMPARE(ft->getState(), int(FTAdapter::SSuccess));
        QCOMPARE(ft->getLocalFilePath(), QDir(dir.path()).filePath(written));
        QCOMPARE(QFileInfo(ft->getLocalFilePath()).size(), 4);
        for (const QString& name : existing)
            QCOMPARE(QFileInfo(QDir(dir.path()).filePath(name)).size(), 0);
        // Exactly one file more than before, so no visible partial file stays behind next to the
        // finished one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), existing.size() + 1);
    }

    void refusedAccept_data()
    {
        // Names the one thing that is wrong in each row; the test keeps the rest of the transfer
        // acceptable, so that the refusal can be traced to it.
        QTest::addColumn<QString>("how");
        QTest::newRow("no download folder") << "folder";
        QTest::newRow("remote url") << "remote";
        QTest::newRow("outgoing transfer") << "outgoing";
        QTest::newRow("already accepted") << "twice";
        QTest::newRow("declined") << "declined";
    }
    void refusedAccept()
    {
        QFETCH(QString, how);
        // The clock is not moved in this test, so the transfer of the "already accepted" row stays
        // under way instead of finishing before the second accept.
        TestSupport::ManualTime time;
        QTemporaryDir dir;
        const QUrl file = QUrl::fromLocalFile(QDir(dir.path()).filePath(QStringLiteral("x.txt")));
        FTAdapter::Values values = transferIn(FTAdapter::SAskingUser);
        if (how == QLatin1String("outgoing"))
            values.direction = FTAdapter::OutgoingDirection;
        FTAdapter ft(values, nullptr);
        // The state the refused call has to leave alone: waiting for the user, unless the row
        // first accepts or cancels the transfer.
        int expected = FTAdapter::SAskingUser;
        if (how == QLatin1String("twice")) {
            ft.accept(file);
            expected = FTAdapter::STransferring;
        } else if (how == QLatin1String("declined")) {
            ft.cancel();
            expected = FTAdapter::SCancelled;
        }
        // Connected after the preparation above, whose own state changes are legitimate and must
        // not be counted.
        QSignalSpy changed(&ft, &FTAdapter::stateChanged);

        if (how == QLatin1String("folder"))
            ft.accept();
        else if (how == QLatin1String("remote"))
            ft.accept(QUrl(QStringLiteral("https://kestrov.invalid/x.txt")));
        else
            ft.accept(file);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ft.getState(), expected);
    }

    void cancel_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("cancels");
        for (int state : {3, 4, 5, 6, 12, 14})
            QTest::addRow("state %d", state) << state << true;
        for (int state : {7, 8, 9, 10, 11, 13})
            QTest::addRow("state %d", state) << state << false;
    }
    void cancel()
    {
        QFETCH(int, state);
        QFETCH(bool, cancels);
        FTAdapter ft(transferIn(state), nullptr);
        QSignalSpy changed(&ft, &FTAdapter::stateChanged);
        // Cancelling an ended transfer does nothing: a finished file stays finished, and no signal
        // is raised.
        ft.cancel();
        QCOMPARE(ft.getState(), cancels ? int(FTAdapter::SCancelled) : state);
        QCOMPARE(changed.count(), cancels ? 1 : 0);
        // The user's own cancel must not be shown as a refused file type, which a failure with
        // reason 2 would be.
        QVERIFY(!ft.isRejectedFileType());
    }

    void cancelStopsARunningTransfer()
    {
        TestSupport::ManualTime time;
        QTemporaryDir dir;
        const QString chosen = QDir(dir.path()).filePath(QStringLiteral("x.txt"));
        FTAdapter* ft = offer(QStringLiteral("x.txt"), 10);
        ft->accept(QUrl::fromLocalFile(chosen));
        // One step of a 10 byte transfer moves one byte, so the cancel meets a transfer that is
        // really under way.
        time.advance(kTick);
        QSignalSpy changed(ft, &FTAdapter::stateChanged);
        ft->cancel();
        // Runs whatever is still scheduled. A step that survived the cancel would move more bytes,
        // change the state again or write the file.
        time.runPending();
        QCOMPARE(ft->getState(), int(FTAdapter::SCancelled));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ft->getBytesTransferred(), 1);
        QVERIFY(!QFileInfo::exists(chosen));
    }

    void tooLarge_data()
    {
        QTest::addColumn<qlonglong>("size");
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<bool>("tooLarge");
        // The limit is inclusive: 2147483648 bytes, or 2 to the power of 31, still pass and one
        // byte more does not, in both directions. The limit itself is already one above the
        // largest 32-bit int, so sizes must stay 64-bit all the way.
        QTest::newRow("2 GiB in") << 2147483648LL << false << false;
        QTest::newRow("2 GiB out") << 2147483648LL << true << false;
        QTest::newRow("a byte more in") << 2147483649LL << false << true;
        QTest::newRow("a byte more out") << 2147483649LL << true << true;
        QTest::newRow("empty") << 0LL << true << false;
    }
    void tooLarge()
    {
        QFETCH(qlonglong, size);
        QFETCH(bool, outgoing);
        QFETCH(bool, tooLarge);
        // The size given to isTooLarge() is what is judged; the adapter's own size of 10 bytes
        // plays no part.
        const FTAdapter ft(transferIn(12), nullptr);
        QCOMPARE(ft.isTooLarge(size, outgoing), tooLarge);
    }

    void unreadUpToATime()
    {
        FTModel* model = bobsTransfers();
        // Held by pointer so that the first pin can be ended in the middle of the test, before the
        // second one begins.
        auto now = std::make_unique<TestSupport::PinnedNow>(kNoon);
        simService()->incomingFile(kBob, QStringLiteral("a.txt"), 10);
        now.reset(); // one pin at a time: the old one's end unpins
        now = std::make_unique<TestSupport::PinnedNow>(kNoon.addSecs(60));
        simService()->incomingFile(kBob, QStringLiteral("b.txt"), 10);
        QSignalSpy unread(model, &FTModel::unreadFTCountChanged);
        QCOMPARE(model->getUnreadFTCount(), 2);

        // Lies between the two arrivals, at 12:00:30, so marking as read up to this time covers
        // the file of 12:00 and leaves the one of 12:01 unread.
        const QDateTime seen = kNoon.addSecs(30);
        model->setFTUnread(false, &seen);
        QCOMPARE(model->getUnreadFTCount(), 1);
        QCOMPARE(unread.count(), 1);
        // The same call again changes no transfer and so raises no signal.
        model->setFTUnread(false, &seen);
        QCOMPARE(unread.count(), 1);
        // Without a time the call applies to all transfers of the model.
        model->setFTUnread(false, nullptr);
        QCOMPARE(model->getUnreadFTCount(), 0);
        model->setFTUnread(true, nullptr);
        QCOMPARE(model->getUnreadFTCount(), 2);
        // One signal for each call that changed the count, 2 to 1, 1 to 0 and 0 to 2, however many
        // transfers a call touched.
        QCOMPARE(unread.count(), 3);
    }

    void removeAllTransfersAndDeleteHistory_data()
    {
        QTest::addColumn<bool>("deleteHistory");
        QTest::newRow("remove all") << false;
        QTest::newRow("delete history") << true;
    }
    void removeAllTransfersAndDeleteHistory()
    {
        QFETCH(bool, deleteHistory);
        FTModel* model = bobsTransfers();
        simService()->incomingFile(kBob, QStringLiteral("a.txt"), 10);
        simService()->incomingFile(kBob, QStringLiteral("b.txt"), 10);
        // The proxy learns about its source through signals alone, so a removal that was not
        // announced properly would leave it with stale rows.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(model);
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy unread(model, &FTModel::unreadFTCountChanged);
        QPointer<FTAdapter> ft = model->getLastFt();

        if (deleteHistory)
            model->deleteHistory();
        else
            model->removeAllTransfers();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(proxy.rowCount(), 0);
        // Removing all transfers announces the rows as one range, 0 to 1, while deleting the
        // history resets the model. Attached views keep up either way, but code that listens for
        // just one of the two signals would miss the other.
        QCOMPARE(removed.count(), deleteHistory ? 0 : 1);
        QCOMPARE(reset.count(), deleteHistory ? 1 : 0);
        if (!deleteHistory) {
            QCOMPARE(removed.at(0).at(1).toInt(), 0);
            QCOMPARE(removed.at(0).at(2).toInt(), 1);
        }
        // One signal for the whole operation, although two unread transfers went.
        QCOMPARE(unread.count(), 1);
        QCOMPARE(model->getUnreadFTCount(), 0);
        QVERIFY(!model->getLastFt());
        // Waits, because the adapters may be deleted later through the event loop; code that still
        // holds one has to expect it to vanish.
        QTRY_VERIFY(!ft);

        // New transfers still arrive.
        simService()->incomingFile(kBob, QStringLiteral("c.txt"), 10);
        QCOMPARE(model->rowCount(), 1);
    }
};

// Supplies a main() that creates the application object and runs the private slots as tests. The
// include after it is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestFileTransfers)
#include "tst_file_transfers.moc"
