// The cloud conversation of a chat: what it starts as, what the service changes in it and
// what the user's changes send.
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/PluvoConversation.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>
#include <sandboxed_sim.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <memory>

using namespace Zelq;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
// Used by the rows that pass no "group" flag. The one-to-one row expects the name "Bob Example"
// for this address although its options hold no name, so that name has to come from elsewhere than
// the options.
const QString kBob = QStringLiteral("bob@kestrov.invalid");
const QString kSpace = QStringLiteral("plans@spaces.kestrov.invalid");
} // namespace

// One simulator serves the whole run, while init() and cleanup() give each test function and each
// data row its own signed-in session. A test therefore makes the conversation it needs itself,
// through made() or space().
class TestPluvoConversation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
    // Declared after m_Sim, so it would also be destroyed before it if a run ended without
    // cleanup().
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // The cloud conversation of the conversation the service made with jid, or null.
    PluvoConversation* made(const QString& jid, const QVariantMap& opts)
    {
        // An empty result means the service made nothing. The result is only tested for that; the
        // session is then found by its address.
        if (TestSupport::simConversations().createConversation(jid, opts).isEmpty())
            return nullptr;
        // The getChat() test keeps sessions without a chat from being dereferenced. The first
        // session with this address and a chat decides, and for a plain chat its answer is null,
        // which is what the "plain chat" row and changeOfAPlainChatIsRefused() expect.
        for (Controllers::CommunicationSession* session : m_SignedIn->session()->commsSessionController()->getSessions())
            if (session->jid() == jid && session->getChat())
                return session->getChat()->getPluvoConversation();
        return nullptr;
    }
    PluvoConversation* space()
    {
        // The room name becomes the title, and userChangesAreSent() relies on it being exactly
        // "Plans".
        return made(kSpace, {{"kind", "pluvo"}, {"group", true}, {"chat", true}, {"roomName", "Plans"}});
    }

