// The history model and its filter on a signed-in session of a small fixture account.
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntryCall.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>
#include <Zelq/Models/TimelineFilter.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <manual_time.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using Zelq::Models::Timeline;
using Zelq::Models::TimelineEntry;
using Zelq::Models::TimelineFilter;
using TestSupport::simService;

namespace {

// One entry of the seed's "history" list. ago is the entry's age, so a smaller number stands
// nearer the top: h2 at 60 comes before h1 at 600. Type 0 is a call and 1 a chat, the same numbers
// the filter's kinds use; for a chat, missed means unread. The direction is fixed at 1, which
// callOfTheRunAddsARow also expects of its incoming call.
QJsonObject history(const QString& id, int type, const QString& party, bool missed, int ago)
{
    return {{"id", id}, {"type", type}, {"party", party}, {"direction", 1}, {"missed", missed}, {"ago", ago}};
}

// Two calls (one missed), one unread chat, two voicemails (one unread).
QJsonObject fixtureSeed(int extraCalls = 0)
{
    // The ages decide the orders that the tests spell out. Together with the voicemails below, 60,
    // 120, 300, 600 and 900 give h2, v1, h3, h1, v2. A changed age, missed flag or read flag
    // changes the lists and counts the tests expect.
    QJsonArray entries = {history("h1", 0, "bob@kestrov.invalid", true, 600),
                          history("h2", 0, "+1 555 0199", false, 60),
                          history("h3", 1, "bob@kestrov.invalid", true, 300)};
    // The extra calls start at age 1000, past the oldest fixture entry at 900, and are not missed.
    // They stand below the other rows and leave the count of new calls alone.
    for (int i = 0; i < extraCalls; ++i)
        entries.append(history(QString("x%1").arg(i), 0, "+1 555 0100", false, 1000 + i));
    const QJsonArray voicemail = {
        QJsonObject{{"id", "v1"}, {"from", "bob@kestrov.invalid"}, {"ago", 120}, {"seconds", 3}, {"read", false}},
        QJsonObject{{"id", "v2"}, {"from", "+1 555 0199"}, {"ago", 900}, {"seconds", 5}, {"read", true}}};
    // Bob's jid is also the party of h1 and h3 and the sender of v1. The number of h2 and v2 has
    // no contact here, so a search for Bob leaves them out.
    const QJsonArray contacts = {QJsonObject{{"id", "c1"}, {"jid", "bob@kestrov.invalid"}, {"displayName", "Bob Example"}}};
    return {{"account", QJsonObject{{"user", "alice@kestrov.invalid"}, {"jid", "alice@kestrov.invalid"}}},
            {"password", "secret"},
            {"configuration", QJsonObject{{"125", true}}},
            {"contacts", contacts},
            {"history", entries},
            {"voicemail", voicemail}};
}

// False when the file cannot be opened or nothing is written, so callers wrap it in QVERIFY.
// WriteOnly empties an existing file first, which lets a data-driven test write the same name for
// each of its rows. The file is closed on return, so a reader finds the whole seed.
bool writeSeed(const QString& path, const QJsonObject& seed)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(seed).toJson()) > 0;
}

// Null when the row is out of range or holds no entry. The entry comes through a model role, so
// the same call reads the history and the filter in front of it.
TimelineEntry* entryAt(const QAbstractItemModel& model, int row)
{
    return qobject_cast<TimelineEntry*>(model.index(row, 0).data(Timeline::EntryRole).value<QObject*>());
}

// The ids from the top row down; comparing the list checks which rows are there and their order at
// once. Each row must hold an entry.
QStringList idsOf(const QAbstractItemModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << entryAt(model, row)->getId();
    return ids;
}

