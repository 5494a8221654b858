/*
 * Tests how SIP and tel addresses are split into their parts, written back as text and
 * percent-decoded. Each slot ending in _data fills a table, and Qt Test runs the slot of the same
 * base name once per row. Uri::parse() returns a handle that is false for refused input. UTQS()
 * writes the address without display name, password, port or headers, and adds the URI parameters
 * only when its second argument is true.
 */
#include <Kwo/Sip/Uri.h>

#include <QTest>

using Kwo::Bytes;
using Kwo::Sip::Uri;
using Kwo::Sip::UriPtr;

namespace {
// "<null>" stands for a null byte string in the table.
const QString kNull = QStringLiteral("<null>");
// QString compares null and empty as equal, so a marker is needed to tell a missing part from an
// empty one.
QString shown(const Bytes& bytes) { return bytes.isNull() ? kNull : bytes.toString(); }
} // namespace

class TestSipUri : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("asText");

        QTest::newRow("quoted name") << QByteArray("\"Ada Lovelace\" <sip:ada@example.test>") << "Ada Lovelace"
                                     << "ada" << "example.test" << "sip:ada@example.test";
        QTest::newRow("no name sent") << QByteArray("<sip:ada@example.test>") << kNull << "ada" << "example.test"
                                      << "sip:ada@example.test";
        // A name sent as "" is empty but not null, unlike the row above, where no name was sent.
        QTest::newRow("empty name sent") << QByteArray("\"\" <sip:ada@example.test>") << "" << "ada"
                                         << "example.test" << "sip:ada@example.test";
        QTest::newRow("escapes in the name") << QByteArray("\"Dave \\\"D\\\" \\\\ Ops\" <sip:dave@x.test>")
                                             << "Dave \"D\" \\ Ops" << "dave" << "x.test" << "sip:dave@x.test";
        QTest::newRow("unquoted name") << QByteArray("Front Desk <sip:desk@example.test>") << "Front Desk" << "desk"
                                       << "example.test" << "sip:desk@example.test";
        QTest::newRow("bare sip") << QByteArray("sip:bob@example.test") << kNull << "bob" << "example.test"
                                  << "sip:bob@example.test";
        // The scheme is matched without regard to case and written back in lower case.
        QTest::newRow("scheme in capitals") << QByteArray("SIPS:bob@example.test") << kNull << "bob"
                                            << "example.test" << "sips:bob@example.test";
        // The password, port, parameter and header inside the brackets and the tag after them all
        // stay out of the text.
        QTest::newRow("params, port and headers")
            << QByteArray("\"Bob\" <sip:bob:secret@example.test:5061;transport=tcp?subject=hi>;tag=1") << "Bob"
            << "bob" << "example.test" << "sip:bob@example.test";
        // The number of a tel address is its user part. The host is empty rather than null, and no
        // '@' is written.
        QTest::newRow("tel") << QByteArray("tel:+15551234;phone-context=example.test") << kNull << "+15551234"
                             << "" << "tel:+15551234";
        // Outer blanks are trimmed and inner ones kept. Without a scheme or '@' the text counts as
        // a user, and sip is assumed.
        QTest::newRow("bare number") << QByteArray(" +1 555 1234 ") << kNull << "+1 555 1234" << ""
                                     << "sip:+1 555 1234";
        QTest::newRow("bare address") << QByteArray("carol@example.test") << kNull << "carol" << "example.test"
                                      << "sip:carol@example.test";
        // With a scheme but no '@', the lone part is the host and the user is empty, the reverse
        // of the bare number above.
        QTest::newRow("host only") << QByteArray("sip:example.test") << kNull << "" << "example.test"
                                   << "sip:example.test";
        // The brackets stay part of the host, and the colons inside them don't start a port; only
        // the ":5060" after them does.
        QTest::newRow("IPv6 host") << QByteArray("sip:eve@[2001:db8::1]:5060") << kNull << "eve" << "[2001:db8::1]"
                                   << "sip:eve@[2001:db8::1]";
        // Parsing leaves percent escapes alone; decoding is a separate step through UrlDecode().
        QTest::newRow("percent-encoded user kept") << QByteArray("sip:j%20doe@example.test") << kNull << "j%20doe"
                                                   << "example.test" << "sip:j%20doe@example.test";
    }
    void parse()
    {
        QFETCH(QByteArray, text);
        const UriPtr uri = Uri::parse(Bytes(text));
        QVERIFY(uri);
        QTEST(shown(uri->DisplayName()), "displayName");
        QTEST(shown(uri->Username()), "username");
        QTEST(shown(uri->Host()), "host");
        QTEST(UTQS(uri, false), "asText");
    }

    // Characters a user part may hold besides letters and digits: none of them ends the user
    // part, which ends at its '@'; parameters and headers come after the host.
    void userUnreservedCharacters_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("withParams");

        const QByteArray users[] = {"pay&go", "a=b", "+15551234", "cash$desk", "last,first",
                                    "alice;ext=12", "who?me", "sales/emea", "a&=+$,;?/z"};
        // Nine users in five forms give 45 rows, so each character is tried with and without
        // brackets, scheme and display name.
        for (const QByteArray& user : users) {
            const QString u = QString::fromLatin1(user);
            QTest::addRow("%s bare", user.constData())
                << QByteArray("sip:" + user + "@example.test") << kNull << u << "sip" << 0
                << "sip:" + u + "@example.test";
            // The parameter inside the brackets belongs to the address. The tag after '>' does
            // not, and the headers after '?' are dropped.
            QTest::addRow("%s quoted name, port, params, headers", user.constData())
                << QByteArray("\"Ada\" <sip:" + user + "@example.test:5061;transport=tcp?subject=hi&to=x>;tag=1")
                << "Ada" << u << "sip" << 5061 << "sip:" + u + "@example.test;transport=tcp";
            // Port 0 means that none was given. A parameter without a value, such as lr, is
            // written back without '='.
            QTest::addRow("%s unquoted name, password, param", user.constData())
                << QByteArray("Front Desk <sips:" + user + ":secret@example.test;lr>") << "Front Desk" << u
                << "sips" << 0 << "sips:" + u + "@example.test;lr";
            // Once '?' has begun the headers, a ';' no longer starts a parameter, so "subject=a;b"
            // yields none.
            QTest::addRow("%s brackets, headers", user.constData())
                << QByteArray("<sip:" + user + "@example.test?subject=a;b>") << kNull << u << "sip" << 0
                << "sip:" + u + "@example.test";
            // Without brackets, a parameter after the host still counts as part of the address.
            QTest::addRow("%s no scheme, param", user.constData())
                << QByteArray(user + "@example.test;user=phone") << kNull << u << "sip" << 0
                << "sip:" + u + "@example.test;user=phone";
        }
    }
    void userUnreservedCharacters()
    {
        QFETCH(QByteArray, text);
        const UriPtr uri = Uri::parse(Bytes(text));
        QVERIFY(uri);
        QTEST(shown(uri->DisplayName()), "displayName");
        QTEST(shown(uri->Username()), "username");
        QCOMPARE(shown(uri->Host()), QStringLiteral("example.test"));
        QTEST(uri->Scheme().toString(), "scheme");
        QTEST(uri->Port(), "port");
        QTEST(UTQS(uri, true), "withParams");
    }

    void userPartOf_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("userPart");
        QTest::newRow("name and params") << "\"Ada\" <sip:ada@example.test;transport=tcp>" << "ada";
        // The ';' before '@' belongs to the user; the one after the host starts a parameter.
        QTest::newRow("';' in the user") << "<sip:alice;ext=12@example.test;lr>" << "alice;ext=12";
        QTest::newRow("'?' in the user") << "sip:who?me@example.test?subject=hi" << "who?me";
        // With no '@' to mark its end, the user part stops at the first ';'.
        QTest::newRow("tel with params") << "tel:+15551234;phone-context=example.test" << "+15551234";
        QTest::newRow("no scheme") << "carol@example.test" << "carol";
        // userPartOf() returns a lone part as the user, whereas parse() takes the lone part of
        // "sip:example.test" as the host.
        QTest::newRow("user alone") << "sip:desk;transport=tcp" << "desk";
    }
    void userPartOf()
    {
        QFETCH(QString, address);
        QTEST(Kwo::Sip::userPartOf(address), "userPart");
    }

    // Input that must be refused as a whole instead of giving a partly filled address.
    void garbage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks") << QByteArray("   ");
        QTest::newRow("unclosed quote") << QByteArray("\"Ada <sip:ada@example.test>");
        QTest::newRow("unclosed bracket") << QByteArray("\"Ada\" <sip:ada@example.test");
        // A quoted name has to be followed by an address in angle brackets.
        QTest::newRow("quote without address") << QByteArray("\"Ada\" sip:ada@example.test");
        QTest::newRow("other scheme") << QByteArray("<http://127.0.0.1/silent>");
        QTest::newRow("empty brackets") << QByteArray("\"Ada\" <>");
        QTest::newRow("nothing but @") << QByteArray("sip:@");
        // "50x0" must not pass as port 50 with the rest ignored.
        QTest::newRow("bad port") << QByteArray("sip:ada@example.test:50x0");
        QTest::newRow("unclosed IPv6") << QByteArray("sip:ada@[2001:db8::1");
        QTest::newRow("blank in the host") << QByteArray("sip:ada@exam ple.test");
        QTest::newRow("control character in the host") << QByteArray("sip:ada@exam\x01ple.test");
        QTest::newRow("'<' in the host") << QByteArray("sip:ada@exam<ple.test");
        QTest::newRow("'>' in the host") << QByteArray("sip:ada@exam>ple.test");
        QTest::newRow("quote in the host") << QByteArray("sip:ada@exam\"ple.test");
        QTest::newRow("second '@'") << QByteArray("sip:ada@bob@example.test");
        QTest::newRow("stray ':' in the host") << QByteArray("sip:ada@example.test:50:60");
        // The literal is split because "da" are hex digits and would otherwise be read as part of
        // the \x7f escape. In \x01 above, the 'p' ends the escape by itself.
        QTest::newRow("control character in the user") << QByteArray("sip:a\x7f" "da@example.test");
        QTest::newRow("quote in the user") << QByteArray("sip:a\"da@example.test");
        QTest::newRow("bracket in the user") << QByteArray("sip:a[da]@example.test");
        // The user is acceptable here; the empty host after '@' is what refuses it.
        QTest::newRow("'?' in the user, no host") << QByteArray("sip:who?me@");
    }
    void garbage()
    {
        QFETCH(QByteArray, text);
        const UriPtr uri = Uri::parse(Bytes(text));
        QVERIFY(!uri);
        // UTQS() has to accept an empty handle and give empty text for it.
        QVERIFY(UTQS(uri, false).isEmpty());
    }

    void params()
    {
        const UriPtr uri = Uri::parse(Bytes("sip:ada@example.test;transport=TCP;lr;user=phone"));
        QVERIFY(uri);
        // Parameter names match without regard to case, while the value keeps the case it was sent
        // in.
        QCOMPARE(uri->Param("Transport").toString(), QStringLiteral("TCP"));
        // A parameter without a value is present, so it is empty but not null; an absent one such
        // as maddr is null.
        QVERIFY(!uri->Param("lr").isNull());
        QVERIFY(uri->Param("lr").isEmpty());
        QVERIFY(uri->Param("maddr").isNull());
        QCOMPARE(UTQS(uri, true), QStringLiteral("sip:ada@example.test;transport=TCP;lr;user=phone"));
    }

    // Copies share one address and the last one frees it.
    void sharedHandles()
    {
        UriPtr first = Uri::parse(Bytes("sip:ada@example.test"));
        const UriPtr second = first;
        QVERIFY(first == second);
        first = UriPtr();
        QVERIFY(second);
        QCOMPARE(second->Username().toString(), QStringLiteral("ada"));
    }

    void urlDecode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("decoded");
        // %40 decodes to a second '@', which parse() refuses in a host. Decoding must therefore
        // follow the split into parts, not precede it.
        QTest::newRow("encoded") << QByteArray("sip:j%20doe%40x@example.test") << QByteArray("sip:j doe@x@example.test");
        QTest::newRow("lower-case hex") << QByteArray("%2b1555") << QByteArray("+1555");
        // A '%' without two hex digits after it is copied as it stands, also when the text ends
        // too early.
        QTest::newRow("bad sequence kept") << QByteArray("100%zz") << QByteArray("100%zz");
        QTest::newRow("cut at the end") << QByteArray("a%2") << QByteArray("a%2");
        QTest::newRow("plain") << QByteArray("ada") << QByteArray("ada");
    }
    void urlDecode()
    {
        QFETCH(QByteArray, text);
        QTEST(Kwo::Sip::UrlDecode(Bytes(text)).toByteArray(), "decoded");
    }

    // Decoding must not turn a missing part into an empty one, or the other way round.
    void urlDecodeKeepsNullAndEmpty()
    {
        QVERIFY(Kwo::Sip::UrlDecode(Bytes()).isNull());
        const Bytes empty = Kwo::Sip::UrlDecode(Bytes(""));
        QVERIFY(!empty.isNull());
        QVERIFY(empty.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSipUri)
#include "tst_sip_uri.moc"
