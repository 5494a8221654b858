// Link readers: single-instance messages, process arguments and invitation-link text.
#include "Utils/invitation_link.h"
#include "Utils/link_dispatch.h"
#include "Utils/log_redaction.h"

#include <QTest>

using Utils::InvitationLink;
using Utils::LinkDispatch;

namespace {
// Steps written as "call:tel:1", "invitation:abc", "meeting:zvmeet:x".
QStringList describe(const QVector<LinkDispatch::Step>& steps)
{
    // Turns steps into text so that a whole result can be compared, and printed on failure, as one
    // list. Order and repeats are kept, so a step too many shows up as well.
    QStringList out;
    for (const LinkDispatch::Step& step : steps) {
        // The texts differ by kind: calls and meetings still hold their scheme, as in "call:tel:1"
        // and "meeting:zvmeet:x", while an invitation comes without its "zulk:", as in
        // "invitation:abc".
        switch (step.kind) {
        case LinkDispatch::Kind::Invitation: out << QStringLiteral("invitation:") + step.text; break;
        case LinkDispatch::Kind::Meeting: out << QStringLiteral("meeting:") + step.text; break;
        case LinkDispatch::Kind::Call: out << QStringLiteral("call:") + step.text; break;
        }
    }
    return out;
}

// Takes bytes, not a QString, so that rows can encode a zero byte or raw UTF-8.
QString b64(const QByteArray& text)
{
    return QString::fromLatin1(text.toBase64());
}
} // namespace

