/*
 * Tests a list model that merges a chat, a set of generated info lines with an optional banner,
 * and a set of file transfers into one row sequence. Most tests build a Fixture, push events
 * through the simulated service or call the model directly, then compare row types, role values
 * and the signals recorded by spies. Row numbers in the expectations follow from the section
 * order: chat rows, info lines, banner, transfers. The client lives for the whole run, while the
 * sign-in is made and dropped around each test row, so session() is valid only between init() and
 * cleanup(). A pinned clock and a pinned locale make the time texts predictable.
 */
#include "Models/Chat/message_model.h"

#include <log_capture.h>
#include <manual_time.h>
#include <pinned_now.h>
#include <sandboxed_sim.h>
#include <sim_contact_guard.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <temp_files.h>
#include <url_catcher.h>
#include <url_opener_guard.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Databases/Comms.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/ChatModelCommsDb.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Models::Chat::MessageModel;
using TestSupport::simService;
using Zelq::Data::FTAdapter;

namespace {

// main() pins the locale to en_US, so the pinned moment's time reads as below.
const QDateTime kMoment(QDate(2026, 3, 4), QTime(13, 5, 7), Qt::LocalTime);
// The short en_US form drops the seconds: 13:05:07 reads as 1:05 PM. Info lines about participants
// and shares carry this text, so the expected strings append it.
const QString kTime = QStringLiteral("1:05 PM");
// Lies years before kMoment, so marking a chat read up to here leaves its messages unread. It also
// comes back as the time of the banner, which makes a wrongly recalculated banner easy to tell.
const QDateTime kLongAgo(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC);

const QString kAlice = QStringLiteral("alice.chat@kestrov.invalid");
const QString kAliceName = QStringLiteral("Alice");
const QString kBob = QStringLiteral("bob.chat@kestrov.invalid");
const QString kBobName = QStringLiteral("Bob");
// No SimContactGuard is made for this address, so rows and typing texts that name it have to fall
// back to the address itself.
const QString kStranger = QStringLiteral("stranger@elsewhere.invalid");
const QString kRoom = QStringLiteral("room.chat@rooms.kestrov.invalid");

// The line that onVideoCallDowngraded() adds. Many tests use that call simply to get an info line,
// as it needs no participants, share or transfer.
const QString kDowngraded = QStringLiteral("Multi-party calls do not support video. Switching to voice call.");

// Asks the service on each call instead of keeping a pointer, because init() signs in again for
// every test row and a kept session would belong to an earlier one.
Zelq::Sessions::SessionManagerBase* session() { return simService()->client()->currentSession(); }

// A share as the chat sees one: only its signals matter.
class FakeShare : public QObject
{
    Q_OBJECT
signals:
    void roomClosed();
    // Carries both sides of a handover, so one emission can produce two lines: going from Alice to
    // Bob gives a stop for Alice and then a start for Bob.
    void currentSharerChanged(const QString& oldSharer, const QString& newSharer);
    void joined(const QString& inviter, const QString& joinUrl);
};

// Alice's chat and file transfers at a pinned moment, merged by the model under test.
class Fixture
{
public:
    // With withContacts false the model gets a null contact manager, which is how the tests reach
    // the "Me" fallback for own rows. The transfers still come from the session's controller in
    // both cases.
    explicit Fixture(bool withContacts = true)
        : now(kMoment)
        , alice(kAlice, kAliceName)
        , bob(kBob, kBobName)
        , chat(kAlice, nullptr)
        , transfers(session()->ftController()->getCreateFTModel(kAlice))
        , model(&chat, transfers, nullptr,
                withContacts ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>(),
                nullptr)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    // The transfer model comes from the controller and is not owned here, so its rows are cleared
    // by hand. The destructor body runs before the members are destroyed, which means the model
    // and its tester still see these removals.
    ~Fixture() { transfers->removeAllTransfers(); }

    // The message always lands in Alice's conversation; only the sender varies. That lets a
    // stranger's message appear in the same chat.
    void incoming(const QString& text, const QString& from = kAlice)
    {
        TestSupport::simChat().incomingMessage(kAlice, from, text);
    }
    // Uses the same entry as a received message, but with the user's own address as sender, which
    // is what makes it count as an own message.
    void own(const QString& text) { TestSupport::simChat().incomingMessage(kAlice, ownJid(), text); }
    // Returns the transfer's id, which failFileTransfer() needs later to address the same
    // transfer.
    QString offer(const QString& name, qint64 size = 1024) { return simService()->incomingFile(kAlice, name, size); }
    // A transfer of the user's own, or one whose file is on disk.
    FTAdapter* transfer(int direction, int state, const QString& localPath = QString())
    {
        FTAdapter::Values values;
        // The row count makes the id: the first transfer added to an empty model is own-0, the
        // next own-1. Ids stay distinct as long as no rows are removed between two calls.
        values.id = QStringLiteral("own-%1").arg(transfers->rowCount());
        // The sender must agree with the direction, since the sender name and contact of the row
        // are checked against it. The remote party is Alice either way.
        values.senderJid = direction == FTAdapter::OutgoingDirection ? ownJid() : kAlice;
        values.remoteParty = kAlice;
        values.fileName = QFileInfo(localPath).fileName();
        // The stamp is fixed to kMoment, in UTC, and does not follow a PinnedNow that a test has
        // set for a later moment.
        values.time = kMoment.toUTC();
        values.direction = direction;
        values.state = state;
        values.localFilePath = localPath;
        return transfers->addTransfer(values, false);
    }
    void banner()
    {
        // Moving the read mark far back first gives the model unread messages to announce; the
        // banner then takes the mark's time, kLongAgo.
        chat.markRead(kLongAgo);
        model.calculateNewMessagesBannerTime(true, false, false);
    }
    static QString ownJid() { return session()->contactsManager()->ownContact()->getJid(); }

