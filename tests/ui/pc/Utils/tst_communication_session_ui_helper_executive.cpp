/*
 * Checks the title that getExecutiveCallTitle writes into a name for calls an assistant takes or
 * places for an executive. A test signs in through ExecutiveSession, adds the executive as a
 * contact, obtains a call from ring() or dial(), and then lets the helper change the name in
 * place. The simulator behind these steps is shared by the whole class, so it has to exist before
 * a fixture signs in. The call's direction, its diversion, the server's modes and the presence of
 * a session decide what text is added.
 */
#include "Utils/communication_session_ui_helper.h"

#include <sandboxed_sim.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

#include <QTest>

#include <memory>
#include <sim_part.h>

using Handler = Zelq::Controllers::ExecutiveHandler;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;

namespace {
const QString kCaller = QStringLiteral("carl@example.test");
const QString kCallee = QStringLiteral("dana@example.test");
const QString kBoss = QStringLiteral("boss@example.test");
const QString kBossName = QStringLiteral("Big Boss");
// Marks a row in which the server states no modes. It is not sent to the simulator:
// incomingTitle() skips setExecutiveModes() when it sees this value.
constexpr int kServerDefault = -1;
constexpr int kExecutive = int(Handler::NameMode::Executive);
constexpr int kOriginator = int(Handler::NameMode::Originator);

// A signed-in session whose contacts hold the executive of the fixture.
struct ExecutiveSession
{
    TestSupport::SignedIn signedIn;

    // Adding the contact on the simulated server does not make it known to the client at once, so
    // this polls boss() until it is non-null. False means the wait timed out.
    bool addBoss() const
    {
        TestSupport::simPeople().addContact({{"jid", kBoss}, {"displayName", kBossName}});
        return QTest::qWaitFor([this] { return boss(); });
    }
    // Null while there is no contacts manager or the contact is not known yet. addBoss() relies on
    // that null to keep waiting.
    Zelq::Contacts::IContact* boss() const
    {
        const auto contacts = signedIn.session()->contactsManager();
        return contacts ? contacts->getContactByJid(kBoss).Ptr() : nullptr;
    }
    // The call reaches the client asynchronously, so this waits until the controller reports an
    // unanswered incoming call and returns that one. Null means that none appeared in time, which
    // callers must check.
    CallBasePtr* ring(const QVariantMap& opts) const
    {
        Zelq::MediaEngine::CallControllerBase* calls = signedIn.session()->callController();
        TestSupport::simCalls().incomingCall(kCaller, opts);
        if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
            return nullptr;
        return calls->getUnansweredIncomingCall();
    }
    // Creates the conversation together with an audio call, then finds the client's session by the
    // returned address. Unlike ring() it does not wait, and it gives null when no session is found
    // there.
    CallBasePtr* dial() const
    {
        const QString jid = TestSupport::simConversations().createConversation(kCallee, {{"call", int(CallBasePtr::Audio)}});
        Zelq::Controllers::CommunicationSession* conversation =
            signedIn.session()->commsSessionController()->getSession(jid);
        return conversation ? conversation->getCall() : nullptr;
    }
};
} // namespace

