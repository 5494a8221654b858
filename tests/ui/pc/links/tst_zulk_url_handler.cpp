// Invitation links: what is awaited before the room is requested, the time-out and its box.
#include "Dialogs/message_window.h"
#include "Utils/zulk_url_handler.h"

#include <Zelq/Client.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QLabel>
#include <QMetaType>
#include <QTest>
#include <message_boxes.h>
#include <QTimer>

#include <log_capture.h>
#include <test_main.h>

#include <memory>
#include <sim_part.h>

namespace {
// The room of the test session's own user. A link to it also waits until that room is ready, while
// a link to bob's room does not.
const QString kOwnRoom = QStringLiteral("myroom-alice@conference.kestrov.invalid");
const QString kBobRoom = QStringLiteral("myroom-bob@conference.kestrov.invalid");
const QString kBob = QStringLiteral("bob@kestrov.invalid");

Zelq::Simulation::Service* service() { return Zelq::Simulation::Service::instance(); }

QString link(const QString& attributes) { return QString::fromLatin1(attributes.toUtf8().toBase64()); }

// "sip=2", "xmpp=3", "sipOff", "room=1", "contact" (bob with his room as property 57),
// "contactNoRoom", "vcard" (bob's vCard names his room), "vcardEmpty".
void apply(const QString& op)
{
    // Each word changes the simulated side only; the handler learns of it through the session. The
    // number is read from behind the "=", so "sip=2" sets sub-session 0 to state 2. An unknown
    // word fails the test, but QFAIL leaves just this function and the caller runs on.
    if (op.startsWith("sip="))
        TestSupport::simSession().setSubSessionState(0, op.mid(4).toInt());
    else if (op.startsWith("xmpp="))
        TestSupport::simSession().setSubSessionState(1, op.mid(5).toInt());
    else if (op == "sipOff")
        TestSupport::simSession().setSubSessionEnabled(0, false);
    else if (op == "xmppOff")
        TestSupport::simSession().setSubSessionEnabled(1, false);
    else if (op.startsWith("room="))
        TestSupport::simSession().setMyRoomReady(op.mid(5).toInt() != 0);
    else if (op == "contact")
        TestSupport::simPeople().addContact({{"jid", kBob}, {"displayName", "Bob Example"}, {"57", kBobRoom}});
    else if (op == "contactNoRoom")
        TestSupport::simPeople().addContact({{"jid", kBob}, {"displayName", "Bob Example"}});
    else if (op == "vcard")
        TestSupport::simSession().setVCard(kBob, QString::fromLatin1(kBobRoom.toUtf8().toBase64()));
    else if (op == "vcardEmpty")
        TestSupport::simSession().setVCard(kBob, QString());
    else
        QFAIL(qPrintable("unknown op " + op));
}

// "call|chat|share" of every room request so far.
QStringList roomRequests()
{
    QStringList out;
    for (const QVariant& entry : service()->requests()) {
        const QVariantMap map = entry.toMap();
        const QVariantMap args = map.value("args").toMap();
        if (!map.value("what").toString().endsWith("createMyRoomSession") || !args.contains("chat"))
            continue;
        out << args.value("call").toString() + '|' + args.value("chat").toString() + '|'
                   + args.value("share").toString();
    }
    return out;
}

QList<Dialogs::MessageWindow*> boxes(const QString& title)
{
    return TestSupport::messageBoxes(TestSupport::ShownBoxes, title);
}

QString boxText(Dialogs::MessageWindow* box)
{
    const auto* label = box->findChild<QLabel*>("messageText");
    return label ? label->text() : QString();
}
} // namespace

// A test prepares the simulated session with apply(), lets start() create a handler for one link,
// changes the session again and then looks at three things: the room requests, the handler's timer
// and the boxes. A running timer means that the handler still waits for a connection or a room.
// The client lives for the whole run; the session and the handler are new for each row.
class TestZulkUrlHandler : public QObject
{
    Q_OBJECT

