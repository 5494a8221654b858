// The action Enter and double-click run on a selection, and the two forms of
// actionTriggered.
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Contacts/IContact.h>

#include <QTest>

#include <sim_requests.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>

using namespace Zelq;
using Actions::Action;

// Needed for the Action::Id columns of the data table and for fetching them back.
Q_DECLARE_METATYPE(Action::Id)

namespace {
// Goes through the data table as an int and is cast back when the fixture is built.
enum SourceKind { NoSource, WithNumber, WithoutNumber, OneInComposite, TwoInComposite };

// A provider of chat, audio and video call over a source of the given kind.
struct Fixture
{
    explicit Fixture(SourceKind kind)
    {
        // The second contact is left without any number, and that is the sole difference between
        // the two.
        withNumber.setProperty(Contacts::Properties::WorkPhone, QStringLiteral("+15550100"));
        // The order matters to the tests: when no default applies, the first enabled action of
        // this list is expected, so Chat comes before AudioCall and VideoCall.
        provider.setAcceptedActions({Action::Chat, Action::AudioCall, Action::VideoCall}, false);
        switch (kind) {
        case NoSource:
            break;
        case WithNumber:
            provider.setActionSource(&withNumber);
            break;
        case WithoutNumber:
            provider.setActionSource(&withoutNumber);
            break;
        case OneInComposite:
            composite.addSource(&withNumber);
            provider.setActionSource(&composite);
            break;
        case TwoInComposite:
            // One of the two contacts has a number, so a result without the call comes from there
            // being two contacts, not from a lack of numbers.
            composite.addSource(&withNumber);
            composite.addSource(&withoutNumber);
            provider.setActionSource(&composite);
            break;
        }
    }
    // The provider and the composite are given plain pointers to the members above them. Members
    // are destroyed in reverse order, so the provider goes first, then the composite, then the
    // contacts. Keep this order.
    Contacts::IContact withNumber;
    Contacts::IContact withoutNumber;
    Actions::ContactSourceComposite composite{nullptr};
    Actions::Provider provider;
};

// Turns a null action into None, so that "no action" can be compared like any other expected id.
Action::Id idOf(const Action* action) { return action ? action->getId() : Action::None; }
} // namespace