    // Gives the whole list as one value, so a single comparison checks the number of rows, their
    // order and their section at once.
    QList<int> types() const
    {
        QList<int> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.index(row).data(MessageModel::ItemTypeRole).toInt();
        return result;
    }
    // Keeps only the rows of one type, in list order. Tests can thus check the info lines without
    // caring how many chats or transfers stand around them.
    QStringList texts(int type) const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row).data(MessageModel::ItemTypeRole).toInt() == type)
                result << model.index(row).data(Qt::DisplayRole).toString();
        }
        return result;
    }
    QVariant at(int row, int role) const { return model.index(row).data(role); }

    // Members are initialised in the order they are declared here, not in the order of the
    // initialiser list. The clock is pinned first, then the contacts exist, then the sources, and
    // the model comes after the two sources it is given. Reordering these lines changes what the
    // later members see.
    TestSupport::PinnedNow now;
    TestSupport::SimContactGuard alice;
    TestSupport::SimContactGuard bob;
    Zelq::Models::ChatModel chat;
    // Borrowed from the session's controller, so it must not be deleted here.
    Zelq::Models::FTModel* transfers;
    MessageModel model;
    // Declared last so that it is attached to a finished model and goes away before it. In QtTest
    // mode an inconsistent begin/end signal or index fails the running test, even where the test
    // has no check of its own for it.
    QAbstractItemModelTester tester;
};

// Short names for the row types, so that an expected list reads as the layout it describes.
constexpr int kChat = MessageModel::TypeChatMessage;
constexpr int kInfo = MessageModel::TypeInfoMessage;
constexpr int kFt = MessageModel::TypeFileTransfer;
constexpr int kBanner = MessageModel::TypeNewMessagesBanner;

// Both ends are inclusive, as in Qt's row signals: one inserted row has first equal to last.
struct Rows
{
    int first;
    int last;
};

// Works for rowsInserted and rowsRemoved alike, because both carry the parent, the first row and
// the last row in that order. The caller must know that the spy holds at least i + 1 signals.
Rows rowsOf(const QSignalSpy& spy, int i = 0)
{
    return {spy.at(i).at(1).toInt(), spy.at(i).at(2).toInt()};
}

} // namespace

