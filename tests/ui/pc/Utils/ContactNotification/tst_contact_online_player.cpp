/*
 * Checks when a ContactOnlinePlayer plays its sound, by changing simulated contacts and counting
 * the play requests that result. Every test starts with a signed-in session, a cleared user
 * setting and three offline contacts placed after the rows the account already has. The requests
 * made until then are discarded, so a count covers only what the test does. Most tests create the
 * player first and then change presences, because what a contact is at creation is learned
 * silently.
 */
#include "Utils/ContactNotification/contact_online_player.h"

#include <sim_requests.h>
#include <sim_session.h>
#include <user_setting_guard.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Utils::ContactNotification::ContactOnlinePlayer;

namespace {
// Going from 2 to either of the others counts as coming online, while going from 12 to 3 does not:
// both mean the contact is already there.
constexpr int kOffline = 2;
constexpr int kAvailable = 12;
constexpr int kBusy = 3;
const QString kOnlineSound = QStringLiteral(":/sounds/contact_online.wav");

QString jid(int n) { return QStringLiteral("contact%1@kestrov.invalid").arg(n); }

// Counts the play requests since they were last cleared. Any request for a different file gives
// -1, which no test expects, so a wrong sound can't pass as a right count.
int plays()
{
    int count = 0;
    for (const QVariantMap& args : TestSupport::requestsNamed(QStringLiteral("sound.play"))) {
        if (args.value(QStringLiteral("file")).toString() != kOnlineSound)
            return -1;
        ++count;
    }
    return count;
}
} // namespace

class TestContactOnlinePlayer : public QObject
{
    Q_OBJECT

    QAbstractItemModel* model() const { return m_SignedIn->session()->contactsManager()->getContactsModel(1); }

    void addContact(int n, int presence)
    {
        TestSupport::simPeople().addContact({{"jid", jid(n)}, {"displayName", QStringLiteral("Contact %1").arg(n)},
                                             {"presence", presence}});
    }
    // Runs the pending work before returning, so the caller can count plays straight away and
    // successive changes aren't merged into one.
    void setPresence(int n, int presence)
    {
        TestSupport::simPeople().setPresence(jid(n), presence, QString());
        simService()->runPending();
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(KC_SEED); }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        m_Time = std::make_unique<TestSupport::ManualTime>();
        // Made after the session it works on, and reset before it in cleanup(). Clearing it lets
        // each test start without a stored choice, in which state the sound is expected to play.
        m_Setting = std::make_unique<TestSupport::UserSettingGuard>(m_SignedIn->session(), 73);
        m_Setting->clear();
        // The list under test has rows from the start; the account may bring its own.
        m_FirstRow = model()->rowCount();
        addContact(1, kOffline);
        addContact(2, kOffline);
        addContact(3, kOffline);
        QCOMPARE(model()->rowCount(), m_FirstRow + 3);
        // Attached after the three contacts are in, so it checks the changes made by the test
        // itself.
        m_Tester = std::make_unique<QAbstractItemModelTester>(
            model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        simService()->clearRequests();
    }
    void cleanup()
    {
        // Reverse order of init(): the tester watches a model of the session, so it goes first and
        // the session last.
        m_Tester.reset();
        m_Setting.reset();
        m_Time.reset();
        m_SignedIn.reset();
    }

    void transitions_data()
    {
        QTest::addColumn<int>("initial");
        QTest::addColumn<QList<int>>("changes");
        QTest::addColumn<int>("expected");
        QTest::newRow("becomes available") << kOffline << QList<int>{kAvailable} << 1;
        QTest::newRow("and back") << kOffline << QList<int>{kAvailable, kOffline} << 1;
        // Offline to 12 plays, back to offline is silent, and offline to 3 plays again: two in
        // all.
        QTest::newRow("comes twice") << kOffline << QList<int>{kAvailable, kOffline, kBusy} << 2;
        QTest::newRow("available to available") << kOffline << QList<int>{kAvailable, kBusy} << 1;
        QTest::newRow("available at creation") << kAvailable << QList<int>{} << 0;
        QTest::newRow("available at creation, goes") << kAvailable << QList<int>{kOffline} << 0;
        QTest::newRow("available at creation, comes back") << kAvailable << QList<int>{kOffline, kAvailable} << 1;
    }
    void transitions()
    {
        QFETCH(int, initial);
        QFETCH(QList<int>, changes);
        QFETCH(int, expected);
        // Set before the player exists, so the contact's first state is something it finds and not
        // a change it sees.
        setPresence(1, initial);
        simService()->clearRequests();
        ContactOnlinePlayer player(m_SignedIn->session());
        QCOMPARE(plays(), 0);
        for (int state : changes)
            setPresence(1, state);
        QCOMPARE(plays(), expected);
    }