// The data-driven test sets up a provider and compares three views of the default: the single
// getter, the list and the request recorded when it is triggered. The other test listens to both
// overloads of the signal. The simulation is shared by all rows, and its recorded requests are
// cleared before each.
class TestDefaultActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Sim = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }
    // The test counts the recorded triggers, so one left from an earlier row would make the count
    // wrong.
    void init() { TestSupport::simService()->clearRequests(); }

    // The rows pin down an order of choice: the default call if the selection is one contact with
    // a number, then the default action, then the first enabled action. A disabled or unoffered
    // action is passed over at each step.
    void defaultAction_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<Action::Id>("defaultCall");
        QTest::addColumn<Action::Id>("defaultAction");
        QTest::addColumn<QList<Action::Id>>("disabled");
        QTest::addColumn<Action::Id>("expected");
        const QList<Action::Id> none;
        QTest::newRow("nothing set: first action") << int(NoSource) << Action::None << Action::None << none << Action::Chat;
        QTest::newRow("contact with a number: the call")
            << int(WithNumber) << Action::AudioCall << Action::Chat << none << Action::AudioCall;
        QTest::newRow("contact without a number: the default")
            << int(WithoutNumber) << Action::AudioCall << Action::VideoCall << none << Action::VideoCall;
        QTest::newRow("no source: the default") << int(NoSource) << Action::AudioCall << Action::VideoCall << none
                                                << Action::VideoCall;
        // VideoCall is expected although AudioCall comes earlier in the provider, so the
        // configured call is what counts, not the first call on offer.
        QTest::newRow("one contact in a composite") << int(OneInComposite) << Action::VideoCall << Action::Chat
                                                    << none << Action::VideoCall;
        // With no default action set, passing over the call leads straight to Chat, the first
        // action.
        QTest::newRow("two contacts in a composite") << int(TwoInComposite) << Action::AudioCall << Action::None
                                                     << none << Action::Chat;
        QTest::newRow("call disabled: the default") << int(WithNumber) << Action::AudioCall << Action::VideoCall
                                                    << QList<Action::Id>{Action::AudioCall} << Action::VideoCall;
        // Both defaults are passed over, and of the three actions only VideoCall is left.
        QTest::newRow("both disabled: first enabled")
            << int(WithNumber) << Action::AudioCall << Action::Chat
            << QList<Action::Id>{Action::AudioCall, Action::Chat} << Action::VideoCall;
        // QorxCall is not among the provider's accepted actions, so it cannot be picked even
        // though the contact has a number.
        QTest::newRow("call action not offered") << int(WithNumber) << Action::QorxCall << Action::None << none
                                                 << Action::Chat;
        QTest::newRow("all disabled: none") << int(WithNumber) << Action::AudioCall << Action::Chat
                                            << QList<Action::Id>{Action::Chat, Action::AudioCall, Action::VideoCall}
                                            << Action::None;
    }
    void defaultAction()
    {
        QFETCH(int, source);
        QFETCH(Action::Id, defaultCall);
        QFETCH(Action::Id, defaultAction);
        QFETCH(QList<Action::Id>, disabled);
        QFETCH(Action::Id, expected);
        Fixture f{SourceKind(source)};
        f.provider.setDefaultCallAction(defaultCall);
        f.provider.setDefaultAction(defaultAction);
        // Every id in the disabled column is one the provider accepts, which the unchecked pointer
        // relies on.
        for (Action::Id id : disabled)
            f.provider.getActionById(id)->setEnabled(false);

        QCOMPARE(idOf(f.provider.getDefaultAction()), expected);
        const QList<Action*> all = f.provider.getDefaultActions();
        // The list leaves out disabled actions: with two of the three disabled, one remains.
        QCOMPARE(all.size(), 3 - disabled.size());
        // The list starts with the very object the single getter returns, not merely one with the
        // same id.
        if (!all.isEmpty())
            QCOMPARE(all.first(), f.provider.getDefaultAction());

        f.provider.triggerDefaultAction();
        const QList<QVariantMap> triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        // Triggering without a default has to do nothing, not fall back to a disabled action.
        if (expected == Action::None) {
            QVERIFY(triggered.isEmpty());
        } else {
            QCOMPARE(triggered.size(), 1);
            QCOMPARE(triggered.first().value(QStringLiteral("id")).toInt(), int(expected));
        }
    }

    void bothTriggeredFormsAreEmitted()
    {
        Fixture f{WithNumber};
        int dataOnly = 0;
        int withSource = 0;
        int seenId = 0;
        // Starts at a value other than the expected 0, so the check at the end cannot pass unless
        // the handler has run.
        int seenConfirm = -1;
        // The signal is overloaded, so qOverload has to name the form. The lambdas hold references
        // to locals, which is sound because the provider, and with it the connections, goes when
        // this function ends.
        connect(&f.provider, qOverload<Actions::ActionData&>(&Actions::Provider::actionTriggered), this,
                [&](Actions::ActionData& data) {
                    ++dataOnly;
                    seenId = data.getId();
                    seenConfirm = data.getConfirmState();
                });
        connect(&f.provider, qOverload<Actions::ActionData&, Actions::Source&>(&Actions::Provider::actionTriggered),
                this, [&](Actions::ActionData&, Actions::Source& source) {
                    // Counted before the comparison, since a failing QCOMPARE returns from the
                    // lambda alone and the outer function carries on.
                    ++withSource;
                    QCOMPARE(&source, static_cast<Actions::Source*>(&f.withNumber));
                });
        // The handlers run inside trigger(), so the counts can be read at once.
        f.provider.getActionById(Action::VideoCall)->trigger();
        QCOMPARE(dataOnly, 1);
        QCOMPARE(withSource, 1);
        QCOMPARE(seenId, int(Action::VideoCall));
        QCOMPARE(seenConfirm, 0);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_GUILESS_MAIN(TestDefaultActions)
#include "tst_default_actions.moc"
