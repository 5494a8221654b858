/*
 * Feeds chat events to a ChatInfoModel and checks the rows it makes of them: people joining or
 * leaving, sharing that starts or stops, a closed room, a hint and the new-messages banner. One
 * simulated client lasts for the whole run, while init() signs in afresh before each test function
 * or data row; the Fixture takes its contacts from that session, so it can't be built earlier. The
 * Fixture also pins the clock, which lets the expected texts include the time. In the table-driven
 * tests the _data slot holds inputs and results, and the slot of the same name runs once for each
 * row.
 */
#include "Models/Chat/chat_info_model.h"

#include <log_capture.h>
#include <pinned_now.h>
#include <sandboxed_sim.h>
#include <sim_contact_guard.h>
#include <sim_session.h>

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareExternal.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Models::Chat::ChatInfoModel;
using Participant = Zelq::Data::CommsSessionParticipant;
using TestSupport::simService;

namespace {

// The event's moment as the user's clock shows it; main() pins the locale to en_US, so
// its time reads as below.
const QDateTime kMoment(QDate(2026, 3, 4), QTime(13, 5, 7), Qt::LocalTime);
// 13:05:07 on a twelve-hour clock with the seconds dropped. A change to kMoment has to be matched
// here by hand, as nothing derives one from the other.
const QString kTime = QStringLiteral("1:05 PM");

const QString kCarol = QStringLiteral("carol@kestrov.invalid");
// Holds <, > and & on purpose: a name put into the HTML line without escaping would not match
// kCarolBold.
const QString kCarolName = QStringLiteral("Carol <Ops> & Co");
// The escaped form is written out by hand rather than computed, so the tests don't depend on the
// same escaping function as the model.
const QString kCarolBold = QStringLiteral("<b>Carol &lt;Ops&gt; &amp; Co</b>");
const QString kDave = QStringLiteral("dave@kestrov.invalid");
const QString kDaveName = QStringLiteral("Dave");

// The model over the signed-in session's contacts, at a pinned moment, with Carol and Dave
// among the contacts.
class Fixture
{
public:
    // Members are set up in the order of their declaration, not of this list: the clock is pinned
    // and both contacts exist before the model is made. A null session gives a model that has just
    // the contacts manager to find names with.
    explicit Fixture(Zelq::Controllers::CommunicationSession* session = nullptr)
        : now(kMoment)
        , carol(kCarol, kCarolName)
        , dave(kDave, kDaveName)
        , model(session, simService()->client()->currentSession()->contactsManager(), nullptr)
        , tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    // Reads the whole model through data(), as a view would. Comparing the result with a list
    // therefore checks the number of rows and their order along with the texts.
    QStringList texts() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.index(row).data(ChatInfoModel::TextRole).toString();
        return result;
    }
    QVariant at(int row, int role) const { return model.index(row).data(role); }

    // The order of these members matters twice. On the way down they are destroyed in reverse: the
    // tester goes before the model it watches, the model before the contacts, and the clock is
    // released last.
    TestSupport::PinnedNow now;
    TestSupport::SimContactGuard carol;
    TestSupport::SimContactGuard dave;
    ChatInfoModel model;
    QAbstractItemModelTester tester;
};

// Names the slot that joinsGuestsAndHints() calls for a data row, since a table can hold values
// but not calls with differing arguments.
enum class Event { Joined, JoinedNobody, GuestAccepted, GuestPending, AddUsersHint };

} // namespace

// Lets Event travel through a QVariant, which addColumn and QFETCH need. It has to stand at global
// scope, after the enum and before its first use in a table.
Q_DECLARE_METATYPE(Event)