    Zelq::Client* m_Client = nullptr;
    // Owned here so that a test can end the handler in the middle of a wait with reset().
    std::unique_ptr<Utils::ZulkUrlHandler> m_Handler;

    // The timer is reached as a child object of the handler, so start() must have run before.
    QTimer* timer() const { return m_Handler->findChild<QTimer*>(); }

    // Reads the session at once: if everything is up, the request is sent within this call.
    // Conditions meant to hold from the beginning must be applied before it.
    void start(const QString& text)
    {
        m_Handler = std::make_unique<Utils::ZulkUrlHandler>(text);
        m_Handler->initialize(m_Client->currentSession());
    }

private slots:
    void initTestCase() { m_Client = new Zelq::Client(nullptr, nullptr); }
    // The handlers are gone by now, because cleanup() has run after every test, so none outlives
    // the client.
    void cleanupTestCase() { delete m_Client; }

    // The reset takes away states, contacts and requests of the row before, and the new session
    // starts with its connections up. The check is needed because a handler given a null session
    // does nothing, and rows that expect no request would pass for the wrong reason.
    void init()
    {
        service()->reset();
        service()->openTestSession();
        QVERIFY(m_Client->currentSession());
    }

    void cleanup()
    {
        // The handler goes first, while its session is still open and before the next reset.
        m_Handler.reset();
        TestSupport::deleteMessageBoxes();
    }

    void timerAndMetaType()
    {
        // A handler of its own, not start(), because the timer is examined before any session is
        // given.
        Utils::ZulkUrlHandler handler(QStringLiteral("x"));
        const QTimer* t = handler.findChild<QTimer*>();
        QVERIFY(t);
        // In milliseconds, so 20 seconds, and single-shot: one wait can run out only once.
        QCOMPARE(t->interval(), 20000);
        QVERIFY(t->isSingleShot());
        QVERIFY(!t->isActive());
        // Qt must know a type by name to carry it through a queued signal. The lookup gives
        // UnknownType for a name that was never registered.
        QVERIFY(QMetaType::type("QXmppVCardIq") != QMetaType::UnknownType);
        // Without a session nothing happens.
        handler.initialize(nullptr);
        QVERIFY(!t->isActive());
        QVERIFY(roomRequests().isEmpty());
    }

