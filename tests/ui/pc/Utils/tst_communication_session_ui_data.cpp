/*
 * Drives a simulated client and checks the state object that a conversation hands to its view. A
 * test builds a ConversationFixture, asks it for one conversation by address and options, and gets
 * back that conversation's CommunicationSessionUiData. It then changes the call, chat, room,
 * presence or settings, often through the simulator under the same address, and reads the result
 * from getters, Qt properties and signals. The simulator is shared by the whole run, while
 * fixtures are locals that go with their test. Spies are attached after the setup and before the
 * change under test, so their counts cover that change alone.
 */
#include "Models/Chat/message_model.h"
#include "Providers/branded_image_provider.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/spell_checker_highlighter.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <user_setting_guard.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/DeviceWatcher.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Presence/PresenceData.h>

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::CommunicationSessionUiData;
using Zelq::Controllers::CommunicationSession;
using Zelq::Controllers::RoomApprovalState;
using ConfigValues = QMap<int, QVariant>;
using IdList = QList<int>;

namespace {
// Configuration keys are plain numbers here because ConfigValues maps int to QVariant. They go
// into the fixture's constructor, so a value is in place before the conversation is created.
constexpr int kWebPortalOffered = 472;
constexpr int kCallSettingsMenu = 432;
constexpr int kAudioCalls = 125;
// The simulator finds a conversation by its address, so a test must pass the same constant to
// fixture.simulated() and to the later simulator calls.
const QString kPeer = QStringLiteral("ada@example.test");
const QString kRoom = QStringLiteral("room@conference.example.test");
// A contact of the built-in account, and an address outside it.
const QString kListedPeer = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kStranger = QStringLiteral("stranger@example.test");

// Keeps the provider's own order, so comparing the result with a literal list checks the order of
// the actions as well as which ones are accepted.
IdList acceptedIds(const Zelq::Actions::Provider* provider)
{
    IdList ids;
    for (Zelq::Actions::Action::Id id : provider->getAcceptedActions())
        ids << int(id);
    return ids;
}
} // namespace

