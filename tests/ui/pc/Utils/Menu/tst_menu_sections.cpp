// The dynamic sections of the menu bar: each handler over a menu model and a store that holds
// the section's entries, driven through the simulated service.
#include "Providers/factory.h"
#include "Utils/Menu/comms_actions_handler.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/contact_actions_handler.h"
#include "Utils/Menu/executive_handler.h"
#include "Utils/Menu/executive_transfer_handler.h"
#include "Utils/Menu/groups_handler.h"
#include "Utils/Menu/incoming_call_handler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/selection_actions_handler.h"
#include "Utils/communication_session_ui_data.h"

#include <executive_holder.h>
#include <log_capture.h>
#include <manual_time.h>
#include <menu_section.h>
#include <sandboxed_sim.h>
#include <sim_camera.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Utils/PropertyNotifier.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::MenuBarLayout;
using Utils::MenuBarLayoutItem;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Zelq::Actions::Action;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
namespace MenuBar = Utils::MenuBar;

namespace {

// The seed's contacts and groups (platform/zelq/tests/seeds/desktop.json).
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
// Compared in order with the rows the groups handler makes, so the sequence matters as much as the
// names. The tests also derive row counts from its size: six groups plus a heading and a separator
// make eight rows.
const QStringList kSeedGroups = {QStringLiteral("Product Team"), QStringLiteral("Customer Care"),
                                 QStringLiteral("Engineering"),  QStringLiteral("Field Sales"),
                                 QStringLiteral("Suppliers"),    QStringLiteral("Book Club")};
// The seed's executives, in their order.
const QStringList kSeedExecutives = {QStringLiteral("Elsa Nettlecombe"), QStringLiteral("Sven Jorvane")};

using TestSupport::Section;

// The window context is fixed to EMainWindow, also where executivesAsTransferTargets() puts the
// entry into a section of the communications window.
MenuBarLayoutItem entry(MenuBar::ItemType::Value type, int id)
{
    return MenuBarLayoutItem(MenuBar::WindowContext::EMainWindow, type, id);
}

// Visible answer entries: "accept" (117), "audio" (118), "video" (119).
QStringList shownAnswers(const Section& s)
{
    // Names come out in the fixed order accept, audio, video, whatever the order in the menu, so
    // expected lists must be written in that order.
    QStringList shown;
    const QList<QPair<int, QString>> names = {{MenuBar::ActionId::EAcceptIncomingQorxCall, QStringLiteral("accept")},
                                              {MenuBar::ActionId::EAnswerIncomingCallWithAudio, QStringLiteral("audio")},
                                              {MenuBar::ActionId::EAnswerIncomingCallWithVideo, QStringLiteral("video")}};
    for (const auto& name : names) {
        MenuItem* item = s.item(name.first);
        // An entry counts as offered only when it is both visible and enabled; one missing from
        // the section is treated like a hidden one.
        if (item && item->isVisible() && item->isEnabled())
            shown << name.second;
    }
    // The decline entry of the section is never offered.
    MenuItem* decline = s.item(MenuBar::ActionId::EDeclineOrEndCall);
    // Either flag alone is enough to report the decline entry. The extra word matches no expected
    // list, so a comparison through this helper fails as soon as that entry shows.
    if (decline && (decline->isVisible() || decline->isEnabled()))
        shown << QStringLiteral("decline");
    return shown;
}

// The session reopened with media handlers and the services interface for calls of the
// user's other devices, for the guard's lifetime.
class MediaAndServices
{
public:
    // The feature and the config value are set before reopen(), because the session made in init()
    // was opened without them. Reopening changes the session under the test, so the tests build
    // this guard before they take controllers or contacts from session().
    explicit MediaAndServices(TestSupport::SignedIn& signedIn) : m_SignedIn(signedIn)
    {
        TestSupport::simSession().enableFeature(QStringLiteral("media"), true);
        TestSupport::simSession().setConfigValue(Zelq::Configuration::KOtherDeviceCalls, true);
        m_SignedIn.reopen();
    }
    // Puts both settings back and reopens once more, so the next test does not inherit them. The
    // guard is the first local in the tests that use it and so is destroyed last, after the
    // section and the cameras of that test.
    ~MediaAndServices()
    {
        TestSupport::simSession().enableFeature(QStringLiteral("media"), false);
        TestSupport::simSession().setConfigValue(Zelq::Configuration::KOtherDeviceCalls, false);
        m_SignedIn.reopen();
    }
    // A copy would run the destructor a second time and switch the settings off while the first
    // guard is still in scope.
    MediaAndServices(const MediaAndServices&) = delete;
    MediaAndServices& operator=(const MediaAndServices&) = delete;

private:
    // Only a reference: the SignedIn object must outlive the guard. It does, since cleanup()
    // resets it after the test function has returned and its locals are gone.
    TestSupport::SignedIn& m_SignedIn;
};

using TestSupport::ExecutiveHolder;

} // namespace