// The history of the signed-in session, with visual voicemail of type 1.
struct History
{
    // The session must outlive this, so a test declares its SignedIn first. The tester needs a
    // model that is already built, which the order of the members below provides.
    explicit History(const TestSupport::SignedIn& signedIn)
        : model(signedIn.session(), signedIn.session()->contactsManager(), 1),
          tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    Timeline model;
    // Watches the model's signals while the test runs and reports a broken row or index rule as a
    // failure of that test.
    QAbstractItemModelTester tester;
};

// The history of a session of its own behind a filter of one kind, both checked by the model
// tester.
struct FilteredHistory
{
    // The members are built before this body runs, so the tester already watches the filter when
    // it gets its source and its kind. Chats enter the history only through
    // startAddingCommsDbMessages; without that call a filter of kind 1 would have nothing to show.
    explicit FilteredHistory(int kind) : history(signedIn)
    {
        history.model.startAddingCommsDbMessages();
        filter.setSourceModel(&history.model);
        filter.resetFilter(kind);
    }
    // The order of these members matters: each needs the one before it. They are torn down in
    // reverse, so the filter goes before its source and the history before its session.
    TestSupport::SignedIn signedIn;
    History history;
    TimelineFilter filter;
    QAbstractItemModelTester tester{&filter, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// A session on the given seed for one test; closed and the service reset when it ends.
struct SeedSession
{
    // The seed is loaded before the session opens, so that the session comes up with the seed's
    // account and entries. Callers verify session() before they build a model on it.
    explicit SeedSession(const QString& seedPath)
    {
        simService()->loadSeed(seedPath);
        simService()->openTestSession();
    }
    // Runs also when a failed QVERIFY or QCOMPARE returns early from the test, so a failure does
    // not leave its session open for the next one. The session is closed before the service under
    // it is reset.
    ~SeedSession()
    {
        TestSupport::simSession().closeSession();
        simService()->reset();
    }
    Zelq::Sessions::SessionManagerBase* session() const { return simService()->client()->currentSession(); }
};

} // namespace

class TestTimeline : public QObject
{
    Q_OBJECT

private:
    // Holds timeline.json for the whole run and the seeds that single tests write for themselves.
    QTemporaryDir m_Dir;
    // Made once and shared by the tests, which open their own sessions on it. It is dropped in
    // cleanupTestCase, while the folder with its seed still exists.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    // The seed has to be on disk before SandboxedSim is made, since that is handed the path. When
    // a check fails here, QtTest skips the test functions, so none runs on a half-made fixture.
    void initTestCase()
    {
        QVERIFY(m_Dir.isValid());
        QVERIFY(writeSeed(m_Dir.filePath("timeline.json"), fixtureSeed()));
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QFile::encodeName(m_Dir.filePath("timeline.json")));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }

    // Chats are held back until startAddingCommsDbMessages: the first list has four rows, the
    // second has h3 (300) between v1 (120) and h1 (600). The count of new chats follows the rows,
    // 0 and then 1, though the chat was unread in the seed all along.
    void seedRowsNewestFirstChatsLater()
    {
        TestSupport::SignedIn signedIn;
        History history(signedIn);
        QCOMPARE(idsOf(history.model), QStringList({"h2", "v1", "h1", "v2"}));
        QCOMPARE(history.model.newCallsCount(), 1);
        QCOMPARE(history.model.unreadVoiceMailsCount(), 1);
        QCOMPARE(history.model.newChatsCount(), 0);
        // Row 2 is h1 only while the chats are still out; once they join, h3 stands there.
        TimelineEntry* missed = entryAt(history.model, 2);
        QVERIFY(missed->getContact());
        QCOMPARE(missed->getContact()->getDisplayName(), QString("Bob Example"));

        // The spy starts after the first load, so its one signal belongs to the chat that joins.
        QSignalSpy chats(&history.model, &Timeline::newChatsCountChanged);
        history.model.startAddingCommsDbMessages();
        QCOMPARE(idsOf(history.model), QStringList({"h2", "v1", "h3", "h1", "v2"}));
        QCOMPARE(history.model.newChatsCount(), 1);
        QCOMPARE(chats.count(), 1);
    }