// Tests run one after another against the same simulator. Anything a test stores in the simulator
// itself, rather than in its fixture, stays for the next test unless the test puts it back, as
// bridgeSession() does.
class TestCommunicationSessionUiData : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function, so the simulator exists before a
    // fixture is built.
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    // Runs once after the last test function. The fixtures are local to the tests, so none is
    // alive when the simulator goes.
    void cleanupTestCase() { m_Client.reset(); }

    // A call type of -1 stands for a conversation without a call. The icon paths leave out the
    // brand prefix, which is known only at run time.
    void tabIconFollowsCallType_data()
    {
        QTest::addColumn<int>("callType");
        QTest::addColumn<QString>("icon");
        QTest::newRow("no call") << -1 << QString();
        QTest::newRow("audio") << 0 << "windows/Tabs/audio_call.png";
        QTest::newRow("video") << 1 << "windows/Tabs/video.png";
        QTest::newRow("audio conference") << 3 << "windows/Tabs/audio_call.png";
        QTest::newRow("video conference") << 4 << "windows/Tabs/video.png";
    }
    void tabIconFollowsCallType()
    {
        QFETCH(int, callType);
        QFETCH(QString, icon);
        TestSupport::ConversationFixture fixture;
        QVariantMap options;
        // Type 0 is a real call type, so the test is for negative values and not for zero; with -1
        // the option is left out altogether.
        if (callType >= 0)
            options.insert(QStringLiteral("call"), callType);
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, options);
        QVERIFY(uiData);
        // Without a call the path must be empty, not the bare prefix, so the prefix is added only
        // to a non-empty icon. Type 1 expects pathPrefix() followed by "windows/Tabs/video.png".
        const QString expected =
            icon.isEmpty() ? QString() : Providers::BrandedImageProvider::instance()->pathPrefix() + icon;
        QCOMPARE(uiData->getIconPath(), expected);
        // The property is looked up by a string, so a renamed property would still compile and
        // show up only here, as an empty value where an icon is expected.
        QCOMPARE(uiData->property("iconPath").toString(), expected);
    }

    void fixedMembers_data()
    {
        QTest::addColumn<bool>("webPortal");
        QTest::newRow("web portal off") << false;
        QTest::newRow("web portal on") << true;
    }
    // Checks the members the view reads by property name. Only the URL loader depends on the
    // configuration; the other expectations are the same in both rows.
    void fixedMembers()
    {
        QFETCH(bool, webPortal);
        TestSupport::ConversationFixture fixture(ConfigValues{{kWebPortalOffered, webPortal}});
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        QCOMPARE(uiData->property("session").value<QObject*>(), fixture.simulatedSession());
        // Both mention members are expected to be null whether the web portal is on or off.
        QCOMPARE(uiData->property("pluvoMentionsParticipantSelectionHandler").value<QObject*>(), nullptr);
        QCOMPARE(uiData->property("pluvoMentionsParticipants").value<QObject*>(), nullptr);
        // Compares two booleans, so it tests both directions: the loader must exist when the
        // portal is on and must be null when it is off.
        QCOMPARE(uiData->property("vestoUrlLoader").value<QObject*>() != nullptr, webPortal);
        // QCOMPARE needs both sides to have the same type, hence the cast of the watcher to
        // QObject*.
        QCOMPARE(uiData->property("deviceWatcher").value<QObject*>(),
                 static_cast<QObject*>(fixture.factory()->getDeviceWatcher()));
        // The comparison above would also hold if both sides were null; this line rules that out.
        QVERIFY(uiData->property("deviceWatcher").value<QObject*>());
    }

    // Calls the setter directly and follows the state from its start value: a group room begins as
    // Approved, a later Pending changes nothing, and Rejected is taken and ends the conversation.
    // moderatedRoomApproval() covers the same rules with the changes coming from the simulator.
    void roomApprovalSequence()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kRoom, {{QStringLiteral("kind"), QStringLiteral("group")}});
        QVERIFY(uiData);
        QSignalSpy changes(uiData, &CommunicationSessionUiData::roomApprovalStateChanged);
        QCOMPARE(uiData->getRoomApprovalState(), RoomApprovalState::Approved);

        // Pending is refused because of the current state, not because of the address: the
        // Rejected call below passes the same address and is accepted.
        uiData->setRoomApprovalState(QStringLiteral("room@example.test"), RoomApprovalState::Pending);
        QCOMPARE(uiData->getRoomApprovalState(), RoomApprovalState::Approved);
        QCOMPARE(changes.count(), 0);

        // The count is cumulative. It was 0 after Pending, so 1 here means that Rejected alone
        // raised the signal.
        uiData->setRoomApprovalState(QStringLiteral("room@example.test"), RoomApprovalState::Rejected);
        QCOMPARE(changes.count(), 1);
        // Rejected: the conversation closes.
        QTRY_VERIFY(!fixture.simulatedSession());
    }

    // The session may report a downgrade more than once, but the view must hear of it a single
    // time. Two emissions go in and one signal is expected to come out.
    void videoCallDowngradedOnce()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, {{QStringLiteral("call"), 1}});
        QVERIFY(uiData);
        QSignalSpy downgraded(uiData, &CommunicationSessionUiData::videoCallDowngraded);
        // The session signal is named by a string, so the returned bool is verified; otherwise a
        // wrong name could look like a signal that was held back.
        QVERIFY(TestSupport::simConversations().emitSessionSignal(kPeer, QStringLiteral("videoCallDowngraded")));
        QVERIFY(TestSupport::simConversations().emitSessionSignal(kPeer, QStringLiteral("videoCallDowngraded")));
        QCOMPARE(downgraded.count(), 1);
    }


    // When the chat ends, the state object must let go of its message model, destroy the model it
    // showed to the view, and announce null for both the message and the thread model.
    void chatEndingDropsModels()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, {{QStringLiteral("chat"), true}});
        QVERIFY(uiData);
        auto* messages = new Models::Chat::MessageModel(fixture.simulatedSession()->getChatModel(), nullptr, nullptr,
                                                        fixture.session()->contactsManager(), nullptr);
        uiData->setMessageModel(messages);
        // A QPointer turns null when its object is destroyed. That lets the test prove the
        // deletion further down without touching a dangling pointer.
        QPointer<QObject> sorted = uiData->property("messageModel").value<QObject*>();
        QVERIFY(sorted);
        // Attached after setMessageModel(), so that a signal raised by setting the model is not
        // counted with those raised by the chat's end.
        QSignalSpy sortedChanges(uiData, &CommunicationSessionUiData::messageModelChanged);
        QSignalSpy threadChanges(uiData, &CommunicationSessionUiData::messageThreadModelChanged);

        // The checks below do not wait, so the models have to be gone by the time this call
        // returns.
        TestSupport::simConversations().setSessionState(kPeer, CommunicationSession::None);

        QVERIFY(!uiData->getMessageModel());
        QVERIFY(!sorted);
        QCOMPARE(sortedChanges.count(), 1);
        // The signal has to carry null, so that a view which takes the model from the argument
        // drops its pointer too.
        QCOMPARE(sortedChanges.first().first().value<QAbstractItemModel*>(), nullptr);
        QCOMPARE(threadChanges.count(), 1);
        QCOMPARE(threadChanges.first().first().value<QAbstractItemModel*>(), nullptr);
    }

    // Builds ten rows from five call states, each with and without a first call. The button is
    // expected only with a first call and in state 3, 7 or 8: state 7 with a first call gives
    // true, state 7 without one gives false, and state 5 gives false either way.
    void transferButton_data()
    {
        QTest::addColumn<bool>("firstCall");
        QTest::addColumn<int>("callState");
        QTest::addColumn<bool>("visible");
        for (int state : {3, 5, 7, 8, 9}) {
            const bool offered = state == 3 || state == 7 || state == 8;
            QTest::addRow("first call, state %d", state) << true << state << offered;
            QTest::addRow("no first call, state %d", state) << false << state << false;
        }
    }
    void transferButton()
    {
        QFETCH(bool, firstCall);
        QFETCH(int, callState);
        QFETCH(bool, visible);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, {{QStringLiteral("call"), 0}});
        QVERIFY(uiData);
        QSignalSpy changes(uiData, &CommunicationSessionUiData::callTransferButtonVisibleChanged);
        // showAndActivateWindow is overloaded, so the bool version has to be picked explicitly; a
        // plain member pointer would be ambiguous.
        QSignalSpy raised(uiData, QOverload<bool>::of(&CommunicationSessionUiData::showAndActivateWindow));
        TestSupport::LogCapture log;

        // The first-call flag is set before the call state, so that the state change already finds
        // it in place.
        TestSupport::simConversations().setHasAssociatedFirstCall(kPeer, firstCall);
        TestSupport::simCalls().setCallState(kPeer, callState);

        QCOMPARE(uiData->isCallTransferButtonVisible(), visible);
        // A button that stays hidden must raise neither signal. State 8 with a first call gives
        // one change and one window activation, state 9 gives none of either.
        QCOMPARE(changes.count(), visible ? 1 : 0);
        QCOMPARE(raised.count(), visible ? 1 : 0);
        // The log line is expected in every row, also where the button stays hidden.
        QVERIFY(log.contains(QStringLiteral("Setting call transfer button visibility to : "), 1));
    }

    void providersAcceptTheirActions()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        // The parentheses around the list are needed: the preprocessor does not group by braces
        // and would take the commas for macro arguments. Reordering the actions breaks this check
        // just as removing one does.
        QCOMPARE(acceptedIds(uiData->getActionsProvider()), (IdList{3, 4, 6, 5, 11, 25, 29, 41, 8, 9, 36, 35}));
        QCOMPARE(acceptedIds(uiData->getContactActionsProvider()), (IdList{8, 9, 10, 18, 19, 20, 3, 4}));
        QVERIFY(uiData->property("attendedCallActionsProvider").value<QObject*>());
        // The property and the getter must give the same object, not two providers with equal
        // content.
        QCOMPARE(uiData->property("actionsProvider").value<QObject*>(), uiData->getActionsProvider());
    }

    // The attended-call actions reach the number the view gives them.
    void attendedCallDialsTheGivenNumber()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        // The property yields a plain QObject, so the cast is needed to reach getActionById(); it
        // gives null if the object is of another type.
        auto* provider = qobject_cast<Zelq::Actions::Provider*>(
            uiData->property("attendedCallActionsProvider").value<QObject*>());
        QVERIFY(provider);
        const QString number = QStringLiteral("+41445550123");
        // The action takes no number when triggered, so the number has to be stored in the state
        // object first.
        uiData->setAttendedCallNumber(number);
        Zelq::Actions::Action* call = provider->getActionById(Zelq::Actions::Action::AudioCall);
        QVERIFY(call);
        call->trigger();
        // Reads the number back from the session controller, which shows that the action got as
        // far as dialling and did not stop in the state object.
        QCOMPARE(fixture.session()->commsSessionController()->getLastDialedNumber(), number);
    }

    // A call is with a bridge when the server-services session knows its number as one.
    void bridgeSession_data()
    {
        // The "no call" row lists the number as a bridge on purpose, so its false can come only
        // from the missing call.
        QTest::addColumn<bool>("withCall");
        QTest::addColumn<int>("listedAs"); // 0 not listed, 1 direct dial, 2 the other kind
        QTest::addColumn<bool>("bridge");
        QTest::newRow("no call") << false << 1 << false;
        QTest::newRow("unknown number") << true << 0 << false;
        QTest::newRow("direct-dial bridge") << true << 1 << true;
        QTest::newRow("other bridge") << true << 2 << true;
    }
    void bridgeSession()
    {
        QFETCH(bool, withCall);
        QFETCH(int, listedAs);
        QFETCH(bool, bridge);
        // Calls from another device bring the server-services session.
        TestSupport::ConversationFixture fixture({{int(Zelq::Configuration::KOtherDeviceCalls), true}});
        // Without this session nothing could recognise a bridge, and the rows that expect false
        // would pass for the wrong reason.
        QVERIFY(fixture.session()->getQorxSession());
        QVariantMap options;
        if (withCall)
            options.insert(QStringLiteral("call"), 0);
        // A conversation with a dialled number.
        const QString number = QStringLiteral("+41 44 555 0177");
        CommunicationSessionUiData* uiData = fixture.simulated(number, options);
        QVERIFY(uiData);
        const Zelq::MediaEngine::CallBasePtr* call = fixture.simulatedSession()->getCall();
        QCOMPARE(call != nullptr, withCall);
        // Without a call there is no number to compare, so the first half of the condition keeps
        // the null pointer from being followed.
        QVERIFY(!call || call->getPhoneNumber() == number);
        // The known bridges live in the shared simulator. A failed check returns from the function
        // early, and the guard, set up before the bridges are, still empties both lists.
        const auto forget = qScopeGuard([] { TestSupport::simConversations().setKnownBridges({}, {}); });
        // The two arguments are the two kinds of bridge. For listedAs 1 the number is in the first
        // list only, for 2 in the second only, and for 0 both lists are empty.
        TestSupport::simConversations().setKnownBridges(listedAs == 1 ? QStringList{number} : QStringList{},
                                      listedAs == 2 ? QStringList{number} : QStringList{});
        // Polls while running the event loop, so the answer may change some time after the lists
        // were set.
        QTRY_COMPARE(uiData->isBridgeSession(), bridge);
    }

    // A state object made without a providers factory must still be usable: it logs the failed
    // assertion, leaves its providers and device watcher null, and still offers menu actions.
    void withoutFactoryNoProviders()
    {
        TestSupport::ConversationFixture fixture;
        // The factory has to go before the conversation is made, because the state object looks
        // for it while it is being created. The log capture starts before that point for the same
        // reason.
        fixture.dropFactory();
        TestSupport::LogCapture log;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        QVERIFY(log.contains(QStringLiteral("m_ProvidersFactory failed. Returning from failed assertion")));
        QCOMPARE(uiData->getActionsProvider(), nullptr);
        QCOMPARE(uiData->getContactActionsProvider(), nullptr);
        QCOMPARE(uiData->property("attendedCallActionsProvider").value<QObject*>(), nullptr);
        QVERIFY(uiData->getMenuActions());
        QCOMPARE(uiData->property("deviceWatcher").value<QObject*>(), nullptr);
    }

    // The helper needs both conditions: the full client does not get it even with the key on, and
    // the meeting edition does not get it with the key off.
    void callSettingsToolbarHelper_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("menuKey");
        QTest::addColumn<bool>("made");
        QTest::newRow("full client, key on") << "desktop" << true << false;
        QTest::newRow("meeting edition, key off") << "ondrel" << false << false;
        QTest::newRow("meeting edition, key on") << "ondrel" << true << true;
    }
    void callSettingsToolbarHelper()
    {
        QFETCH(QString, variant);
        QFETCH(bool, menuKey);
        QFETCH(bool, made);
        TestSupport::ConversationFixture fixture(ConfigValues{{kCallSettingsMenu, menuKey}}, variant);
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        QCOMPARE(uiData->getCallSettingsToolbarHelper() != nullptr, made);
    }

    // The state object can outlive its session for a while, and the view may still ask it for
    // menus and icons. Both must then come back empty.
    void callSubMenuEmptyOnceSessionGone()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, {{QStringLiteral("call"), 0}});
        QVERIFY(uiData);
        TestSupport::simConversations().endConversation(kPeer);
        // Waits for the state object to let go of the session, since the calls below are about
        // what it answers without one.
        QTRY_VERIFY(!uiData->getSession());
        QVERIFY(uiData->getCallSubMenu(41).isEmpty());
        QVERIFY(uiData->getCallActionIcon(nullptr).isEmpty());
    }

    // The alerts column counts both the user and the window alert, and tones counts the sound. A
    // conversation that is not shown still alerts but plays nothing; one with its chat disabled by
    // the API does neither.
    void incomingMessageAlerts_data()
    {
        QTest::addColumn<int>("showMode");
        QTest::addColumn<bool>("apiDisabled");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<int>("tones");
        QTest::newRow("in a window") << int(Utils::CommsUIDefs::ShownInWindow) << false << 1 << 1;
        QTest::newRow("in a tab") << int(Utils::CommsUIDefs::ShownInTab) << false << 1 << 1;
        QTest::newRow("not shown") << int(Utils::CommsUIDefs::NoUiShown) << false << 1 << 0;
        QTest::newRow("chat switched off by the API") << int(Utils::CommsUIDefs::ShownInWindow) << true << 0 << 0;
    }
    void incomingMessageAlerts()
    {
        QFETCH(int, showMode);
        QFETCH(bool, apiDisabled);
        QFETCH(int, alerts);
        QFETCH(int, tones);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, {{QStringLiteral("chat"), true}});
        QVERIFY(uiData);
        if (apiDisabled)
            TestSupport::simConversations().setApiDisabledActions(kPeer, {3});
        // The chat's own messages, as the conversation windows build it.
        auto* messages = new Models::Chat::MessageModel(fixture.simulatedSession()->getChat()->getMessageModel(),
                                                        nullptr, nullptr, fixture.session()->contactsManager(), nullptr);
        // The model and the show mode are set before the spies and before the message, so the
        // counts come from the incoming message alone.
        uiData->setMessageModel(messages);
        uiData->setUiShowMode(Utils::CommsUIDefs::UiShowMode(showMode));
        QSignalSpy users(uiData, &CommunicationSessionUiData::alertUser);
        // alertWindow is overloaded as well; the int version is the one whose argument is checked
        // below.
        QSignalSpy windows(uiData, QOverload<int>::of(&CommunicationSessionUiData::alertWindow));
        QSignalSpy sounds(uiData, &CommunicationSessionUiData::playIncomingMessageSound);

        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("Hi"));

        QCOMPARE(users.count(), alerts);
        QCOMPARE(windows.count(), alerts);
        // first() must not be called on an empty spy, so the arguments are read only where an
        // alert is expected.
        if (alerts) {
            QCOMPARE(users.first().first().toInt(), 1);
            QCOMPARE(windows.first().first().toInt(), 0);
        }
        QCOMPARE(sounds.count(), tones);
        if (tones)
            QCOMPARE(sounds.first().first().value<CommunicationSessionUiData*>(), uiData);
    }

    // The conversation starts without a chat, so the state object must connect itself to the chat
    // that appears later. Nothing here calls activateChat(); the file dialog signal can arrive
    // only if the state object noticed the new chat by itself.
    void chatStartingActivatesChat()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        TestSupport::simConversations().setSessionState(kPeer, CommunicationSession::Chat);
        QVERIFY(fixture.simulatedSession()->getChat());
        QSignalSpy fileDialog(uiData, &CommunicationSessionUiData::openFileSelectionDialog);
        TestSupport::simConversations().confirmFileTransferSupport(kPeer);
        QCOMPARE(fileDialog.count(), 1);
    }

    // The conversation's spell checker follows the signed-in user's switch, off by default.
    void spellCheckingFollowsTheUsersSwitch()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        auto* highlighter = qobject_cast<Utils::SpellCheckerHighlighter*>(uiData->getSpellCheckerHighlighter());
        QVERIFY(highlighter);
        TestSupport::UserSettingGuard spelling(fixture.session(), int(Zelq::Setting::UserKey::SpellChecker));
        // Removes a stored value, so that the first check sees the default and not something left
        // in the user's settings.
        spelling.clear();
        const QString misspelt = QStringLiteral("helo");
        QCOMPARE(highlighter->checkAndSuggest(misspelt), QStringList());
        // The highlighter is the same object throughout, so the switch has to take effect in an
        // open conversation, without making a new one.
        spelling.set(true);
        // Which words are suggested depends on the dictionary, so the test asks only that there
        // are some.
        QVERIFY(!highlighter->checkAndSuggest(misspelt).isEmpty());
        spelling.set(false);
        QCOMPARE(highlighter->checkAndSuggest(misspelt), QStringList());
    }

    // The one-to-one title comes from the contact, the room title from the subject.
    void titleFollowsContactOrRoom_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<QString>("title");
        const QString room = QStringLiteral("plans@conference.example.test");
        // A contact of the built-in account.
        QTest::newRow("one-to-one") << QVariantMap{{QStringLiteral("contact"), QStringLiteral("hugo.harrowby@kestrov.invalid")}}
                                    << QStringLiteral("Hugo Harrowby");
        QTest::newRow("room") << QVariantMap{{QStringLiteral("kind"), QStringLiteral("group")},
                                             {QStringLiteral("chat"), true},
                                             {QStringLiteral("subject"), QStringLiteral("Plans")}}
                              << QStringLiteral("Plans");
    }
    void titleFollowsContactOrRoom()
    {
        QFETCH(QVariantMap, options);
        QFETCH(QString, title);
        TestSupport::ConversationFixture fixture;
        // Only the room row has a kind. The one-to-one conversation gets an address that differs
        // from its contact's, so the expected name cannot have been derived from the address.
        const QString jid = options.contains(QStringLiteral("kind")) ? QStringLiteral("plans@conference.example.test")
                                                                      : QStringLiteral("conv-1@example.test");
        CommunicationSessionUiData* uiData = fixture.simulated(jid, options);
        QVERIFY(uiData);
        uiData->activateChat();
        QCOMPARE(uiData->getTitle(), title);
        // Only the room row can go on to change its subject. The spy is created after
        // activateChat(), so the single title change is the one caused by the new subject.
        if (options.contains(QStringLiteral("subject"))) {
            QSignalSpy titles(uiData, &Utils::TabData::titleChanged);
            TestSupport::simConversations().setRoomSubject(jid, QStringLiteral("New plans"));
            QCOMPARE(uiData->getTitle(), QStringLiteral("New plans"));
            QCOMPARE(titles.count(), 1);
        }
    }

    void personalRoomCallsFollowItsSipLink()
    {
        TestSupport::ConversationFixture fixture(ConfigValues{{kAudioCalls, true}}, QStringLiteral("ucaas"));
        const QString room = QStringLiteral("myroom@conference.example.test");
        CommunicationSessionUiData* uiData =
            fixture.simulated(room, {{QStringLiteral("kind"), QStringLiteral("ucaasMyRoom")}});
        QVERIFY(uiData);
        Zelq::Actions::Provider* provider = uiData->getActionsProvider();
        // Stays attached to the provider for the rest of the test and checks the rules of Qt's
        // item models whenever the provider changes. The mode turns a violation into a test
        // failure.
        QAbstractItemModelTester tester(provider, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A missing action and a disabled one both count as not enabled, so the lookup may return
        // null without a crash.
        auto enabled = [provider](int id) {
            Zelq::Actions::Action* action = provider->getActionById(Zelq::Actions::Action::Id(id));
            return action && action->isEnabled();
        };
        // State 3 comes first, so that action 4 is known to be enabled and its loss in state 2 is
        // a real change. State -1 must leave it disabled.
        TestSupport::simConversations().setMeetingSipState(room, 3);
        QVERIFY(enabled(4));
        TestSupport::simConversations().setMeetingSipState(room, 2);
        QVERIFY(!enabled(4));
        QVERIFY(!enabled(5));
        TestSupport::simConversations().setMeetingSipState(room, -1);
        QVERIFY(!enabled(4));
    }

    // Here the changes arrive from the simulator. A moderated room that the user does not own
    // starts with None, takes Approved, ignores the Pending that follows, and closes on Rejected.
    void moderatedRoomApproval()
    {
        TestSupport::ConversationFixture fixture({}, QString(), {QStringLiteral("moderatedRoom")});
        const QString room = QStringLiteral("theirroom@conference.example.test");
        CommunicationSessionUiData* uiData = fixture.simulated(
            room, {{QStringLiteral("kind"), QStringLiteral("myRoom")}, {QStringLiteral("chat"), true},
                   {QStringLiteral("owner"), false}});
        QVERIFY(uiData);
        uiData->activateChat();
        QCOMPARE(uiData->getRoomApprovalState(), RoomApprovalState::None);
        QSignalSpy changes(uiData, &CommunicationSessionUiData::roomApprovalStateChanged);
        TestSupport::simConversations().setRoomApproval(room, RoomApprovalState::Approved);
        TestSupport::simConversations().setRoomApproval(room, RoomApprovalState::Pending);
        QCOMPARE(uiData->getRoomApprovalState(), RoomApprovalState::Approved);
        TestSupport::simConversations().setRoomApproval(room, RoomApprovalState::Rejected);
        // Three changes were sent and two count: Approved and Rejected. Pending raised no signal.
        QCOMPARE(changes.count(), 2);
        QTRY_VERIFY(!fixture.simulatedSession());
    }

    // The follows column is the expected number of follow requests. One is sent for a listed
    // contact with unknown presence and for an address outside the list, but none when that
    // address belongs to a room.
    void chatFollowsThePartysPresence_data()
    {
        QTest::addColumn<QVariantMap>("options");
        QTest::addColumn<int>("presence");
        QTest::addColumn<int>("follows");
        const QVariantMap listed{{QStringLiteral("contact"), kListedPeer}, {QStringLiteral("chat"), true}};
        const QVariantMap stranger{{QStringLiteral("contact"), kStranger}, {QStringLiteral("chat"), true}};
        // A copy, so adding the kind leaves the one-to-one options as they were.
        QVariantMap strangerRoom = stranger;
        strangerRoom.insert(QStringLiteral("kind"), QStringLiteral("group"));
        // -1 keeps the presence the account gives the party.
        QTest::newRow("listed, available") << listed << -1 << 0;
        QTest::newRow("listed, presence unknown") << listed << 0 << 1;
        QTest::newRow("outside the list, offline") << stranger << -1 << 1;
        QTest::newRow("outside the list, in a room") << strangerRoom << -1 << 0;
    }
    void chatFollowsThePartysPresence()
    {
        QFETCH(QVariantMap, options);
        QFETCH(int, presence);
        QFETCH(int, follows);
        TestSupport::ConversationFixture fixture;
        // The presence is always set on the listed contact, so this column has a meaning only in
        // the rows that use that contact.
        if (presence >= 0) {
            TestSupport::simPeople().setPresence(kListedPeer, presence, QString());
            Zelq::Contacts::IContact* listed = fixture.session()->contactsManager()->getContactByJid(kListedPeer).Ptr();
            QVERIFY(listed);
            // The new presence reaches the contact through the event loop. The conversation must
            // not be made before it has arrived, or the decision would rest on the old value.
            QTRY_COMPARE(int(listed->getPresence()->internalPresence()), presence);
        }
        // Forgets the requests made by the setup, so that only those caused by creating the
        // conversation and activating its chat are counted.
        simService()->clearRequests();
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, options);
        QVERIFY(uiData);
        uiData->activateChat();
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("presence.follow"));
        QCOMPARE(requests.count(), follows);
        // The request names the contact by its numeric id, not by its address. The check is
        // skipped where no request is expected, as the list is then empty.
        if (follows)
            QCOMPARE(requests.first().value(QStringLiteral("contact")).toInt(),
                     fixture.simulatedSession()->getContact()->getId());
    }

private:
    static Zelq::Simulation::Service* simService() { return TestSupport::simService(); }
    // Filled by initTestCase() and emptied by cleanupTestCase(). The tests never use it directly;
    // it only keeps the simulator alive for them.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

// Supplies main() with an application object. The test class is declared in a source file, so its
// generated moc code must be included below for the class to link.
QTEST_MAIN(TestCommunicationSessionUiData)

#include "tst_communication_session_ui_data.moc"