// Qt Test runs the private slots as tests, with a slot named like another plus _data supplying its
// rows. init() and cleanup() wrap each row, so every row gets a SignedIn of its own, while one
// SandboxedSim serves the whole class.
class TestMenuSections : public QObject
{
    Q_OBJECT

private:
    // Declared before m_SignedIn so that it is destroyed after it, should the members still be set
    // when the object goes: the sign-in lives inside the simulated client.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Asked of m_SignedIn at every use and not cached, so code that runs after a MediaAndServices
    // guard reopened the session gets the one now held. Valid only between init() and cleanup();
    // outside them m_SignedIn is null.
    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts() const { return session()->contactsManager(); }
    // The conversation the service made for jid, null when none.
    CommunicationSession* conversation(const QString& jid) const
    {
        // The first session with a matching jid wins. The list is fetched anew on each call, so
        // the helper can be polled while a conversation is still being made.
        for (CommunicationSession* made : session()->commsSessionController()->getSessions())
            if (made->jid() == jid)
                return made;
        // Null is an expected answer: QTRY_VERIFY(conversation(kHugo)) keeps asking until the
        // service's conversation has arrived.
        return nullptr;
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    // One ringing call offers the answers that fit it; choosing one answers that call.
    void incomingCallOffersItsAnswers_data()
    {
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("request");
        const QVariantMap video{{QStringLiteral("video"), true}};
        // A camera is plugged in here, yet the call carries no video, so only the audio answer
        // fits. The camera alone must not bring up the video entry.
        QTest::newRow("audio") << QVariantMap() << true << QStringList{QStringLiteral("audio")}
                               << int(MenuBar::ActionId::EAnswerIncomingCallWithAudio)
                               << QStringLiteral("call.acceptAudioOnly");
        QTest::newRow("video, answered with video")
            << video << true << QStringList{QStringLiteral("audio"), QStringLiteral("video")}
            << int(MenuBar::ActionId::EAnswerIncomingCallWithVideo) << QStringLiteral("call.accept");
        // Same call and same offer as the row above; only the chosen entry differs, and with it
        // the request: call.acceptAudioOnly in place of call.accept.
        QTest::newRow("video, answered without")
            << video << true << QStringList{QStringLiteral("audio"), QStringLiteral("video")}
            << int(MenuBar::ActionId::EAnswerIncomingCallWithAudio) << QStringLiteral("call.acceptAudioOnly");
        // The call has video but there is no camera, so the video answer is withheld and the call
        // can still be taken with audio.
        QTest::newRow("video, no camera") << video << false << QStringList{QStringLiteral("audio")}
                                          << int(MenuBar::ActionId::EAnswerIncomingCallWithAudio)
                                          << QStringLiteral("call.acceptAudioOnly");
        // A call of type Qorx gets the single accept entry in place of the audio and video ones,
        // even with a camera present. Accepting it still goes out as call.acceptAudioOnly.
        QTest::newRow("other device") << QVariantMap{{QStringLiteral("type"), int(CallBasePtr::Qorx)}} << true
                                      << QStringList{QStringLiteral("accept")}
                                      << int(MenuBar::ActionId::EAcceptIncomingQorxCall)
                                      << QStringLiteral("call.acceptAudioOnly");
        // The same offer must appear when the call is announced through the services, where it is
        // listed by the Qorx call controller; announcedCallsComeAndGo() looks at that path more
        // closely.
        QTest::newRow("other device, announced by the services")
            << QVariantMap{{QStringLiteral("type"), int(CallBasePtr::Qorx)}, {QStringLiteral("services"), true}}
            << true << QStringList{QStringLiteral("accept")} << int(MenuBar::ActionId::EAcceptIncomingQorxCall)
            << QStringLiteral("call.acceptAudioOnly");
    }
    void incomingCallOffersItsAnswers()
    {
        MediaAndServices media(*m_SignedIn);
        QFETCH(QVariantMap, opts);
        QFETCH(bool, camera);
        QFETCH(QStringList, shown);
        QFETCH(int, chosen);
        QFETCH(QString, request);
        // Held outside the if so that the camera stays plugged in until the test ends; a local
        // inside the branch would be unplugged again before the call arrives.
        std::unique_ptr<TestSupport::PluggedCamera> plugged;
        if (camera)
            plugged = std::make_unique<TestSupport::PluggedCamera>();
        Section s(MenuBar::WindowContext::EMainWindow);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::EIncomingCall);
        // The entries are added before the handler is made, with the same layout object, so the
        // handler finds them in the store when it sets their first state.
        s.add(layout);
        new Utils::IncomingCallHandler(&s.store, layout, session()->callController(),
                                       session()->qorxCallController(), &s.store);
        // With no call ringing nothing is offered. Checking this first shows that the answers seen
        // below were brought by the call and were not visible from the start.
        QCOMPARE(shownAnswers(s), QStringList());

        const QString id = TestSupport::simCalls().incomingCall(kHugo, opts);
        // Polled, because the call travels from the simulated service through the event loop
        // before the handler hears of it.
        QTRY_COMPARE(shownAnswers(s), shown);
        s.item(chosen)->trigger();
        // Exactly one request must be recorded. Five of the six rows expect call.acceptAudioOnly,
        // so this count holds only if the record starts empty for each row.
        QTRY_COMPARE(requestsNamed(request).size(), 1);
        // The id returned by incomingCall() ties the request to the call that was made, so
        // answering some other call would fail here.
        QCOMPARE(requestsNamed(request).first().value(QStringLiteral("id")).toString(), id);
        // Answered, the call rings no more.
        QTRY_COMPARE(shownAnswers(s), QStringList());
    }