    void readiness_data()
    {
        QTest::addColumn<QString>("attributes");
        // "setup" is applied before the handler starts and "events" after it, so the same word can
        // mean a condition found or a change noticed. "waiting" is whether the timer runs at the
        // end.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("waiting");

        const QString chat = "chat=\"" + kBobRoom + "\"";
        const QString own = "chat=\"" + kOwnRoom + "\"";
        const QString call = "call=\"+3120\" ";
        const QString share = " webcollab=\"w1\"";
        const QString jid = "jid=\"" + kBob + "\"";
        const QStringList none;
        // Nothing has to be awaited, so the request goes out within start() and the timer is idle.
        QTest::newRow("chat, all up") << chat << none << none << QStringList{"|" + kBobRoom + "|"} << false;
        QTest::newRow("chat waits for xmpp") << chat << QStringList{"xmpp=2"} << none << none << true;
        QTest::newRow("chat, xmpp comes up")
            << chat << QStringList{"xmpp=2"} << QStringList{"xmpp=3"} << QStringList{"|" + kBobRoom + "|"} << false;
        // A call part adds the SIP connection to what is awaited; XMPP is up here and that is not
        // enough.
        QTest::newRow("call and chat wait for sip")
            << call + chat << QStringList{"sip=2"} << none << none << true;
        QTest::newRow("call and chat, sip comes up")
            << call + chat << QStringList{"sip=2"} << QStringList{"sip=3"}
            << QStringList{"+3120|" + kBobRoom + "|"} << false;
        // A disabled connection would never come up, so waiting for it would always end in the
        // time-out. Only XMPP holds the request back.
        QTest::newRow("sip disabled is not awaited")
            << call + chat << QStringList{"sipOff", "xmpp=2"} << QStringList{"xmpp=3"}
            << QStringList{"+3120|" + kBobRoom + "|"} << false;
        // SIP was up when the handler started and leaves that state before XMPP arrives. All
        // conditions must hold at the same moment; having been met once does not count.
        QTest::newRow("falling back from connected waits again")
            << call + chat << QStringList{"xmpp=2"} << QStringList{"sip=5", "xmpp=3"} << none << true;
        QTest::newRow("chat and webcollab") << chat + share << QStringList{"xmpp=2"} << QStringList{"xmpp=3"}
                                            << QStringList{"|" + kBobRoom + "|w1"} << false;
        QTest::newRow("all three") << call + chat + share << none << none
                                   << QStringList{"+3120|" + kBobRoom + "|w1"} << false;
        QTest::newRow("own room waits for the room") << own << none << none << none << true;
        // The readiness of the own room arrives as an event and releases the request. In the next
        // row it is there from the start.
        QTest::newRow("own room ready") << own << none << QStringList{"room=1"}
                                        << QStringList{"|" + kOwnRoom + "|"} << false;
        QTest::newRow("own room ready before") << own << QStringList{"room=1"} << none
                                               << QStringList{"|" + kOwnRoom + "|"} << false;
        QTest::newRow("another's room does not wait for it")
            << chat << QStringList{"room=0"} << none << QStringList{"|" + kBobRoom + "|"} << false;
        // The contact already names its room, so no vCard is needed. Without a contact, or with
        // one that has no room, the vCard is asked, as the next two rows show.
        QTest::newRow("jid of a contact with a room")
            << call + jid << QStringList{"contact"} << none << QStringList{"+3120|" + kBobRoom + "|"} << false;
        QTest::newRow("jid through the vcard")
            << call + jid << QStringList{"vcard"} << none << QStringList{"+3120|" + kBobRoom + "|"} << false;
        QTest::newRow("jid of a contact without a room, vcard")
            << jid << QStringList{"contactNoRoom", "vcard"} << none << QStringList{"|" + kBobRoom + "|"} << false;
        // The XMPP connection was settled before the vCard came: only webcollab awaits it.
        QTest::newRow("vcard road, xmpp not awaited")
            << call + jid << QStringList{"vcard", "xmpp=2"} << none
            << QStringList{"+3120|" + kBobRoom + "|"} << false;
        QTest::newRow("vcard road with webcollab awaits xmpp")
            << jid + share << QStringList{"vcard", "xmpp=2"} << none << none << true;
        // The answer came but names no room. That ends the attempt: no request, no timer.
        QTest::newRow("vcard without the field") << call + jid << QStringList{"vcardEmpty"} << none << none << false;
        QTest::newRow("no jid, no chat") << call + share << none << none << none << false;
    }

    void readiness()
    {
        QFETCH(QString, attributes);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, events);
        QFETCH(QStringList, requests);
        QFETCH(bool, waiting);

