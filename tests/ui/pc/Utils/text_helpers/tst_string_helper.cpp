/*
 * Checks the text helpers behind the UI: sizes, edit distance, password and error messages, fixed
 * names, time formats and conversions. Most tests are tables of input and expected text, with rows
 * placed on the limits where the wording or the unit changes. The UTC offset test brackets the
 * current time, and the provider test follows a helper from registration with
 * CommsSessionParticipants to its destruction. main() fixes the locale first, as the time text
 * depends on it.
 */
#include "Utils/string_helper.h"

#include <Zelq/Models/CommsSessionParticipants.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

#include <limits>

class TestStringHelper : public QObject
{
    Q_OBJECT
private slots:
    void sizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("below KB") << qint64(1023) << "1023 B";
        QTest::newRow("one KB") << qint64(1024) << "1.0 KB";
        // 1536 / 1024 = 1.5; from one KB upwards a single decimal is shown, below that whole
        // bytes.
        QTest::newRow("KB and a half") << qint64(1536) << "1.5 KB";
        // The unit is chosen from the byte count before rounding. 1048575 is one byte short of a
        // MB, so it stays in KB, and 1023.999 rounds to 1024.0.
        QTest::newRow("below MB") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("one MB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("below GB") << qint64(1073741823) << "1024.0 MB";
        QTest::newRow("one GB") << qint64(1073741824) << "1.0 GB";
        // The qint64 factor makes the multiplication 64 bits wide; the product 5368709120 would
        // not fit into an int.
        QTest::newRow("beyond 32 bits") << qint64(5) * 1073741824 << "5.0 GB";
        // Negative counts fall under the byte case and are shown as they are.
        QTest::newRow("negative") << qint64(-5) << "-5 B";
    }
    void sizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(Utils::StringHelper::sizeText(bytes), expected);
    }

    void levenshtein_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        // Two edits: drop the f and append an n.
        QTest::newRow("flaw lawn") << "flaw" << "lawn" << 2;
        QTest::newRow("case matters") << "Case" << "case" << 1;
        // Against an empty string the distance is the length of the other one.
        QTest::newRow("first empty") << "" << "abc" << 3;
        QTest::newRow("second empty") << "abcd" << "" << 4;
        QTest::newRow("both empty") << "" << "" << 0;
        QTest::newRow("equal") << "same" << "same" << 0;
        // Three edits: k to s, e to i, and a g at the end. The next row swaps the arguments and
        // must give the same number.
        QTest::newRow("kitten sitting") << "kitten" << "sitting" << 3;
        QTest::newRow("longer first") << "sitting" << "kitten" << 3;
        // QString holds UTF-16 code units, and this one character outside the basic plane takes
        // two of them, so the distance is 2 and not 1.
        QTest::newRow("surrogate pair is two units") << QString::fromUtf8("\xF0\x9F\x98\x80") << "" << 2;
    }
    void levenshtein()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        QCOMPARE(Utils::StringHelper::levenshteinDistance(a, b), distance);
    }

    void passwordExpiry_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("expected");
        // The smallest int is a marker with its own message and not a number of days. It could not
        // be shown as a count either, as its negation does not fit into an int.
        QTest::newRow("smallest int") << std::numeric_limits<int>::min()
                                      << "You must change your password before logging in.";
        QTest::newRow("one day ago") << -1
                                     << "Your password expired 1 day(s) ago. Please update your password.";
        // One above the marker: -2147483647 negates to 2147483647, the largest int, so it is the
        // longest expiry that can be shown.
        QTest::newRow("largest negative shown")
            << std::numeric_limits<int>::min() + 1
            << "Your password expired 2147483647 day(s) ago. Please update your password.";
        // Zero has its own wording and belongs to neither the past nor the coming days.
        QTest::newRow("today") << 0 << "Your password expires today. Please update your password.";
        QTest::newRow("in three days")
            << 3 << "Your password expires in 3 day(s). Please update your password.";
    }
    void passwordExpiry()
    {
        QFETCH(int, days);
        QFETCH(QString, expected);
        QCOMPARE(Utils::StringHelper::passwordExpiryText(days), expected);
    }

    void qorxError_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // Type 0 means there is nothing to report and gives an empty text, unlike unlisted or
        // negative types, which fall back to "Network error".
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("credentials") << 1 << "Please set your credentials";
        QTest::newRow("authentication") << 2 << "Authentication failed";
        QTest::newRow("unlisted") << 3 << "Network error";
        QTest::newRow("email") << 8 << "Field is empty. Please enter a valid email address.";
        // The larger codes are matched by exact value, each with its own message.
        QTest::newRow("call count") << 100019
                                    << "Client encountered an error when trying to add participant. "
                                       "Maximum active call count reached.";
        QTest::newRow("not found") << 101002
                                   << "Client encountered an error when trying locate participant. "
                                      "Call/Participant not found.";
        QTest::newRow("participant count") << 110649
                                           << "Client encountered an error when trying to add "
                                              "participant. Maximum participant count reached.";
        QTest::newRow("negative") << -1 << "Network error";
    }
    void qorxError()
    {
        QFETCH(int, type);
        QFETCH(QString, expected);
        QCOMPARE(Utils::StringHelper::qorxErrorText(type), expected);
    }

    void fixedTables()
    {
        QCOMPARE(Utils::StringHelper::videoSizeName(12), QString("Small"));
        QCOMPARE(Utils::StringHelper::videoSizeName(20), QString("Medium"));
        QCOMPARE(Utils::StringHelper::videoSizeName(30), QString("Large"));
        QCOMPARE(Utils::StringHelper::videoSizeName(31), QString("HD"));
        // 25 lies between two listed sizes and still gives an empty name, so the lookup is by
        // exact value and not by range.
        QCOMPARE(Utils::StringHelper::videoSizeName(25), QString());
        QCOMPARE(Utils::StringHelper::credentialTypeName(0), QString("SIP"));
        QCOMPARE(Utils::StringHelper::credentialTypeName(1), QString("IM Address (xmpp)"));
        QCOMPARE(Utils::StringHelper::credentialTypeName(2), QString("Varnholt ID"));
        QCOMPARE(Utils::StringHelper::credentialTypeName(3), QString("Corporate Directory (LDAP)"));
        // The first value past the listed types gets a fallback text, where the video sizes above
        // give an empty one.
        QCOMPARE(Utils::StringHelper::credentialTypeName(4), QString("Unknown credentials type"));
        QCOMPARE(Utils::StringHelper::getVestoName(true), QString("Vesto"));
        QCOMPARE(Utils::StringHelper::getVestoName(false), QString("vesto"));
        // In Qt menu texts the ampersand marks the next letter as the mnemonic and is not
        // displayed as such.
        QCOMPARE(Utils::StringHelper::getVestoMenuName(), QString("&Vesto"));
    }

    void shareErrors()
    {
        QCOMPARE(Utils::StringHelper::shareInitiateErrorText(7), QString("Error initiating share. (7)"));
        QCOMPARE(Utils::StringHelper::shareStartErrorText(12), QString("Error starting share. (12)"));
        // 409 has its own explanation; other codes, such as 500, get the general text. In both
        // cases the code follows in brackets.
        QCOMPARE(Utils::StringHelper::shareConnectErrorText(409),
                 QString("You are already in the share. Please log out from your other clients. (409)"));
        QCOMPARE(Utils::StringHelper::shareConnectErrorText(500),
                 QString("Unable to connect to share session. (500)"));
        // Codes are shown unsigned.
        QCOMPARE(Utils::StringHelper::shareStartErrorText(-1), QString("Error starting share. (4294967295)"));
    }

    void utcOffset_data()
    {
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("seconds");
        // Hours and minutes share the sign: -(18000 + 1800) = -19800 seconds, not -18000 + 1800.
        QTest::newRow("minus") << "-05:30" << -(5 * 3600 + 30 * 60);
        QTest::newRow("no sign adds") << "05:30" << 5 * 3600 + 30 * 60;
        QTest::newRow("plus") << "+01:00" << 3600;
        QTest::newRow("zero") << "00:00" << 0;
        // Text that cannot be parsed counts as an offset of zero, so the result is the plain UTC
        // clock time.
        QTest::newRow("unreadable shifts nothing") << "abc" << 0;
        QTest::newRow("empty shifts nothing") << "" << 0;
    }
    void utcOffset()
    {
        QFETCH(QString, offset);
        QFETCH(int, seconds);
        // The helper reads the clock itself, so its exact result cannot be known in advance.
        // Taking the time before and after the call gives the limits it must lie between.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime result = Utils::StringHelper::dateTimeFromUtcOffset(offset);
        const QDateTime after = QDateTime::currentDateTimeUtc();
        // The result is labelled local time although its digits are shifted UTC. Comparing it
        // directly would bring in the machine's own time zone, which is why it is rebuilt as UTC
        // below.
        QCOMPARE(result.timeSpec(), Qt::LocalTime);
        // The clock value is the shifted UTC value, read as a plain date and time.
        const QDateTime clock(result.date(), result.time(), Qt::UTC);
        // With +01:00 and a call at 12:00 UTC the clock value is 13:00, and both limits are moved
        // by the same 3600 seconds.
        QVERIFY(clock >= before.addSecs(seconds));
        QVERIFY(clock <= after.addSecs(seconds));
    }

    void timeFormatWithoutSeconds_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // The separator in front of the seconds goes with them: ":ss" is cut and " AP" stays.
        QTest::newRow("12 hour") << "h:mm:ss AP" << "h:mm AP";
        QTest::newRow("24 hour") << "HH:mm:ss" << "HH:mm";
        // A single s and a dot as separator are handled in the same way, so ".s" is removed.
        QTest::newRow("single s") << "H.mm.s" << "H.mm";
        QTest::newRow("no seconds") << "h:mm AP" << "h:mm AP";
        // No separator stands before these seconds, so just "ss" is cut and the colon after it
        // remains.
        QTest::newRow("seconds first") << "ss:mm" << ":mm";
    }
    void timeFormatWithoutSeconds()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(Utils::StringHelper::timeFormatWithoutSeconds(format), expected);
    }

    void formatTimeFollowsLocale()
    {
        // main() pins the locale to en_US before the application reads it.
        const QString text = Utils::StringHelper::formatTime(QTime(13, 5, 7));
        // 13:05:07 is shown on the 12-hour clock of the pinned locale, and its seven seconds are
        // left out.
        QCOMPARE(text, QString("1:05 PM"));
    }

    void conversions()
    {
        // The tags disappear and the entity is decoded, so &amp; comes back as a plain ampersand.
        QCOMPARE(Utils::StringHelper::htmlToPlainText("<p>Hello <b>you</b> &amp; me</p>"),
                 QString("Hello you & me"));
        QFont font;
        // The expected width is measured with the same font at run time, since a fixed number
        // would depend on the fonts installed.
        QCOMPARE(Utils::StringHelper::textWidth("Hello", font),
                 QFontMetrics(font).horizontalAdvance("Hello"));
        QCOMPARE(Utils::StringHelper::textWidth(QString(), font), 0);
    }

    void providerAnswersAndUnregisters()
    {
        // Created with new so that the test decides when it is destroyed; its destructor is part
        // of what is checked.
        auto* helper = new Utils::StringHelper;
        Zelq::Models::CommsSessionParticipants::setStringProvider(helper);
        // The flag picks the answer: true gives an empty text and false gives "Unknown".
        QCOMPARE(Zelq::Models::CommsSessionParticipants::getStringProvider()->text(true), QString());
        QCOMPARE(Zelq::Models::CommsSessionParticipants::getStringProvider()->text(false),
                 QString("Unknown"));

        // Another helper going away leaves the registered one alone.
        delete new Utils::StringHelper;
        // A destructor may clear the registration only when the registered provider is that same
        // object. The cast gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(Zelq::Models::CommsSessionParticipants::getStringProvider(),
                 static_cast<Zelq::Utils::StringProvider*>(helper));

        // The core must not keep a dangling provider.
        delete helper;
        // Once the registered helper is deleted, the getter has to return null, so later callers
        // must be ready for having no provider.
        QCOMPARE(Zelq::Models::CommsSessionParticipants::getStringProvider(),
                 static_cast<Zelq::Utils::StringProvider*>(nullptr));
    }
};

int main(int argc, char** argv)
{
    // All three variables are set before the application object, which picks the platform and sees
    // the locale on creation. LC_ALL takes precedence over LANG. A GUI application is needed for
    // the font measurements.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    QGuiApplication app(argc, argv);
    TestStringHelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_string_helper.moc"