    // A camera plugged in while a video call rings offers the video answer at once; one
    // pulled out takes it away again.
    void cameraFollowsTheDevice()
    {
        MediaAndServices media(*m_SignedIn);
        Section s(MenuBar::WindowContext::EMainWindow);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::EIncomingCall);
        s.add(layout);
        new Utils::IncomingCallHandler(&s.store, layout, session()->callController(),
                                       session()->qorxCallController(), &s.store);
        TestSupport::simCalls().incomingCall(kHugo, {{QStringLiteral("video"), true}});
        // The call has video, but no camera has been plugged in yet, so audio is the only answer
        // at this point.
        QTRY_COMPARE(shownAnswers(s), QStringList{QStringLiteral("audio")});
        {
            // The inner scope is the time the camera is plugged in. Both checks around it are
            // plain QCOMPAREs with no turn of the event loop, so the handler must react within the
            // camera's constructor and destructor.
            TestSupport::PluggedCamera camera;
            QCOMPARE(shownAnswers(s), (QStringList{QStringLiteral("audio"), QStringLiteral("video")}));
        }
        QCOMPARE(shownAnswers(s), QStringList{QStringLiteral("audio")});
    }

    // A video call that rings with a camera present before the section is made is offered
    // its video answer from the start.
    void ringingVideoCallWithCameraAtCreation()
    {
        MediaAndServices media(*m_SignedIn);
        TestSupport::PluggedCamera camera;
        Section s(MenuBar::WindowContext::EMainWindow);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::EIncomingCall);
        s.add(layout);
        TestSupport::simCalls().incomingCall(kHugo, {{QStringLiteral("video"), true}});
        // Waits until the controller knows the call, so that the handler made next cannot learn of
        // it from a later arrival signal and has to look for calls already ringing.
        QTRY_VERIFY(session()->callController()->getUnansweredIncomingCall());
        new Utils::IncomingCallHandler(&s.store, layout, session()->callController(),
                                       session()->qorxCallController(), &s.store);
        // Checked without polling: both the waiting call and the present camera must be taken into
        // account by the time the constructor returns.
        QCOMPARE(shownAnswers(s), (QStringList{QStringLiteral("audio"), QStringLiteral("video")}));
    }

    // A call of another device waiting at the services leaves the section at its first
    // change of state; one reported twice is counted once; one destroyed while it rings
    // leaves too.
    void announcedCallsComeAndGo()
    {
        MediaAndServices media(*m_SignedIn);
        Zelq::Controllers::QorxCallController* qorx = session()->qorxCallController();
        // Leaves the test at once if the session has no such controller, before the pointer is
        // used below.
        QVERIFY(qorx);
        Section s(MenuBar::WindowContext::EMainWindow);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::EIncomingCall);
        s.add(layout);
        new Utils::IncomingCallHandler(&s.store, layout, session()->callController(), qorx, &s.store);
        const QVariantMap announced{{QStringLiteral("type"), int(CallBasePtr::Qorx)},
                                    {QStringLiteral("services"), true}};

        const QString first = TestSupport::simCalls().incomingCall(kHugo, announced);
        QTRY_COMPARE(qorx->getCalls().size(), 1);
        CallBasePtr* call = qorx->getCalls().first();
        // An announced call waits in state Idle, not in a ringing state, and must be offered all
        // the same. A handler that went by the ringing state alone would miss it.
        QCOMPARE(call->getCallState(), int(CallBasePtr::Idle));
        QCOMPARE(shownAnswers(s), QStringList{QStringLiteral("accept")});
        // Reported again: still the one call.
        emit qorx->incomingCall(Zelq::MediaEngine::Call(call));
        // Two waiting calls offer nothing, so counting this one twice would make the accept entry
        // vanish. That it is still shown is the proof that the repeat was ignored.
        QCOMPARE(shownAnswers(s), QStringList{QStringLiteral("accept")});
        // Leaving Idle is enough to end the wait, although the call itself goes on and stays in
        // the controller's list.
        TestSupport::simCalls().setCallState(first, CallBasePtr::Connected);
        QTRY_COMPARE(shownAnswers(s), QStringList());

        // Two waiting calls offer nothing until one goes.
        TestSupport::simCalls().incomingCall(kHugo, announced);
        // An ordinary call, heard of through the other controller, so the two waiting calls come
        // from different sources and still have to be counted together.
        TestSupport::simCalls().incomingCall(kElsa);
        // Both arrivals are awaited before the section is checked. An empty offer is also what
        // shows before either call has come, so an earlier check would prove nothing.
        QTRY_VERIFY(session()->callController()->getUnansweredIncomingCall());
        // Two are listed here: the first call, now connected, and the one just announced. Only the
        // second of them is waiting, which is why last() is the one deleted below.
        QTRY_COMPARE(qorx->getCalls().size(), 2);
        QCOMPARE(shownAnswers(s), QStringList());
        // The call is destroyed with no change of state before it, so the handler has to drop it
        // on destruction itself. The check that follows allows no turn of the event loop.
        delete qorx->getCalls().last();
        // Of the waiting calls only Elsa's ordinary one is left, so the offer changes from nothing
        // to audio, not to accept.
        QCOMPARE(shownAnswers(s), QStringList{QStringLiteral("audio")});
    }

    // A call that stopped waiting but goes on is out of reach of the answer entries.
    void answerReachesOnlyTheWaitingCall()
    {
        MediaAndServices media(*m_SignedIn);
        Section s(MenuBar::WindowContext::EMainWindow);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::EIncomingCall);
        s.add(layout);
        new Utils::IncomingCallHandler(&s.store, layout, session()->callController(),
                                       session()->qorxCallController(), &s.store);
        const QString first = TestSupport::simCalls().incomingCall(kHugo);
        QTRY_COMPARE(shownAnswers(s), QStringList{QStringLiteral("audio")});
        s.item(MenuBar::ActionId::EAnswerIncomingCallWithAudio)->trigger();
        // The first call must have left the section before the second arrives; otherwise two calls
        // would wait and nothing would be offered.
        QTRY_COMPARE(shownAnswers(s), QStringList());
        const QString second = TestSupport::simCalls().incomingCall(kElsa);
        QTRY_COMPARE(shownAnswers(s), QStringList{QStringLiteral("audio")});

        s.item(MenuBar::ActionId::EAnswerIncomingCallWithAudio)->trigger();
        // One request from each of the two triggers. If the entry were still tied to the first
        // call, the second trigger would answer it again and the total would come to three.
        QTRY_COMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).size(), 2);
        QCOMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).at(0).value(QStringLiteral("id")).toString(),
                 first);
        QCOMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).at(1).value(QStringLiteral("id")).toString(),
                 second);
        // Delivers what is still queued, so that a surplus request would be recorded before the
        // count is taken for the last time.
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).size(), 2);
    }

    // Two ringing calls leave the choice to the call windows; the one left ringing is offered.
    void ringingCallsAreOfferedOneAtATime()
    {
        MediaAndServices media(*m_SignedIn);
        Section s(MenuBar::WindowContext::EMainWindow);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::EIncomingCall);
        s.add(layout);
        // A call that rings already when the section is made counts as well.
        const QString first = TestSupport::simCalls().incomingCall(kHugo);
        // The call has to be known to the controller before the handler is made; otherwise it
        // would come in as a new call and the constructor's own search would go untested.
        QTRY_VERIFY(session()->callController()->getUnansweredIncomingCall());
        new Utils::IncomingCallHandler(&s.store, layout, session()->callController(),
                                       session()->qorxCallController(), &s.store);
        QCOMPARE(shownAnswers(s), QStringList{QStringLiteral("audio")});

        const QString second = TestSupport::simCalls().incomingCall(kElsa);
        // The offer goes from one answer to none as the second call arrives, since an entry could
        // not tell which of the two it would answer.
        QTRY_COMPARE(shownAnswers(s), QStringList());
        TestSupport::simCalls().remoteHangUp(first);
        QTRY_COMPARE(shownAnswers(s), QStringList{QStringLiteral("audio")});

        // The entry answers the call still ringing, not the one that went.
        s.item(MenuBar::ActionId::EAnswerIncomingCallWithAudio)->trigger();
        // Both calls were offered through the same entry at different times, so the id decides the
        // test: it must be that of the second call, as the first was hung up.
        QTRY_COMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).first().value(QStringLiteral("id")).toString(),
                 second);
    }

    // The conversation's call and chat entries follow its core actions: named by the store,
    // hidden without an action, triggering it once however often the conversation changed.
    void conversationEntriesRunItsActions()
    {
        TestSupport::simConversations().createConversation(kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}});
        CommunicationSession* conv = conversation(kHugo);
        QVERIFY(conv);
        Zelq::Actions::Provider provider;
        provider.setSession(session());
        // No call from another device is offered here.
        provider.setAcceptedActions({Action::Chat, Action::AudioCall, Action::VideoCall}, false);
        provider.setActionSource(conv);
        // QorxCall is not among the accepted actions, so the provider has none to give. The layout
        // still holds an entry for it, which lets the checks below cover an entry without an
        // action.
        QVERIFY(!provider.getActionById(Action::QorxCall));

        Section s(MenuBar::WindowContext::ECommsWindow, &provider, conv);
        const MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow, MenuBar::Context::ECommsActions);
        s.add(layout);
        // The pointer is kept only so that further passes can be forced by hand through
        // onCheckActions().
        auto* handler = new Utils::CommsActionsHandler(&s.store, layout, conv, &provider, &s.store);

        QCOMPARE(s.item(Action::Chat)->getText(), QStringLiteral("&Chat"));
        QVERIFY(s.item(Action::Chat)->isVisible());
        QVERIFY(s.item(Action::AudioCall)->isVisible());
        // The entry exists but has no core action behind it, so it must be hidden as well as
        // disabled; a missing item would crash here instead of passing.
        QVERIFY(!s.item(Action::QorxCall)->isVisible());
        QVERIFY(!s.item(Action::QorxCall)->isEnabled());

        // Each pass looks up the actions again. If a pass connected the entry anew without
        // dropping the earlier connection, the single trigger below would send several requests.
        for (int i = 0; i < 10; ++i)
            handler->onCheckActions();
        s.item(Action::Chat)->trigger();
        // Queued: nothing runs inside the menu's own handling.
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 0);
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        // The wait above ends as soon as the first request is seen; this turn of the event loop
        // lets a second one arrive before the count is repeated.
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).first().value(QStringLiteral("id")).toInt(),
                 int(Action::Chat));

        // A disabled action greys its entry at once.
        Action* audioCall = provider.getActionById(Action::AudioCall);
        QVERIFY(audioCall);
        QVERIFY(s.item(Action::AudioCall)->isEnabled());
        // Changes the core action, not the menu entry. The entry must follow through the action's
        // own notification, as no pass is forced and no event loop runs before the next line.
        audioCall->setEnabled(false);
        QVERIFY(!s.item(Action::AudioCall)->isEnabled());
    }

    // A call started from the audio-call entry renames that same entry; after the passes the
    // call's start brought, one trigger still runs the core action once, queued.
    void conversationEntriesFollowTheCall()
    {
        TestSupport::simConversations().createConversation(kHugo, {{QStringLiteral("chat"), true}});
        QTRY_VERIFY(conversation(kHugo));
        CommunicationSession* conv = conversation(kHugo);
        // Makes sure the conversation starts as chat only, so the call seen later can only come
        // from triggering the entry.
        QVERIFY(!conv->getCall());
        Zelq::Actions::Provider provider;
        provider.setSession(session());
        provider.setAcceptedActions({Action::Chat, Action::AudioCall, Action::VideoCall}, false);
        provider.setActionSource(conv);

        Section s(MenuBar::WindowContext::ECommsWindow, &provider, conv);
        const MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow, MenuBar::Context::ECommsActions);
        s.add(layout);
        new Utils::CommsActionsHandler(&s.store, layout, conv, &provider, &s.store);
        // Kept for the rest of the test to show that the renamed entry is the same object and not
        // a new item put in its place.
        MenuItem* audio = s.item(Action::AudioCall);
        QVERIFY(audio);
        QCOMPARE(audio->getText(), QStringLiteral("Audio Ca&ll"));

        // Set up before the trigger so that no change of state is missed while the call starts.
        QSignalSpy changes(conv, &CommunicationSession::sessionStateChanged);
        audio->trigger();
        QTRY_VERIFY(conv->getCall());
        // Confirms that the conversation did change, and with it that there was an occasion for
        // further passes. Without that, the single-request check at the end would say nothing
        // about repeated connections.
        QVERIFY(!changes.isEmpty());
        QTRY_COMPARE(audio->getText(), QStringLiteral("End C&all"));
        // The store must hold exactly one item for this id, the one from before the call. A second
        // item made for the new text would show up here.
        QCOMPARE(s.store.getMenuItems(Action::AudioCall), QList<MenuItem*>{audio});

        // The audio-call trigger has already passed through the same machinery, so the count is
        // taken relative to what is in the record now: before stays unchanged right after the
        // trigger and becomes before + 1 once the queue has run.
        const int before = requestsNamed(QStringLiteral("action.trigger")).size();
        s.item(Action::Chat)->trigger();
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), before);
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), before + 1);
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), before + 1);
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).last().value(QStringLiteral("id")).toInt(),
                 int(Action::Chat));
    }

    // Without a core action provider the entries keep what they had; each pass says so once
    // per entry.
    void conversationEntriesWithoutProvider()
    {
        TestSupport::simConversations().createConversation(kHugo, {{QStringLiteral("chat"), true}});
        QTRY_VERIFY(conversation(kHugo));
        CommunicationSession* conv = conversation(kHugo);
        Section s(MenuBar::WindowContext::ECommsWindow, nullptr, conv);
        const MenuBarLayout layout(MenuBar::WindowContext::ECommsWindow, MenuBar::Context::ECommsActions);
        s.add(layout);
        // Taken before the handler exists, so the comparison below shows whether its first pass
        // touched the entries.
        const QStringList texts = s.texts();
        // Capture starts before the handler is made, because the messages expected below are
        // written while it is being constructed.
        TestSupport::LogCapture log;
        new Utils::CommsActionsHandler(&s.store, layout, conv, nullptr, &s.store);
        QCOMPARE(s.texts(), texts);
        // Read straight after construction, so the four messages belong to that one pass: one for
        // each entry that found no provider.
        QCOMPARE(log.count(QStringLiteral("m_ActionsProvider failed"), 4), 4);
        QVERIFY(s.item(Action::Chat)->isVisible());
    }

    // One sub-menu per user group, in the section where the handler was made, following the
    // contact list.
    void groupsFollowTheContactList()
    {
        Section s(MenuBar::WindowContext::EMainWindow);
        s.model.addTextItem(QStringLiteral("heading"));
        // The handler's place is where the model ends at this moment, between the heading above
        // and the separator added next. Both serve as markers to show that groups stay inside that
        // range.
        new Utils::GroupsHandler(&s.model, contacts(), nullptr, &s.model);
        MenuItem* after = s.model.addSeparator();
        QCOMPARE(s.texts().mid(1, kSeedGroups.size()), kSeedGroups);
        // Six groups, the heading and the separator: eight rows. The groups are already there
        // without waiting for the event loop.
        QCOMPARE(s.model.rowCount(), kSeedGroups.size() + 2);
        QVERIFY(s.model.getItemAt(1)->getMenuModel());
        QVERIFY(s.model.getItemAt(1)->getMenuModel()->rowCount() > 0);

        contacts()->addGroup(QStringLiteral("Tennis"));
        // Now seven groups, so nine rows. The two checks that follow make sure the new group went
        // in between the markers: the heading is still row 0 and the separator still the last row.
        QCOMPARE(s.model.rowCount(), kSeedGroups.size() + 3);
        QVERIFY(s.texts().contains(QStringLiteral("Tennis")));
        QCOMPARE(s.model.getItemAt(0)->getText(), QStringLiteral("heading"));
        QCOMPARE(s.model.indexOf(after), s.model.rowCount() - 1);

        contacts()->removeGroup(QStringLiteral("Engineering"));
        QVERIFY(!s.texts().contains(QStringLiteral("Engineering")));
        // Tennis came and Engineering went, so there are six groups again and eight rows.
        QCOMPARE(s.model.rowCount(), kSeedGroups.size() + 2);
    }

    // "Call As:" over one checkable entry per executive; the checked one is the main
    // window's executive. Without executives the menu is hidden.
    void executivesToCallAs_data()
    {
        QTest::addColumn<bool>("withExecutives");
        QTest::newRow("executives") << true;
        QTest::newRow("none") << false;
    }
    void executivesToCallAs()
    {
        QFETCH(bool, withExecutives);
        // The Calls menu holds the assistant menu, whose own menu is the section.
        MenuModel calls(nullptr, MenuBar::WindowContext::EMainWindow);
        Utils::MenuActionStore store(nullptr, nullptr, nullptr, nullptr, nullptr);
        MenuItem* assistantMenu =
            store.createMenuItem(entry(MenuBar::ItemType::EMenu, MenuBar::MenuId::EExecutiveAssistant), &calls);
        QVERIFY(assistantMenu);
        calls.addMenuItem(assistantMenu);
        // The handler fills the menu that belongs to the assistant item itself, so hiding that
        // item hides the whole section.
        MenuModel* section = assistantMenu->getCreateMenuModel(false);
        // Attached before the first row goes in, so it watches each insertion the handler makes
        // and reports a broken model signal as a test failure.
        QAbstractItemModelTester tester(section, QAbstractItemModelTester::FailureReportingMode::QtTest);
        section->addMenuItem(store.createMenuItem(entry(MenuBar::ItemType::EText, MenuBar::TextId::ECallAs), section));
        ExecutiveHolder holder;
        // Watches the holder's executiveCallContact property, which is how the handler learns
        // whose entry to check. The holder is set by hand below, in place of a main window.
        auto* notifier = new Zelq::Utils::PropertyNotifier(&holder, "executiveCallContact", QMetaType::QObjectStar,
                                                           section);
        // An empty model plays the account without executives. It is a local of the whole function
        // because the handler keeps working with the model after the next statement.
        QStandardItemModel none;
        QAbstractItemModel* executives = withExecutives ? contacts()->getContactsModel(0x8000) : &none;
        new Utils::ExecutiveHandler(&store, executives, notifier, section, section);

        const auto texts = [section]() {
            QStringList out;
            for (MenuItem* item : section->getItems())
                out << item->getText();
            return out;
        };
        // The first fill runs from the event loop.
        QTRY_COMPARE(texts(), QStringList{QStringLiteral("Call As:")} + (withExecutives ? kSeedExecutives : QStringList()));
        // Visibility belongs to the item that opens the section, not to the section's rows: with
        // no executives the heading is still in the model, but the menu holding it is hidden.
        QCOMPARE(assistantMenu->isVisible(), withExecutives);
        if (!withExecutives)
            return;
        // Starts at row 1, since row 0 is the heading. The holder has no contact yet, so no
        // executive may be checked.
        for (int row = 1; row < section->rowCount(); ++row) {
            QVERIFY(section->getItemAt(row)->isCheckable());
            QVERIFY(!section->getItemAt(row)->isChecked());
        }
        // Row 1 of the executives is the second one, Sven Jorvane. The heading moves the entries
        // down by one, so his entry in the section is row 2.
        QObject* second = executives->index(1, 0).data(333).value<QObject*>();
        holder.setContact(second);
        // The check mark must move as soon as the property changes, without a turn of the event
        // loop, and to that one entry only.
        QVERIFY(!section->getItemAt(1)->isChecked());
        QVERIFY(section->getItemAt(2)->isChecked());
        // The entry carries the contact's id as its data, which ties the checked row to the
        // contact set above and not merely to its position.
        QCOMPARE(section->getItemAt(2)->getData().toInt(), qobject_cast<Zelq::Contacts::IContact*>(second)->getId());
        // A null contact means that nobody is called for, so the mark is removed and not left on
        // the last executive.
        holder.setContact(nullptr);
        QVERIFY(!section->getItemAt(2)->isChecked());
    }

    // The executives are transfer targets only during an executive call; choosing one hands
    // the call over to that executive.
    void executivesAsTransferTargets_data()
    {
        QTest::addColumn<bool>("executiveCall");
        QTest::newRow("executive call") << true;
        QTest::newRow("own call") << false;
    }
    void executivesAsTransferTargets()
    {
        QFETCH(bool, executiveCall);
        // The call rings until the test ends.
        TestSupport::ManualTime time;
        Zelq::MediaEngine::CallControllerBase* calls = session()->callController();
        TestSupport::simCalls().incomingCall(kHugo, {{QStringLiteral("executive"), executiveCall}});
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        // The conversation is looked up through the waiting call, so the wait above must have
        // succeeded first; the handler needs the conversation to tell an executive call from the
        // user's own.
        CommunicationSession* conv = session()->commsSessionController()->getSession(calls->getUnansweredIncomingCall());
        QVERIFY(conv);

        Section s(MenuBar::WindowContext::ECommsWindow);
        // This command marks where the executives go, so it has to be in the section before the
        // handler is made.
        MenuItem* transferToExecutive =
            s.add(entry(MenuBar::ItemType::EMenuBarAction, MenuBar::ActionId::ETransferToExecutive));
        QVERIFY(transferToExecutive);
        // Closes the range for the executives. The separator added after the handler is a second
        // marker, to show that rows are inserted here and not appended to the end.
        s.model.addSeparator();
        QAbstractItemModel* executives = contacts()->getContactsModel(0x8000);
        new Utils::ExecutiveTransferHandler(&s.store, executives, contacts(), conv, &s.model, &s.model);
        MenuItem* last = s.model.addSeparator();

        // Between the transfer-to-executive command and the menu's first separator.
        QTRY_COMPARE(s.model.rowCount(), 2 + kSeedExecutives.size() + 1);
        QCOMPARE(s.texts().mid(1, kSeedExecutives.size()), kSeedExecutives);
        // With two executives the rows are command, Elsa, Sven, separator, separator. The last
        // marker is thus row 4 of five.
        QCOMPARE(s.model.indexOf(last), s.model.rowCount() - 1);
        QCOMPARE(transferToExecutive->isVisible(), executiveCall);
        // The executives are in the model for both kinds of call; outside an executive call they
        // are hidden, not left out.
        QCOMPARE(s.model.getItemAt(1)->isVisible(), executiveCall);

        if (executiveCall) {
            // The first executive of the tests' account, Elsa Nettlecombe, takes it at her number.
            s.model.getItemAt(1)->trigger();
            QTRY_COMPARE(requestsNamed(QStringLiteral("comms.transferCall")).size(), 1);
            QCOMPARE(requestsNamed(QStringLiteral("comms.transferCall")).first().value(QStringLiteral("number")).toString(),
                     QStringLiteral("+1 555 0103"));
        }
    }

    // A conversation's call goes to, or joins, the user's other conversations: any other
    // party takes a transfer, only another call joins a conference; the controller carries
    // the chosen one out.
    void transferAndConferenceTargets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<int>("request");
        // Elsa has a call and Ines only a chat. Both can take a transfer, so two targets are
        // expected, while the conference row below leaves Ines out.
        QTest::newRow("transfer") << int(Utils::Actions::CommunicationsWindowMenuActions::ActionTransferCall)
                                  << QStringList{kElsa, kInes} << int(Action::CallTransferTo);
        QTest::newRow("conference") << int(Utils::Actions::CommunicationsWindowMenuActions::ActionAddParticipants)
                                    << QStringList{kElsa} << int(Action::AddParticipantsTo);
    }
    void transferAndConferenceTargets()
    {
        QFETCH(int, type);
        QFETCH(QStringList, targets);
        QFETCH(int, request);
        using MenuActions = Utils::Actions::CommunicationsWindowMenuActions;
        const QVariantMap withCall{{QStringLiteral("call"), int(CallBasePtr::Audio)}};
        TestSupport::simConversations().createConversation(kHugo, withCall);
        TestSupport::simConversations().createConversation(kElsa, withCall);
        TestSupport::simConversations().createConversation(kInes, {{QStringLiteral("chat"), true}});
        CommunicationSession* own = conversation(kHugo);
        CommunicationSession* chatOnly = conversation(kInes);
        // Guards the three conversations before their pointers are used; Elsa's is looked up again
        // each time and not kept.
        QVERIFY(own && conversation(kElsa) && chatOnly);
        MenuActions actions(contacts(), session()->commsSessionController(), nullptr, nullptr);
        // Becomes the parent of the actions made below and deletes them when the test ends. Being
        // declared after the actions factory, it goes first.
        QObject owner;

        // Without a call there is nothing to hand over.
        QVERIFY(actions.createCallTransferOrConferenceActions(chatOnly, MenuActions::ActionType(type), &owner).isEmpty());

        // The calls are addressed by the jid of their conversation here, not by an id returned
        // from incomingCall() as in announcedCallsComeAndGo().
        TestSupport::simCalls().setCallState(kHugo, CallBasePtr::Connected);
        TestSupport::simCalls().setCallState(kElsa, CallBasePtr::Connected);
        // Both calls must be active before the targets are asked for: the user's own as the one to
        // hand over, and Elsa's to qualify as a conference partner.
        QTRY_VERIFY(own->callActive() && conversation(kElsa)->callActive());
        const QList<QAction*> made = actions.createCallTransferOrConferenceActions(own, MenuActions::ActionType(type), &owner);
        QStringList names;
        QStringList expected;
        for (QAction* action : made) {
            names << action->text();
            QCOMPARE(action->parent(), &owner);
        }
        for (const QString& jid : targets)
            expected << contacts()->getContactByJid(jid)->getDisplayName();
        // Both lists are sorted because the test does not prescribe an order of targets.
        // Duplicates still count, so a target offered twice would fail.
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        // The comparison above leaves the function on a mismatch, and both rows expect at least
        // one target, so the list cannot be empty here. Which target comes first does not matter
        // to the check.
        made.first()->trigger();
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 1);
        // The id tells the two kinds apart: CallTransferTo for a transfer, AddParticipantsTo for a
        // conference.
        QCOMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).first().value(QStringLiteral("id")).toInt(),
                 request);
    }

    // A contact's entries run the core actions for that contact; without one they hide.
    void contactEntriesFollowTheirSource()
    {
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::EMainWindow);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::EContactsCommsActions);
        s.add(layout);
        QObject* hugo = contacts()->getContactByJid(kHugo).Ptr();
        Utils::ContactActionsHandler* handler =
            Utils::ContactActionsHandler::create(&s.store, layout, contacts(), &factory, hugo, &s.store);
        QVERIFY(s.item(Action::Chat)->isVisible());
        QVERIFY(s.item(Action::Chat)->isEnabled());
        QCOMPARE(handler->getSource(), hugo);

        s.item(Action::Chat)->trigger();
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).first().value(QStringLiteral("id")).toInt(),
                 int(Action::Chat));

        // Taking the source away must hide the entry at once, and giving the same contact back
        // must restore it; together they also make the handler connect a second time.
        handler->onSourceChanged(nullptr);
        QVERIFY(!s.item(Action::Chat)->isVisible());
        handler->onSourceChanged(hugo);
        QVERIFY(s.item(Action::Chat)->isVisible());
        // Still one trigger connection.
        s.item(Action::Chat)->trigger();
        // One request from before the source changed and one from now. Had the earlier connection
        // survived the change, this trigger would have sent two and the total would be three.
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 2);
    }

    // The selection heading names what is selected.
    void selectionHeadingNamesTheSelection_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("heading");
        QTest::newRow("nothing") << QStringList() << QStringLiteral("No contact(s) selected");
        QTest::newRow("one") << QStringList{kHugo} << QStringLiteral("Hugo Harrowby");
        // Ines is selected first, yet Hugo is named first: the heading does not follow the order
        // of selection.
        QTest::newRow("two") << QStringList{kInes, kHugo} << QStringLiteral("Hugo Harrowby and Ines Lindqvale");
        // From three contacts on, one name stands for the rest: Elsa, though added last, and 3 - 1
        // = 2 others.
        QTest::newRow("three") << QStringList{kInes, kHugo, kElsa} << QStringLiteral("Elsa Nettlecombe and 2 others");
    }
    void selectionHeadingNamesTheSelection()
    {
        QFETCH(QStringList, selected);
        QFETCH(QString, heading);
        Providers::Factory factory(session(), contacts(), nullptr);
        Section s(MenuBar::WindowContext::EMainWindow, nullptr, nullptr, &factory);
        const MenuBarLayout layout(MenuBar::WindowContext::EMainWindow, MenuBar::Context::ESelectedContactsActions);
        s.add(layout);
        MenuItem* label = s.item(MenuBar::TextId::ESelectedContactName);
        QVERIFY(label);
        Utils::SelectionActionsHandler* handler = Utils::SelectionActionsHandler::create(&s.store, layout, &s.store);
        // Before it is given a source, the handler already shows the text for an empty selection,
        // so the label does not keep the one from the layout.
        QCOMPARE(label->getText(), QStringLiteral("No contact(s) selected"));

        Zelq::Actions::ContactSourceComposite selection(session()->config());
        // Contacts are added in the order of the row. With no contact the composite stays empty
        // but is still passed on, so the first row covers an empty source and not a null one.
        for (const QString& jid : selected)
            selection.addSource(contacts()->getContactByJid(jid).Ptr());
        handler->onSourceChanged(&selection);
        QCOMPARE(label->getText(), heading);
        // An empty selection offers nothing to act on.
        QCOMPARE(s.item(Action::Chat)->isVisible(), !selected.isEmpty());
        // The string the handler reports must be the text of the heading, so other users of it
        // name the selection in the same words.
        QCOMPARE(handler->selectionAsString(), heading);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included below, after the definition.
QTEST_MAIN(TestMenuSections)

#include "tst_menu_sections.moc"