    // One data change of the model plays once, however many contacts came.
    void burst()
    {
        ContactOnlinePlayer player(m_SignedIn->session());
        QSignalSpy changes(model(), &QAbstractItemModel::dataChanged);
        TestSupport::simPeople().setPresences({jid(1), jid(2), jid(3)}, kAvailable, QString());
        simService()->runPending();
        // Makes sure the three presences really arrived as a single change, from the first added
        // row to the third; otherwise one play would prove nothing.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), m_FirstRow);
        QCOMPARE(changes.first().at(1).toModelIndex().row(), m_FirstRow + 2);
        QCOMPARE(plays(), 1);
        // Each was recorded: a single one going and coming plays again.
        setPresence(2, kOffline);
        setPresence(2, kAvailable);
        QCOMPARE(plays(), 2);
    }

    void settingOff()
    {
        ContactOnlinePlayer player(m_SignedIn->session());
        // Switched while the player exists, so a value read only once at creation would fail here.
        m_Setting->set(false);
        setPresence(1, kAvailable);
        QCOMPARE(plays(), 0);
        m_Setting->set(true);
        // Already recorded as available: nothing to announce.
        setPresence(1, kBusy);
        QCOMPARE(plays(), 0);
        // Contact 2 is still offline, so this is a real arrival and shows that the sound is back.
        setPresence(2, kAvailable);
        QCOMPARE(plays(), 1);
    }

    void addedAndRemoved_data()
    {
        QTest::addColumn<int>("presence");
        QTest::addColumn<int>("expected");
        QTest::newRow("arrives available") << kAvailable << 1;
        QTest::newRow("arrives offline") << kOffline << 0;
    }
    void addedAndRemoved()
    {
        QFETCH(int, presence);
        QFETCH(int, expected);
        ContactOnlinePlayer player(m_SignedIn->session());
        // Added after the player was created, so arriving available counts as coming online,
        // unlike a contact that was available at creation.
        addContact(4, presence);
        QCOMPARE(plays(), expected);
        // Leaving the list is no announcement.
        TestSupport::simPeople().removeContact(jid(4));
        QCOMPARE(plays(), expected);
    }

    // A contact removed and added again while available is announced again.
    void reAdded()
    {
        // The player finds this contact available and stays silent. It plays on the second arrival
        // only if the removal made it forget the contact.
        setPresence(1, kAvailable);
        simService()->clearRequests();
        ContactOnlinePlayer player(m_SignedIn->session());
        TestSupport::simPeople().removeContact(jid(1));
        QCOMPARE(plays(), 0);
        addContact(1, kAvailable);
        QCOMPARE(plays(), 1);
    }

    void withoutSession()
    {
        // A player without a session must accept being created and stay silent, even though the
        // signed-in session goes on changing.
        ContactOnlinePlayer player(nullptr);
        setPresence(1, kAvailable);
        QCOMPARE(plays(), 0);
    }

private:
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<TestSupport::ManualTime> m_Time;
    std::unique_ptr<TestSupport::UserSettingGuard> m_Setting;
    std::unique_ptr<QAbstractItemModelTester> m_Tester;
    // Row of contact 1, since the account's own rows come before it; burst() counts from here.
    int m_FirstRow = 0;
};

QTEST_MAIN(TestContactOnlinePlayer)
#include "tst_contact_online_player.moc"
