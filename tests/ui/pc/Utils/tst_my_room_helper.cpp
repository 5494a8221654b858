/*
 * Tests the invitation that Utils::MyRoomHelper puts on the clipboard or into a mail link, and
 * also its tool tip and its list of attendees. A test builds a Room, which signs a user in from
 * config keys, contact properties and feature names, lets a helper work on that session, and reads
 * the result from the clipboard or a MailCatcher. Room links are decoded with
 * Utils::InvitationLink so that their attributes can be compared as text. The clipboard is shared
 * by the whole process, so it is cleared before each test.
 */
#include "Utils/invitation_link.h"
#include "Utils/my_room_helper.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Utils.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <QUrlQuery>

#include <url_catcher.h>
#include <configured_session.h>
#include <log_capture.h>
#include <sim_part.h>

using TestSupport::ConfiguredSession;
using TestSupport::simService;
using Key = Zelq::Contacts::Properties::Key;
using Config = QMap<int, QVariant>;

namespace {

const QString kName = QStringLiteral("Ines Owen");
const QString kRoomChat = QStringLiteral("myroom-ines@conference.kestrov.invalid");
// Ends the guest part in the plain, HTML and mail forms. It holds no character that HTML escaping
// would change, so one constant serves these comparisons.
const QString kNote = QStringLiteral("NOTE: The guest experience is optimized for the Chrome browser.");

// Mail links go to the catcher, never to the desktop.
struct MailCatcher
{
    TestSupport::UrlCatcher catcher;
    // Qt calls the slot by its name and does not own the catcher. The handler is registered for
    // the whole process, so two of these must not be alive at once.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open"); }
    // The destructor body runs before the catcher member is destroyed, so Qt is never left with a
    // handler that is already gone.
    ~MailCatcher() { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
};

// A signed-in user whose own contact has the room fixture's values.
struct Room
{
    // Declared first because the two pointers below are obtained through it; they must not be used
    // after the Room is gone.
    ConfiguredSession signedIn;
    Zelq::Contacts::IContact* own = nullptr;
    Zelq::Sessions::SessionManagerBase* session = nullptr;

    explicit Room(const Config& config, const QMap<Key, QVariant>& properties = {},
                  const QStringList& features = {})
        : signedIn(config, features)
    {
        session = signedIn.session();
        own = session->contactsManager()->ownContact().Ptr();
        own->setProperty(Zelq::Contacts::Properties::DisplayName, kName);
        // The room's bridge is the test's alone, not the account's.
        for (Key key : {Zelq::Contacts::Properties::ConferenceNumber, Zelq::Contacts::Properties::ConferenceId,
                        Zelq::Contacts::Properties::ConferencePin, Zelq::Contacts::Properties::ModeratorPin})
            own->setProperty(key, QString());
        // Applied last so that a caller's value wins over the defaults above: ConferenceNumber is
        // blanked first and becomes 5550100 where a test passes it.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            own->setProperty(it.key(), it.value());
    }

    // The clipboard invitation without a guest link (no guest handler), as (plain, html).
    QPair<QString, QString> copied()
    {
        // The clipboard is read straight after the call, which works because the copy is complete
        // on return when there is no guest link to fetch. With the guest feature a test has to
        // wait for guestInvitationCopied, as guestLinkAndAudio does.
        Utils::MyRoomHelper helper(session);
        helper.copyInvitation();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return {data->text(), data->html()};
    }
};

// The attributes behind the room link of an HTML invitation.
QString roomLinkText(const QString& html)
{
    // The capture starts after the scheme and stops at the closing quote, so decode gets the
    // payload alone. HTML without a room link gives an empty string.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("href=\"zulk:([^\"]*)\"")).match(html);
    return match.hasMatch() ? Utils::InvitationLink::decode(match.captured(1).toLatin1()) : QString();
}

// Read at the time of the call, since a constant up here would be initialised before main creates
// the application object.
QString app() { return QCoreApplication::applicationName(); }

} // namespace

class TestMyRoomHelper : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SimClient> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // Runs before each data row as well, so a row cannot pass on text that an earlier one left
    // behind.
    void init() { QGuiApplication::clipboard()->clear(); }

