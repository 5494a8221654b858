/*
 * Checks the texts PresenceHelper builds for presence states, last activity, expiration times and
 * do-not-disturb durations. The tests come in pairs: a _data function fills a table, and Qt Test
 * runs the function of the same name once per row. Where the text depends on the current time, the
 * test first pins the clock to fixtureNow() and derives the expected dates and times from that
 * same value. One simulated client lives around all rows, from initTestCase to cleanupTestCase.
 */
#include "Utils/presence_helper.h"
#include "Utils/string_helper.h"

#include <pinned_now.h>
#include <sim_session.h>

#include <QLocale>
#include <QTest>

#include <memory>

using Utils::PresenceHelper;

namespace {
// A fixed local noon keeps date arithmetic away from midnight.
QDateTime fixtureNow() { return QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime); }
// Expected dates go through the system locale, since a fixed spelling would fail on a machine with
// another short format.
QString shortDate(const QDate& date) { return QLocale::system().toString(date, QLocale::ShortFormat); }
} // namespace

class TestPresenceHelperTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void availabilityText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("indicateIfManual");
        QTest::addColumn<bool>("isManual");
        QTest::addColumn<bool>("allStates");
        QTest::addColumn<QString>("expected");

        // State 19 needs allStates to get a text: this row and the next differ in nothing else.
        QTest::newRow("busy, basic groups off") << 19 << false << false << false << "";
        QTest::newRow("busy") << 19 << false << false << true << "Busy";
        // The "Manual " prefix needs both flags. The three rows for state 12 show it: with both
        // set the text is "Manual Available", and clearing either one leaves "Available".
        QTest::newRow("available manual") << 12 << true << true << true << "Manual Available";
        QTest::newRow("available, manual not indicated") << 12 << false << true << true << "Available";
        QTest::newRow("available, indicated but automatic") << 12 << true << false << true << "Available";
        QTest::newRow("offline hidden manual") << 3 << true << true << true << "Manual Offline";
        QTest::newRow("away 8 manual") << 8 << true << true << true << "Manual Away";
        QTest::newRow("dnd manual") << 21 << true << true << true << "Manual Busy";
        // A number without a text yields an empty string, not an error or a fallback; 34, 0 and,
        // further down, 24 cover this.
        QTest::newRow("beyond the range") << 34 << false << false << true << "";
        QTest::newRow("zero") << 0 << false << false << true << "";
        QTest::newRow("pending ignores flags") << 1 << true << true << false << "Pending";
        QTest::newRow("mobile") << 11 << false << false << true << "Mobile";
        QTest::newRow("call") << 16 << false << false << true << "Call";
        QTest::newRow("deskphone") << 10 << false << false << true << "Deskphone";
        QTest::newRow("meeting 28") << 28 << false << false << false << "Meeting";
        QTest::newRow("calendar meeting") << 23 << false << false << true << "Calendar Meeting";
        QTest::newRow("24 has no text") << 24 << false << false << true << "";
        QTest::newRow("business trip") << 25 << false << false << true << "Business Trip";
        // State 33 reads like state 12 but takes no prefix even with both flags set, and it does
        // not need allStates.
        QTest::newRow("automatic available") << 33 << true << true << false << "Available";
    }
    void availabilityText()
    {
        QFETCH(int, state);
        QFETCH(bool, indicateIfManual);
        QFETCH(bool, isManual);
        QFETCH(bool, allStates);
        QFETCH(QString, expected);
        PresenceHelper helper(nullptr, nullptr);
        QCOMPARE(helper.availabilityText(state, indicateIfManual, isManual, allStates), expected);
    }

    void customStateToText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unavailable") << 20 << "Unavailable";
        QTest::newRow("gone") << 26 << "Gone for The Day";
        QTest::newRow("lunch") << 27 << "Lunch";
        QTest::newRow("out of office") << 29 << "Out of Office";
        QTest::newRow("temporarily out") << 30 << "Temporarily Out";
        QTest::newRow("training") << 31 << "Training";
        QTest::newRow("vacation") << 32 << "Vacation";
        QTest::newRow("busy is not custom") << 19 << "";
    }
    void customStateToText()
    {
        QFETCH(int, state);
        QFETCH(QString, expected);
        PresenceHelper helper(nullptr, nullptr);
        QCOMPARE(helper.customStateToText(state), expected);
    }

    // Offsets are seconds before the pinned now; a negative one lies in the future.
    void pluvoAvailabilityText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<qint64>("lastActiveSecondsAgo");
        QTest::addColumn<qint64>("expiresInSeconds"); // 0: no expiration
        QTest::addColumn<QString>("expected");

        // Pinned noon plus the 3600 seconds of the "until" rows gives 13:00.
        const QString time = Utils::StringHelper::formatTime(QTime(13, 0));
        // Minutes are cut down in steps of five: 7 minutes read as 5, and 4 minutes 59 seconds as
        // 0.
        QTest::newRow("7 minutes ago") << 7 << qint64(7 * 60) << qint64(0) << "Active 5 minutes ago";
        QTest::newRow("4 minutes ago") << 7 << qint64(4 * 60 + 59) << qint64(0) << "Active 0 minutes ago";
        // The negative offset puts the last activity at 12:30, half an hour ahead of the pinned
        // noon, and the text must stop at 0 rather than go negative.
        QTest::newRow("in the future") << 7 << qint64(-30 * 60) << qint64(0) << "Active 0 minutes ago";
        QTest::newRow("90 minutes ago") << 7 << qint64(90 * 60) << qint64(0) << "Active 1 hours ago";
        // Two days back is 8 March; at this distance the text names the date instead of an elapsed
        // time.
        QTest::newRow("two days ago") << 7 << qint64(2 * 86400) << qint64(0)
                                      << QStringLiteral("Active on %1").arg(shortDate(fixtureNow().date().addDays(-2)));
        QTest::newRow("active") << 12 << qint64(0) << qint64(0) << "Active";
        QTest::newRow("in a call") << 17 << qint64(0) << qint64(0) << "In a call";
        QTest::newRow("dnd") << 21 << qint64(0) << qint64(0) << "Do Not Disturb";
        QTest::newRow("dnd until") << 21 << qint64(0) << qint64(3600) << QStringLiteral("Do Not Disturb until %1").arg(time);
        QTest::newRow("ooo until") << 29 << qint64(0) << qint64(3600) << QStringLiteral("Out of Office until %1").arg(time);
        QTest::newRow("other state") << 19 << qint64(0) << qint64(0) << QString();
    }
    void pluvoAvailabilityText()
    {
        QFETCH(int, state);
        QFETCH(qint64, lastActiveSecondsAgo);
        QFETCH(qint64, expiresInSeconds);
        QFETCH(QString, expected);
        TestSupport::PinnedNow pinned(fixtureNow());
        PresenceHelper helper(nullptr, nullptr);
        // The last activity is handed over in UTC while the pinned now is local, so the helper has
        // to compare instants, not clock readings. An offset of 420 seconds gives 11:53 local
        // time.
        const QDateTime lastActive = fixtureNow().toUTC().addSecs(-lastActiveSecondsAgo);
        // Zero becomes an invalid QDateTime, which must leave out the "until" part.
        const QDateTime expiration = expiresInSeconds ? fixtureNow().addSecs(expiresInSeconds) : QDateTime();
        QCOMPARE(helper.pluvoAvailabilityText(state, lastActive, expiration), expected);
        // State 7 without a valid last activity has no text. This check does not depend on the row
        // and is simply repeated with every one.
        QCOMPARE(helper.pluvoAvailabilityText(7, QDateTime(), QDateTime()), QString());
    }

    void formatExpirationTime_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("pattern"); // %1 the date, %2 the time
        QTest::newRow("today") << 0 << "%2";
        QTest::newRow("tomorrow") << 1 << "Tomorrow, %2";
        QTest::newRow("in three days") << 3 << "%1, %2";
        QTest::newRow("yesterday") << -1 << "%1, %2";
    }
    void formatExpirationTime()
    {
        QFETCH(int, days);
        QFETCH(QString, pattern);
        TestSupport::PinnedNow pinned(fixtureNow());
        PresenceHelper helper(nullptr, nullptr);
        // The instant is built in local time and passed as UTC, so the helper must convert back
        // before it takes the day and hour. In a zone eight hours behind UTC, 18:30 today is 02:30
        // tomorrow in UTC and would otherwise read as "Tomorrow".
        const QDateTime expiration(fixtureNow().date().addDays(days), QTime(18, 30), Qt::LocalTime);
        QString expected = pattern;
        expected.replace(QStringLiteral("%1"), shortDate(expiration.date()))
            .replace(QStringLiteral("%2"), Utils::StringHelper::formatTime(QTime(18, 30)));
        QCOMPARE(helper.formatExpirationTime(expiration.toUTC()), expected);
        QCOMPARE(helper.formatExpirationTime(QDateTime()), QString());
    }

    void formatDNDDuration_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("clear") << 0 << "Clear";
        QTest::newRow("half an hour") << 30 << "30 minutes";
        QTest::newRow("two hours") << 120 << "2 hours";
        // Whole hours are not turned into days: 1440 / 60 = 24.
        QTest::newRow("a day") << 1440 << "24 hours";
    }
    void formatDNDDuration()
    {
        QFETCH(int, minutes);
        QFETCH(QString, expected);
        QCOMPARE(PresenceHelper::formatDNDDuration(minutes), expected);
    }

private:
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

QTEST_MAIN(TestPresenceHelperTexts)
#include "tst_presence_helper_texts.moc"
