// The events a conversation's own window follows, driven through the control object:
// background activation, share activation and the share's content going away.
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ShareBase.h>

#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>
#include <sim_part.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>

using namespace Zelq;
using Controllers::CommunicationSession;
using TestSupport::simService;

namespace {
// Hosts under the reserved invalid top-level domain can never resolve, so these ids cannot reach a
// real server.
const QString kBob = QStringLiteral("bob@kestrov.invalid");
const QString kNobody = QStringLiteral("nobody@kestrov.invalid");
} // namespace

// Each test creates a conversation through the simulation, looks up the core's session object for
// it, then calls an operation on the simulation service and checks what comes out as a signal or a
// log line. The sandbox and the client last for the whole run, while the sign-in is replaced
// around each test function and data row.
class TestConversationWindowEvents : public QObject
{
    Q_OBJECT

private:
    // Declared in the order they are built, so even without the cleanup slots the members would go
    // in reverse: sign-in, client, sandbox.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Returns the controller's own object for the jid, not the simulation's record. The result is
    // null if creation yields another id or if the controller does not list the session by the
    // time creation returns, so callers check it before attaching spies.
    CommunicationSession* make(const QString& jid)
    {
        if (TestSupport::simConversations().createConversation(jid) != jid)
            return nullptr;
        for (CommunicationSession* found : m_SignedIn->session()->commsSessionController()->getSessions())
            if (found->jid() == jid)
                return found;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // The sandbox comes first and goes last, so the client spends its whole life inside it.
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>();
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }
    // Qt Test runs this before every data row too, so conversations have to be made again after
    // each new sign-in.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void sessionEvents()
    {
        CommunicationSession* conversation = make(kBob);
        QVERIFY(conversation);
        QSignalSpy background(conversation, &CommunicationSession::backgroundActiveChanged);
        QSignalSpy shareActivation(conversation, &CommunicationSession::handleShareActivation);
        // All three spies are in place before the first operation, and the counts are read without
        // waiting, so the signals have to be emitted before each call returns.
        QSignalSpy applied(simService(), &Simulation::Service::eventApplied);

        simService()->backgroundActivateConversation(kBob);
        QCOMPARE(background.count(), 1);
        // Background activation must not be mistaken for activation of the share.
        QCOMPARE(shareActivation.count(), 0);
        simService()->activateConversationShare(kBob);
        QCOMPARE(shareActivation.count(), 1);
        QCOMPARE(applied.count(), 2);
        // The first argument of eventApplied is the operation's name, so rows 0 and 1 also prove
        // the order.
        QCOMPARE(applied.at(0).at(0).toString(), QStringLiteral("backgroundActivateConversation"));
        QCOMPARE(applied.at(1).at(0).toString(), QStringLiteral("activateConversationShare"));
    }

    void sharedContentGoes()
    {
        CommunicationSession* conversation = make(kBob);
        QVERIFY(conversation);
        // The share has to be running before getShare() is asked for it, and the spy below needs
        // that object to attach to.
        TestSupport::simConversations().startBrixShare(kBob, true);
        Share::ShareBase* share = conversation->getShare();
        QVERIFY(share);
        QSignalSpy destroyed(share, &Share::ShareBase::stoppedForContentDestroyed);
        simService()->destroySharedContent(kBob);
        QCOMPARE(destroyed.count(), 1);
    }

    void unknownOrShareless_data()
    {
        // Holds a method name that the test calls by string.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("logged");
        QTest::newRow("background, unknown") << "backgroundActivateConversation" << kNobody
                                             << "Zelq: backgroundActivateConversation: unknown conversation " + kNobody;
        QTest::newRow("share, unknown") << "activateConversationShare" << kNobody
                                        << "Zelq: activateConversationShare: unknown conversation " + kNobody;
        QTest::newRow("content, unknown") << "destroySharedContent" << kNobody
                                          << "Zelq: destroySharedContent: unknown conversation " + kNobody;
        // This conversation does exist, because the test makes it first, but no share is started
        // in it, so the lookup succeeds and the share check is what fails.
        QTest::newRow("content, no share") << "destroySharedContent" << kBob
                                           << "Zelq: destroySharedContent: no share in " + kBob;
    }
    void unknownOrShareless()
    {
        QFETCH(QString, op);
        QFETCH(QString, jid);
        QFETCH(QString, logged);
        QVERIFY(make(kBob));
        // Capturing starts after the conversation is made, so messages from the setup are not part
        // of what is searched.
        TestSupport::LogCapture log;
        // invokeMethod returns false when no invokable method matches the name and the QString
        // argument, so a misspelt operation fails here and not as a missing log line.
        QVERIFY(QMetaObject::invokeMethod(simService(), op.toLatin1().constData(), Q_ARG(QString, jid)));
        // A failure prints the captured messages, one to a line.
        QVERIFY2(log.texts(4).contains(logged), qPrintable(log.texts().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestConversationWindowEvents)
#include "tst_conversation_window_events.moc"