    // The invited part on the clipboard follows key 102; the mail of the same user follows 101.
    void invitedPartFollowsUsersFlag_data()
    {
        QTest::addColumn<bool>("users");
        QTest::newRow("without users") << false;
        QTest::newRow("with users") << true;
    }
    void invitedPartFollowsUsersFlag()
    {
        QFETCH(bool, users);
        // The two flags are set to opposite values, so reading the wrong key fails in both rows.
        // With users true the clipboard gets three lines and the mail one; with users false it is
        // the other way round.
        Room room({{125, true}, {102, users}, {101, !users}},
                  {{Zelq::Contacts::Properties::ConferenceNumber, QStringLiteral("5550100")}});
        const QString invited = QStringLiteral("You have been invited to join %1's room for a meeting.").arg(kName);
        const QString usersLine = QStringLiteral("%1 Users:").arg(app());
        const QString join = QStringLiteral("Join %1's room in %2.").arg(kName, app());

        const QPair<QString, QString> copy = room.copied();
        if (users) {
            QCOMPARE(copy.first, invited + "\r\n" + usersLine + "\r\n" + join);
            // The encoded payload lies between the checked start and end and is not compared here;
            // dialInText and roomLinkReadBack decode it.
            QVERIFY(copy.second.startsWith("<b>" + invited + "<br/>" + usersLine + "</b><br/><a href=\"zulk:"));
            QVERIFY(copy.second.endsWith("\">" + join.toHtmlEscaped() + "</a>"));
        } else {
            QCOMPARE(copy.first, invited);
            QCOMPARE(copy.second, "<b>" + invited + "</b>");
        }

        MailCatcher mail;
        Utils::MyRoomHelper helper(room.session);
        helper.emailGuestLink();
        // Polls while events are processed, so the mail link may reach the catcher after
        // emailGuestLink has returned.
        QTRY_COMPARE(mail.catcher.urls.size(), 1);
        const QUrlQuery query(mail.catcher.urls.first());
        // Full decoding turns the percent-encoded CR and LF back into line breaks, which the
        // expected body contains.
        const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
        QCOMPARE(body, users ? invited : invited + "\r\n" + usersLine + "\r\n" + join);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("%1 would like you to join a meeting").arg(kName));
    }

    // The room's codes follow the dial-in number; keys 96 and 106 add the country code.
    void dialInText_data()
    {
        QTest::addColumn<Config>("config");
        QTest::addColumn<QString>("pin1");
        QTest::addColumn<QString>("pin2");
        QTest::addColumn<QString>("call");
        const Config plain{{125, true}, {102, true}};
        // Each variant adds one key to the plain config, so a changed number can be put down to
        // that key.
        Config withCountry = plain;
        withCountry.insert(106, true);
        Config hiddenCodes = plain;
        hiddenCodes.insert(96, true);
        QTest::newRow("no codes") << plain << QString() << QString() << "5550100";
        QTest::newRow("first code") << plain << "54" << QString() << "5550100;54#";
        QTest::newRow("second code") << plain << QString() << "55" << "5550100;55#";
        // One semicolon separates the number from the codes and a hash sign closes each code, so
        // 5550100 with 54 and 55 reads 5550100;54#55#.
        QTest::newRow("both codes") << plain << "54" << "55" << "5550100;54#55#";
        QTest::newRow("country code by 106") << withCountry << QString() << QString() << "+495550100";
        // Key 96 does not drop the code from the link: prefix 49 turns 5550100 into +495550100,
        // and ;54# still follows.
        QTest::newRow("country code by 96") << hiddenCodes << "54" << QString() << "+495550100;54#";
    }
    void dialInText()
    {
        QFETCH(Config, config);
        QFETCH(QString, pin1);
        QFETCH(QString, pin2);
        QFETCH(QString, call);
        Room room(config, {{Zelq::Contacts::Properties::ConferenceNumber, QStringLiteral("5550100")},
                           {Zelq::Contacts::Properties::ConferencePin1, pin1},
                           {Zelq::Contacts::Properties::ConferencePin2, pin2}});
        // Has to come before copied(), which builds the number. The 49 appears after the plus sign
        // in the rows with key 96 or 106 and has no effect in the others.
        simService()->setNumberPrefixes(QStringLiteral("00"), QStringLiteral("49"));
        const QString text = roomLinkText(room.copied().second);
        // A room link with only a dial-in text has that one attribute.
        QCOMPARE(text, QStringLiteral("call=\"%1\"").arg(call));
        // The value may itself contain a semicolon, as 5550100;54# does, and must come back whole
        // instead of being cut at the separator.
        QCOMPARE(Utils::InvitationLink::value(text, QStringLiteral("call")), call);
    }

    // Key 125 off: no dial-in; chat and JID only with key 158 and an "im" or "xmpp" key 160.
    void roomLinkReadBack_data()
    {
        QTest::addColumn<Config>("config");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("log");
        const Config all{{125, true}, {102, true}, {158, true}, {160, QStringLiteral("sip,xmpp")}};
        Config noIm = all;
        noIm.insert(160, QStringLiteral("sip"));
        QTest::newRow("all three") << all << kRoomChat << QStringList{"call", "chat", "jid"} << QString();
        // The euro sign has no Latin-1 code, so a link that squeezed the address into Latin-1
        // would lose it on the way back.
        QTest::newRow("not Latin-1") << all << QStringLiteral("myroom-zoë€@conference.kestrov.invalid")
                                     << QStringList{"call", "chat", "jid"} << QString();
        // A double quote would end the quoted attribute early, so chat is dropped as a whole and
        // logged, while call and jid stay.
        QTest::newRow("quote left out") << all << QStringLiteral("room\"x") << QStringList{"call", "jid"}
                                        << QStringLiteral("Room link leaves out the attribute chat");
        // Attributes missing because of the config are not logged, so the expected log text is
        // empty here.
        QTest::newRow("no im") << noIm << kRoomChat << QStringList{"call"} << QString();
    }
    void roomLinkReadBack()
    {
        QFETCH(Config, config);
        QFETCH(QString, chat);
        QFETCH(QStringList, keys);
        QFETCH(QString, log);
        Room room(config, {{Zelq::Contacts::Properties::ConferenceNumber, QStringLiteral("5550100")},
                           {Zelq::Contacts::Properties::MyRoomChat, chat}});
        // Holds the three attributes for every row; the keys column decides which of them must be
        // present. The JID is taken from the signed-in contact instead of being written out.
        const QMap<QString, QString> expected{
            {"call", "5550100"}, {"chat", chat}, {"jid", room.own->getImAddress()}};
        // Must be in place before the invitation is built, as the message is logged during that
        // step.
        TestSupport::LogCapture capture;
        const QString text = roomLinkText(room.copied().second);
        // Attributes are joined by semicolons, so three keys give two. This count works because no
        // row sets a dial-in code, which would bring a semicolon of its own.
        QCOMPARE(text.count(QLatin1Char(';')), keys.size() - 1);
        // Asks for the three names in each row, so an attribute that should be absent has to read
        // as empty.
        for (const QString& key : expected.keys())
            QCOMPARE(Utils::InvitationLink::value(text, key), keys.contains(key) ? expected.value(key) : QString());
        // Checks both directions: a row without an expected message also fails if one about a
        // left-out attribute appears.
        QCOMPARE(capture.indexOf(QStringLiteral("Room link leaves out")) >= 0, !log.isEmpty());
        if (!log.isEmpty())
            QVERIFY(capture.indexOf(log) >= 0);
    }

    // Names and addresses stay text in the HTML form.
    void htmlFormEscapesValues()
    {
        Room room({{125, true}, {102, true}}, {{Zelq::Contacts::Properties::ConferenceNumber, "5550100"}});
        // The name already contains an entity, so its ampersand has to be escaped once more.
        // Leaving the entity alone would display a bare ampersand and not the name as typed.
        room.own->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Ines <i>&amp; Co"));
        const QString html = room.copied().second;
        QVERIFY(html.contains(QStringLiteral("join Ines &lt;i&gt;&amp;amp; Co's room")));
        QVERIFY(!html.contains(QStringLiteral("<i>")));
    }

    // A guest-only invitation starts with its heading; the note ends it, after the audio part.
    void guestLinkAndAudio()
    {
        Room room({}, {}, {QStringLiteral("guest")});
        // The audio text is stored under the JID of the own contact and has to be there before the
        // copy starts.
        simService()->setMyRoomAudioInfo(room.own->getJid(), QStringLiteral("Dial 555 0100 & 77#\r\nthen wait"));
        Utils::MyRoomHelper helper(room.session);
        QSignalSpy copiedSignal(&helper, &Utils::MyRoomHelper::guestInvitationCopied);
        helper.copyInvitation();
        // The spy is connected before the copy starts, but wait() notices only a signal that
        // arrives while it runs. The test therefore relies on the copy finishing through the event
        // loop, not inside copyInvitation.
        QVERIFY(copiedSignal.wait());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const QString text = data->text();
        // The hexadecimal part of the link is not known beforehand, so the link is picked out of
        // the text and reused in both expected forms.
        const QRegularExpressionMatch guest =
            QRegularExpression(QStringLiteral("https://meet\\.invalid/g/[0-9a-f]+")).match(text);
        QVERIFY(guest.hasMatch());
        const QString link = guest.captured();
        QCOMPARE(text, "Guest Participants:\r\n" + link + "\r\n\r\nAudio Only: Dial 555 0100 & 77#\r\nthen wait" +
                           "\r\n\r\n" + kNote);
        // The audio text is formatted differently from the rest: its spaces become non-breaking,
        // its ampersand is escaped and its CRLF becomes a single line break. The note keeps its
        // ordinary spaces.
        QCOMPARE(data->html(), "<b>Guest Participants:</b><br/><a href=\"" + link + "\">" + link +
                                   "</a><br/><br/>Audio&nbsp;Only:&nbsp;Dial&nbsp;555&nbsp;0100&nbsp;&amp;&nbsp;77#"
                                   "<br />then&nbsp;wait<br/><br/>" + kNote);
        QCOMPARE(copiedSignal.count(), 1);
    }

    // The mail link holds body and subject whole; the log holds only its hash.
    void mailLinkDecodesBack()
    {
        Room room({{125, true}, {101, true}}, {{Zelq::Contacts::Properties::ConferenceNumber, "5550100"}},
                  {QStringLiteral("guest")});
        // These characters have a meaning in a URL. Left unencoded, the ampersand would cut the
        // body short and the hash sign would start the fragment.
        room.own->setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Ines & Co #1 = +"));
        MailCatcher mail;
        TestSupport::LogCapture capture;
        Utils::MyRoomHelper helper(room.session);
        helper.emailGuestLink();
        QTRY_COMPARE(mail.catcher.urls.size(), 1);
        const QString body =
            QUrlQuery(mail.catcher.urls.first()).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
        const QString link = QRegularExpression(QStringLiteral("https://meet\\.invalid/g/[0-9a-f]+")).match(body).captured();
        QVERIFY(!link.isEmpty());
        const QString name = room.own->getDisplayName();
        // The users part comes first, then the guest part, then the note, with a blank line
        // between them.
        QCOMPARE(body, QStringLiteral("You have been invited to join %1's room for a meeting.\r\n%2 Users:\r\n"
                                      "Join %1's room in %2.\r\n\r\nGuest Participants:\r\n%3\r\n\r\n%4")
                           .arg(name, app(), link, kNote));
        QCOMPARE(QUrlQuery(mail.catcher.urls.first()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("%1 would like you to join a meeting").arg(name));
        // The hash depends on the exact spelling of the URL, so it matches only if the helper
        // hashed the same fully encoded form.
        const QString sent = mail.catcher.urls.first().toString(QUrl::FullyEncoded);
        QVERIFY(capture.indexOf("Opening email: " + Zelq::Utils::toHashedHex(sent)) >= 0);
        // A result of -1 means not found: the guest link's host must not turn up in the captured
        // log.
        QCOMPARE(capture.indexOf(QStringLiteral("meet.invalid")), -1);
    }

    void toolTip_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("hideWhenEmpty");
        QTest::addColumn<bool>("hideModerator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all codes") << "5550100" << false << false
                                   << "My Room\n5550100\nConference ID: 4711\nSecurity PIN: 1234\nModerator PIN: 9876";
        // A hidden moderator line leaves the line break after the security PIN, so this text ends
        // in one while the full text does not. The number is present, so hideWhenEmpty changes
        // nothing.
        QTest::newRow("moderator hidden") << "5550100" << true << true
                                          << "My Room\n5550100\nConference ID: 4711\nSecurity PIN: 1234\n";
        // Without a number the codes are dropped although the contact has them; the heading and
        // its line break remain unless hideWhenEmpty is set.
        QTest::newRow("no number") << QString() << false << false << "My Room\n";
        QTest::newRow("no number, hidden") << QString() << true << false << QString();
    }
    void toolTip()
    {
        QFETCH(QString, number);
        QFETCH(bool, hideWhenEmpty);
        QFETCH(bool, hideModerator);
        QFETCH(QString, expected);
        Zelq::Contacts::IContact contact;
        contact.setProperty(Zelq::Contacts::Properties::ConferenceNumber, number);
        contact.setProperty(Zelq::Contacts::Properties::ConferenceId, QStringLiteral("4711"));
        contact.setProperty(Zelq::Contacts::Properties::ConferencePin, QStringLiteral("1234"));
        contact.setProperty(Zelq::Contacts::Properties::ModeratorPin, QStringLiteral("9876"));
        QCOMPARE(Utils::MyRoomHelper::toolTipText(&contact, hideWhenEmpty, hideModerator), expected);
    }

    // The attendees of the own room, with a stand-in for a nameless one; nothing without a room.
    void attendeeNames()
    {
        Room room({}, {{Zelq::Contacts::Properties::MyRoomChat, kRoomChat}});
        // A known text shows that the failed copy leaves the clipboard untouched, which an empty
        // clipboard could not tell from a cleared one.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        TestSupport::LogCapture capture;
        Utils::MyRoomHelper helper(room.session);
        helper.copyAttendeeNamesToClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(capture.indexOf(QStringLiteral("No my room session, cannot copy attendees to clipboard")) >= 0);

        QCOMPARE(TestSupport::simConversations().createConversation(kRoomChat, {{"kind", "myRoom"}}), kRoomChat);
        TestSupport::simConversations().participantJoins(kRoomChat, QStringLiteral("hugo.harrowby@kestrov.invalid"));
        TestSupport::simConversations().participantJoins(kRoomChat, QStringLiteral("elsa.nettlecombe@kestrov.invalid"));
        // The helper that found no room before finds it now, so it looks the conversation up on
        // each call and not when it is constructed.
        helper.copyAttendeeNamesToClipboard();
        // The names follow the order of joining, not the alphabet: Hugo stands before Elsa.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hugo Harrowby, Elsa Nettlecombe"));
        QVERIFY(capture.indexOf(QStringLiteral("Copied Hugo Harrowby, Elsa Nettlecombe to clipboard")) >= 0);
    }
};

QTEST_MAIN(TestMyRoomHelper)
#include "tst_my_room_helper.moc"