// Each data function lists inputs with their results and the function of the same name runs one
// reader on them. The readers are called without any object or session, so rows do not influence
// each other and need no set-up. Messages and process arguments have separate tables because their
// rules differ: a message is one text that must be cut up, while arguments arrive already
// separated.
class TestLinkDispatch : public QObject
{
    Q_OBJECT

private slots:
    void messages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("steps");
        const QString path = QStringLiteral("/opt/kc/KestrovConnect");
        QTest::newRow("path only") << path << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("activate") << "activate!" << QStringList();
        // An activation message carries no links: the call behind it is ignored, though it would
        // be read after a path.
        QTest::newRow("activate capitals with text") << "ACTIVATE!xyz --tel:1" << QStringList();
        QTest::newRow("tel") << path + " --tel:+31201234567" << QStringList{"call:tel:+31201234567"};
        QTest::newRow("callto") << path + " --callto:alice" << QStringList{"call:callto:alice"};
        // Case matters by scheme: "torvo" and "zulk" are found in any spelling, "tel" and "callto"
        // only in small letters. The call text keeps the spelling it came with.
        QTest::newRow("torvo any case") << path + " --TorVo:555" << QStringList{"call:TorVo:555"};
        QTest::newRow("TEL in capitals is not a call") << path + " --TEL:1" << QStringList();
        QTest::newRow("CALLTO in capitals is not a call") << path + " --CALLTO:1" << QStringList();
        // Blanks inside belong to the number, because the message has no quoting that could mark
        // its end; only those at the ends go.
        QTest::newRow("tel with blanks stays whole, trimmed")
            << path + " --tel:+31 20 123 4567   " << QStringList{"call:tel:+31 20 123 4567"};
        // A blank followed by two dashes ends the call link. In the next row the dashes follow a
        // digit directly, so "12--34" stays in one piece.
        QTest::newRow("call link ends at the next argument")
            << path + " --tel:123 --zulk:X" << QStringList{"call:tel:123", "invitation:X"};
        QTest::newRow("dashes inside a call link")
            << path + " --tel:12--34" << QStringList{"call:tel:12--34"};
        // The second link is dropped even though its number differs. Other kinds are counted
        // separately, as the row below shows.
        QTest::newRow("a kind of call link is taken once, the first")
            << path + " --tel:1 --tel:2" << QStringList{"call:tel:1"};
        QTest::newRow("each kind of call link")
            << path + " --tel:1 --callto:2 --torvo:3"
            << QStringList{"call:tel:1", "call:callto:2", "call:torvo:3"};
        QTest::newRow("zulk any case, trimmed") << path + " --ZULK:  abc  " << QStringList{"invitation:abc"};
        QTest::newRow("zvmeet") << path + " --zvmeet:meet.example/r?id=1 "
                                << QStringList{"meeting:zvmeet:meet.example/r?id=1"};
        // Found anywhere, "/lync" empties the whole result, even for a link that stands before it.
        // It is looked for in small letters only, so "/LYNC" is just more text of the call link.
        QTest::newRow("lync anywhere ignores all") << path + " --tel:1 /lync" << QStringList();
        QTest::newRow("LYNC in capitals is no lync") << path + " --tel:1 /LYNC"
                                                     << QStringList{"call:tel:1 /LYNC"};
        QTest::newRow("unknown tokens skipped") << path + " --foo --bar:1" << QStringList();
        // A prefix with nothing behind it still makes a step: the reader does not judge whether a
        // link can be used.
        QTest::newRow("bare prefix") << "--tel:" << QStringList{"call:tel:"};
    }

    void messages()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, steps);
        QCOMPARE(describe(LinkDispatch::readMessage(message)), steps);
    }

    void messageTokens_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("no separator") << "abc" << QStringList{"abc"};
        // The first token is whatever stands before the first pair of dashes, and it is there even
        // if that is nothing. Blanks stay with the token they follow.
        QTest::newRow("leading") << "--a --b" << QStringList{"", "--a ", "--b"};
        QTest::newRow("path first") << "p --x" << QStringList{"p ", "--x"};
        // Each pair of dashes opens a token, and the search goes on behind that pair: "a----"
        // gives two bare pairs, while in "a---b" the third dash has no partner and stays with the
        // text.
        QTest::newRow("runs of dashes") << "a----" << QStringList{"a", "--", "--"};
        QTest::newRow("odd dashes") << "a---b" << QStringList{"a", "---b"};
    }

    void messageTokens()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, tokens);
        QCOMPARE(LinkDispatch::messageTokens(message), tokens);
        // readMessage() can hand out the tokens it worked on; they must be the same as those of
        // messageTokens(), or what a caller sees would not be what was read.
        QStringList given;
        LinkDispatch::readMessage(message, &given);
        QCOMPARE(given, tokens);
    }

    void overlongMessage()
    {
        // 1 MiB of call tokens: every token read, one hand-over of the link they all name.
        // (Its speed is bench_link_dispatch's.)
        const QString path = QStringLiteral("/opt/kc/KestrovConnect");
        QString message = path;
        int calls = 0;
        // Whole tokens of 8 characters are added to the 22 of the path, so the loop ends after
        // 131070 of them at 1048582 characters, just past 1 MiB.
        while (message.size() < 1024 * 1024) {
            message += QStringLiteral(" --tel:1");
            ++calls;
        }
        QStringList tokens;
        QCOMPARE(describe(LinkDispatch::readMessage(message, &tokens)), QStringList{"call:tel:1"});
        // One more than the calls, for the path in front. The path keeps the blank before the
        // first dashes; the last token has none, as nothing follows it.
        QCOMPARE(tokens.size(), calls + 1);
        QCOMPARE(tokens.first(), path + QLatin1Char(' '));
        QCOMPARE(tokens.last(), QStringLiteral("--tel:1"));
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("steps");
        const QString path = QStringLiteral("/opt/kc/KestrovConnect");
        QTest::newRow("path only") << QStringList{path} << QStringList();
        QTest::newRow("tel") << QStringList{path, "--tel:+31201234567"} << QStringList{"call:tel:+31201234567"};
        QTest::newRow("callto") << QStringList{path, "--callto:x"} << QStringList{"call:callto:x"};
        // As in a message, "torvo" is found in any case and "tel" is not. "zulk" differs: here it
        // must be in small letters, while a message may also say "--ZULK:".
        QTest::newRow("TORVO is a call") << QStringList{path, "--TORVO:x"} << QStringList{"call:TORVO:x"};
        QTest::newRow("TEL is not") << QStringList{path, "--TEL:x"} << QStringList();
        QTest::newRow("ZULK is not") << QStringList{path, "--ZULK:x"} << QStringList();
        QTest::newRow("zulk trimmed") << QStringList{path, "--zulk: abc "} << QStringList{"invitation:abc"};
        // The list starts with the link itself and it is still read, so the first argument is not
        // skipped as a program path.
        QTest::newRow("zvmeet") << QStringList{"--zvmeet:meet.example/x "} << QStringList{"meeting:zvmeet:meet.example/x"};
        // Unlike in a message, a call link keeps its blank at the end; invitations and meeting
        // links are trimmed here too.
        QTest::newRow("call not trimmed") << QStringList{"--tel:1 "} << QStringList{"call:tel:1 "};
        // The prefix has to open the argument. A match further in is plain text.
        QTest::newRow("prefix inside is not a link") << QStringList{"x--tel:1"} << QStringList();
        // Steps follow the order of the arguments, not an order by kind.
        QTest::newRow("in order") << QStringList{"--tel:1", "--zulk:a", "--callto:2"}
                                  << QStringList{"call:tel:1", "invitation:a", "call:callto:2"};
    }

    void arguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, steps);
        QCOMPARE(describe(LinkDispatch::readArguments(arguments)), steps);
    }

    void logFormHidesTheLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("logged");
        // What stays readable is the scheme, with its dashes if it has any; the rest is replaced
        // by its length, here the 12 characters of "+31201234567".
        QTest::newRow("tel") << "tel:+31201234567" << "tel:<12 characters>";
        QTest::newRow("token") << "--zvmeet:host/x?pwd=1" << "--zvmeet:<12 characters>";
        QTest::newRow("no scheme") << "secret" << "<6 characters>";
        // A colon alone does not make a scheme. Here it comes after 21 characters, too far in, and
        // in "bob@host:5222" it follows an address; both are hidden whole, or the name would show.
        QTest::newRow("colon far in") << "averyveryverylongword:x" << "<23 characters>";
        QTest::newRow("jid") << "bob@kestrov.invalid" << "<19 characters>";
        QTest::newRow("jid with port") << "bob@host:5222" << "<13 characters>";
        QTest::newRow("chat id") << "myroom-bob@conference.x" << "<23 characters>";
        QTest::newRow("empty") << "" << "<0 characters>";
    }

    void logFormHidesTheLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, logged);
        QCOMPARE(Utils::LogRedaction::link(link), logged);
    }

    void invitationLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("chat");
        // Holds the value expected for the key "webcollab"; the other columns are named like their
        // keys.
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("jid");
        const QByteArray all = "call=\"+3120\" chat=\"myroom-bob@conference.k.invalid\" webcollab=\"s-1\"";
        QTest::newRow("all three") << b64(all) << "+3120" << "myroom-bob@conference.k.invalid" << "s-1" << "";
        QTest::newRow("any order, text between")
            << b64("x webcollab=\"w\" ; jid=\"j@k\" call=\"c\"") << "c" << "" << "w" << "j@k";
        // The result is the same with the scheme in front, so a caller need not cut it off.
        QTest::newRow("zulk: prefix") << "zulk:" + b64(all) << "+3120" << "myroom-bob@conference.k.invalid"
                                      << "s-1" << "";
        // Puts five foreign characters after the fourth letter and a line break further on. They
        // are passed over, "-" and "_" included: these are not read as the "+" and "/" of the
        // URL-safe alphabet.
        QTest::newRow("url-safe chars and blanks skipped")
            << b64(all).insert(4, " -_:=").insert(12, "\n") << "+3120" << "myroom-bob@conference.k.invalid"
            << "s-1" << "";
        // A value runs to the next quote, wherever that is: chat swallows "a call=", and call is
        // left with an opening quote that nothing closes, which gives an empty value.
        QTest::newRow("missing closing quote") << b64("chat=\"a call=\"b") << "" << "a call=" << "" << "";
        QTest::newRow("unclosed last") << b64("call=\"1") << "" << "" << "" << "";
        // "chat" also matches the end of "groupchat", so the search must not stop at the first
        // hit: it prefers c, whose key stands alone, to g. If only the longer key exists, as in
        // the next row, its value is taken.
        QTest::newRow("suffix keys: whole key wins")
            << b64("groupchat=\"g\" chat=\"c\" xcall=\"x\" call=\"1\"") << "1" << "c" << "" << "";
        QTest::newRow("suffix key only") << b64("groupchat=\"g\"") << "" << "g" << "" << "";
        QTest::newRow("key with dash before is no match")
            << b64("my-chat=\"d\" chat=\"c\"") << "" << "c" << "" << "";
        QTest::newRow("case-sensitive keys") << b64("CHAT=\"x\"") << "" << "" << "" << "";
        QTest::newRow("bad base64") << "!!!***" << "" << "" << "" << "";
        QTest::newRow("empty") << "" << "" << "" << "" << "";
        // The length is given because QByteArray would otherwise end at the zero byte: 8
        // characters of chat="a", the zero byte and 8 of call="b" make 17. Nothing behind the zero
        // byte is found.
        QTest::newRow("stops at zero byte") << b64(QByteArray("chat=\"a\"\0call=\"b\"", 17)) << "" << "a" << "" << "";
        // The two bytes c3 a9 must come out as one character, so the decoded bytes are read as
        // UTF-8 and not one by one.
        QTest::newRow("utf-8 value") << b64("chat=\"r\xc3\xa9union\"") << "" << QString::fromUtf8("r\xc3\xa9union")
                                     << "" << "";
    }

    void invitationLinks()
    {
        QFETCH(QString, link);
        const QString text = InvitationLink::decode(link.toLatin1());
        // A key that is absent, unclosed or undecodable gives an empty text, so every row can
        // check all four keys.
        QTEST(InvitationLink::value(text, "call"), "call");
        QTEST(InvitationLink::value(text, "chat"), "chat");
        QTEST(InvitationLink::value(text, "webcollab"), "share");
        QTEST(InvitationLink::value(text, "jid"), "jid");
    }

    void lenientBase64_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QByteArray("YWJj") << QByteArray("abc");
        QTest::newRow("padding") << QByteArray("YWI=") << QByteArray("ab");
        // Padding does not end the input. The "=" is skipped and the letters around it join up: Y,
        // W, J and j make 24 bits, the three bytes of "abc".
        QTest::newRow("one continuous stream") << QByteArray("YW=Jj") << QByteArray("abc");
        // The lone Z brings 6 bits, less than a byte, so it adds nothing.
        QTest::newRow("partial bits dropped") << QByteArray("YWJjZ") << QByteArray("abc");
        // Four letters fill exactly three bytes and the colon is skipped. A scheme left in front
        // therefore does not shift the bits of what follows.
        QTest::newRow("zulk letters give three bytes") << QByteArray("zulk:") << QByteArray("\xce\xe9\x64");
        QTest::newRow("only noise") << QByteArray("=:- _") << QByteArray();
        QTest::newRow("plus and slash") << QByteArray("+/+/") << QByteArray::fromBase64("+/+/");
    }

    void lenientBase64()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, bytes);
        QCOMPARE(InvitationLink::decodeBase64Leniently(input), bytes);
    }
};

// Creates only a QCoreApplication, which is enough for functions on text. A test that needs
// widgets cannot be added under this main.
QTEST_GUILESS_MAIN(TestLinkDispatch)
#include "tst_link_dispatch.moc"