    // Type 0 leaves voicemails out of the rows and out of the count, although the seed has two.
    // One that arrives during the run changes nothing either: the rows stay at 2 and the unread
    // count at 0.
    void withoutVisualVoicemailNoVoicemailRows()
    {
        TestSupport::SignedIn signedIn;
        Timeline model(signedIn.session(), signedIn.session()->contactsManager(), 0);
        QCOMPARE(idsOf(model), QStringList({"h2", "h1"}));
        QVERIFY(!model.usesVoiceMails());
        QVERIFY(model.usesCallHistory());
        TestSupport::simCalls().newVoicemail("bob@kestrov.invalid", 4, false);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.unreadVoiceMailsCount(), 0);
    }

    // newCalls includes the fixture's own missed call, h1. A further missed call makes 1 + 1 = 2,
    // and an answered one adds a row but nothing to the count. While the call history shows, the
    // total is still 1 after a missed call.
    void callOfTheRunAddsARow_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("viewActive");
        QTest::addColumn<int>("newCalls");
        QTest::newRow("missed") << false << false << 2;
        QTest::newRow("missed while the call history shows") << false << true << 1;
        QTest::newRow("answered, then ended") << true << false << 1;
    }
    void callOfTheRunAddsARow()
    {
        QFETCH(bool, answer);
        QFETCH(bool, viewActive);
        QFETCH(int, newCalls);
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        History history(signedIn);
        // Told before the call comes in, because for the second data row the view must already
        // show when the call is missed.
        history.model.onCallHistoryViewActiveChanged(viewActive);
        const QString call = TestSupport::simCalls().incomingCall("carol@kestrov.invalid");
        if (answer) {
            Zelq::MediaEngine::CallBasePtr* incoming = signedIn.session()->callController()->getUnansweredIncomingCall();
            QVERIFY(incoming);
            incoming->accept();
            // The whole ringing time passes after the accept, and an answered call must not run
            // into that timeout. The count of 4 shows that a call still going on has no row yet;
            // the hang-up adds it.
            time.advance(simService()->timing().incomingCallTimeout);
            QCOMPARE(history.model.rowCount(), 4);
            TestSupport::simCalls().remoteHangUp(call);
        } else {
            // The call rings unanswered for its full timeout and so becomes a missed one, without
            // the test waiting in real time.
            time.advance(simService()->timing().incomingCallTimeout);
        }
        QCOMPARE(history.model.rowCount(), 5);
        // The newest entry stands on top, so the call of this run is on row 0. The cast also
        // checks that the row is a call entry and not one of another kind.
        auto* added = qobject_cast<Zelq::Models::TimelineEntryCall*>(entryAt(history.model, 0));
        QVERIFY(added);
        QCOMPARE(added->getAddress(), QString("carol@kestrov.invalid"));
        QCOMPARE(added->direction(), 1);
        QCOMPARE(history.model.newCallsCount(), newCalls);
    }

    // The columns hold the counts left after the slot has run; the fixture starts with 1 of each.
    // clearMissedHistory, for example, takes calls and chats to 0 but leaves the voicemail at 1,
    // while clearMissedCallsAndVoiceMails spares the chat.
    void clearing_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("chats");
        QTest::addColumn<int>("voicemails");
        QTest::newRow("calls") << "clearMissedCalls" << 0 << 1 << 1;
        QTest::newRow("chats") << "clearMissedChatItems" << 1 << 0 << 1;
        QTest::newRow("history") << "clearMissedHistory" << 0 << 0 << 1;
        QTest::newRow("calls and voicemails") << "clearMissedCallsAndVoiceMails" << 0 << 1 << 0;
        QTest::newRow("voicemails") << "clearUnreadVoiceMails" << 1 << 1 << 0;
    }
    void clearing()
    {
        QFETCH(QString, slot);
        QFETCH(int, calls);
        QFETCH(int, chats);
        QFETCH(int, voicemails);
        TestSupport::SignedIn signedIn;
        History history(signedIn);
        history.model.startAddingCommsDbMessages();
        // Called by name so that one body serves every data row. invokeMethod returns false for a
        // name the model does not have, so a renamed slot fails here.
        QVERIFY(QMetaObject::invokeMethod(&history.model, slot.toLatin1().constData()));
        // Voicemails are marked read on the server first.
        QTRY_COMPARE(history.model.unreadVoiceMailsCount(), voicemails);
        QCOMPARE(history.model.newCallsCount(), calls);
        QCOMPARE(history.model.newChatsCount(), chats);
    }

    // The visit time works as a boundary and not as a single clearing. h1 is 600 seconds older
    // than the visit and counts as seen, 1 to 0; an entry dated 5 seconds after the visit is new
    // again, 0 to 1.
    void visitTimeMarksEarlierMissedCallsSeen()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        History history(signedIn);
        history.model.setLastCallLogsVisitedTime(simService()->clock()->now());
        QCOMPARE(history.model.newCallsCount(), 0);
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "+1 555 0123"}, {"direction", 1}, {"missed", true},
                                                 {"time", simService()->clock()->now().addSecs(5)}});
        QCOMPARE(history.model.newCallsCount(), 1);
    }

    void voicemailServerAnswers_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }
    // Both requests stay unanswered until completeAll, and the row of v2 stays with them: the
    // history drops a voicemail on the server's yes and not on the request.
    void voicemailServerAnswers()
    {
        QFETCH(bool, refused);
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        History history(signedIn);
        QSignalSpy deleteFailed(&history.model, &Timeline::voicemailDeleteFailed);
        QSignalSpy readFailed(&history.model, &Timeline::voicemailSetReadStatusFailed);
        if (refused) {
            // Set up before the requests are made. The delete and the read mark are refused
            // separately, because each has a failure signal of its own.
            TestSupport::simCompletions().failNext("voicemail", "delete", 7, 500, "refused");
            TestSupport::simCompletions().failNext("voicemail", "setRead", 7, 500, "refused");
        }
        history.model.deleteVoiceMail("v2");
        history.model.clearUnreadVoiceMails();
        QCOMPARE(history.model.rowCount(), 4);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(deleteFailed.count(), refused ? 1 : 0);
        QCOMPARE(readFailed.count(), refused ? 1 : 0);
        // The rows are h2, v1, h1 and v2, as no chats were added. An accepted delete takes v2 and
        // leaves 3. v2 was already read, so the unread count falls from 1 to 0 through the mark on
        // v1 alone, and the two requests can be told apart.
        QCOMPARE(history.model.rowCount(), refused ? 4 : 3);
        QCOMPARE(history.model.unreadVoiceMailsCount(), refused ? 1 : 0);
        QCOMPARE(idsOf(history.model).contains("v2"), refused);
        // The server keeps what it answered.
        Timeline again(signedIn.session(), signedIn.session()->contactsManager(), 1);
        QCOMPARE(again.rowCount(), refused ? 4 : 3);
        QCOMPARE(again.unreadVoiceMailsCount(), refused ? 1 : 0);
    }

    // Each entry marks itself seen (or a voicemail unread); the history recounts, and the
    // server keeps a voicemail's read state unless it refuses it.
    void entriesMarkThemselves_data()
    {
        // entryNew is what the entry says of itself afterwards; the three counts are the
        // history's. A slot meant for another kind does nothing: resetMissedCalls on the chat h3
        // leaves every count at 1 and the entry new. Marking v2 unread raises the voicemails from
        // 1 to 2.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("chats");
        QTest::addColumn<int>("voicemails");
        QTest::addColumn<bool>("entryNew");
        QTest::newRow("missed call reset") << "h1" << "resetMissedCalls" << false << 0 << 1 << 1 << false;
        QTest::newRow("chat dismissed") << "h3" << "dismissUnreadMessages" << false << 1 << 0 << 1 << false;
        QTest::newRow("call is no chat") << "h1" << "dismissUnreadMessages" << false << 1 << 1 << 1 << true;
        QTest::newRow("chat is no call") << "h3" << "resetMissedCalls" << false << 1 << 1 << 1 << true;
        QTest::newRow("voicemail read") << "v1" << "voiceMailRead" << false << 1 << 1 << 0 << false;
        QTest::newRow("voicemail unread") << "v2" << "voiceMailUnRead" << false << 1 << 1 << 2 << true;
        QTest::newRow("voicemail read refused") << "v1" << "voiceMailRead" << true << 1 << 1 << 1 << true;
    }
    void entriesMarkThemselves()
    {
        QFETCH(QString, id);
        QFETCH(QString, slot);
        QFETCH(bool, refused);
        QFETCH(int, calls);
        QFETCH(int, chats);
        QFETCH(int, voicemails);
        QFETCH(bool, entryNew);
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        History history(signedIn);
        // The data rows for h3 need this; without it the search below would not find the chat.
        history.model.startAddingCommsDbMessages();
        TimelineEntry* entry = nullptr;
        for (int row = 0; row < history.model.rowCount(); ++row)
            if (entryAt(history.model, row)->getId() == id)
                entry = entryAt(history.model, row);
        QVERIFY(entry);
        if (refused)
            TestSupport::simCompletions().failNext("voicemail", "setRead", 7, 500, "refused");
        QVERIFY(QMetaObject::invokeMethod(entry, slot.toLatin1().constData()));
        // The answer has to be in before the entry is asked. When the read mark on v1 is refused,
        // the entry must end up new again.
        TestSupport::simCompletions().completeAll();
        QCOMPARE(entry->hasNewComms(), entryNew);
        // The history recounts on its next turn.
        QTRY_VERIFY(history.model.unreadVoiceMailsCount() == voicemails && history.model.newCallsCount() == calls
                    && history.model.newChatsCount() == chats);
        if (entry->getType() == TimelineEntry::VoiceMail) {
            // A fresh history knows nothing of the first one's changes, so its count comes from
            // what the service holds: 0 after v1 is read, 2 after v2 is marked unread, 1 after a
            // refusal.
            Timeline again(signedIn.session(), signedIn.session()->contactsManager(), 1);
            QCOMPARE(again.unreadVoiceMailsCount(), voicemails);
        }
    }

    // A voicemail's media: not playable until fetched, then ready, playing while it plays;
    // the service may say otherwise. A fax is an entry of its own kind.
    void voicemailMediaStates()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        History history(signedIn);
        // The service picks the id of the new fax, so the returned value is the only way to find
        // its row below; v1 is found by its id in the seed.
        const QString faxId = TestSupport::simCalls().newVoicemail("+1 555 0177", 0, false, true);
        Zelq::Models::TimelineEntryVoiceMail* v1 = nullptr;
        Zelq::Models::TimelineEntryVoiceMail* fax = nullptr;
        for (int row = 0; row < history.model.rowCount(); ++row) {
            auto* vm = qobject_cast<Zelq::Models::TimelineEntryVoiceMail*>(entryAt(history.model, row));
            if (vm && vm->getId() == "v1")
                v1 = vm;
            if (vm && vm->getId() == faxId)
                fax = vm;
        }
        QVERIFY(v1 && fax);
        QCOMPARE(fax->getMediaKind(), int(TimelineEntry::Fax));
        QCOMPARE(v1->getMediaKind(), int(TimelineEntry::Audio));
        // In this test 7 stands for not playable, 0 for ready and 10 for playing. The steps below
        // go 7, 0, 10 and back to 0.
        QCOMPARE(v1->getMediaState(), 7);
        // One download tick brings the media. The path is then waited for, and the state is
        // compared only once it is there.
        time.advance(simService()->timing().downloadTick);
        QTRY_VERIFY(!v1->getMediaPath().isEmpty());
        QCOMPARE(v1->getMediaState(), 0);
        v1->playMedia();
        QCOMPARE(v1->getMediaState(), 10);
        v1->pauseMedia();
        QCOMPARE(v1->getMediaState(), 0);
        TestSupport::simCalls().setVoicemailMediaState("v1", 7);
        QCOMPARE(v1->getMediaState(), 7);
        // -1 takes back the 7 set just before, and the entry shows its own state, 0, again.
        TestSupport::simCalls().setVoicemailMediaState("v1", -1);
        QCOMPARE(v1->getMediaState(), 0);
    }

    // Kind 0 is calls, 1 chats and 2 voicemails; an empty text limits nothing further. Kind and
    // text must both fit: "bOB" keeps h1 and drops h2, and it does not bring in h3 or v1, which
    // are Bob's too but of other kinds.
    void filterByKindAndText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("calls") << 0 << QString() << QStringList({"h2", "h1"});
        QTest::newRow("chats") << 1 << QString() << QStringList({"h3"});
        QTest::newRow("voicemail") << 2 << QString() << QStringList({"v1", "v2"});
        QTest::newRow("calls with Bob, any case") << 0 << QString("bOB") << QStringList({"h1"});
    }
    void filterByKindAndText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        FilteredHistory history(kind);
        history.filter.setFilterFixedString(text);
        QCOMPARE(idsOf(history.filter), ids);
    }

    // After a first search the filter knows the history's rows; rows that come or move, and
    // parties that come, are renamed or go, are found as they are at the next search.
    void searchFollowsTheHistoryAfterAFirstSearch()
    {
        FilteredHistory history(TimelineEntry::Chat);
        const QString carol = QStringLiteral("carol@kestrov.invalid");
        TestSupport::simPeople().addContact({{"jid", carol}, {"displayName", "Carol Example"}});
        // Newer than Bob's chat, so it stands above it until Bob writes.
        TestSupport::simCalls().addHistoryEntry(
            {{"id", "c1"}, {"type", 1}, {"party", carol}, {"time", simService()->clock()->now().addSecs(-100)}});
        // "example" occurs in both display names and in neither address, so the two rows can be
        // found only through their contacts. c1 is 100 seconds old and h3 300, hence their order.
        history.filter.setSearchText(QStringLiteral("example"));
        QCOMPARE(idsOf(history.filter), QStringList({"c1", "h3"}));

        // Bob's new message moves his chat to the top.
        TestSupport::simChat().incomingChat(QStringLiteral("bob@kestrov.invalid"), QStringLiteral("Hi"));
        // The move has to be done before the next search. h3 now stands above c1, so a filter that
        // still matched texts to the old positions would give the wrong chat for "bob" and for
        // "carol".
        QTRY_COMPARE(idsOf(history.history.model).first(), QStringLiteral("h3"));
        QVERIFY(idsOf(history.history.model).indexOf("c1") > 0);
        history.filter.setSearchText(QStringLiteral("bob"));
        QCOMPARE(idsOf(history.filter), QStringList({"h3"}));
        history.filter.setSearchText(QStringLiteral("carol"));
        QCOMPARE(idsOf(history.filter), QStringList({"c1"}));

        // The new name is set on the contact itself; no row is added or moved. The next search
        // must notice the change all the same.
        Zelq::Contacts::Contacts* contacts = history.signedIn.session()->contactsManager().Ptr();
        contacts->getContactByJid(QStringLiteral("bob@kestrov.invalid"))
            ->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Robert Example"));
        history.filter.setSearchText(QStringLiteral("robert"));
        QCOMPARE(idsOf(history.filter), QStringList({"h3"}));
        // Bob's address still holds "bob" but not "bob example", so an empty result shows that his
        // old name is no longer matched.
        history.filter.setSearchText(QStringLiteral("bob example"));
        QCOMPARE(idsOf(history.filter), QStringList());

        // A party that goes leaves its rows showing, and matched by, the address.
        history.filter.setSearchText(QStringLiteral("carol"));
        // Fetched while the search for "carol" still shows the row. The chat stays in the history
        // after its contact is gone, so the pointer can be used to wait until the entry has let go
        // of the contact.
        TimelineEntry* carolsChat = entryAt(history.filter, 0);
        QVERIFY(carolsChat);
        TestSupport::simPeople().removeContact(carol);
        QTRY_VERIFY(!carolsChat->getContact());
        // "carol example" could match only the name and "carol@" matches only the address, so the
        // two searches together show which text the row is now known by.
        history.filter.setSearchText(QStringLiteral("carol example"));
        QCOMPARE(idsOf(history.filter), QStringList());
        history.filter.setSearchText(QStringLiteral("carol@"));
        QCOMPARE(idsOf(history.filter), QStringList({"c1"}));
    }

    // The expected order follows from the ages, whatever order the account lists the entries in.
    // In the last case b and a are both 20 old and c is 10, so c comes first and b stays before a;
    // a sort that does not keep equal entries in place could swap them.
    void accountOrderGivesNewestFirst_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<QStringList>("expected");
        const QString party = "+1 555 0101";
        QTest::newRow("newest first already")
            << QJsonArray{history("a", 0, party, false, 10), history("b", 0, party, false, 20),
                          history("c", 0, party, false, 30)}
            << QStringList{"a", "b", "c"};
        QTest::newRow("oldest first")
            << QJsonArray{history("c", 0, party, false, 30), history("b", 0, party, false, 20),
                          history("a", 0, party, false, 10)}
            << QStringList{"a", "b", "c"};
        QTest::newRow("one out of place")
            << QJsonArray{history("a", 0, party, false, 10), history("c", 0, party, false, 30),
                          history("b", 0, party, false, 20)}
            << QStringList{"a", "b", "c"};
        QTest::newRow("equal times keep the account's order")
            << QJsonArray{history("b", 0, party, false, 20), history("a", 0, party, false, 20),
                          history("c", 0, party, false, 10)}
            << QStringList{"c", "b", "a"};
    }

    void accountOrderGivesNewestFirst()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(QStringList, expected);
        QJsonObject seed = fixtureSeed();
        // Only the history is replaced. The seed still has its voicemails, but the model below is
        // made with type 0, so the lists hold nothing but these calls.
        seed["history"] = entries;
        QVERIFY(writeSeed(m_Dir.filePath("order.json"), seed));
        SeedSession open(m_Dir.filePath("order.json"));
        QVERIFY(open.session());
        // Declared after the session holder, so the tester and the model are gone before the
        // session is closed.
        Timeline model(open.session(), open.session()->contactsManager(), 0);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(idsOf(model), expected);
    }

    // The count is the 10000 extra calls plus h1 and h2. The chat h3 is missing because chats were
    // never started, and the voicemails because of type 0.
    void tenThousandEntriesInOneInsertion()
    {
        QVERIFY(writeSeed(m_Dir.filePath("large.json"), fixtureSeed(10000)));
        simService()->loadSeed(m_Dir.filePath("large.json"));
        simService()->openTestSession();
        struct Close
        {
            // Stands before the check of the session, so the session is closed and the service
            // reset even when that check or a later one ends the test early.
            ~Close() { TestSupport::simSession().closeSession(); simService()->reset(); }
        } close;
        Zelq::Sessions::SessionManagerBase* session = simService()->client()->currentSession();
        QVERIFY(session);
        Timeline model(session, session->contactsManager(), 0);
        QCOMPARE(model.rowCount(), 10002);
        // The spy starts after the load and so counts the signals for the added call alone: one
        // new entry must give one insertion, however many rows there are. The entry is given no
        // time and lands on row 0.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "+1 555 0101"}});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(entryAt(model, 0)->getAddress(), QString("+1 555 0101"));
    }
};

QTEST_MAIN(TestTimeline)
#include "tst_timeline.moc"