class TestMessageModel : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the run. It is released in cleanupTestCase(), after the last
    // cleanup() has dropped the sign-in that depends on it.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // Qt Test calls init() and cleanup() around each row of a data-driven test as well, so rows do
    // not share a sign-in.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    // Chats, then the lines with the banner last, then the transfers.
    void rowsFollowChatsLinesAndTransfers()
    {
        Fixture f;
        for (int i = 0; i < 5; ++i)
            f.incoming(QStringLiteral("message %1").arg(i));
        f.model.onVideoCallDowngraded();
        f.model.onVideoCallDowngraded();
        f.banner();
        // Created after the setup so that it counts only what the offers insert.
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        const QString first = f.offer(QStringLiteral("a.txt"));
        QCOMPARE(inserted.count(), 1);
        // Five chats, two lines and the banner fill rows 0 to 7, so the first transfer arrives at
        // row 8.
        QCOMPARE(rowsOf(inserted).first, 8);
        QCOMPARE(rowsOf(inserted).last, 8);
        f.offer(QStringLiteral("b.txt"));
        f.offer(QStringLiteral("c.txt"));

        QCOMPARE(f.types(), QList<int>({kChat, kChat, kChat, kChat, kChat, kInfo, kInfo, kBanner, kFt, kFt, kFt}));
        QCOMPARE(f.at(5, Qt::DisplayRole).toString(), kDowngraded);
        // The banner's time is the read mark set by banner(), not the moment at which the banner
        // was made.
        QCOMPARE(f.at(7, MessageModel::TimeRole).toDateTime(), kLongAgo);
        QCOMPARE(f.at(8, Zelq::Models::FTModel::FileNameRole).toString(), QStringLiteral("a.txt"));
        QCOMPARE(f.at(0, MessageModel::TextRole).toString(), QStringLiteral("message 0"));
        // Rows of three different origins have to answer the same date role, here a chat, a line
        // and a transfer.
        QCOMPARE(f.at(0, MessageModel::DateRole).toDate(), kMoment.date());
        QCOMPARE(f.at(5, MessageModel::DateRole).toDate(), kMoment.date());
        QCOMPARE(f.at(8, MessageModel::DateRole).toDate(), kMoment.date());

        // A transfer's change shows at its row.
        QSignalSpy changes(&f.model, &QAbstractItemModel::dataChanged);
        // Fails the oldest of the three transfers, so the relayed row has to be 8 plus 0. Exactly
        // one signal for exactly that row shows that the change is neither widened nor repeated.
        simService()->failFileTransfer(first, FTAdapter::SFailed, 5);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 8);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), 8);
    }

    // Each source's change lands at its section's offset, read when it arrives.
    void sourceChangesAreRelayedAtTheirOffset_data()
    {
        // The columns name the event to trigger, the kind of signal expected from it and the first
        // row that signal must report.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("insertion");
        QTest::addColumn<int>("row");
        // Two chats, one line, the banner and two transfers: rows 0-1, 2-3, 4-5.
        QTest::newRow("chat message") << "chat" << true << 2;
        // The existing line is at row 2 and the banner at row 3. A new line takes row 3 and pushes
        // the banner to 4, which keeps the banner last in its section.
        QTest::newRow("line before the banner") << "line" << true << 3;
        // Two chats, one line, the banner and two transfers make six rows, so a third transfer is
        // appended at row 6.
        QTest::newRow("transfer") << "transfer" << true << 6;
        QTest::newRow("banner removed") << "unbanner" << false << 3;
        QTest::newRow("transfers removed") << "removeFtModel" << false << 4;
    }
    void sourceChangesAreRelayedAtTheirOffset()
    {
        QFETCH(QString, change);
        QFETCH(bool, insertion);
        QFETCH(int, row);
        Fixture f;
        f.incoming(QStringLiteral("one"));
        f.incoming(QStringLiteral("two"));
        f.model.onVideoCallDowngraded();
        f.banner();
        f.offer(QStringLiteral("a.txt"));
        f.offer(QStringLiteral("b.txt"));
        // Checks the starting layout first; the row numbers of the table mean nothing if it
        // differs.
        QCOMPARE(f.types(), QList<int>({kChat, kChat, kInfo, kBanner, kFt, kFt}));
        // The spies start after the setup, so the counts below cover the one triggered change and
        // nothing before it.
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);

        if (change == "chat")
            f.incoming(QStringLiteral("three"));
        else if (change == "line")
            f.model.onVideoCallDowngraded();
        else if (change == "transfer")
            f.offer(QStringLiteral("c.txt"));
        else if (change == "unbanner")
            f.model.removeNewMessagesBanner();
        else if (change == "removeFtModel")
            f.model.removeFtModel();

        // One signal kind must fire once and the other not at all, which rules out a model that
        // removes and reinserts rows to show a change.
        QSignalSpy& spy = insertion ? inserted : removed;
        QCOMPARE(spy.count(), 1);
        QCOMPARE(rowsOf(spy).first, row);
        QCOMPARE((insertion ? removed : inserted).count(), 0);
        if (change == "removeFtModel") {
            // Both transfers must go in a single removal of rows 4 to 5, not in one signal per
            // transfer.
            QCOMPARE(rowsOf(spy).last, 5);
            // The former source no longer reaches the list.
            f.offer(QStringLiteral("late.txt"));
            QCOMPARE(f.types(), QList<int>({kChat, kChat, kInfo, kBanner}));
        }
    }

    // A chat row's change reaches its neighbours too, up to the first line.
    void chatChangesAreWidenedByOneRow_data()
    {
        // The fixture has three chat rows, 0 to 2, and the range is the changed row plus and minus
        // one, cut to the list. Row 0 gives 0 to 1 because nothing precedes it, and row 1 gives 0
        // to 2.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("first row") << 1 << 0 << 0 << 1;
        QTest::newRow("middle row") << 1 << 1 << 0 << 2;
        // Row 2 is the last chat, but a line follows at row 3, so the range 1 to 3 crosses into
        // the next section.
        QTest::newRow("last chat row, a line after it") << 1 << 2 << 1 << 3;
        // Without a line the list ends at row 2, so the upper end is cut there. An index past the
        // end would be invalid.
        QTest::newRow("last row of the list") << 0 << 2 << 1 << 2;
    }
    void chatChangesAreWidenedByOneRow()
    {
        QFETCH(int, lines);
        QFETCH(int, changed);
        QFETCH(int, first);
        QFETCH(int, last);
        Fixture f;
        for (int i = 0; i < 3; ++i)
            f.incoming(QStringLiteral("message %1").arg(i));
        for (int i = 0; i < lines; ++i)
            f.model.onVideoCallDowngraded();
        QSignalSpy changes(&f.model, &QAbstractItemModel::dataChanged);
        const QVector<int> roles{MessageModel::IsFlaggedRole};
        // Emits the source's signal by hand, so the test controls exactly which row and roles are
        // reported without altering a message.
        emit f.chat.dataChanged(f.chat.index(changed), f.chat.index(changed), roles);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), first);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), last);
        // The range is widened but the roles are passed on as they came, so neighbours are not
        // told to refresh more than that.
        QCOMPARE(changes.at(0).at(2).value<QVector<int>>(), roles);
    }

    // Own rows: chat direction 0, transfer direction 1.
    void senderNames_data()
    {
        // An empty contact in the table means that the row must have none. The name can still be
        // set then: the address for a stranger, "Me" for an own row when there is no contact
        // manager.
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("withContacts");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contact");
        QTest::newRow("incoming chat") << "chat" << true << kAliceName << kAlice;
        QTest::newRow("unknown sender") << "stranger" << true << kStranger << QString();
        QTest::newRow("incoming transfer") << "transfer" << true << kAliceName << kAlice;
        QTest::newRow("own chat without contacts") << "own chat" << false << "Me" << QString();
        QTest::newRow("own transfer without contacts") << "own transfer" << false << "Me" << QString();
    }
    void senderNames()
    {
        QFETCH(QString, row);
        QFETCH(bool, withContacts);
        QFETCH(QString, name);
        QFETCH(QString, contact);
        Fixture f(withContacts);
        if (row == "chat")
            f.incoming(QStringLiteral("hi"));
        else if (row == "stranger")
            f.incoming(QStringLiteral("hi"), kStranger);
        else if (row == "transfer")
            f.offer(QStringLiteral("a.txt"));
        else if (row == "own chat")
            f.own(QStringLiteral("hi"));
        else if (row == "own transfer")
            f.transfer(FTAdapter::OutgoingDirection, FTAdapter::SDone);
        // Each case adds exactly one item, so row 0 is the row under test whichever section it
        // belongs to.
        QCOMPARE(f.model.rowCount(), 1);
        QCOMPARE(f.at(0, MessageModel::SenderRole).toString(), name);
        // The role holds a QObject pointer. The cast gives null when the row has no contact, and
        // the next check turns that into an empty address to match the table.
        auto* shown = qobject_cast<Zelq::Contacts::IContact*>(f.at(0, MessageModel::ContactRole).value<QObject*>());
        QCOMPARE(shown ? shown->getJid() : QString(), contact);
        // The expected avatar id is taken from the contact manager instead of being written out.
        // Where no contact or presence is found the role must give an empty string.
        const auto known = session()->contactsManager()->getContactByJid(contact);
        const QString avatarId = known && known->getPresence() ? known->getPresence()->getAvatarId() : QString();
        QCOMPARE(f.at(0, MessageModel::AvatarIdRole).toString(), avatarId);
    }

    // With a contact manager the own rows show the own contact's name, whatever it is.
    void ownRowsShowTheOwnContactsName()
    {
        Fixture f;
        const QString ownName = session()->contactsManager()->ownContact()->getDisplayName();
        f.own(QStringLiteral("mine"));
        f.transfer(FTAdapter::OutgoingDirection, FTAdapter::SDone);
        QCOMPARE(f.types(), QList<int>({kChat, kFt}));
        QCOMPARE(f.at(0, MessageModel::SenderRole).toString(), ownName);
        QCOMPARE(f.at(1, MessageModel::SenderRole).toString(), ownName);
    }

    // Alice's rename is reported as one change covering the two chat rows, limited to the sender
    // role. The contact itself is not renamed: the slot is called directly, so "Alicia" can only
    // come from its argument. The transfer at row 3 reads the new name as well.
    void participantRenameReachesTheRows()
    {
        Fixture f;
        f.incoming(QStringLiteral("one"));
        f.incoming(QStringLiteral("two"));
        f.model.onVideoCallDowngraded();
        f.offer(QStringLiteral("a.txt"));
        QSignalSpy changes(&f.model, &QAbstractItemModel::dataChanged);
        // The slot identifies the participant by contact id, not by address, so the id has to be
        // looked up first.
        const int aliceId = session()->contactsManager()->getContactByJid(kAlice)->getId();

        f.model.participantNameChanged(aliceId, QStringLiteral("Alicia"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), 1);
        QCOMPARE(changes.at(0).at(2).value<QVector<int>>(), QVector<int>{MessageModel::SenderRole});
        QCOMPARE(f.at(1, MessageModel::SenderRole).toString(), QStringLiteral("Alicia"));
        QCOMPARE(f.at(3, MessageModel::SenderRole).toString(), QStringLiteral("Alicia"));
    }

    // Names are joined with a comma and the verb follows the number of typers. Alice's address is
    // given in upper case in the first row, so it also checks that the lookup ignores case.
    void typingTexts_data()
    {
        QTest::addColumn<QStringList>("typers");
        QTest::addColumn<QString>("text");
        QTest::newRow("two") << QStringList{kAlice.toUpper(), kBob} << "Alice, Bob are typing...";
        QTest::newRow("one") << QStringList{kAlice} << "Alice is typing...";
        QTest::newRow("unknown") << QStringList{kStranger} << kStranger + " is typing...";
        QTest::newRow("nobody") << QStringList{} << QString();
    }
    void typingTexts()
    {
        QFETCH(QStringList, typers);
        QFETCH(QString, text);
        Fixture f;
        QSignalSpy changed(&f.model, &MessageModel::typingNotificationChanged);
        // Starts each case from "Bob is typing...". Every text in the table differs from that, so
        // the second call is a real change, even for the empty list, and two signals are due.
        f.model.typersChanged({kBob});
        f.model.typersChanged(typers);
        QCOMPARE(f.model.property("typingNotification").toString(), text);
        QCOMPARE(changed.count(), 2);
    }

    // Checks the values a chat row passes on, and the role names by which views ask for them.
    void chatRowValues()
    {
        Fixture f;
        // A message flagged as encrypted shows a placeholder in place of its text, while the plain
        // one below shows the text as sent.
        TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("secret"), {{"encrypted", true}});
        TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("plain"), {{"edited", true}});
        QCOMPARE(f.at(0, Qt::DisplayRole).toString(), QStringLiteral("Decrypting content..."));
        QCOMPARE(f.at(1, Qt::DisplayRole).toString(), QStringLiteral("plain"));
        QCOMPARE(f.at(1, MessageModel::IsEditedRole), QVariant(true));
        // The message without the flag must answer false and not an invalid variant, so a view
        // gets a boolean in both cases.
        QCOMPARE(f.at(0, MessageModel::IsEditedRole), QVariant(false));
        // Only the type is checked: a message that is no reply still has to answer with a string.
        QCOMPARE(f.at(0, MessageModel::ParentIdRole).userType(), int(QMetaType::QString));
        const QHash<int, QByteArray> names = f.model.roleNames();
        // A QML delegate reads roles by these names, so they are part of the model's interface.
        // Renaming one here means renaming it wherever a view uses it.
        QCOMPARE(names.value(MessageModel::ItemTypeRole), QByteArray("itemType"));
        QCOMPARE(names.value(MessageModel::AvatarIdRole), QByteArray("avatarId"));
        QCOMPARE(names.value(MessageModel::DateRole), QByteArray("date"));
        QCOMPARE(names.value(MessageModel::ContactRole), QByteArray("contact"));
        QCOMPARE(names.value(MessageModel::UnsupportedFeatureMessageRole), QByteArray("unsupportedFeatureMessage"));
        QVERIFY(names.values().contains("showReadMoreLink"));
        QVERIFY(names.values().contains("display"));
    }

    // Each of the three signals must fire once although four items are added. That also shows that
    // an own message is not announced as an incoming one, nor a file as a chat message.
    void newItemsAreAnnounced()
    {
        Fixture f;
        QSignalSpy incoming(&f.model, &MessageModel::incomingMessage);
        QSignalSpy outgoing(&f.model, &MessageModel::outgoingMessage);
        QSignalSpy files(&f.model, &MessageModel::incomingFTMessage);
        f.incoming(QStringLiteral("hello"));
        f.own(QStringLiteral("mine"));
        // The size differs from the helper's default of 1024, so the 4096 in the signal must have
        // come from this offer.
        f.offer(QStringLiteral("a.txt"), 4096);
        f.transfer(FTAdapter::OutgoingDirection, FTAdapter::SDone); // no alert

        QCOMPARE(incoming.count(), 1);
        QCOMPARE(incoming.at(0), QVariantList({QStringLiteral("hello"), kAlice}));
        QCOMPARE(outgoing.count(), 1);
        QCOMPARE(outgoing.at(0), QVariantList({QStringLiteral("mine")}));
        QCOMPARE(files.count(), 1);
        // The order is sender, file name, size, whereas the chat signal gives the text first and
        // then the sender.
        QCOMPARE(files.at(0), QVariantList({kAlice, QStringLiteral("a.txt"), QVariant(qlonglong(4096))}));
    }

    // Two chats and one offered file make three unread items, so both sources have to be summed.
    void unreadCountAddsChatsAndTransfers()
    {
        Fixture f;
        QSignalSpy changed(&f.model, &MessageModel::unreadMessageCountChanged);
        f.incoming(QStringLiteral("one"));
        f.incoming(QStringLiteral("two"));
        f.offer(QStringLiteral("a.txt"));
        QCOMPARE(f.model.getUnreadMessageCount(), 3);
        // A lower bound is enough: each of the three items must be noticed, but an additional
        // notification for the same item is allowed.
        QVERIFY(changed.count() >= 3);
        QCOMPARE(f.model.property("lastMessageReceived").toDateTime(), kMoment.toUTC());

        // One second after the pinned moment at which the items arrived, so nothing is newer than
        // what was seen and the count has to drop from 3 to 0 for both sources.
        f.model.lastVisibleDateChanged(kMoment.addSecs(1));
        QCOMPARE(f.model.getUnreadMessageCount(), 0);
    }

    // The participants' events become lines; a second call does not double them.
    void participantEventsBecomeLines()
    {
        Fixture f;
        // The participants belong to a room while the model shows Alice's chat. Lines appear
        // because the model follows the participants object it was given, not the address of its
        // own chat.
        QVERIFY(!TestSupport::simConversations().createConversation(kRoom, {{"kind", "group"}}).isEmpty());
        Zelq::Controllers::CommunicationSession* room = nullptr;
        // Finds the room's session by address. The pointer stays null when none matches, and the
        // check after the loop stops the test before it is used.
        for (auto* made : session()->commsSessionController()->getSessions())
            room = made->jid() == kRoom ? made : room;
        QVERIFY(room);
        f.model.setParticipants(room->getParticipants());
        // Sets the same participants again. If the connections were simply added once more, each
        // event below would give two lines and the exact list would not match.
        f.model.setParticipants(room->getParticipants());
        QCOMPARE(f.model.getParticipants(), room->getParticipants());
        f.incoming(QStringLiteral("before"));

        TestSupport::simConversations().participantJoins(kRoom, kBob);
        TestSupport::simConversations().participantLeaves(kRoom, kBob, 0, 3);
        QCOMPARE(f.texts(kInfo), QStringList({QStringLiteral("<b>Bob</b> joined chat. ") + kTime,
                                              QStringLiteral("<b>Bob</b> left chat. ") + kTime}));
        // The events came after the chat message, and chat rows come first in any case, so the two
        // lines are at rows 1 and 2 in the order they happened.
        QCOMPARE(f.types(), QList<int>({kChat, kInfo, kInfo}));
    }

    // The same event is run with and without sharer changes being ignored. When they are ignored,
    // the change must leave no line at all.
    void shareEventsBecomeLines_data()
    {
        QTest::addColumn<bool>("ignoreSharerChanges");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("with sharer lines")
            << false
            << QStringList({"<b>Alice</b> stopped sharing. " + kTime, "<b>Bob</b> started sharing. " + kTime});
        QTest::newRow("without sharer lines") << true << QStringList();
    }
    void shareEventsBecomeLines()
    {
        QFETCH(bool, ignoreSharerChanges);
        QFETCH(QStringList, lines);
        Fixture f;
        FakeShare share;
        f.model.connectShareSignals(&share, ignoreSharerChanges);
        // Connects a second time on purpose: two connections would write each line twice, and the
        // comparison is with the exact list.
        f.model.connectShareSignals(&share, ignoreSharerChanges);
        emit share.currentSharerChanged(kAlice, kBob);
        QCOMPARE(f.texts(kInfo), lines);

        // One disconnect has to undo both connects. The handover back to Alice must then leave the
        // earlier lines as they were.
        f.model.disconnectShareSignals(&share);
        emit share.currentSharerChanged(kBob, kAlice);
        QCOMPARE(f.texts(kInfo), lines);
    }

    // The line is rich text, so an address can be clicked only if it is wrapped in an anchor. The
    // https address is wrapped; the javascript: one has to stay plain text.
    void externalShareLinksOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("https") << "https://join.kestrov.invalid/m/1"
                               << "<a href=\"https://join.kestrov.invalid/m/1\">https://join.kestrov.invalid/m/1</a>";
        QTest::newRow("script") << "javascript:alert(1)" << "javascript:alert(1)";
    }
    void externalShareLinksOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        Fixture f;
        FakeShare share;
        f.model.connectExternalShareSignal(&share);
        emit share.joined(kAlice, url);
        // The line is made of the event, the time and the address, in this order and separated by
        // spaces.
        QCOMPARE(f.texts(kInfo), QStringList({"<b>Alice</b> started sharing. " + kTime + " " + shown}));
    }

    // Problems of a running transfer, and the model's own hints.
    void fileLines_data()
    {
        // The event is either a word for a direct call on the model or two numbers that are handed
        // to failFileTransfer() after the transfer's id.
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readMore");
        // The text is rich text, so the "<" in the file name must arrive as &lt; or the rest of
        // the name would be read as a tag.
        QTest::newRow("corrupted") << "7 0" << "Received file <b>a&lt;b.txt</b> appears to be corrupted." << false;
        QTest::newRow("type refused") << "10 2"
                                      << "<b>Alice</b> tried to send a type of file that you are not allowed to receive."
                                      << false;
        QTest::newRow("file in use") << "10 3" << "You tried to send a file <b>a&lt;b.txt</b> that is being used by someone else."
                                     << false;
        // An empty text stands for no line at all: not each refusal is told to the user in the
        // list.
        QTest::newRow("other refusal") << "10 5" << QString() << false;
        QTest::newRow("prohibited type") << "extension" << "Type of selected file(s) is not allowed to be sent." << true;
        QTest::newRow("no device") << "resources" << "File transfer cancelled, contact unable to receive files."
                                   << false;
        QTest::newRow("video downgraded") << "downgraded" << kDowngraded << false;
    }
    void fileLines()
    {
        QFETCH(QString, event);
        QFETCH(QString, text);
        QFETCH(bool, readMore);
        Fixture f;
        // The name contains "<" to exercise the escaping. The transfer is offered in every case,
        // also where the event does not refer to it.
        const QString id = f.offer(QStringLiteral("a<b.txt"));
        if (event == "extension") {
            f.model.onFtRejectedByExtension();
        } else if (event == "resources") {
            f.model.onNoResourcesSupportingFileTransferFound();
        } else if (event == "downgraded") {
            f.model.onVideoCallDowngraded();
        } else {
            const QStringList values = event.split(' ');
            // For "10 3" the call gets 10 and 3 as separate numbers.
            simService()->failFileTransfer(id, values.at(0).toInt(), values.at(1).toInt());
        }
        QCOMPARE(f.texts(kInfo), text.isEmpty() ? QStringList() : QStringList{text});
        // The list has no chat rows and lines come before transfers, so the line is at row 0 and
        // the offered file below it. Without a line, row 0 would be the transfer, hence the
        // condition.
        if (!text.isEmpty())
            QCOMPARE(f.at(0, 301).toBool(), readMore);
    }

    // 10 rows with the newest message loaded are enough; a message to show loads itself.
    void loadRecentMessages_data()
    {
        // The last two columns are the expected numbers of requests. History is asked for below 10
        // rows, unless a message to show is set. Transfers are loaded only with a stored chat and
        // a transfer model, whatever the number of rows: stored with 9 rows gives one of each.
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("toShow");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("withTransfers");
        QTest::addColumn<int>("historyRequests");
        QTest::addColumn<int>("transferLoads");
        QTest::newRow("10 rows") << 10 << false << false << true << 0 << 0;
        QTest::newRow("9 rows") << 9 << false << false << true << 1 << 0;
        QTest::newRow("9 rows, a message to show") << 9 << true << false << true << 0 << 0;
        QTest::newRow("stored, 10 rows") << 10 << false << true << true << 0 << 1;
        QTest::newRow("stored, 9 rows") << 9 << false << true << true << 1 << 1;
        QTest::newRow("stored, no transfers") << 10 << false << true << false << 0 << 0;
    }
    void loadRecentMessages()
    {
        QFETCH(int, messages);
        QFETCH(bool, toShow);
        QFETCH(bool, stored);
        QFETCH(bool, withTransfers);
        QFETCH(int, historyRequests);
        QFETCH(int, transferLoads);
        // This test does not advance the clock, and it reads the requests right after the call it
        // checks.
        TestSupport::ManualTime time;
        TestSupport::SimContactGuard alice(kAlice, kAliceName);
        // The messages are sent before any model is built, so the chat models below have to start
        // with them already loaded.
        for (int i = 0; i < messages; ++i)
            TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("m%1").arg(i));
        Zelq::Databases::Comms* db = session()->commsDatabase();
        // The stored variant reads the chat from the session's database by its context id; the
        // other is built from the address alone. The Fixture cannot be used here, as it holds the
        // second kind only.
        std::unique_ptr<Zelq::Models::ChatModel> chat(
            stored ? new Zelq::Models::ChatModelCommsDb(db, nullptr, nullptr, db->getContextId(kAlice, 0, false), true,
                                                        nullptr)
                   : new Zelq::Models::ChatModel(kAlice, nullptr));
        // The expectations depend on the difference between 9 and 10 rows, so the starting number
        // is checked before anything else.
        QCOMPARE(chat->rowCount(), messages);
        MessageModel model(chat.get(), withTransfers ? session()->ftController()->getCreateFTModel(kAlice) : nullptr,
                           nullptr, session()->contactsManager(), nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (toShow)
            model.setMessageIdToShow(chat->index(0).data(MessageModel::IdRole).toString());
        // Only loads caused by the call below should count, so those already recorded are
        // subtracted.
        const int loadsBefore = TestSupport::requestsNamed(QStringLiteral("ft.loadMoreTransfers")).size();

        model.loadRecentMessages();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("chat.requestHistory")).size(), historyRequests);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("ft.loadMoreTransfers")).size() - loadsBefore,
                 transferLoads);
    }

    // The end of a history load is told after its rows are in.
    void historyLoadEndsAfterItsRows()
    {
        TestSupport::ManualTime time;
        Fixture f;
        QSignalSpy loading(&f.model, &MessageModel::loadingMoreHistoryChanged);
        // The chat is empty, which is fewer than the 10 rows that would be enough, so this call
        // starts a history load.
        f.model.loadRecentMessages();
        QCOMPARE(loading.count(), 1);
        QCOMPARE(loading.at(0).at(0).toBool(), true);
        QVERIFY(f.model.property("loadingMoreHistory").toBool());
        // The time for the answer has passed, yet the end must not be announced within this call.
        // It needs a turn of the event loop, which wait() provides.
        time.advance(simService()->timing().serverRoundTrip);
        QCOMPARE(loading.count(), 1);
        QVERIFY(loading.wait());
        QCOMPARE(loading.at(1).at(0).toBool(), false);
    }

    // Scrolling onto the oldest loaded message loads the page before it, and its transfers.
    void visibleRangeLoadsOlderMessages()
    {
        TestSupport::SimContactGuard alice(kAlice, kAliceName);
        const int page = Zelq::Models::ChatModel::KHistoryPage;
        // Sends five messages more than one page, so that the first load leaves exactly five older
        // ones in the database.
        for (int i = 0; i < page + 5; ++i)
            TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("m%1").arg(i));
        Zelq::Databases::Comms* db = session()->commsDatabase();
        Zelq::Models::ChatModelCommsDb chat(db, nullptr, nullptr, db->getContextId(kAlice, 0, false), true, nullptr);
        MessageModel model(&chat, session()->ftController()->getCreateFTModel(kAlice), nullptr,
                           session()->contactsManager(), nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Only the newest page is loaded at first. Row 0 is therefore the oldest loaded message
        // and not the oldest of the chat.
        QCOMPARE(model.rowCount(), page);
        const QString oldest = model.index(0).data(MessageModel::IdRole).toString();
        // No transfers were added, so the last row, page - 1, is the newest chat message.
        const QString newest = model.index(page - 1).data(MessageModel::IdRole).toString();

        model.updateVisibleMessageIds(oldest, newest, true);
        // The load happens within the call: the five remaining messages join the page at once.
        QCOMPARE(model.rowCount(), page + 5);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("ft.loadMoreTransfers")).size(), 1);
    }

    // Follows the banner through its life: held back, shown, kept in place, pushed down by a line,
    // and removed.
    void newMessagesBanner()
    {
        Fixture f;
        f.incoming(QStringLiteral("one"));
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);

        // Looking at the newest messages: no banner.
        f.chat.markRead(kLongAgo);
        f.model.calculateNewMessagesBannerTime(false, true, true);
        QCOMPARE(inserted.count(), 0);

        // Only the first argument differs from the call above, and that alone decides that the
        // banner appears. It comes after the chat, at row 1.
        f.model.calculateNewMessagesBannerTime(true, true, true);
        QCOMPARE(f.types(), QList<int>({kChat, kBanner}));
        QCOMPARE(f.at(1, MessageModel::TimeRole).toDateTime(), kLongAgo);

        // Never moves.
        f.model.lastVisibleDateChanged(kMoment.addSecs(-60));
        // The seen date has moved since the banner was made, so a recalculation would give another
        // time. The insertion count stays at 1 and the time at kLongAgo.
        f.model.calculateNewMessagesBannerTime(true, false, false);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(f.at(1, MessageModel::TimeRole).toDateTime(), kLongAgo);

        // Lines go before it.
        f.model.onVideoCallDowngraded();
        QCOMPARE(f.types(), QList<int>({kChat, kInfo, kBanner}));

        f.model.removeNewMessagesBanner();
        // A second removal finds no banner and must stay silent, hence one signal for two calls.
        f.model.removeNewMessagesBanner();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(f.types(), QList<int>({kChat, kInfo}));
    }

    // One reset of the list, seen alike through a proxy.
    void deleteHistoryUnderAProxy()
    {
        Fixture f;
        // A proxy maps its rows from the source's signals alone, so a missing or misplaced signal
        // shows up as a wrong proxy row count. The second tester checks the proxy's own
        // consistency.
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&f.model);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.incoming(QStringLiteral("one"));
        f.model.onVideoCallDowngraded();
        f.offer(QStringLiteral("a.txt"));
        QCOMPARE(proxy.rowCount(), 3);
        QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);

        f.model.deleteHistory();
        // The list holds a chat, a line and a transfer. Clearing them must be one reset, not a
        // separate one for each source.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(f.model.rowCount(), 0);
        QCOMPARE(proxy.rowCount(), 0);

        // Deleting the history empties the list but leaves the chat connected, so the next message
        // has to appear again as the only row.
        f.incoming(QStringLiteral("later"));
        QCOMPARE(proxy.rowCount(), 1);
    }

    // Takes the transfers away while a proxy is watching. The line is added after the offers but
    // still goes in front of them, so the rows removed are 2 and 3.
    void removeFtModelUnderAProxy()
    {
        Fixture f;
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&f.model);
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.incoming(QStringLiteral("one"));
        f.offer(QStringLiteral("a.txt"));
        f.offer(QStringLiteral("b.txt"));
        f.model.onVideoCallDowngraded();

        f.model.removeFtModel();
        QCOMPARE(f.types(), QList<int>({kChat, kInfo}));
        QCOMPARE(proxy.rowCount(), 2);
        // The transfer model itself is emptied too, not merely detached from the list.
        QCOMPARE(f.transfers->rowCount(), 0);
        QVERIFY(!f.model.isLastItemIncomingFileTransfer());
    }

    // Only an incoming transfer that still waits for the user's answer counts, and only if no chat
    // message is newer. An answered or outgoing one gives false.
    void lastItemIncomingFileTransfer_data()
    {
        QTest::addColumn<bool>("chatFirst");
        QTest::addColumn<bool>("chatAfter");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("expected");
        // Qt Test requires each streamed value to have the type of its column, so the enum values
        // are turned into int here and in the rows below.
        const int in = FTAdapter::IncomingDirection;
        const int out = FTAdapter::OutgoingDirection;
        QTest::newRow("waiting, no chat") << false << false << in << int(FTAdapter::SAskingUser) << true;
        QTest::newRow("waiting, newer than chat") << true << false << in << int(FTAdapter::SAskingUser) << true;
        QTest::newRow("waiting, older than chat") << false << true << in << int(FTAdapter::SAskingUser) << false;
        QTest::newRow("answered") << true << false << in << int(FTAdapter::SDone) << false;
        QTest::newRow("outgoing") << true << false << out << int(FTAdapter::SAskingUser) << false;
    }
    void lastItemIncomingFileTransfer()
    {
        QFETCH(bool, chatFirst);
        QFETCH(bool, chatAfter);
        QFETCH(int, direction);
        QFETCH(int, state);
        QFETCH(bool, expected);
        Fixture f;
        // An empty list has no last item, so the answer must be false before anything is added.
        QVERIFY(!f.model.isLastItemIncomingFileTransfer());
        if (chatFirst)
            f.incoming(QStringLiteral("hi"));
        // A waiting incoming file goes through the service as a real offer. The other combinations
        // are put straight into the transfer model, since an offer cannot be made with them.
        if (direction == FTAdapter::IncomingDirection && state == FTAdapter::SAskingUser) {
            f.offer(QStringLiteral("last.txt"));
        } else {
            TestSupport::PinnedNow later(kMoment.addSecs(1));
            f.transfer(direction, state);
        }
        if (chatAfter) {
            // The message is sent five seconds after kMoment, which makes it newer than the offer
            // and turns the answer to false.
            TestSupport::PinnedNow later(kMoment.addSecs(5));
            f.incoming(QStringLiteral("after"));
        }
        QCOMPARE(f.model.isLastItemIncomingFileTransfer(), expected);
    }

    // Received files open with the desktop's handler, unless they could run code.
    void openFile_data()
    {
        // A file is either opened or shown in its folder, not both, and a missing file gets
        // neither.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("folderShown");
        QTest::newRow("document") << "notes.txt" << false << true << false;
        QTest::newRow("execute bit") << "tool.sh" << true << false << true;
        // Has no execute bit, so a check of the permissions alone would not catch it: the kind of
        // file matters as well.
        QTest::newRow("launcher") << "app.desktop" << false << false << true;
        QTest::newRow("missing file") << "" << false << false << false;
    }
    void openFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, executable);
        QFETCH(bool, opened);
        QFETCH(bool, folderShown);
        Fixture f;
        TestSupport::TempFiles files;
        TestSupport::UrlCatcher desktop;
        // Routes file addresses opened through QDesktopServices to the catcher, so the test
        // records them and starts no application.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        // A failing QCOMPARE returns from the function at once, so the handler is removed in a
        // destructor. The guard is declared after the catcher and is destroyed first, which keeps
        // Qt from holding a handler to a dead object.
        struct HandlerGuard {
            ~HandlerGuard() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
        } handlerGuard;
        TestSupport::UrlOpenerGuard opener;
        // For the missing file a real one is made and ".x" is added to its path: gone.txt exists,
        // gone.txt.x does not, yet the folder is a real one.
        const QString path = name.isEmpty() ? files.make(QStringLiteral("gone.txt")).toLocalFile() + QStringLiteral(".x")
                                            : files.make(name).toLocalFile();
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        const QString id = f.transfer(FTAdapter::IncomingDirection, FTAdapter::SDone, path)->getId();

        f.model.openFileClicked(id);
        QCOMPARE(desktop.urls, opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
        QCOMPARE(opener.opened.size(), folderShown ? 1 : 0);
        // The folder shown must be the one that contains the file. It is compared as a local path,
        // so the form of the address does not matter.
        if (folderShown)
            QCOMPARE(QUrl(opener.opened.first()).toLocalFile(), QFileInfo(path).absolutePath());
        // An unknown id must change nothing, so the number of opened files stays what the first
        // call left.
        f.model.openFileClicked(QStringLiteral("no-such-transfer"));
        QCOMPARE(desktop.urls.size(), opened ? 1 : 0);
    }

    void showFileInFolder()
    {
        Fixture f;
        TestSupport::TempFiles files;
        TestSupport::UrlOpenerGuard opener;
        const QString path = files.make(QStringLiteral("report.pdf")).toLocalFile();
        const QString id = f.transfer(FTAdapter::IncomingDirection, FTAdapter::SDone, path)->getId();
        // The path of an existing file with ".gone" added names a file that is not there. The
        // transfer still gets an id of its own, own-1, because a row was added before it.
        const QString missing =
            f.transfer(FTAdapter::IncomingDirection, FTAdapter::SDone, path + QStringLiteral(".gone"))->getId();

        // The calls that must do nothing run first. The count of 0 then covers both of them, and
        // the count of 1 below belongs to the valid id alone.
        f.model.showFileInFolderClicked(missing);
        f.model.showFileInFolderClicked(QStringLiteral("no-such-transfer"));
        QCOMPARE(opener.opened.size(), 0);
        f.model.showFileInFolderClicked(id);
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(QUrl(opener.opened.first()).toLocalFile(), QFileInfo(path).absolutePath());
    }

    // The limit is inclusive: 2147483648 bytes, which is 2 to the power of 31, still passes and
    // one byte more does not. The first value is already above the largest 32-bit int, so the size
    // must stay 64-bit all the way.
    void fileSizeLimit_data()
    {
        QTest::addColumn<qlonglong>("size");
        QTest::addColumn<bool>("tooLarge");
        QTest::newRow("2 GiB") << qlonglong(2147483648LL) << false;
        QTest::newRow("one byte more") << qlonglong(2147483649LL) << true;
    }
    void fileSizeLimit()
    {
        QFETCH(qlonglong, size);
        QFETCH(bool, tooLarge);
        Fixture f;
        FTAdapter* ft = f.transfer(FTAdapter::OutgoingDirection, FTAdapter::SBegin);
        QCOMPARE(f.model.isFileSizeTooLarge(ft, size, true), tooLarge);
        // Any QObject can be passed in. One that is not a transfer, here the model itself, must
        // give false even with the size that is too large for a transfer.
        QCOMPARE(f.model.isFileSizeTooLarge(&f.model, size, true), false);
    }

    // Without a chat model the calls must still return, with empty results: no rows, no role
    // names, a count of zero and false. Even a line, which needs no chat data, is not added.
    void withoutChatModel()
    {
        // Set up before the model is built, so messages logged by its constructor are caught as
        // well.
        TestSupport::LogCapture log;
        MessageModel model(nullptr, nullptr, nullptr, session()->contactsManager(), nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.onVideoCallDowngraded();
        model.loadRecentMessages();
        model.setMessageIdToShow(QStringLiteral("x"));
        model.updateVisibleMessageIds(QString(), QString(), true);
        model.deleteHistory();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.roleNames().isEmpty());
        QCOMPARE(model.getUnreadMessageCount(), 0);
        QVERIFY(!model.isLastItemIncomingFileTransfer());
        QVERIFY(!model.isLastMessageLoaded());
        QCOMPARE(model.getMessageIdToShow(), QString());
        // The absent chat model has to be reported in the log, as the empty results alone would
        // look like an empty chat.
        QVERIFY(log.contains(QStringLiteral("m_ChatModel failed"), 4));
    }
};

int main(int argc, char** argv)
{
    // The time texts follow the system locale: pinned before the application reads it.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    // An application object must exist before the tests run, because waiting on a spy needs an
    // event loop. No window is made, so the core application is enough.
    QCoreApplication app(argc, argv);
    TestMessageModel test;
    // Returns the number of failed tests as the exit code, so zero means that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_message_model.moc"