private slots:
    void initTestCase()
    {
        // SEEDS_DIR is joined to the file name as adjacent string literals, so the build must
        // define it as a quoted literal.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/people.json"));
    }
    void cleanupTestCase()
    {
        // By now cleanup() has dropped the last session, so no session outlives the simulator.
        m_Sim.reset();
    }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    // A cloud chat starts with its kind, its party and its name; other chats have none.
    void startsAsMade_data()
    {
        // Each column name and type must match a QFETCH in startsAsMade(). That is why the enum
        // values in the rows are cast to int.
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("title");
        QTest::newRow("one-to-one") << QVariantMap{{"kind", "pluvo"}, {"chat", true}, {"contact", kBob}} << true
                                    << int(PluvoConversation::One2One) << kBob << "Bob Example";
        QTest::newRow("space") << QVariantMap{{"kind", "pluvo"}, {"group", true}, {"chat", true}, {"roomName", "Plans"}}
                               << true << int(PluvoConversation::Space) << "" << "Plans";
        // Without a room name the subject serves as the title.
        QTest::newRow("space by subject")
            << QVariantMap{{"kind", "pluvo"}, {"group", true}, {"chat", true}, {"subject", "Launch"}} << true
            << int(PluvoConversation::Space) << "" << "Launch";
        // No "kind" is given, so no cloud conversation is expected. The last three values only
        // fill the columns, as the test returns before it reads them.
        QTest::newRow("plain chat") << QVariantMap{{"chat", true}, {"contact", kBob}} << false << 0 << "" << "";
    }
    void startsAsMade()
    {
        QFETCH(QVariantMap, opts);
        QFETCH(bool, cloud);
        QFETCH(int, type);
        QFETCH(QString, contact);
        QFETCH(QString, title);
        // A missing "group" reads as false. The two space rows thus use kSpace, the other two
        // kBob.
        const QString jid = opts.value("group").toBool() ? kSpace : kBob;
        PluvoConversation* conversation = made(jid, opts);
        QCOMPARE(conversation != nullptr, cloud);
        // The pointer is null here, as the comparison above has just shown, so the checks below
        // must not run.
        if (!cloud)
            return;
        QCOMPARE(conversation->getType(), type);
        // A space has no contact. The null QString used for it equals the empty string in the row,
        // as Qt compares null and empty strings as equal.
        QCOMPARE(conversation->getContact() ? conversation->getContact()->getJid() : QString(), contact);
        QCOMPARE(conversation->getTitle(), title);
        QVERIFY(!conversation->isFavorite());
        QVERIFY(!conversation->isMuted());
        QVERIFY(conversation->isDefaultAvatar());
        // These four defaults are also the starting point of serviceChanges(): its rows for
        // favourite, muted, picture and leaving global each move one of them to the opposite
        // value.
        QVERIFY(conversation->isGlobalNotifications());
    }

    // A change of the service's reaches the conversation once, with its signal, and is not
    // sent back.
    void serviceChanges_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("after");
        QTest::addColumn<QByteArray>("notifier");
        // SIGNAL() yields the signal's signature as a string, so a row can name its signal and one
        // test body can spy on any of them.
        QTest::newRow("title") << "title" << QVariant("Roadmap") << QByteArray("title") << QVariant("Roadmap")
                               << QByteArray(SIGNAL(titleChanged()));
        QTest::newRow("favourite") << "favorite" << QVariant(true) << QByteArray("favorite") << QVariant(true)
                                   << QByteArray(SIGNAL(favoriteChanged()));
        QTest::newRow("muted") << "muted" << QVariant(true) << QByteArray("muted") << QVariant(true)
                               << QByteArray(SIGNAL(mutedChanged()));
        // The property differs from the key here: a new picture is seen by isDefaultAvatar turning
        // from true to false.
        QTest::newRow("picture") << "avatar" << QVariant("file:///p/plans.png") << QByteArray("isDefaultAvatar")
                                 << QVariant(false) << QByteArray(SIGNAL(avatarChanged()));
        QTest::newRow("mentions") << "notifications" << QVariant("mentions") << QByteArray("isMentionsNotifications")
                                  << QVariant(true) << QByteArray(SIGNAL(isMentionsNotificationsChanged()));
        // This row watches the choice that is left: isGlobalNotifications starts true and must
        // fall to false, with its own signal.
        QTest::newRow("messages leave global") << "notifications" << QVariant("messages")
                                               << QByteArray("isGlobalNotifications") << QVariant(false)
                                               << QByteArray(SIGNAL(isGlobalNotificationsChanged()));
    }
    void serviceChanges()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, after);
        QFETCH(QByteArray, notifier);
        PluvoConversation* conversation = space();
        QVERIFY(conversation);
        // Whatever was recorded while the space was made must not count in the check for no
        // requests at the end.
        simService()->clearRequests();
        QSignalSpy changed(conversation, notifier.constData());
        TestSupport::simConversations().changePluvoConversation(kSpace, {{key, value}});
        // The same change again must be silent. If it signalled too, the count below would be 2.
        TestSupport::simConversations().changePluvoConversation(kSpace, {{key, value}});
        QCOMPARE(changed.count(), 1);
        // The property is read by name through the meta-object, so it must be a declared Qt
        // property; an unknown name would give an invalid QVariant and fail the comparison.
        QCOMPARE(conversation->property(property.constData()), after);
        QVERIFY(simService()->requests().isEmpty());
    }

    // Only a change is sent; every notification choice is, also a repeated one. A picture
    // must be a file of the user's; its path stays out of the request.
    void userChangesAreSent()
    {
        PluvoConversation* conversation = space();
        QVERIFY(conversation);
        simService()->clearRequests();
        conversation->setFavorite(true);
        conversation->setFavorite(true);
        // The space already has this title, so no pluvo.setTitle request may follow.
        conversation->setTitle(QStringLiteral("Plans"));
        conversation->setMentionsNotifications();
        conversation->setMentionsNotifications();
        QCOMPARE(requestsNamed("pluvo.setFavorite").size(), 1);
        QCOMPARE(requestsNamed("pluvo.setFavorite").first().value("conversation").toString(), kSpace);
        QCOMPARE(requestsNamed("pluvo.setTitle").size(), 0);
        // Two equal calls make two requests here, whereas the two equal setFavorite() calls above
        // make one.
        QCOMPARE(requestsNamed("pluvo.setNotifications").size(), 2);
        QVERIFY(conversation->isMentionsNotifications());

        TestSupport::LogCapture log;
        // A web address is refused: the default picture stays and a log line says why. The single
        // pluvo.setAvatar request counted below covers both calls, so it also shows that this one
        // sent nothing.
        conversation->setAvatar(QUrl(QStringLiteral("https://pictures.invalid/plans.png")));
        QVERIFY(conversation->isDefaultAvatar());
        QVERIFY(log.indexOf(QStringLiteral("setAvatar: not a local file"), 0, 4) >= 0);
        conversation->setAvatar(QUrl::fromLocalFile(QStringLiteral("/home/alice/plans.png")));
        QVERIFY(!conversation->isDefaultAvatar());
        const QList<QVariantMap> sent = requestsNamed("pluvo.setAvatar");
        QCOMPARE(sent.size(), 1);
        // The folder name "alice" stands for the user's local path, which the request's value must
        // not contain.
        QVERIFY(!sent.first().value("value").toString().contains(QStringLiteral("alice")));
    }

    // A conversation without a cloud chat refuses the change in one log line.
    void changeOfAPlainChatIsRefused()
    {
        QVERIFY(!made(kBob, {{"chat", true}, {"contact", kBob}}));
        TestSupport::LogCapture log;
        // The call's outcome is seen only in the log, so the wording of that line is part of what
        // is tested.
        TestSupport::simConversations().changePluvoConversation(kBob, {{"favorite", true}});
        QVERIFY(log.indexOf(QStringLiteral("changePluvoConversation: not a cloud conversation"), 0, 4) >= 0);
    }
};

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included below it.
QTEST_MAIN(TestPluvoConversation)
#include "tst_pluvo_conversation.moc"