class TestChatInfoModel : public QObject
{
    Q_OBJECT

private:
    // Declared before m_SignedIn so that, should both still be set at destruction, the session
    // goes before the client it belongs to.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase()
    {
        // QSignalSpy stores arguments as QVariants and looks their types up by name. Both types
        // are parameters of the layout signal spied on in removingAMissingBannerEmitsNothing(), so
        // they are registered before any test runs.
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase() { m_Client.reset(); }
    // QtTest calls this before each test function and again before each data row, so contacts or
    // chats of one row don't carry over into the next through the session.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    // The line depends on affiliation and reason together. Reason 0 with affiliation 3 reads "left
    // chat", but with affiliation 2 it reads "declined"; reasons 1 and 2 read alike for
    // affiliation 3 and differ for affiliation 2.
    void participantLeaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("affiliation");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("expected");
        const QString left = QStringLiteral("<b>Alice</b> left chat. ") + kTime;
        const QString dismissed = QStringLiteral("<b>Alice</b> was dismissed. ") + kTime;
        const QString declined =
            QStringLiteral("<b>Alice</b> requested to join your room, and was declined. ") + kTime;
        QTest::newRow("member left") << "Alice" << 3 << 0 << left;
        QTest::newRow("member dismissed") << "Alice" << 3 << 1 << dismissed;
        QTest::newRow("member kicked") << "Alice" << 3 << 2 << dismissed;
        QTest::newRow("waiting guest left") << "Alice" << 4 << 0 << left;
        QTest::newRow("request declined") << "Alice" << 2 << 1 << declined;
        QTest::newRow("request withdrawn") << "Alice" << 2 << 0 << declined;
        QTest::newRow("request failed")
            << "Alice" << 2 << 2
            << QStringLiteral("<b>Alice</b> failed to join your room due to a server error. ")
                   + kTime;
        QTest::newRow("markup in the name")
            << "a<b&c" << 3 << 0 << QStringLiteral("<b>a&lt;b&amp;c</b> left chat. ") + kTime;
        // Guards the way the text is put together. With a pattern like "<b>%1</b> was dismissed.
        // %2" filled by two arg() calls in a row, the "%2" inside the name would be replaced by
        // the time as well.
        QTest::newRow("placeholder in the name")
            << "50%2 off" << 3 << 1 << QStringLiteral("<b>50%2 off</b> was dismissed. ") + kTime;
    }
    void participantLeaves()
    {
        QFETCH(QString, name);
        QFETCH(int, affiliation);
        QFETCH(int, reason);
        QFETCH(QString, expected);
        Fixture f;
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);

        // The table holds plain ints, so they are cast to the enums here. A renumbering of either
        // enum would silently change what the rows test.
        f.model.onChatParticipantRemoved(name, Participant::ChatAffiliation(affiliation),
                                         Participant::ParticipantLeaveReason(reason));

