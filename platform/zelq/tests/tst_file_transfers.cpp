// File transfers: a peer's transfer model, the transfer object's states and failures, the
// unread count and the removal of transfers.
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <pinned_now.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>

using namespace Zelq;
using Data::FTAdapter;
using Models::FTModel;
using TestSupport::simService;

namespace {
const QString kBob = QStringLiteral("bob@kestrov.invalid");
const QDateTime kNoon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

QVariant role(const QAbstractItemModel* model, int row, int role) { return model->index(row, 0).data(role); }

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

class TestFileTransfers : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    FTModel* bobsTransfers() const { return m_SignedIn->session()->ftController()->getCreateFTModel(kBob); }

private slots:
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>(QByteArray(SEEDS_DIR "/people.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void offeredFileJoinsThePeersModel()
    {
        TestSupport::PinnedNow now(kNoon);
        FTModel* model = bobsTransfers();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy added(model, &FTModel::newFTAdded);
        QSignalSpy unread(model, &FTModel::unreadFTCountChanged);

        const QString first = simService()->incomingFile(kBob, QStringLiteral("../up/notes.txt"), 10);
        const QString second = simService()->incomingFile(kBob, QStringLiteral("photo.png"), 2048);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(added.count(), 2);
        QVERIFY(added.at(0).at(1).toBool()); // the user is alerted
        FTAdapter* ft = model->getFt(first);
        QVERIFY(ft);
        QCOMPARE(added.at(0).at(0).value<FTAdapter*>(), ft);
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
        QCOMPARE(ft->getTime(), kNoon.addMSecs(1));
        QCOMPARE(role(model, 0, 295).toInt(), 0);
        QCOMPARE(role(model, 0, 290).toString(), kBob);
        QCOMPARE(role(model, 0, 292).toDateTime().timeSpec(), Qt::UTC);
        QCOMPARE(role(model, 0, 313).value<QObject*>(), ft);
        QVERIFY(role(model, 0, 344).toInt() < role(model, 1, 344).toInt());
        QCOMPARE(role(model, 1, Qt::DisplayRole).toString(), QStringLiteral("photo.png"));
        QCOMPARE(model->getUnreadFTCount(), 2);
        QCOMPARE(unread.count(), 2);
    }

    void failFileTransfer_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("partial");
        QTest::newRow("refused type") << 10 << 2 << false;
        QTest::newRow("file in use") << 11 << 3 << false;
        QTest::newRow("cancelled") << 9 << 2 << false;
        QTest::newRow("corrupted, done") << 8 << 0 << true;
        QTest::newRow("corrupted, success") << 7 << 0 << true;
    }
    void failFileTransfer()
    {
        QFETCH(int, state);
        QFETCH(int, reason);
        QFETCH(bool, partial);
        FTModel* model = bobsTransfers();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        simService()->incomingFile(kBob, QStringLiteral("a.txt"), 10);
        const QString id = simService()->incomingFile(kBob, QStringLiteral("b.txt"), 10);
        FTAdapter* ft = model->getFt(id);
        QSignalSpy rejected(ft, &FTAdapter::transferRejected);
        QSignalSpy partly(ft, &FTAdapter::transferPartial);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

        simService()->failFileTransfer(id, state, reason);
        QCOMPARE(ft->getState(), state);
        QCOMPARE(role(model, 1, 402).toInt(), state);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(rejected.count(), partial ? 0 : 1);
        QCOMPARE(partly.count(), partial ? 1 : 0);
        QCOMPARE((partial ? partly : rejected).at(0).at(0).toInt(), reason);

        // An ended transfer fails no more.
        simService()->failFileTransfer(id, 10, 3);
        QCOMPARE(ft->getState(), state);
        QCOMPARE(rejected.count() + partly.count(), 1);
        QCOMPARE(changed.count(), 1);
        // Nor does one that does not exist.
        simService()->failFileTransfer(QStringLiteral("ft-none"), 10, 2);
    }

    // Only a transfer under way, or waiting for an answer, can still be refused or end
    // incomplete.
    void openStatesCanFail_data()
    {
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
        QCOMPARE(ft.canStillFail(), open);
        QCOMPARE(ft.fail(10, 2), open);
        QCOMPARE(rejected.count(), open ? 1 : 0);
        QCOMPARE(stateChanged.count(), open ? 1 : 0);
        QCOMPARE(ft.getState(), open ? 10 : state);
    }

    void tooLarge_data()
    {
        QTest::addColumn<qlonglong>("size");
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<bool>("tooLarge");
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
        const FTAdapter ft(transferIn(12), nullptr);
        QCOMPARE(ft.isTooLarge(size, outgoing), tooLarge);
    }

    void unreadUpToATime()
    {
        FTModel* model = bobsTransfers();
        auto now = std::make_unique<TestSupport::PinnedNow>(kNoon);
        simService()->incomingFile(kBob, QStringLiteral("a.txt"), 10);
        now.reset(); // one pin at a time: the old one's end unpins
        now = std::make_unique<TestSupport::PinnedNow>(kNoon.addSecs(60));
        simService()->incomingFile(kBob, QStringLiteral("b.txt"), 10);
        QSignalSpy unread(model, &FTModel::unreadFTCountChanged);
        QCOMPARE(model->getUnreadFTCount(), 2);

        const QDateTime seen = kNoon.addSecs(30);
        model->setFTUnread(false, &seen);
        QCOMPARE(model->getUnreadFTCount(), 1);
        QCOMPARE(unread.count(), 1);
        model->setFTUnread(false, &seen);
        QCOMPARE(unread.count(), 1);
        model->setFTUnread(false, nullptr);
        QCOMPARE(model->getUnreadFTCount(), 0);
        model->setFTUnread(true, nullptr);
        QCOMPARE(model->getUnreadFTCount(), 2);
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
        QCOMPARE(removed.count(), deleteHistory ? 0 : 1);
        QCOMPARE(reset.count(), deleteHistory ? 1 : 0);
        if (!deleteHistory) {
            QCOMPARE(removed.at(0).at(1).toInt(), 0);
            QCOMPARE(removed.at(0).at(2).toInt(), 1);
        }
        QCOMPARE(unread.count(), 1);
        QCOMPARE(model->getUnreadFTCount(), 0);
        QVERIFY(!model->getLastFt());
        QTRY_VERIFY(!ft);

        // New transfers still arrive.
        simService()->incomingFile(kBob, QStringLiteral("c.txt"), 10);
        QCOMPARE(model->rowCount(), 1);
    }
};

QTEST_MAIN(TestFileTransfers)
#include "tst_file_transfers.moc"
