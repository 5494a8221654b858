// SIP addresses as they come from the network.
#include <Zelq/Utils/SipUriParser.h>

#include <QTest>

using Zelq::Utils::SipUriParser;

// Checks the two readings of an address: a form for matching and a name for display. The first
// pair of functions works on text, the second on an already parsed address, which must give the
// same name as its text.
class TestSipUriParser : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("matchable");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("plain") << "sip:bob@kestrov.invalid" << "bob@kestrov.invalid" << "bob";
        // Scheme, port, parameters and tag all go, and the rest is put in lower case; the quoted
        // name keeps its case.
        QTest::newRow("quoted name, parameters, port")
            << "\"Bob Example\" <sips:Bob@Kestrov.Invalid:5061;transport=tls>;tag=1"
            << "bob@kestrov.invalid" << "Bob Example";
        QTest::newRow("unquoted name, headers") << "Carol <sip:carol@kestrov.invalid?subject=hi>"
                                                << "carol@kestrov.invalid" << "Carol";
        // The backslashes are part of the address text and must be gone from the name.
        QTest::newRow("escaped quote") << "\"Dave \\\"D\\\"\" <sip:dave@x.invalid>" << "dave@x.invalid"
                                       << "Dave \"D\"";
        // A phone number is matched without host and punctuation, while the leading '+' stays; the
        // display name keeps the number as written.
        QTest::newRow("number with host") << "sip:+1 (555) 010-0@gw.invalid;user=phone" << "+15550100"
                                          << "+1 (555) 010-0";
        QTest::newRow("tel") << "tel:555.0100" << "5550100" << "555.0100";
        QTest::newRow("no scheme") << "alice@kestrov.invalid" << "alice@kestrov.invalid" << "alice";
        QTest::newRow("user only") << "sip:Alice" << "alice" << "Alice";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("no user") << "sip:@kestrov.invalid" << "" << "";
        QTest::newRow("empty name") << "\"\" <sip:eve@x.invalid>" << "eve@x.invalid" << "eve";
        QTest::newRow("unclosed bracket") << "Eve <sip:eve@x.invalid" << "eve@x.invalid" << "Eve";
        // A user part may hold any of "&=+$,;?/"; it ends at its '@'.
        QTest::newRow("'?' in the user, headers") << "sip:who?me@kestrov.invalid?subject=hi"
                                                  << "who?me@kestrov.invalid" << "who?me";
        // The ";ext=12" stands before the '@' and belongs to the user; ";lr" comes after the host
        // and is dropped with the port.
        QTest::newRow("';' in the user, name, params")
            << "\"Ext\" <sip:Alice;ext=12@Kestrov.Invalid:5060;lr>" << "alice;ext=12@kestrov.invalid" << "Ext";
        QTest::newRow("all of them") << "<sip:a&=+$,;?/z@x.invalid;transport=tcp?to=b>" << "a&=+$,;?/z@x.invalid"
                                     << "a&=+$,;?/z";
        // Before the '@', so the name shows ";isub=7", yet matching uses the bare number.
        QTest::newRow("number with its own parameter") << "sip:+1 (555) 010-0;isub=7@gw.invalid;user=phone"
                                                       << "+15550100" << "+1 (555) 010-0;isub=7";
        // With no host the matchable form stops at the '?', and reading "who" again gives "who";
        // the name still shows the whole user part.
        QTest::newRow("'?' in the user, no host") << "sip:who?me@" << "who" << "who?me";
    }
    void parse()
    {
        QFETCH(QString, uri);
        QFETCH(QString, matchable);
        QFETCH(QString, displayName);
        const SipUriParser parser(nullptr);
        // Both results come from the same text, so a row also shows where they differ, as in case.
        QCOMPARE(parser.matchableUri(uri), matchable);
        QCOMPARE(parser.displayNameFromUri(uri), displayName);
        // Reading the result again changes nothing.
        QCOMPARE(parser.matchableUri(matchable), matchable);
    }

    // A parsed address is named as its text form is: the display name, else the user part.
    void displayNameOfParsedUri_data()
    {
        // The column holds bytes because that is what Uri::parse() is given.
        QTest::addColumn<QByteArray>("uri");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("quoted name") << QByteArray("\"Bob Stone\" <sip:bob@kestrov.invalid>") << "Bob Stone";
        QTest::newRow("empty name") << QByteArray("\"\" <sip:eve@x.invalid>") << "eve";
        // A name of blanks only counts as no name.
        QTest::newRow("blank name") << QByteArray("\"  \" <sip:eve@x.invalid>") << "eve";
        QTest::newRow("no name") << QByteArray("sip:carol@kestrov.invalid;user=phone") << "carol";
        QTest::newRow("tel") << QByteArray("tel:555.0100") << "555.0100";
        // Without an address the quoted name is not used either.
        QTest::newRow("no address") << QByteArray("\"Bob\" <>") << "";
        QTest::newRow("'?' in the user") << QByteArray("\"\" <sip:who?me@x.invalid?subject=hi>") << "who?me";
        QTest::newRow("';' in the user") << QByteArray("sip:alice;ext=12@kestrov.invalid;lr") << "alice;ext=12";
    }
    void displayNameOfParsedUri()
    {
        QFETCH(QByteArray, uri);
        const SipUriParser parser(nullptr);
        const Kwo::Sip::UriPtr parsed = Kwo::Sip::Uri::parse(Kwo::Bytes(uri));
        QTEST(parser.displayNameFromUri(parsed), "displayName");
        // The text overload is compared only when parsing gave an address; the expected name above
        // is checked in both cases.
        if (parsed)
            QCOMPARE(parser.displayNameFromUri(parsed), parser.displayNameFromUri(QString::fromUtf8(uri)));
    }
};

// No application object is created: these tests need neither an event loop nor a display.
QTEST_APPLESS_MAIN(TestSipUriParser)
#include "tst_sip_uri_parser.moc"