        QCOMPARE(f.texts(), QStringList{expected});
        QCOMPARE(f.at(0, Qt::DisplayRole).toString(), expected);
        // One event has to announce itself as one insertion; a reset or a second signal would make
        // attached views do extra work or lose their place.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(f.at(0, ChatInfoModel::ItemTypeRole).toInt(), 1);
        QCOMPARE(f.at(0, ChatInfoModel::LocalTimeRole).toDateTime(), kMoment);
        // Comparing two QDateTime values compares instants, so the next check would pass for a
        // local time too. The time spec is therefore checked separately.
        QCOMPARE(f.at(0, ChatInfoModel::UtcTimeRole).toDateTime().timeSpec(), Qt::UTC);
        QCOMPARE(f.at(0, ChatInfoModel::UtcTimeRole).toDateTime(), kMoment);
        QCOMPARE(f.at(0, ChatInfoModel::ShowReadMoreLinkRole), QVariant(false));
        QCOMPARE(f.at(0, ChatInfoModel::UnsupportedFeatureMessageRole), QVariant(false));
    }

    void joinsGuestsAndHints_data()
    {
        QTest::addColumn<Event>("event");
        QTest::addColumn<QStringList>("expected");
        // The slot is given Alice and Bob, yet the expected line names Alice alone: the first name
        // of the list is used and the rest are left out.
        QTest::newRow("joined, first name")
            << Event::Joined << QStringList{QStringLiteral("<b>Alice</b> joined chat. ") + kTime};
        // An empty list of names is valid input and adds no row at all, not a line with an empty
        // name.
        QTest::newRow("joined, nobody") << Event::JoinedNobody << QStringList();
        QTest::newRow("guest accepted")
            << Event::GuestAccepted
            << QStringList{QStringLiteral("<b>Gus &amp; Co</b> joined chat. ") + kTime};
        QTest::newRow("guest waiting")
            << Event::GuestPending
            << QStringList{QStringLiteral("<b>Gus &amp; Co</b> is requesting to join your room. ")
                           + kTime};
        // Unlike the other lines, the hint carries no time at its end.
        QTest::newRow("add users hint")
            << Event::AddUsersHint
            << QStringList{QStringLiteral("Drag and drop contacts from the contact list to add "
                                          "them as participants to this chat.")};
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators points here
    // when Event grows. The arguments are fixed; the table just picks the slot and the outcome.
    void joinsGuestsAndHints()
    {
        QFETCH(Event, event);
        QFETCH(QStringList, expected);
        Fixture f;
        switch (event) {
        case Event::Joined:
            f.model.onChatParticipantsAdded({QStringLiteral("Alice"), QStringLiteral("Bob")});
            break;
        case Event::JoinedNobody:
            f.model.onChatParticipantsAdded({});
            break;
        case Event::GuestAccepted:
            f.model.onGuestParticipantAccepted(QStringLiteral("Gus & Co"));
            break;
        case Event::GuestPending:
            f.model.onGuestParticipantPending(QStringLiteral("Gus & Co"));
            break;
        case Event::AddUsersHint:
            f.model.onShowAddUsersInfo();
            break;
        }
        QCOMPARE(f.texts(), expected);
    }

    // The same six cases run with and without a communication session and expect the same texts,
    // so names must resolve either way. That makes twelve rows, kept apart by the prefix in their
    // names.
    void sharerChanges_data()
    {
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<QString>("oldSharer");
        QTest::addColumn<QString>("newSharer");
        QTest::addColumn<QStringList>("expected");
        const QString daveStopped = QStringLiteral("<b>Dave</b> stopped sharing. ") + kTime;
        const QString carolStarted = kCarolBold + QStringLiteral(" started sharing. ") + kTime;
        for (bool session : {false, true}) {
            const char* with = session ? "session" : "no session";
            // One change of sharer gives two lines, and the order counts: first the old sharer
            // stops, then the new one starts.
            QTest::addRow("%s: one to another", with)
                << session << kDave << kCarol << QStringList{daveStopped, carolStarted};
            QTest::addRow("%s: nobody to one", with)
                << session << QString() << kCarol << QStringList{carolStarted};
            QTest::addRow("%s: one to nobody", with)
                << session << kDave << QString() << QStringList{daveStopped};
            // Old and new sharer being equal is no change, so nothing is added, neither a stop nor
            // a start.
            QTest::addRow("%s: the same one", with) << session << kCarol << kCarol << QStringList();
            QTest::addRow("%s: a device of a contact", with)
                << session << QString() << kCarol + QStringLiteral("/desk")
                << QStringList{carolStarted};
            // Without a contact the address itself serves as the name. It is kept whole, "/desk"
            // included, and is escaped just as a contact's name is.
            QTest::addRow("%s: an unknown sharer", with)
                << session << QString() << QStringLiteral("zed<x>@kestrov.invalid/desk")
                << QStringList{QStringLiteral("<b>zed&lt;x&gt;@kestrov.invalid/desk</b> started "
                                              "sharing. ")
                               + kTime};
        }
    }
    void sharerChanges()
    {
        QFETCH(bool, withSession);
        QFETCH(QString, oldSharer);
        QFETCH(QString, newSharer);
        QFETCH(QStringList, expected);
        // Built in both cases, though passed on in one. It stands before the Fixture so that it
        // outlives the model that may hold a pointer to it.
        Zelq::Controllers::CommunicationSession session(kDave);
        Fixture f(withSession ? &session : nullptr);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);

        f.model.onCurrentSharerChanged(oldSharer, newSharer);

        QCOMPARE(f.texts(), expected);
        // Each line is inserted on its own: two lines mean two rowsInserted signals, and no change
        // of sharer means none.
        QCOMPARE(inserted.count(), expected.size());
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(f.at(row, ChatInfoModel::LocalTimeRole).toDateTime(), kMoment);
    }

    // The banner stays last while lines are added. With the hint at row 0 and the banner at row 1,
    // Alice's line takes row 1 and pushes the banner down to row 2.
    void linesGoBeforeTheBanner()
    {
        Fixture f;
        const QDateTime banner(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC);
        f.model.onShowAddUsersInfo();
        f.model.addNewMessagesBanner(banner);
        QCOMPARE(f.model.getNewMessagesBannerRow(), 1);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);

        f.model.onChatParticipantsAdded({QStringLiteral("Alice")});

        QCOMPARE(inserted.count(), 1);
        // The arguments of rowsInserted are parent, first and last, so positions 1 and 2 hold the
        // row range. Here both are 1, the row the banner had until now.
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1);
        QCOMPARE(f.model.rowCount(), 3);
        QCOMPARE(f.model.getNewMessagesBannerRow(), 2);
        QCOMPARE(f.at(1, ChatInfoModel::TextRole).toString(),
                 QStringLiteral("<b>Alice</b> joined chat. ") + kTime);
        // The item type tells the rows apart: 3 for the banner, where an event line has 1.
        QCOMPARE(f.at(2, ChatInfoModel::ItemTypeRole).toInt(), 3);
        QCOMPARE(f.at(2, ChatInfoModel::UtcTimeRole).toDateTime(), banner);
        QCOMPARE(f.at(2, ChatInfoModel::UtcTimeRole).toDateTime().timeSpec(), Qt::UTC);
        QCOMPARE(f.at(2, ChatInfoModel::LocalTimeRole).toDateTime(), banner);
        QCOMPARE(f.at(2, ChatInfoModel::LocalTimeRole).toDateTime().timeSpec(), Qt::LocalTime);
        // For these roles the banner has no value whatsoever. An event line answers the two flag
        // roles with false, so an invalid QVariant is a distinct result that code reading the
        // roles may meet.
        for (int role : {int(Qt::DisplayRole), int(ChatInfoModel::TextRole),
                         int(ChatInfoModel::ShowReadMoreLinkRole),
                         int(ChatInfoModel::UnsupportedFeatureMessageRole)})
            QVERIFY2(!f.at(2, role).isValid(), qPrintable(QString::number(role)));
    }

    // Follows one banner through its life. At most one exists at a time, and row -1 together with
    // an invalid time means there is none.
    void bannerComesAndGoes()
    {
        Fixture f;
        const QDateTime banner(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC);
        QCOMPARE(f.model.getNewMessagesBannerRow(), -1);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);

        f.model.addNewMessagesBanner(banner);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(f.model.getNewMessagesBannerTime(), banner);
        QCOMPARE(f.model.getNewMessagesBannerRow(), 0);

        // A second banner has no row to show.
        f.model.addNewMessagesBanner(banner.addSecs(60));
        // An invalid time doesn't take the banner away either; that is left to
        // removeNewMessagesBanner().
        f.model.addNewMessagesBanner(QDateTime());
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(f.model.rowCount(), 1);
        QCOMPARE(f.model.getNewMessagesBannerTime(), banner);

        // Clearing the lines leaves the banner.
        f.model.onShowAddUsersInfo();
        // Two rows go in, the hint and the banner, and one is left. The banner moves up from row 1
        // to row 0, so its row has to be asked for again after clear().
        f.model.clear();
        QCOMPARE(f.model.rowCount(), 1);
        QCOMPARE(f.model.getNewMessagesBannerRow(), 0);

        f.model.removeNewMessagesBanner();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 0);
        QCOMPARE(f.model.rowCount(), 0);
        QVERIFY(!f.model.getNewMessagesBannerTime().isValid());
        QCOMPARE(f.model.getNewMessagesBannerRow(), -1);
    }

    // Removing a banner that isn't there must leave views undisturbed. The hint is added first so
    // that there is a row which could be removed by mistake.
    void removingAMissingBannerEmitsNothing()
    {
        Fixture f;
        f.model.onShowAddUsersInfo();
        // QSignalSpy can't be copied, and a QList needs elements that can, hence the shared
        // pointers.
        QList<std::shared_ptr<QSignalSpy>> spies;
        for (const char* signal :
             {SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)),
              SIGNAL(rowsRemoved(QModelIndex, int, int)),
              SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
              SIGNAL(modelAboutToBeReset()),
              SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>,
                                            QAbstractItemModel::LayoutChangeHint))})
            spies << std::make_shared<QSignalSpy>(&f.model, signal);

        f.model.removeNewMessagesBanner();

        // isValid() matters as much as isEmpty(): a spy whose signal string matched nothing would
        // stay empty and let the test pass without watching anything.
        for (const auto& spy : spies)
            QVERIFY2(spy->isValid() && spy->isEmpty(), spy->signal().constData());
        QCOMPARE(f.model.rowCount(), 1);
    }

    // A changedRow of -1 stands for "inserted, not changed". Two empty keys don't match each
    // other, so lines without a key are always added as new ones here, while "k" after "k"
    // replaces the first text.
    void keyedLinesUpdateInPlace_data()
    {
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("secondKey");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("changedRow");
        QTest::newRow("same key") << "k" << "k" << QStringList{"second"} << 0;
        QTest::newRow("no keys") << "" << "" << QStringList{"first", "second"} << -1;
        QTest::newRow("other keys") << "k" << "j" << QStringList{"first", "second"} << -1;
        QTest::newRow("keyed after unkeyed") << "" << "k" << QStringList{"first", "second"} << -1;
    }
    void keyedLinesUpdateInPlace()
    {
        QFETCH(QString, firstKey);
        QFETCH(QString, secondKey);
        QFETCH(QStringList, expected);
        QFETCH(int, changedRow);
        Fixture f;
        const QDateTime first(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC);
        const QDateTime second = first.addSecs(3600);
        f.model.addOrUpdateInfoMessage(QStringLiteral("first"), first.toLocalTime(), first, false,
                                       false, firstKey);
        // The spies are made after the first line is in, so their counts belong to the second call
        // alone.
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);

        f.model.addOrUpdateInfoMessage(QStringLiteral("second"), second.toLocalTime(), second,
                                       true, true, secondKey);

        QCOMPARE(f.texts(), expected);
        // Whether updated or appended, the second message ends up in the last expected row: row 0
        // for equal keys, row 1 otherwise. Its time and flags must have replaced or joined the old
        // ones there.
        const int last = expected.size() - 1;
        QCOMPARE(f.at(last, ChatInfoModel::UtcTimeRole).toDateTime(), second);
        QCOMPARE(f.at(last, ChatInfoModel::ShowReadMoreLinkRole), QVariant(true));
        QCOMPARE(f.at(last, ChatInfoModel::UnsupportedFeatureMessageRole), QVariant(true));
        QCOMPARE(changed.count(), changedRow < 0 ? 0 : 1);
        QCOMPARE(inserted.count(), changedRow < 0 ? 1 : 0);
        if (changedRow >= 0) {
            // dataChanged carries the top-left and bottom-right index. Both name the same row, so
            // a view repaints that line and no other.
            QCOMPARE(changed.at(0).at(0).toModelIndex().row(), changedRow);
            QCOMPARE(changed.at(0).at(1).toModelIndex().row(), changedRow);
        }
    }

    // In these rows an http or https address becomes a link and anything else is shown as escaped
    // text. The line itself still appears when the address can't be linked.
    void externalShareLink_data()
    {
        QTest::addColumn<QString>("inviter");
        QTest::addColumn<QString>("joinUrl");
        QTest::addColumn<QStringList>("expected");
        const QString started = QStringLiteral("<b>Dave</b> started sharing. ") + kTime + ' ';
        QTest::newRow("https link")
            << kDave << "https://join.kestrov.invalid/s/42"
            << QStringList{started + "<a href=\"https://join.kestrov.invalid/s/42\">"
                                     "https://join.kestrov.invalid/s/42</a>"};
        QTest::newRow("http link with a query")
            << kDave << "http://join.kestrov.invalid/s?a=1&b=2"
            << QStringList{started + "<a href=\"http://join.kestrov.invalid/s?a=1&amp;b=2\">"
                                     "http://join.kestrov.invalid/s?a=1&amp;b=2</a>"};
        // The address is encoded twice, for two places: a quote becomes %22 within href, where a
        // bare one would end the attribute, and &quot; in the visible text.
        QTest::newRow("quotes stay inside the link")
            << kDave << "https://join.kestrov.invalid/\"onclick=\"x"
            << QStringList{started + "<a href=\"https://join.kestrov.invalid/%22onclick=%22x\">"
                                     "https://join.kestrov.invalid/&quot;onclick=&quot;x</a>"};
        QTest::newRow("script address as text")
            << kDave << "javascript:alert('<b>')"
            << QStringList{started + "javascript:alert('&lt;b&gt;')"};
        // Has a host like a web address does, so it shows that the scheme decides and not the mere
        // presence of a host.
        QTest::newRow("script address with a host as text")
            << kDave << "javascript://join.kestrov.invalid/%0Aalert(1)"
            << QStringList{started + "javascript://join.kestrov.invalid/%0Aalert(1)"};
        QTest::newRow("other scheme as text")
            << kDave << "ftp://join.kestrov.invalid/s/42"
            << QStringList{started + "ftp://join.kestrov.invalid/s/42"};
        QTest::newRow("local file as text")
            << kDave << "file:///etc/passwd" << QStringList{started + "file:///etc/passwd"};
        QTest::newRow("no address as text")
            << kDave << "join <here>" << QStringList{started + "join &lt;here&gt;"};
        QTest::newRow("unknown inviter")
            << "x&y@kestrov.invalid" << "https://join.kestrov.invalid/s/42"
            << QStringList{QStringLiteral("<b>x&amp;y@kestrov.invalid</b> started sharing. ")
                           + kTime
                           + " <a href=\"https://join.kestrov.invalid/s/42\">"
                             "https://join.kestrov.invalid/s/42</a>"};
        // Inviter and address are both required; when either is empty no line is added, not even a
        // shortened one.
        QTest::newRow("no inviter") << "" << "https://join.kestrov.invalid/s/42" << QStringList();
        QTest::newRow("no address") << kDave << "" << QStringList();
    }
    void externalShareLink()
    {
        QFETCH(QString, inviter);
        QFETCH(QString, joinUrl);
        QFETCH(QStringList, expected);
        Fixture f;
        f.model.onExternalShareStarted(inviter, joinUrl);
        QCOMPARE(f.texts(), expected);
    }

    void ownShareStoppedByOthers_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("stoppedByOwner");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("own share, stopped by others")
            << true << false << QStringList{QStringLiteral("Your share was stopped.")};
        QTest::newRow("own share, stopped by the user") << true << true << QStringList();
        QTest::newRow("another's share") << false << false << QStringList();
    }
    // The slot takes no arguments and is reached through the share's signal, because what it adds
    // depends on which object sent it. A direct call adds nothing, as
    // roomClosedFromOtherSendersAddsNothing() shows.
    void ownShareStoppedByOthers()
    {
        QFETCH(bool, owner);
        QFETCH(bool, stoppedByOwner);
        QFETCH(QStringList, expected);
        Fixture f;
        Zelq::Share::ShareBrix share;
        share.setOwner(owner);
        QObject::connect(&share, &Zelq::Share::ShareBrix::shareStopped, &f.model,
                         &ChatInfoModel::onRoomClosed);
        if (stoppedByOwner)
            share.stopByUser();
        else
            share.stop();
        QCOMPARE(f.texts(), expected);
    }

    // Covers two ways to arrive without a usable sender: a signal from another kind of share, even
    // though the user owns it, and a plain call with no sender at all.
    void roomClosedFromOtherSendersAddsNothing()
    {
        Fixture f;
        Zelq::Share::ShareExternal external;
        external.setOwner(true);
        QObject::connect(&external, &Zelq::Share::ShareBase::stateChanged, &f.model,
                         &ChatInfoModel::onRoomClosed);
        external.setState(Zelq::Share::ShareBase::Stopped);
        f.model.onRoomClosed();
        QCOMPARE(f.model.rowCount(), 0);
    }

    // The address column is the part before the slash, used for the lookup and seen in the log. If
    // that finds no contact, the result is the full jid and not the shortened address.
    void displayNamesOfSharers_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("contact") << kDave << kDave << kDaveName;
        QTest::newRow("contact's device") << kDave + "/laptop" << kDave << kDaveName;
        QTest::newRow("unknown") << "zed@kestrov.invalid/x" << "zed@kestrov.invalid"
                                 << "zed@kestrov.invalid/x";
    }
    void displayNamesOfSharers()
    {
        QFETCH(QString, jid);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        Zelq::Controllers::CommunicationSession session(kDave);
        // The cast gives both entries one type, which the braced list needs for its element type
        // to be deduced. The result must be the same with and without a session.
        for (auto* withSession :
             {static_cast<Zelq::Controllers::CommunicationSession*>(nullptr), &session}) {
            Fixture f(withSession);
            TestSupport::LogCapture log;
            QCOMPARE(f.model.getDesktopShareDisplayName(jid), expected);
            // The capture starts after the Fixture is built, so just this lookup is counted. The
            // check also comes before the call with an empty jid, which could otherwise add to the
            // log.
            QCOMPARE(log.count(QStringLiteral("Evaluating data: ") + jid + " -> " + address, 0), 1);
            QCOMPARE(f.model.getDesktopShareDisplayName(QString()), QString());
        }
    }

    void invalidIndexHasNoValue()
    {
        Fixture f;
        f.model.onShowAddUsersInfo();
        TestSupport::LogCapture log;
        // Must come before data() is called: it swallows the expected Qt warning, and the test
        // fails if that warning never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not valid")));
        QVERIFY(!f.model.data(QModelIndex(), Qt::DisplayRole).isValid());
        QVERIFY(log.contains(
            QStringLiteral("checkIndex(index, QAbstractItemModel::CheckIndexOption::IndexIsValid)"),
            4));
        // The model's own role names have to be added to Qt's default ones, not replace them, or
        // "display" would be missing here.
        const QHash<int, QByteArray> names = f.model.roleNames();
        QCOMPARE(names.value(ChatInfoModel::ShowReadMoreLinkRole), QByteArray("showReadMoreLink"));
        QCOMPARE(names.value(Qt::DisplayRole), QByteArray("display"));
    }
};

int main(int argc, char** argv)
{
    // The time texts follow the system locale: pinned before the application reads it.
    qputenv("LC_ALL", "en_US.UTF-8");
    // LC_ALL takes precedence over LANG; setting both leaves no differing value from the
    // environment behind.
    qputenv("LANG", "en_US.UTF-8");
    QCoreApplication app(argc, argv);
    TestChatInfoModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chat_info_model.moc"