class TestCommunicationSessionUiHelperExecutive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // An assistant taking an executive's diverted call: the caller's name, the caller's
    // number and the executive by the server's choice of name and number mode.
    void incomingTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("diversion");
        QTest::addColumn<int>("nameMode");
        QTest::addColumn<int>("numberMode");
        QTest::addColumn<QString>("title");
        const QString diversion = "sip:" + kBoss;
        // The two modes act separately. Originator as name mode adds "is calling for Big Boss",
        // and Originator as number mode adds "(carl)", the user part of kCaller. Executive leaves
        // the respective piece out, so the four rows up to "Carl" cover each combination.
        QTest::newRow("caller's name and number")
            << "Carl" << diversion << kOriginator << kOriginator << "Carl (carl) is calling for Big Boss";
        QTest::newRow("caller's name, executive's number")
            << "Carl" << diversion << kOriginator << kExecutive << "Carl is calling for Big Boss";
        QTest::newRow("executive's name, caller's number")
            << "Carl" << diversion << kExecutive << kOriginator << "Carl (carl)";
        QTest::newRow("executive's name and number") << "Carl" << diversion << kExecutive << kExecutive << "Carl";
        // Without a choice from the server the title equals that of the first row, where both
        // modes are Originator.
        QTest::newRow("the server named no choice")
            << "Carl" << diversion << kServerDefault << kServerDefault << "Carl (carl) is calling for Big Boss";
        QTest::newRow("a diversion by user part only")
            << "Carl" << "\"B\" <sip:BOSS@pbx.example.test;user=phone>" << kOriginator << kExecutive
            << "Carl is calling for Big Boss";
        // A name passed through repeated QString::arg() calls would have its own %1 replaced by a
        // later argument. The expected title keeps it untouched.
        QTest::newRow("a name holding a placeholder")
            << "Carl %1" << diversion << kOriginator << kOriginator << "Carl %1 (carl) is calling for Big Boss";
        // When no contact matches, even the number is left out, although number mode Originator
        // would add it.
        QTest::newRow("a diversion from no contact")
            << "Carl" << "sip:nobody@example.test" << kOriginator << kOriginator << "Carl";
        QTest::newRow("no diversion") << "Carl" << "" << kOriginator << kOriginator << "Carl";
    }
    void incomingTitle()
    {
        QFETCH(QString, name);
        QFETCH(QString, diversion);
        QFETCH(int, nameMode);
        QFETCH(int, numberMode);
        ExecutiveSession fixture;
        QVERIFY(fixture.addBoss());
        // The modes are set before the call rings, so they are in place when the title is asked
        // for.
        if (nameMode != kServerDefault)
            simService()->setExecutiveModes(kBoss, nameMode, numberMode);
        QVariantMap opts{{"executive", true}};
        // An empty cell leaves the key out of the options altogether instead of sending an empty
        // diversion.
        if (!diversion.isEmpty())
            opts.insert("diversion", diversion);
        CallBasePtr* call = fixture.ring(opts);
        QVERIFY(call);
        Utils::CommunicationSessionUiHelper helper(fixture.signedIn.session(), nullptr, nullptr, nullptr);
        helper.getExecutiveCallTitle(name, call);
        QTEST(name, "title");
    }

    // An assistant placing a call: on behalf of the executive chosen to call as, if any.
    void outgoingTitle_data()
    {
        QTest::addColumn<bool>("callAsBoss");
        QTest::addColumn<QString>("title");
        QTest::newRow("as the executive") << true << "Carl on behalf of Big Boss";
        QTest::newRow("as the user") << false << "Carl";
    }
    void outgoingTitle()
    {
        QFETCH(bool, callAsBoss);
        ExecutiveSession fixture;
        QVERIFY(fixture.addBoss());
        Handler* handler = fixture.signedIn.session()->getExecutiveHandler();
        QVERIFY(handler);
        // The choice is made before dialling. In the other row no contact is set, and the name
        // must come back as it went in.
        if (callAsBoss)
            handler->setExecutiveCallContact(fixture.boss());
        CallBasePtr* call = fixture.dial();
        QVERIFY(call);
        QVERIFY(!call->isIncoming());
        QString name = QStringLiteral("Carl");
        Utils::CommunicationSessionUiHelper helper(fixture.signedIn.session(), nullptr, nullptr, nullptr);
        helper.getExecutiveCallTitle(name, call);
        QTEST(name, "title");
    }

    // Without a session manager there is no executive handler: nothing is added.
    void withoutExecutiveHandler()
    {
        ExecutiveSession fixture;
        QVERIFY(fixture.addBoss());
        // Sets up everything that adds text in the other tests, a diversion for the incoming call
        // and a chosen executive for the outgoing one. An unchanged name is then due to the
        // helper's null session alone.
        fixture.signedIn.session()->getExecutiveHandler()->setExecutiveCallContact(fixture.boss());
        CallBasePtr* incoming = fixture.ring({{"executive", true}, {"diversion", "sip:" + kBoss}});
        CallBasePtr* outgoing = fixture.dial();
        QVERIFY(incoming && outgoing);
        Utils::CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr, nullptr);
        for (CallBasePtr* call : {incoming, outgoing}) {
            QString name = QStringLiteral("Carl");
            helper.getExecutiveCallTitle(name, call);
            QCOMPARE(name, QStringLiteral("Carl"));
        }
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

QTEST_MAIN(TestCommunicationSessionUiHelperExecutive)
#include "tst_communication_session_ui_helper_executive.moc"
