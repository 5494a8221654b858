#include "Models/Chat/message_model.h"

#include <sandboxed_sim.h>
#include <sim_session.h>

#include <Zelq/Models/ChatModel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using Models::Chat::MessageModel;
using TestSupport::simService;

namespace {

const QString kPeer = QStringLiteral("bob@kestrov.invalid");
const QDateTime kLongAgo(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC);
const QDateTime kFarAhead(QDate(2100, 1, 1), QTime(12, 0), Qt::UTC);

// A share as the chat sees one: only its signals matter.
class FakeShare : public QObject
{
    Q_OBJECT
signals:
    void roomClosed();
    void currentSharerChanged(const QString& oldSharer, const QString& newSharer);
    void invitationReceived();
};

// One conversation's chat from the simulated service and a file-transfer list of the
// test's own, merged by the model under test.
class Fixture
{
public:
    Fixture()
        : chat(kPeer, nullptr)
        , model(&chat, &transfers, nullptr, nullptr, nullptr)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    void incomingChat(const QString& text) { simService()->incomingMessage(kPeer, kPeer, text); }
    void addTransfer(const QString& name, int direction, int state, const QDateTime& time)
    {
        auto* item = new QStandardItem(name);
        item->setData(direction, MessageModel::DirectionRole);
        item->setData(state, MessageModel::FtStateRole);
        item->setData(time, MessageModel::TimeRole);
        transfers.appendRow(item);
    }
    QList<int> kinds() const
    {
        QList<int> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.index(row).data(MessageModel::ItemKindRole).toInt();
        return result;
    }
    QString text(int row) const { return model.index(row).data(MessageModel::TextRole).toString(); }

    Zelq::Models::ChatModel chat;
    QStandardItemModel transfers;
    MessageModel model;
    QAbstractItemModelTester tester;
};

constexpr int kChat = MessageModel::ChatItem;
constexpr int kFt = MessageModel::FileTransferItem;
constexpr int kInfo = MessageModel::InformationItem;
constexpr int kWaiting = MessageModel::FtWaitingForAnswer;
constexpr int kDone = 5;

} // namespace

class TestMessageModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void mergesChatsTransfersAndInformationLines()
    {
        Fixture f;
        f.incomingChat(QStringLiteral("Hello"));
        f.addTransfer(QStringLiteral("report.pdf"), MessageModel::Incoming, kDone, kLongAgo);
        f.model.onVideoCallDowngraded();
        f.incomingChat(QStringLiteral("Again"));

        QCOMPARE(f.kinds(), QList<int>({kChat, kChat, kFt, kInfo}));
        QCOMPARE(f.text(0), QStringLiteral("Hello"));
        QCOMPARE(f.text(1), QStringLiteral("Again"));
        QCOMPARE(f.model.index(2).data(Qt::DisplayRole).toString(), QStringLiteral("report.pdf"));
        QVERIFY(f.model.index(3).data(MessageModel::TimeRole).toDateTime().isValid());
    }

    void incomingItemsAreAnnounced_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("announced");
        QTest::newRow("incoming transfer") << int(MessageModel::Incoming) << 1;
        QTest::newRow("outgoing transfer") << int(MessageModel::Outgoing) << 0;
    }
    void incomingItemsAreAnnounced()
    {
        QFETCH(int, direction);
        QFETCH(int, announced);
        Fixture f;
        QSignalSpy messages(&f.model, &MessageModel::incomingMessage);
        QSignalSpy transfers(&f.model, &MessageModel::incomingFTMessage);

        f.addTransfer(QStringLiteral("a.txt"), direction, kWaiting, kFarAhead);
        QCOMPARE(transfers.count(), announced);
        QCOMPARE(messages.count(), 0);

        f.incomingChat(QStringLiteral("Hi"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(transfers.count(), announced);
    }

    void informationLines_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link");
        QTest::newRow("prohibited file type")
            << QByteArray("onFtRejectedByExtension")
            << QStringLiteral("Type of selected file(s) is not allowed to be sent.")
            << QStringLiteral("showProhibitedExtensionsClicked");
        QTest::newRow("video became audio")
            << QByteArray("onVideoCallDowngraded")
            << QStringLiteral("The video call became an audio call.") << QString();
        QTest::newRow("no device takes files")
            << QByteArray("onNoResourcesSupportingFileTransferFound")
            << QStringLiteral("None of the recipient's devices can receive files.") << QString();
    }
    void informationLines()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, text);
        QFETCH(QString, link);
        Fixture f;
        QVERIFY(QMetaObject::invokeMethod(&f.model, slot.constData()));
        QCOMPARE(f.kinds(), QList<int>({kInfo}));
        QCOMPARE(f.text(0), text);
        QCOMPARE(f.model.index(0).data(MessageModel::LinkRole).toString(), link);
    }

    void deleteHistoryHidesEverythingSoFar()
    {
        Fixture f;
        f.incomingChat(QStringLiteral("Old"));
        f.addTransfer(QStringLiteral("old.txt"), MessageModel::Incoming, kDone, kLongAgo);
        f.model.onVideoCallDowngraded();

        f.model.deleteHistory();
        QCOMPARE(f.model.rowCount(), 0);

        // What comes later is shown again, each in its place.
        f.addTransfer(QStringLiteral("new.txt"), MessageModel::Incoming, kDone, kFarAhead);
        f.incomingChat(QStringLiteral("New"));
        QCOMPARE(f.kinds(), QList<int>({kChat, kFt}));
        QCOMPARE(f.text(0), QStringLiteral("New"));
        QCOMPARE(f.model.index(1).data(Qt::DisplayRole).toString(), QStringLiteral("new.txt"));
    }

    void lastItemIncomingFileTransfer_data()
    {
        QTest::addColumn<bool>("withChat");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("state");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<bool>("expected");
        const int in = MessageModel::Incoming;
        const int out = MessageModel::Outgoing;
        QTest::newRow("waiting, no chat") << false << in << kWaiting << kLongAgo << true;
        QTest::newRow("waiting, newer than chat") << true << in << kWaiting << kFarAhead << true;
        QTest::newRow("waiting, older than chat") << true << in << kWaiting << kLongAgo << false;
        QTest::newRow("answered") << true << in << kDone << kFarAhead << false;
        QTest::newRow("outgoing") << true << out << kWaiting << kFarAhead << false;
    }
    void lastItemIncomingFileTransfer()
    {
        QFETCH(bool, withChat);
        QFETCH(int, direction);
        QFETCH(int, state);
        QFETCH(QDateTime, time);
        QFETCH(bool, expected);
        Fixture f;
        QVERIFY(!f.model.isLastItemIncomingFileTransfer());
        if (withChat)
            f.incomingChat(QStringLiteral("Hi"));
        f.addTransfer(QStringLiteral("older.txt"), MessageModel::Incoming, kWaiting, kFarAhead);
        f.addTransfer(QStringLiteral("last.txt"), direction, state, time);
        QCOMPARE(f.model.isLastItemIncomingFileTransfer(), expected);
    }

    void removeFtModelKeepsTheChat()
    {
        Fixture f;
        f.incomingChat(QStringLiteral("Hi"));
        f.addTransfer(QStringLiteral("a.txt"), MessageModel::Incoming, kDone, kLongAgo);
        f.model.onVideoCallDowngraded();

        f.model.removeFtModel();
        QCOMPARE(f.kinds(), QList<int>({kChat, kInfo}));
        // The former source no longer reaches the list.
        f.addTransfer(QStringLiteral("b.txt"), MessageModel::Incoming, kDone, kLongAgo);
        QCOMPARE(f.kinds(), QList<int>({kChat, kInfo}));
        QVERIFY(!f.model.isLastItemIncomingFileTransfer());
    }

    void sourceResetsKeepTheListConsistent()
    {
        Fixture f;
        f.addTransfer(QStringLiteral("a.txt"), MessageModel::Incoming, kDone, kLongAgo);
        f.addTransfer(QStringLiteral("b.txt"), MessageModel::Incoming, kDone, kLongAgo);
        f.transfers.removeRow(0);
        QCOMPARE(f.kinds(), QList<int>({kFt}));
        f.transfers.clear();
        QCOMPARE(f.model.rowCount(), 0);
    }

    void shareEventsBecomeLines_data()
    {
        QTest::addColumn<bool>("noSharerLines");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("with sharer lines")
            << false
            << QStringList({QStringLiteral("carol@kestrov.invalid is sharing now."),
                            QStringLiteral("The share has ended.")});
        QTest::newRow("without sharer lines")
            << true << QStringList({QStringLiteral("The share has ended.")});
    }
    void shareEventsBecomeLines()
    {
        QFETCH(bool, noSharerLines);
        QFETCH(QStringList, lines);
        Fixture f;
        FakeShare share;
        f.model.connectShareSignals(&share, noSharerLines);
        // A second call makes no second line per event.
        f.model.connectShareSignals(&share, noSharerLines);

        emit share.currentSharerChanged(QString(), QStringLiteral("carol@kestrov.invalid"));
        emit share.roomClosed();
        QStringList texts;
        for (int row = 0; row < f.model.rowCount(); ++row)
            texts << f.text(row);
        QCOMPARE(texts, lines);

        f.model.disconnectShareSignals(&share);
        emit share.roomClosed();
        QCOMPARE(f.model.rowCount(), lines.size());
    }

    void externalShareInvitationOffersToJoin()
    {
        Fixture f;
        FakeShare share;
        f.model.connectExternalShareSignal(&share);
        emit share.invitationReceived();
        QCOMPARE(f.kinds(), QList<int>({kInfo}));
        QCOMPARE(f.model.index(0).data(MessageModel::LinkRole).toString(),
                 QStringLiteral("acceptExternalShareInvitation"));
    }

    void typersAreKept()
    {
        Fixture f;
        QSignalSpy changed(&f.model, &MessageModel::typersUpdated);
        const QStringList typers({kPeer});
        f.model.typersChanged(typers);
        f.model.typersChanged(typers);
        QCOMPARE(f.model.getTypers(), typers);
        QCOMPARE(changed.count(), 1);
    }

    void worksWithoutSources()
    {
        MessageModel model(nullptr, nullptr, nullptr, nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.loadRecentMessages();
        model.removeFtModel();
        model.deleteHistory();
        QVERIFY(!model.isLastItemIncomingFileTransfer());
        model.onVideoCallDowngraded();
        QCOMPARE(model.rowCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMessageModel)
#include "tst_message_model.moc"
