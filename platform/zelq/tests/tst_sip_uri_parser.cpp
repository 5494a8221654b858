// SIP addresses as they come from the network.
#include <Zelq/Utils/SipUriParser.h>

#include <QTest>

using Zelq::Utils::SipUriParser;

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
        QTest::newRow("quoted name, parameters, port")
            << "\"Bob Example\" <sips:Bob@Kestrov.Invalid:5061;transport=tls>;tag=1"
            << "bob@kestrov.invalid" << "Bob Example";
        QTest::newRow("unquoted name, headers") << "Carol <sip:carol@kestrov.invalid?subject=hi>"
                                                << "carol@kestrov.invalid" << "Carol";
        QTest::newRow("escaped quote") << "\"Dave \\\"D\\\"\" <sip:dave@x.invalid>" << "dave@x.invalid"
                                       << "Dave \"D\"";
        QTest::newRow("number with host") << "sip:+1 (555) 010-0@gw.invalid;user=phone" << "+15550100"
                                          << "+1 (555) 010-0";
        QTest::newRow("tel") << "tel:555.0100" << "5550100" << "555.0100";
        QTest::newRow("no scheme") << "alice@kestrov.invalid" << "alice@kestrov.invalid" << "alice";
        QTest::newRow("user only") << "sip:Alice" << "alice" << "Alice";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("no user") << "sip:@kestrov.invalid" << "" << "";
        QTest::newRow("empty name") << "\"\" <sip:eve@x.invalid>" << "eve@x.invalid" << "eve";
        QTest::newRow("unclosed bracket") << "Eve <sip:eve@x.invalid" << "eve@x.invalid" << "Eve";
    }
    void parse()
    {
        QFETCH(QString, uri);
        QFETCH(QString, matchable);
        QFETCH(QString, displayName);
        const SipUriParser parser(nullptr);
        QCOMPARE(parser.matchableUri(uri), matchable);
        QCOMPARE(parser.displayNameFromUri(uri), displayName);
        // Reading the result again changes nothing.
        QCOMPARE(parser.matchableUri(matchable), matchable);
    }
};

QTEST_APPLESS_MAIN(TestSipUriParser)
#include "tst_sip_uri_parser.moc"
