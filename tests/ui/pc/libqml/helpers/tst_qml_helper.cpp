/*
 * Tests QML::QmlHelper, which turns values into the texts, icon paths and links that the views
 * show. Most functions come in pairs: the _data() one fills a table and its partner runs once per
 * row with a new helper. QTEST compares a result with the named column directly, so such columns
 * are not fetched. Date tests fix the current time with PinnedNow, and the name test needs
 * configuration values and an open simulated session, which cleanup() closes and resets after each
 * row.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Providers/branded_image_provider.h"
#include "libqml/utils/qml_helper.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/TimelineEntryCall.h>
#include <Zelq/Simulation/Service.h>

#include <application_setting_guard.h>
#include <log_capture.h>
#include <pinned_now.h>
#include <sim_part.h>
#include <url_catcher.h>

#include <QFile>
#include <QSignalSpy>
#include <QTimer>

using Zelq::Simulation::Service;

// The QML helper's texts: dates, durations, sizes, search hits, icons and names.
class TestQmlHelper : public QObject
{
    Q_OBJECT
public:
    // Null until set from outside this class; namesToDisplay() reads the configuration through it,
    // so it must be set by then.
    ZULKApplication* app = nullptr;

private:
    // A Wednesday, noon; TZ is UTC in the tests.
    const QDateTime m_Noon{QDate(2024, 3, 13), QTime(12, 0), Qt::UTC};
    const QString m_Style = QStringLiteral("S");

    // Builds the expected mark-up around a hit. It has to match the helper's output to the
    // character, including the quotes, with S from m_Style as the style.
    static QString span(const QString& text) { return QStringLiteral("<span style=\"S\">") + text + "</span>"; }

private slots:
    void cleanup()
    {
        // Runs after every row, so configuration set by one test doesn't reach the next.
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
    }

    // Tooltips are the actions' menu texts; an object that is not a provider counts as none.
    void tooltips()
    {
        QML::QmlHelper helper;
        QObject notAProvider;
        QCOMPARE(helper.getTooltip(4, nullptr), QStringLiteral("Audio Call"));
        QCOMPARE(helper.getTooltip(5, &notAProvider), QStringLiteral("Video Call"));
        Zelq::Actions::Provider provider;
        QCOMPARE(helper.getTooltip(4, &provider), QStringLiteral("Audio Call"));
    }

    void historyEntryDay_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("expected");
        // Counted back from Wednesday, 13 March 2024: two days give Monday the 11th, six give
        // Thursday the 7th.
        QTest::newRow("today") << 0 << "Today";
        QTest::newRow("yesterday") << 1 << "Yesterday";
        QTest::newRow("two days ago") << 2 << "Monday";
        QTest::newRow("six days ago") << 6 << "Thursday";
        // Seven days back is a Wednesday again, so a weekday name would be ambiguous and the date
        // is expected instead.
        QTest::newRow("seven days ago") << 7 << QLocale::system().toString(QDate(2024, 3, 6), QLocale::NarrowFormat);
        // Future days get no name either; -1 day ago is the 14th.
        QTest::newRow("tomorrow") << -1 << QLocale::system().toString(QDate(2024, 3, 14), QLocale::NarrowFormat);
    }
    void historyEntryDay()
    {
        QFETCH(int, daysAgo);
        TestSupport::PinnedNow now(m_Noon);
        QML::QmlHelper helper;
        QTEST(helper.formatHistoryEntryDay(m_Noon.date().addDays(-daysAgo)), "expected");
        // An invalid date gives an empty text, not today's or some default day.
        QCOMPARE(helper.formatHistoryEntryDay(QDate()), QString());
    }

    // A row of today shows its time of day; an older row its date and time, never seconds.
    void historyEntryTime_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("date");
        const QDateTime today(QDate(2024, 3, 13), QTime(9, 41, 14), Qt::UTC);
        const QDateTime older(QDate(2024, 3, 6), QTime(21, 41, 14), Qt::UTC);
        QTest::newRow("today") << today << QStringLiteral("Today, ");
        QTest::newRow("a week ago") << older << QLocale::system().toString(older.date(), QLocale::NarrowFormat);
    }
    void historyEntryTime()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, date);
        TestSupport::PinnedNow now(m_Noon);
        QML::QmlHelper helper;
        const QString text = helper.formatHistoryEntryTime(time);
        // The hour has no leading zero, so for the row of today both 9:41 and 09:41 contain it,
        // whichever the locale writes.
        const QString minutes = QStringLiteral("%1:41").arg(time.time().hour());
        QVERIFY2(text.startsWith(date), qPrintable(text));
        QVERIFY2(text.contains(minutes), qPrintable(text));
        // The rows carry 14 seconds so that a format with seconds would show up here.
        QVERIFY2(!text.contains(minutes + QStringLiteral(":14")), qPrintable(text));
    }

    void durations_data()
    {
        QTest::addColumn<qlonglong>("ms");
        QTest::addColumn<bool>("leadingZeroes");
        QTest::addColumn<QString>("expected");
        // 65000 ms are 65 s, one minute and five seconds. The flag pads only the first field; the
        // later ones have two digits either way.
        QTest::newRow("minute, plain") << 65000LL << false << "1:05";
        QTest::newRow("minute, zeroes") << 65000LL << true << "01:05";
        // The hour field appears from 3600000 ms on; the shorter times above have just minutes and
        // seconds.
        QTest::newRow("hour, plain") << 3600000LL << false << "1:00:00";
        QTest::newRow("hour, zeroes") << 3600000LL << true << "01:00:00";
        QTest::newRow("nothing") << 0LL << true << "00:00";
    }
    void durations()
    {
        QFETCH(qlonglong, ms);
        QFETCH(bool, leadingZeroes);
        QML::QmlHelper helper;
        QTEST(helper.formatDurationinMsecs(ms, leadingZeroes), "expected");
    }

    void sizes_data()
    {
        QTest::addColumn<qlonglong>("bytes");
        QTest::addColumn<QString>("expected");
        // Units step by 1024, not 1000: 1023 is the last value in bytes and is shown without a
        // decimal.
        QTest::newRow("bytes") << 1023LL << "1023 B";
        QTest::newRow("one KB") << 1024LL << "1.0 KB";
        // 1572864 is 1.5 x 1024 x 1024.
        QTest::newRow("one and a half MB") << 1572864LL << "1.5 MB";
        QTest::newRow("one GB") << 1073741824LL << "1.0 GB";
    }
    void sizes()
    {
        QFETCH(qlonglong, bytes);
        QML::QmlHelper helper;
        QTEST(helper.formatSize(bytes), "expected");
    }

    // The active language follows the stored interface language at any time.
    void activeLanguage()
    {
        TestSupport::ApplicationSettingGuard stored({62});
        // With nothing stored, the helper has to fall back to en_US.
        Zelq::Setting::Settings(1).remove(Zelq::Setting::SettingKey(1, 62));
        QML::QmlHelper helper;
        QCOMPARE(helper.getActiveLanguage(), QStringLiteral("en_US"));
        QSignalSpy changed(&helper, &QML::QmlHelper::activeLanguageChanged);
        // The helper is not called in between: storing the value alone must raise the signal,
        // once, with the new language as its argument.
        stored.set(62, QStringLiteral("de"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("de"));
        QCOMPARE(helper.property("activeLanguage").toString(), QStringLiteral("de"));
    }

    // The timer waits for the next local midnight and re-arms itself when it fires.
    void dayChangeTimer()
    {
        // Half a second before midnight. Held by pointer so that this time can be released before
        // the next one is pinned.
        auto now = std::make_unique<TestSupport::PinnedNow>(QDateTime(QDate(2024, 3, 13), QTime(23, 59, 59, 500), Qt::UTC));
        QML::QmlHelper helper;
        auto* timer = helper.findChild<QTimer*>();
        QVERIFY(timer && timer->isActive());
        // From 23:59:59.500 to 00:00 there are 500 ms left.
        QCOMPARE(timer->interval(), 500);
        now.reset();
        // From here on the helper sees the new day, as it would when the timer fires for real.
        TestSupport::PinnedNow midnight(QDateTime(QDate(2024, 3, 14), QTime(0, 0), Qt::UTC));
        QSignalSpy dayChanged(&helper, &QML::QmlHelper::dayChanged);
        // Fires on the next pass of the event loop instead of after 500 ms. It also sets the
        // interval to 0, so the value checked below can only come from the re-arming.
        timer->start(0);
        QVERIFY(dayChanged.wait());
        // Exactly at midnight the next one is a full day away, 86400000 ms, not 0.
        QCOMPARE(timer->interval(), 24 * 3600 * 1000);
        QVERIFY(timer->isActive());
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("shown");
        // The text is escaped even when nothing is searched, as the result is used as mark-up.
        QTest::newRow("no search") << "a<b" << "" << "a&lt;b";
        QTest::newRow("one hit, any case") << "Alice Smith" << "smi" << "Alice " + span("Smi") + "th";
        // abc covers letters 1 to 3 and cde 3 to 5; they share the c, so they become one span
        // rather than two nested ones.
        QTest::newRow("overlapping words") << "abcdef" << "abc cde" << span("abcde") + "f";
        // ab ends where cd begins with no shared letter, so the spans stay separate.
        QTest::newRow("touching words") << "abcdef" << "ab cd" << span("ab") + span("cd") + "ef";
        // The order of the search words doesn't matter.
        QTest::newRow("two words apart") << "Ann Lee" << "lee ann" << span("Ann") + " " + span("Lee");
        // The search looks at the plain text; amp exists only in the escaped form and must not
        // match there.
        QTest::newRow("entity name not searched") << "A & B" << "amp" << "A &amp; B";
        // The hit is one character in the plain text, yet the span encloses the whole entity, so
        // escaping doesn't break it apart.
        QTest::newRow("escaped hit") << "A & B" << "&" << "A " + span("&amp;") + " B";
        QTest::newRow("no hit") << "Alice" << "bob" << "Alice";
    }
    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QML::QmlHelper helper;
        // 10000 is far wider than these texts, so nothing is elided and the second entry, the
        // elision flag as text, is false.
        const QStringList result = helper.modifyStyle(text, search, m_Style, QStringLiteral("DejaVu Sans"), 12, 10000);
        QCOMPARE(result.size(), 2);
        QTEST(result.at(0), "shown");
        QCOMPARE(result.at(1), QStringLiteral("false"));
    }

    // A hit in the elided part marks the ellipsis only.
    void highlightBeyondElision()
    {
        QML::QmlHelper helper;
        // The hit sits behind 40 other letters, well outside what a width of 80 can show.
        const QString text = QString(40, QLatin1Char('x')) + QStringLiteral("ab");
        const QStringList result = helper.modifyStyle(text, QStringLiteral("ab"), m_Style, QStringLiteral("DejaVu Sans"), 12, 80);
        QCOMPARE(result.at(1), QStringLiteral("true"));
        QVERIFY2(result.at(0).endsWith(span(QString(QChar(0x2026)))), qPrintable(result.at(0)));
        // Exactly one span: the ellipsis carries the mark and no visible x does.
        QCOMPARE(result.at(0).count(QStringLiteral("<span")), 1);
    }

    void icons_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("presence");
        QTest::addColumn<QString>("avatar");
        // The two columns differ for 0, 6, 14 and 17; in the other rows both icons are the same,
        // or both empty.
        QTest::newRow("0") << 0 << "" << "presence_inactive";
        QTest::newRow("1") << 1 << "presence_pending" << "presence_pending";
        QTest::newRow("6") << 6 << "presence_inactive" << "presence_incall";
        QTest::newRow("9") << 9 << "presence_present" << "presence_present";
        QTest::newRow("14") << 14 << "presence_busy" << "presence_inmeeting";
        QTest::newRow("17") << 17 << "presence_busy" << "presence_incall";
        QTest::newRow("23") << 23 << "presence_busy" << "presence_busy";
        QTest::newRow("24") << 24 << "" << "";
        QTest::newRow("29") << 29 << "presence_away" << "presence_away";
        QTest::newRow("31") << 31 << "presence_busy" << "presence_busy";
        QTest::newRow("33") << 33 << "" << "";
        QTest::newRow("34") << 34 << "" << "";
    }
    void icons()
    {
        QFETCH(int, state);
        QML::QmlHelper helper;
        QTEST(helper.getPresenceIcon(state), "presence");
        QTEST(helper.getAvatarPresenceIcon(state), "avatar");
    }

    void blfIcons_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("icon");
        // 0 and 6 lie on either side of the known states 1 to 5 and give no icon. States 3 and 4
        // share one picture.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("offline") << 1 << "qrc:/windows/TeamTelephony/blf_offline.png";
        QTest::newRow("available") << 2 << "qrc:/windows/TeamTelephony/blf_available.png";
        QTest::newRow("ringing") << 3 << "qrc:/windows/TeamTelephony/blf_ringing.png";
        QTest::newRow("ringing too") << 4 << "qrc:/windows/TeamTelephony/blf_ringing.png";
        QTest::newRow("in call") << 5 << "qrc:/windows/TeamTelephony/blf_incall.png";
        QTest::newRow("6") << 6 << "";
    }
    void blfIcons()
    {
        QFETCH(int, state);
        QFETCH(QString, icon);
        QML::QmlHelper helper;
        QCOMPARE(helper.getBlfIcon(state), icon);
        // The pictures ship.
        QCOMPARE(helper.checkResource(icon), !icon.isEmpty());
    }

    void historyImages_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<bool>("huntGroup");
        QTest::addColumn<QString>("file");
        QTest::newRow("incoming") << 1 << false << false << "history_incoming_normal.png";
        QTest::newRow("missed") << 1 << true << false << "history_missed_normal.png";
        QTest::newRow("outgoing") << 0 << false << false << "history_outgoing_normal.png";
        // This call is also marked as missed, so the row shows that the hunt group picture takes
        // precedence over the missed one.
        QTest::newRow("hunt group") << 1 << true << true << "history_hunt_group_normal.png";
    }
    void historyImages()
    {
        QFETCH(int, direction);
        QFETCH(bool, missed);
        QFETCH(bool, huntGroup);
        QFETCH(QString, file);
        Zelq::Models::TimelineEntryCall call;
        call.setDirection(direction);
        call.setMissed(missed);
        call.setRedirectedToHuntGroup(huntGroup);
        QML::QmlHelper helper;
        const QString prefix = Providers::BrandedImageProvider::instance()->pathPrefix();
        // The helper's path starts with the prefix of the image provider, so the expected one is
        // built from the same source.
        QCOMPARE(helper.getTimelineStatusImageSource(&call), prefix + "windows/MainList/" + file);
        // The path above is only a name; this looks in the resources for a picture behind it.
        QVERIFY(QFile::exists(":/png_input_images/windows/MainList/" + file));
        QCOMPARE(helper.getVoicemailTypeIndicatorImage(&call), QString());
        // An object that is no timeline entry gives an empty path; the helper itself serves as
        // one.
        QCOMPARE(helper.getTimelineStatusImageSource(&helper), QString());
    }

    void namesToDisplay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Matches the entry "public" despite the capitals, whereas the private list below needs
        // the exact case, so WITHHELD comes back unchanged.
        QTest::newRow("public in capitals") << "PUBLIC" << "Public";
        QTest::newRow("private, exact case") << "Withheld" << "Private";
        QTest::newRow("private, other case") << "WITHHELD" << "WITHHELD";
        QTest::newRow("unavailable") << "N/A" << "Unavailable";
        // Being listed beside "public" is not enough for a replacement: the name is returned as it
        // came.
        QTest::newRow("other name in the list") << "Nobody" << "Nobody";
        // An empty name is treated like the listed N/A.
        QTest::newRow("empty") << "" << "Unavailable";
        QTest::newRow("not listed") << "Alice" << "Alice";
    }
    void namesToDisplay()
    {
        QFETCH(QString, name);
        // The three lists are set before the session opens, and the helper is asked only once
        // getConfig() returns something.
        TestSupport::simSession().setConfigValue(264, QStringList{"public", "nobody"});
        TestSupport::simSession().setConfigValue(262, QStringList{"Withheld"});
        TestSupport::simSession().setConfigValue(263, QStringList{"N/A"});
        Service::instance()->openTestSession();
        QVERIFY(app->getConfig());
        QML::QmlHelper helper;
        QTEST(helper.getNameToDisplay(name), "expected");
    }

    void senderNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("expected");
        // Without a first name the display name is used, cut at the comma.
        QTest::newRow("surname, given") << 5 << "Surname, Given" << "" << "Surname";
        QTest::newRow("first name's first word") << 5 << "Ann Lee" << "Ann Marie" << "Ann";
        QTest::newRow("escaped") << 5 << "<b>" << "" << "&lt;b&gt;";
        // Id 0 wins over the name, which is ignored.
        QTest::newRow("own contact") << 0 << "Me Myself" << "" << "You";
        QTest::newRow("nothing") << 5 << "" << "" << "";
    }
    void senderNames()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, firstName);
        Zelq::Contacts::IContact contact;
        contact.setId(id);
        contact.setProperty(Zelq::Contacts::Properties::DisplayName, name);
        contact.setProperty(Zelq::Contacts::Properties::FirstName, firstName);
        QML::QmlHelper helper;
        QTEST(helper.getSenderSimpleName(&contact), "expected");
        // An object that is not a contact gives an empty name.
        QCOMPARE(helper.getSenderSimpleName(&helper), QString());
    }

    void smileys_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << QVariant(1) << "Happy, Smile smiley";
        QTest::newRow("lips") << QVariant(21) << "Shhh! no speak, lips sealed smiley";
        QTest::newRow("last") << QVariant(30) << "Angry smiley";
        // Valid types are 1 to 30. Both neighbours, 0 and 31, and a text that is no number get the
        // same fallback.
        QTest::newRow("none") << QVariant(0) << "Unknown smiley";
        QTest::newRow("after the last") << QVariant(31) << "Unknown smiley";
        QTest::newRow("not a number") << QVariant(QStringLiteral("x")) << "Unknown smiley";
    }
    void smileys()
    {
        QFETCH(QVariant, type);
        QML::QmlHelper helper;
        QTEST(helper.getTranslatedSmileyDescription(type), "expected");
    }

    // The one check every view that shows peer text uses before a link leaves the program.
    void externalLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http") << "http://a.example/x" << true;
        QTest::newRow("https") << "https://a.example/x?b=1" << true;
        // The scheme is compared without regard to case.
        QTest::newRow("upper case") << "HTTPS://a.example/" << true;
        QTest::newRow("mailto") << "mailto:ines@kestrov.invalid" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom") << "calc:run" << false;
        // Without a scheme the link is refused, although it looks like a web address.
        QTest::newRow("no scheme") << "www.b.example" << false;
        QTest::newRow("empty") << "" << false;
    }
    void externalLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, allowed);
        // Handlers are set for the refused schemes too, so a link that was passed on by mistake
        // would appear in the caught list.
        TestSupport::UrlHandlers handlers({"http", "https", "mailto", "file", "javascript", "calc"});
        TestSupport::LogCapture log;
        QML::QmlHelper helper;
        QCOMPARE(helper.isAllowedExternalLink(link), allowed);
        QCOMPARE(helper.openExternalLink(link), allowed);
        QCOMPARE(handlers.catcher.urls, allowed ? QList<QUrl>{QUrl(link)} : QList<QUrl>());
        // A refusal has to leave a log line, and an opened link must not.
        QCOMPARE(log.indexOf(QStringLiteral("link not opened")) >= 0, !allowed);
    }

    void textUtilities()
    {
        QML::QmlHelper helper;
        // The bar counts as white space, like the tab; the blanks at both ends are dropped.
        QCOMPARE(helper.stripWhiteSpaceChars(QStringLiteral(" a|b\tc\n")), QStringLiteral("a b c"));
        // A www address becomes a link as well, with its text taken over as the target and no
        // scheme added.
        QCOMPARE(helper.addHrefs(QStringLiteral("see https://a.example/x and www.b.example")),
                 QStringLiteral("see <a href=\"https://a.example/x\">https://a.example/x</a> and "
                                "<a href=\"www.b.example\">www.b.example</a>"));
        QCOMPARE(helper.addHrefs(QStringLiteral("no link")), QStringLiteral("no link"));
        QVERIFY(!helper.checkResource(QStringLiteral("qrc:/windows/none.png")));
        // Spaces, brackets and hyphens don't count when numbers are compared.
        QVERIFY(helper.comparePhoneNumbers(QStringLiteral("+1 (555) 010-0"), QStringLiteral("+15550100")));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestQmlHelper, ZULKApplication, Initialized)

#include "tst_qml_helper.moc"