        // Must exist before the handler starts, because a link without a chat id is reported
        // within start().
        TestSupport::LogCapture log;
        for (const QString& op : setup)
            apply(op);
        start(link(attributes));
        // The vCard's answer comes through the event loop, and this entry marks its arrival;
        // events applied earlier would meet a handler that does not know its room yet. The list
        // search compares whole words, so "contactNoRoom" does not count as "contact" and that row
        // waits too.
        if (attributes.contains("jid=") && (setup.contains("vcard") || setup.contains("vcardEmpty"))
            && !setup.contains("contact"))
            QTRY_VERIFY(log.contains("m_Chat: "));
        for (const QString& op : events)
            apply(op);
        QCOMPARE(roomRequests(), requests);
        QCOMPARE(timer()->isActive(), waiting);
        // No request and no timer could also mean that nothing happened at all. The entry proves
        // that the handler looked at the link and gave up.
        if (requests.isEmpty() && !waiting)
            QVERIFY(log.contains("Chat conference id is empty , so cannot create MyRoom session"));
    }

    void vCardOfAnotherJidIsIgnored()
    {
        start(link("jid=\"" + kBob + "\""));
        // Hands the answer to the handler directly, with a JID other than the one asked for. An
        // answer not compared with the pending JID would be taken for bob's.
        m_Handler->vCardReceived(QXmppVCardIq(QStringLiteral("eve@kestrov.invalid")),
                                 QStringLiteral("eve@kestrov.invalid"));
        QVERIFY(roomRequests().isEmpty());
        QVERIFY(!timer()->isActive());
    }

    void badLinkRequestsNothing()
    {
        TestSupport::LogCapture log;
        // The exclamation marks are no base64 characters, so no key is found and the handler ends
        // as it does for a link without a chat.
        start(QStringLiteral("zulk:!!!"));
        QVERIFY(roomRequests().isEmpty());
        QVERIFY(!timer()->isActive());
        QVERIFY(log.contains("Chat conference id is empty , so cannot create MyRoom session"));
    }

    void eachChangeRestartsTheTimeOut()
    {
        // Both connections are down, so the change below ends one wait and leaves the other, and
        // the handler stays waiting.
        apply("sip=2");
        apply("xmpp=2");
        start(link("call=\"1\" chat=\"" + kBobRoom + "\""));
        QVERIFY(timer()->isActive());
        // A coarse timer may end up to 5 % early: compare beyond that.
        QTRY_VERIFY_WITH_TIMEOUT(timer()->remainingTime() < 18500, 10000);
        apply("xmpp=3");
        QVERIFY(timer()->remainingTime() > 18500);
        QVERIFY(roomRequests().isEmpty());
    }

    void timeOutShowsTheBoxOnce_data()
    {
        QTest::addColumn<QString>("chat");
        QTest::addColumn<bool>("contact");
        QTest::addColumn<QString>("owner");
        QTest::newRow("owner is a contact") << kBobRoom << true << "Bob Example";
        QTest::newRow("owner unknown") << kBobRoom << false << kBob;
        QTest::newRow("not a personal room") << "adhoc-1@conference.kestrov.invalid" << false
                                             << "adhoc-1@conference.kestrov.invalid";
    }

    void timeOutShowsTheBoxOnce()
    {
        QFETCH(QString, chat);
        QFETCH(bool, contact);
        QFETCH(QString, owner);
        if (contact)
            apply("contact");
        // The link has a call part, so this alone keeps the handler waiting.
        apply("sip=2");
        start(link("call=\"1\" chat=\"" + chat + "\""));
        // On a running timer this starts the interval again with the new length, so the time-out
        // comes after 1 ms and not after 20 seconds.
        timer()->setInterval(1);
        const QString title = QStringLiteral("Failed to Join Room");
        QTRY_COMPARE(boxes(title).size(), 1);
        QCOMPARE(boxText(boxes(title).first()),
                 QString("Failed to join %1's room due to network connection issues. Please try again "
                         "after the connection is restored")
                     .arg(owner));
        // The wait is over: later changes request nothing.
        apply("sip=3");
        QVERIFY(roomRequests().isEmpty());
        QVERIFY(!timer()->isActive());
    }

    void deletingEndsTheWaitSilently()
    {
        apply("sip=2");
        start(link("call=\"1\" chat=\"" + kBobRoom + "\""));
        m_Handler.reset();
        // Would have released the request, as SIP was all that was missing. With the handler gone
        // there is neither a request nor a box, so deleting it does not count as a failed join.
        apply("sip=3");
        QVERIFY(roomRequests().isEmpty());
        QVERIFY(boxes(QStringLiteral("Failed to Join Room")).isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Made before the application, because QApplication settles on its platform while it is
    // constructed. A full QApplication is needed, since the time-out box is a widget.
    TestSupport::OffscreenRun run;
    QApplication app(argc, argv);
    TestZulkUrlHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zulk_url_handler.moc"
