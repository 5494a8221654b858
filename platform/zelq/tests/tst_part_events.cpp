// Control operations that reach the program through a part: each changes the part's state (as
// Service::snapshot() shows it) and the core object that follows the part emits its own
// signal. Also the same operations addressed as "part.op" by a script.
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/BlfController.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/MediaEngine/Sound.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Qorx/TokenRetriever.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Utils/UrlReloadManager.h>
#include <Zelq/Utils/Utils.h>
#include <Zelq/Utils/VoiceMailNumberHelper.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/Controllers/QorxCallHistory.h>
#include <Zelq/Controllers/Search/SignalMediator.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Simulation/ScriptRunner.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>

#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>
#include <sim_session.h>
#include <test_sandbox.h>
#include <url_opener_guard.h>

#include <functional>
#include <memory>
#include <sim_part.h>

using namespace Zelq;
using Controllers::CommsSessionController;
using Controllers::CommunicationSession;
using TestSupport::simService;

namespace {
using MediaEngine::CallControllerBase;

// Paths name Bob through $bob, which the tests replace with this JID in lower case, because that
// is how the snapshot keys his events. The constant is in lower case already, so the operations
// and the recorded arguments carry the same spelling as the path.
const QString kBob = QStringLiteral("bob@kestrov.invalid");
// A contact of the test seed with a monitored line (seed id c1).
const QString kInesId = QStringLiteral("c1");
// Paths are built with this JID as one key, which works because it holds dots but no slash;
// valueAt() splits on slashes. The operations on the monitored line take the seed id instead,
// while the snapshot files their results under this JID.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
// Not the test seed's own number, which the voicemail helper starts with.
const QString kVoiceMail = QStringLiteral("+1 555 0199");

// What a row works on: the open session and a conversation with Bob holding a call and the
// user's own Brix share.
struct Fixture
{
    // Both pointers are borrowed: nothing here deletes them, and cleanup() clears them before it
    // ends the sign-in. The accessors below dereference session without a check, so they may be
    // used only once init() has set it.
    Sessions::SessionManagerBase* session = nullptr;
    CommunicationSession* conversation = nullptr;
    QString callId;
    CallControllerBase* calls() const { return session->callController(); }
    CommsSessionController* comms() const { return session->commsSessionController(); }
    // Looks the contact up anew on each call, so no contact pointer is kept from one row to the
    // next. The result is passed on unchecked, which makes the seed contact a precondition of the
    // rows that use it.
    Contacts::IContact* ines() const { return session->contactsManager()->getContactByJid(kInes).Ptr(); }
};

using Operation = std::function<void(const Fixture&)>;
using SpyOn = std::function<QSignalSpy*(const Fixture&)>;
using Read = std::function<QVariant(const Fixture&)>;

// The value at a path of keys ("parts/calls/events") in nested maps.
QVariant valueAt(const QVariantMap& map, const QString& path)
{
    // Starts with the whole map and goes one level down per key, so "parts/calls/events" becomes
    // three lookups, each in the result of the one before.
    QVariant value = map;
    // A missing key gives an invalid QVariant, and toMap() on that or on a plain value gives an
    // empty map. A wrong or not yet existing path therefore ends as an invalid value, without a
    // crash. The rows rely on this: before the operation, an event that was not recorded counts as
    // different from the expected state.
    for (const QString& key : path.split(QLatin1Char('/')))
        value = value.toMap().value(key);
    return value;
}

// Fails the row's isValid() check when its object is missing.
QSignalSpy* invalidSpy() { return new QSignalSpy(static_cast<QObject*>(nullptr), static_cast<const char*>(nullptr)); }

// Builds the record a part is expected to keep for an operation: how often it ran and its
// arguments. For example, noted(1, {486, user}) gives count 1 and an args list of two entries.
// Comparing the whole map checks both at once, so a second run with the same arguments fails on
// the count.
QVariantMap noted(int count, const QVariantList& args)
{
    return {{QStringLiteral("count"), count}, {QStringLiteral("args"), args}};
}
} // namespace

// QFETCH and addColumn() carry the functions inside a QVariant, which needs a metatype for each.
// The macro specialises a template of Qt and so has to stand outside the namespace above. The
// three aliases are distinct types only through their return types; two aliases with the same
// signature would declare one metatype twice.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(SpyOn)
Q_DECLARE_METATYPE(Read)

class TestPartEvents : public QObject
{
    Q_OBJECT

private:
    // The order of these members matters when the object is destroyed without cleanup: members go
    // in reverse, so the sign-in ends before the simulation client, and the client before the
    // sandbox. The explicit resets in cleanup() and cleanupTestCase() follow the same order.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    // Filled by init() for every row and emptied by cleanup(), so no row sees the call, share or
    // session of another.
    Fixture m_Fixture;

private slots:
    // Runs once, before the first test function. The sandbox is created before the client, so that
    // the client starts inside it; the sign-in is left to init(), because every row needs a new
    // one.
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>();
        // For the spies' arguments.
        qRegisterMetaType<const Contacts::IContact*>("const Zelq::Contacts::IContact*");
        // QSignalSpy copies each argument of a signal into a QVariant and can do that only for
        // registered types. The name is given as text because it has to match the way the type is
        // spelled in the signal's signature.
        qRegisterMetaType<QXmppPresence>("QXmppPresence");
    }
    // Takes down in the reverse order of initTestCase(), so the client is gone before the sandbox
    // it ran in.
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }
    // Runs before every row of every test function, including those without a data function. It
    // ends with all that the rows dereference unchecked: session, conversation, call and share. A
    // failed check here marks the row as failed, and Qt Test then does not run its body.
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        // Media handlers and the services interface's objects come with sessions opened
        // afterwards; the fixture's reset drops both.
        TestSupport::simSession().enableFeature(QStringLiteral("media"), true);
        TestSupport::simSession().setConfigValue(Configuration::KCallSettings, true);
        // Has to come after the two settings above, which take effect for sessions opened later,
        // and before the session pointer is read, so that the fixture holds the reopened session.
        m_SignedIn->reopen();
        m_Fixture = Fixture();
        m_Fixture.session = m_SignedIn->session();
        QVERIFY(m_Fixture.session);
        // The service returns the id under which it files the call. Rows cannot know it when their
        // data is built, so they write $call and the test function puts in this value.
        m_Fixture.callId = TestSupport::simCalls().incomingCall(kBob);
        QVERIFY(!m_Fixture.callId.isEmpty());
        // The conversation appears as a consequence of the call, possibly only after events have
        // been processed, so the check repeats until it is there or the time runs out. The pointer
        // is fetched below, once it is known to exist.
        QTRY_VERIFY(m_Fixture.comms()->getSession(kBob));
        m_Fixture.conversation = m_Fixture.comms()->getSession(kBob);
        QVERIFY(m_Fixture.conversation->getCall());
        // Ties the core's call object to the service's id. Without this, a row could act on one
        // call by its id while its spy watches a different one.
        QCOMPARE(m_Fixture.conversation->getCall()->serverId(), m_Fixture.callId);
        // The rows on shares spy on this object directly, so it has to exist before their
        // operation runs. The check after it has no wait: the share must be there as soon as the
        // call returns.
        TestSupport::simConversations().startBrixShare(kBob, true);
        QVERIFY(m_Fixture.conversation->getShare());
    }
    void cleanup()
    {
        // The borrowed pointers go first, so that the fixture does not hold a session,
        // conversation or call id that outlives the sign-in ended on the next line.
        m_Fixture = Fixture();
        m_SignedIn.reset();
    }

    // Qt Test pairs this with the test function of the same name and calls it once, before init()
    // runs for the first row. No session exists at that moment, which is why the rows hold
    // functions that get the fixture later, and not objects or signals picked here.
    void operationChangesPartAndCoreFollows_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("path");      // in snapshot(); $bob: Bob's JID, $call: the call id (also in state)
        QTest::addColumn<QVariant>("state");    // expected there
        QTest::addColumn<SpyOn>("spyOn");       // the core object's signal
        // The list may be shorter than the signal's argument list, since the test function loops
        // over this list alone. An empty list thus checks that the signal came once and leaves its
        // arguments open.
        QTest::addColumn<QVariantList>("args"); // its expected arguments; invalid: not compared

        using Audio = MediaEngine::IMediaHandlerAudio;
        // The lambdas capture this and the next constant by value. They run long after this
        // function has returned, so a capture by reference would dangle.
        const QString text = QStringLiteral("jitter buffer reset");
        const QString user = QStringLiteral("carol@kestrov.invalid");

        // A typical row: the operation passes 2, the part should record one run with the argument
        // 2, and the controller's signal should carry 2 as its first argument.
        QTest::newRow("audio device, controller")
            << Operation([](const Fixture&) { simService()->failAudioDevice(2); })
            << "parts/calls/events/failAudioDevice" << QVariant(noted(1, {2}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.calls(), &CallControllerBase::audioDeviceError); })
            << QVariantList{2};
        // The same operation as in the row above, seen from the audio handler, so both places that
        // announce the error are covered. It passes -1 as a second value, and the handler's
        // argument is not compared.
        QTest::newRow("audio device, handler")
            << Operation([](const Fixture&) { simService()->failAudioDevice(-1); })
            << "parts/calls/events/failAudioDevice" << QVariant(noted(1, {-1}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.calls()->GetMediaHandlerAudio(), &Audio::audioDeviceError); })
            << QVariantList{};
        // Takes no arguments, so the path goes down to the count itself and the state is a plain
        // number. The other rows whose path ends in count work the same way.
        QTest::newRow("output sample rate")
            << Operation([](const Fixture&) { simService()->rejectOutputSampleRate(); })
            << "parts/calls/events/rejectOutputSampleRate/count" << QVariant(1)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.calls()->GetMediaHandlerAudio(), &Audio::audioOutputSampleRateNotSupported);
               })
            << QVariantList{};
        QTest::newRow("headset in use")
            << Operation([](const Fixture&) { simService()->setUsingHeadset(true); })
            << "parts/calls/events/setUsingHeadset" << QVariant(noted(1, {true}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.calls()->GetMediaHandlerAudio(), &Audio::usingHeadsetChanged); })
            << QVariantList{true};
        // The flag picks the handler that speaks: with false the audio handler is expected to
        // emit, with true, in the next row, the video handler. The flag is part of the record but
        // not of the signal, whose expected argument is the text alone.
        QTest::newRow("debug message, audio")
            << Operation([text](const Fixture&) { simService()->mediaDebugMessage(text, false); })
            << "parts/calls/events/mediaDebugMessage" << QVariant(noted(1, {text, false}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.calls()->GetMediaHandlerAudio(), &Audio::debugMessage); })
            << QVariantList{text};
        QTest::newRow("debug message, video")
            << Operation([text](const Fixture&) { simService()->mediaDebugMessage(text, true); })
            << "parts/calls/events/mediaDebugMessage" << QVariant(noted(1, {text, true}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.calls()->GetMediaHandlerVideo(), &MediaEngine::IMediaHandlerVideo::debugMessage);
               })
            << QVariantList{text};
        // The path leads to a state of the part and not to a record of events, so this row also
        // requires that the snapshot does not show a plugged camera at the start.
        QTest::newRow("camera plugged")
            << Operation([](const Fixture&) { TestSupport::simCalls().plugCamera(); })
            << "parts/calls/cameraPlugged" << QVariant(true)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.calls()->GetMediaHandlerVideo(),
                                         &MediaEngine::IMediaHandlerVideo::videoDeviceAvailabilityChanged);
               })
            << QVariantList{true};
        QTest::newRow("video start")
            << Operation([](const Fixture&) { simService()->failVideoStart(); })
            << "parts/calls/events/failVideoStart/count" << QVariant(1)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.calls(), &CallControllerBase::failedToStartVideo); })
            << QVariantList{};
        QTest::newRow("adding to a conference")
            << Operation([user](const Fixture&) { simService()->failAddingToConference(486, user); })
            << "parts/calls/events/failAddingToConference" << QVariant(noted(1, {486, user}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.calls(), &CallControllerBase::addingParticipantCallToConferenceFailed);
               })
            << QVariantList{486, user};
        // Shows both placeholders of a row. $call inside the recorded arguments becomes the real
        // call id before the comparison. The invalid QVariant in front of 403 means that the
        // signal's first argument is skipped and only the second one is compared.
        QTest::newRow("transfer refused")
            << Operation([](const Fixture& f) { simService()->failTransfer(f.callId, 403); })
            << "parts/calls/events/failTransfer" << QVariant(noted(1, {QStringLiteral("$call"), 403}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.conversation, &CommunicationSession::transferFailed); })
            << QVariantList{QVariant(), 403};
        QTest::newRow("video requested")
            << Operation([](const Fixture& f) { simService()->requestVideo(f.callId); })
            << "parts/calls/events/requestVideo" << QVariant(noted(1, {QStringLiteral("$call")}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.conversation, &CommunicationSession::addVideoRequest); })
            << QVariantList{};
        QTest::newRow("call transferred in")
            << Operation([](const Fixture& f) { simService()->transferCallIn(f.callId); })
            << "parts/calls/events/transferCallIn" << QVariant(noted(1, {QStringLiteral("$call")}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.comms(), &CommsSessionController::callTransferred); })
            << QVariantList{};
        QTest::newRow("personal room not joined")
            << Operation([](const Fixture&) { simService()->failRoomJoin(kBob); })
            << "parts/calls/events/failRoomJoin" << QVariant(noted(1, {kBob}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.comms(), &CommsSessionController::errorJoiningRoom); })
            << QVariantList{};
        QTest::newRow("group communication refused")
            << Operation([](const Fixture&) { simService()->refuseGroupCommunication(4, true); })
            << "parts/calls/events/refuseGroupCommunication" << QVariant(noted(1, {4, true}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.comms(), &CommsSessionController::groupCommunicationError);
               })
            << QVariantList{4, true};
        QTest::newRow("services-interface call")
            << Operation([](const Fixture&) { simService()->failQorxCall(1); })
            << "parts/calls/events/failQorxCall" << QVariant(noted(1, {1}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session->qorxCallController(),
                                         &Controllers::QorxCallController::requestQorxCallErrorDialog);
               })
            << QVariantList{};
        QTest::newRow("show conversation")
            << Operation([](const Fixture&) { simService()->showUiForSession(kBob, true); })
            << "parts/conversations/events/$bob/ShowUi" << QVariant(noted(1, {true}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.comms(), &CommsSessionController::showUiForSession); })
            << QVariantList{QVariant(), true};
        // The conversations controller follows it and reports the conversation changed.
        QTest::newRow("call controls off by the API")
            << Operation([](const Fixture&) { simService()->setApiDisabledControlPanel(kBob, true); })
            << "parts/conversations/events/$bob/ApiDisabledControlPanel" << QVariant(noted(1, {true}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.comms(), &CommsSessionController::sessionModified); })
            << QVariantList{};
        QTest::newRow("portal pane")
            << Operation([](const Fixture&) { simService()->changeVestoVisibility(kBob, false); })
            << "parts/conversations/events/$bob/VestoVisibility" << QVariant(noted(1, {false}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.comms(), &CommsSessionController::changeVestoVisibility); })
            << QVariantList{QVariant(), false};
        QTest::newRow("background activation")
            << Operation([](const Fixture&) { simService()->backgroundActivateConversation(kBob); })
            << "parts/conversations/events/$bob/BackgroundActivation/count" << QVariant(1)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation, &CommunicationSession::backgroundActiveChanged);
               })
            << QVariantList{};
        QTest::newRow("share activation")
            << Operation([](const Fixture&) { simService()->activateConversationShare(kBob); })
            << "parts/conversations/events/$bob/ShareActivation/count" << QVariant(1)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.conversation, &CommunicationSession::handleShareActivation); })
            << QVariantList{};
        // The state is the list of the refused contacts itself, without a count. The signal is
        // expected to have one argument that is such a list, hence the string list nested in the
        // list of arguments.
        QTest::newRow("contacts not added")
            << Operation([user](const Fixture&) { simService()->failAddingContacts({user}); })
            << "parts/conversations/contactsNotAdded" << QVariant(QStringList{user})
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.comms(), &CommsSessionController::failedToAddContacts); })
            << QVariantList{QStringList{user}};
        QTest::newRow("shared content gone")
            << Operation([](const Fixture&) { simService()->destroySharedContent(kBob); })
            << "parts/shares/events/$bob/destroyContent/count" << QVariant(1)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation->getShare(), &Share::ShareBase::stoppedForContentDestroyed);
               })
            << QVariantList{};
        QTest::newRow("room closing")
            << Operation([](const Fixture&) { simService()->warnRoomClosing(kBob, 45); })
            << "parts/shares/events/$bob/warnRoomClosing" << QVariant(noted(1, {45u}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.conversation->getShare(), &Share::ShareBase::roomIsClosing); })
            << QVariantList{45u};
        QTest::newRow("joined while preparing")
            << Operation([](const Fixture&) { simService()->joinShareWhilePreparing(kBob); })
            << "parts/shares/events/$bob/joinWhilePreparing/count" << QVariant(1)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation->getShare(), &Share::ShareBase::joinedShareWhilePreparing);
               })
            << QVariantList{};
        // The first argument selects the conversation and is not part of the record; the other two
        // are the sharer before and the sharer after. That is why three arguments go in, while the
        // record and the signal both show two, Bob and then the user.
        QTest::newRow("sharer changes")
            << Operation([user](const Fixture&) { simService()->changeSharer(kBob, kBob, user); })
            << "parts/shares/events/$bob/changeSharer" << QVariant(noted(1, {kBob, user}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation->getShare(), &Share::ShareBase::currentSharerChanged);
               })
            << QVariantList{kBob, user};
        QTest::newRow("own share paused")
            << Operation([](const Fixture&) { simService()->pauseOwnShare(kBob); })
            << "parts/shares/events/$bob/pauseOwnShare/count" << QVariant(1)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.conversation->getShare(), &Share::ShareBase::stateChanged); })
            << QVariantList{};
        // The role has to read as something other than false beforehand, either true or absent, or
        // the check ahead of the operation fails. The path names one role, so other roles in the
        // map do not matter here.
        QTest::newRow("share roles")
            << Operation([](const Fixture&) {
                   simService()->setShareRoles(kBob, {{QStringLiteral("canStart"), false}});
               })
            << "parts/shares/roles/$bob/canStart" << QVariant(false)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation->getShare(), &Share::ShareBase::capabilitiesChanged);
               })
            << QVariantList{};
        // The two values differ on purpose in this row: the part records the true it was given,
        // while the signal is expected to carry false. Making them equal would break the row.
        QTest::newRow("forced sign-out")
            << Operation([](const Fixture&) { TestSupport::simSession().forceLogout(true); })
            << "parts/session/events/forceLogout" << QVariant(noted(1, {true}))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.session, &Sessions::SessionManagerBase::forceLogout); })
            << QVariantList{false};
        QTest::newRow("reconnecting")
            << Operation([](const Fixture&) { TestSupport::simSession().setReconnecting(true); })
            << "parts/session/reconnecting" << QVariant(true)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session, &Sessions::SessionManagerBase::reconnectionStateChanged);
               })
            << QVariantList{QVariant(), true};
        // The part keeps the number of days, but the signal tells only whether expiry is near.
        // Hence 3 in the state and true in the argument.
        QTest::newRow("login token expiring")
            << Operation([](const Fixture&) { TestSupport::simStatus().expireTokenIn(3); })
            << "parts/status/tokenDaysLeft" << QVariant(3)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session, &Sessions::SessionManagerBase::longLiveTokenAboutToExpireChanged);
               })
            << QVariantList{true};
        // The operation and the signal speak of failure, the state of success, so a failure set to
        // true shows as false in the snapshot. The mediator is obtained while the spy is built,
        // and so before the operation makes it emit.
        QTest::newRow("directory authentication")
            << Operation([](const Fixture&) { TestSupport::simStatus().failLdapAuth(true); })
            << "parts/status/ldapAuthenticated" << QVariant(false)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session->initSearchErrorSignals(),
                                         &Controllers::Search::SignalMediator::ldapQueryAuthenticationFailed);
               })
            << QVariantList{true};
        QTest::newRow("call logs")
            << Operation([](const Fixture&) { TestSupport::simStatus().failCallLogs(503); })
            << "parts/status/callLogsError" << QVariant(503)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session->qorxCallHistoryController(),
                                         &Controllers::QorxCallHistory::qorxCallLogsRetrievalFailed);
               })
            << QVariantList{503};
        // Nothing of 100 has arrived yet, so the row looks at the size, which turns 100, and
        // expects the start to be announced. The next row reports 100 of 100 in a session of its
        // own and looks at the amount downloaded and at the completion signal.
        QTest::newRow("download starts")
            << Operation([](const Fixture&) { TestSupport::simUpdates().downloadProgress(0, 100); })
            << "parts/updates/downloadSize" << QVariant(qint64(100))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session->getVersionUpdateHandler(),
                                         &VersionUpdateControl::VersionUpdateHandler::downloadStarted);
               })
            << QVariantList{};
        QTest::newRow("download complete")
            << Operation([](const Fixture&) { TestSupport::simUpdates().downloadProgress(100, 100); })
            << "parts/updates/downloaded" << QVariant(qint64(100))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session->getVersionUpdateHandler(),
                                         &VersionUpdateControl::VersionUpdateHandler::downloadComplete);
               })
            << QVariantList{};
        // The path begins at account and not at parts: the snapshot also has the user's own data
        // at its top level, and valueAt() starts from that level.
        QTest::newRow("own presence echoed")
            << Operation([](const Fixture&) {
                   TestSupport::simPeople().setOwnPresence(6, QStringLiteral("in a meeting"));
               })
            << "account/statusText" << QVariant(QStringLiteral("in a meeting"))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session->xmppSession(), &Sessions::XmppSession::ownPresenceChanged);
               })
            << QVariantList{};
        QTest::newRow("conference error")
            << Operation([](const Fixture&) { simService()->reportConferenceError(kBob, 2); })
            << "parts/conversations/events/$bob/ConferenceError" << QVariant(noted(1, {2}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation->getParticipants(), &Models::CommsSessionParticipants::errorReceived);
               })
            << QVariantList{};
        // Two flags are set in one operation, yet the signal must come exactly once, as for the
        // other rows. The next row reaches the same signal through a different operation, and its
        // record is what tells the two apart.
        QTest::newRow("audio conference runs locked")
            << Operation([](const Fixture&) { TestSupport::simConversations().setMeetMeConference(kBob, true, true); })
            << "parts/conversations/events/$bob/MeetMeConference" << QVariant(noted(1, {true, true}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation, &CommunicationSession::conferenceStateChanged);
               })
            << QVariantList{};
        QTest::newRow("meeting conference runs")
            << Operation([](const Fixture&) { TestSupport::simConversations().setOndrelConferenceStarted(kBob, true); })
            << "parts/conversations/events/$bob/OndrelConference" << QVariant(noted(1, {true}))
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.conversation, &CommunicationSession::conferenceStateChanged);
               })
            << QVariantList{};
        QTest::newRow("voicemail number delivered")
            << Operation([](const Fixture&) { TestSupport::simSession().setVoiceMailNumber(kVoiceMail); })
            << "parts/session/voiceMailNumber" << QVariant(kVoiceMail)
            << SpyOn([](const Fixture& f) {
                   // A session may lack the helper. The spy is then the invalid one, so the row
                   // fails at its isValid() check with a clear place instead of going on without
                   // an object to watch.
                   Utils::VoiceMailNumberHelper* helper = f.session->voiceMailNumberHelper();
                   return helper ? new QSignalSpy(helper, &Utils::VoiceMailNumberHelper::voiceMailNumberChanged)
                                 : invalidSpy();
               })
            << QVariantList{};
        QTest::newRow("no file-transfer resources")
            << Operation([](const Fixture&) { simService()->reportNoFileTransferResources(kBob); })
            << "parts/chat/events/$bob/noFileTransferResources/count" << QVariant(1)
            << SpyOn([](const Fixture& f) {
                   // The conversation gains its chat first.
                   TestSupport::simConversations().setSessionState(kBob, int(f.conversation->getState() | CommunicationSession::Chat));
                   // The line above adds the Chat bit to the state the conversation already has,
                   // so its other bits, such as those for the call or the share, stay as they
                   // were. All this runs while the spy is being built, before the operation, which
                   // needs the chat to report on. If no chat came of it, the row fails as invalid.
                   return f.conversation->getChat()
                              ? new QSignalSpy(f.conversation->getChat(),
                                               &Controllers::ChatInterface::noResourcesSupportingFileTransferFound)
                              : invalidSpy();
               })
            << QVariantList{};
        QTest::newRow("presence on demand")
            << Operation([](const Fixture&) { simService()->enablePresenceOnDemand(); })
            << "parts/session/presenceOnDemand" << QVariant(true)
            << SpyOn([](const Fixture& f) {
                   return new QSignalSpy(f.session, &Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled);
               })
            << QVariantList{};
        QTest::newRow("configuration fetched again")
            << Operation([](const Fixture&) {
                   // The part is called by method name at run time. A wrong name does not stop the
                   // build and the result of the call is not looked at; the row would show it by
                   // the missing signal and the unchanged count.
                   QMetaObject::invokeMethod(simService()->part(QStringLiteral("session")), "reloadConfiguration");
               })
            << "parts/session/events/reloadConfiguration/count" << QVariant(1)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.session, &Sessions::SessionManagerBase::configUpdated); })
            << QVariantList{};
        QTest::newRow("own share runs")
            << Operation([](const Fixture&) { TestSupport::simShares().setOwnShareOngoing(true); })
            << "parts/shares/ownShareOngoing" << QVariant(true)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.session, &Sessions::SessionManagerBase::shareStateChanged); })
            << QVariantList{true};
        QTest::newRow("session shuts down")
            << Operation([](const Fixture&) { simService()->shutDownSession(); })
            << "parts/session/events/shutDownSession/count" << QVariant(1)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.session, &Sessions::SessionManagerBase::aboutToShutdown); })
            << QVariantList{};
        QTest::newRow("monitored line rings")
            << Operation([](const Fixture&) { simService()->setBlfState(kInesId, 3, QStringLiteral("Carol")); })
            << "parts/people/blfLines/" + kInes + "/remoteCaller" << QVariant(QStringLiteral("Carol"))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.ines(), &Contacts::IContact::blfStateChanged); })
            << QVariantList{};
        // The operation is given the seed id c1, but the record is expected to hold the JID. The
        // part therefore translates the id before it notes the argument, and the row would fail if
        // the raw id were stored.
        QTest::newRow("monitored contact synchronised")
            << Operation([](const Fixture&) { simService()->requestBlfContactSync(kInesId); })
            << "parts/people/events/requestBlfContactSync" << QVariant(noted(1, {kInes}))
            << SpyOn([](const Fixture& f) {
                   Sessions::Sip::Utils::BlfHolder* holder = f.session->getBlf();
                   // The server offers the controller shortly after sign-in.
                   const bool offered = QTest::qWaitFor([holder] { return holder && holder->blfController(); });
                   // The condition above tests the holder as well as its controller, so holder is
                   // dereferenced here only when both exist. If the wait runs out, the row ends at
                   // the isValid() check.
                   return offered
                              ? new QSignalSpy(holder->blfController(), &Contacts::BlfController::syncRequestedForContact)
                              : invalidSpy();
               })
            << QVariantList{};
        QTest::newRow("contact properties")
            << Operation([](const Fixture&) {
                   // Property keys are strings in these maps, so the number is written as text and
                   // can serve as the last key of the path: looking up 57 below the contact gives
                   // room-7.
                   simService()->changeContactProperties(kInes, {{QStringLiteral("57"), QStringLiteral("room-7")}});
               })
            << "parts/people/contactProperties/" + kInes + "/57" << QVariant(QStringLiteral("room-7"))
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.ines(), &Contacts::IContact::modified); })
            << QVariantList{};
        QTest::newRow("call handed to an executive")
            << Operation([](const Fixture& f) {
                   // Only an answered call goes on to an executive.
                   MediaEngine::CallBasePtr* call = f.conversation->getCall();
                   // Answering belongs to the operation and not to the building of the spy, so the
                   // spy already watches the call when it is accepted. The spy has to exist first,
                   // because the call it looks for is closed by the end of the operation.
                   call->accept();
                   // A failure here returns from this lambda alone, without the transfer. The row
                   // is marked as failed at that point, but the test function goes on to its later
                   // checks, so further messages may follow this one.
                   QVERIFY(QTest::qWaitFor([call] { return call->getCallState() == MediaEngine::CallBasePtr::Connected; }));
                   f.conversation->transferToExecutive(kInes);
               })
            << "parts/calls/calls/$call/handedTo" << QVariant(kInes)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.conversation->getCall(), &MediaEngine::CallBasePtr::closed); })
            << QVariantList{};
        // The state is a counter, so the snapshot must not show 1 start before the operation. The
        // signal watched is the general one for a new conversation; Bob's conversation does not
        // add to it, since it was created before the spy.
        QTest::newRow("personal room started")
            << Operation([](const Fixture& f) { f.session->myroomController()->startMyRoom(QString()); })
            << "parts/conversations/myRoom/starts" << QVariant(1)
            << SpyOn([](const Fixture& f) { return new QSignalSpy(f.comms(), &CommsSessionController::sessionCreated); })
            << QVariantList{};
        QTest::newRow("sound output lost")
            << Operation([](const Fixture&) { TestSupport::simHost().setSoundOutputAvailable(false); })
            << "parts/host/soundOutputAvailable" << QVariant(false)
            << SpyOn([](const Fixture& f) {
                   // A looping sound, playing; the session deletes it.
                   auto* sound = new MediaEngine::Sound(QStringLiteral(":/sounds/ring.wav"), f.session);
                   // The sound is started before the spy is built, so a change signalled by the
                   // start itself is not counted and the one expected emission is the stop, with
                   // false. It loops because a sound that ended by itself could emit the same
                   // signal without the operation. If it does not play, the row is reported as
                   // invalid.
                   sound->play(true);
                   return sound->isPlaying() ? new QSignalSpy(sound, &MediaEngine::Sound::playingChanged)
                                             : invalidSpy();
               })
            << QVariantList{false};
    }
    // A call of another device that the services interface announces waits in state 0 on
    // the services call controller alone, and can be answered from there.
    void announcedCallWaitsAtTheServices()
    {
        // Works with a second call from Bob, next to the one init() made. The checks on the media
        // call controller are therefore written as no new signal and does not contain this call,
        // and not as an empty list.
        Controllers::QorxCallController* qorx = m_Fixture.session->qorxCallController();
        QVERIFY(qorx);
        QSignalSpy announced(qorx, &Controllers::QorxCallController::incomingCall);
        // Both spies are in place before the call comes in. This one should stay empty: it proves
        // that the ordinary controller does not ring for a call that only the services announce.
        QSignalSpy rung(m_Fixture.calls(), &CallControllerBase::incomingCall);
        const QString id = TestSupport::simCalls().incomingCall(
            kBob, {{QStringLiteral("type"), int(MediaEngine::CallBasePtr::Qorx)}, {QStringLiteral("services"), true}});
        // Waiting for the announcement first gives the next line its meaning, because by then the
        // call has been delivered and the other controller had its chance to ring.
        QTRY_COMPARE(announced.size(), 1);
        QCOMPARE(rung.size(), 0);
        QCOMPARE(qorx->getCalls().size(), 1);
        MediaEngine::CallBasePtr* call = qorx->getCalls().first();
        QCOMPARE(call->serverId(), id);
        // The call waits as Idle, the state that the next steps must leave. It is converted to int
        // because the getter's result is compared as a number.
        QCOMPARE(call->getCallState(), int(MediaEngine::CallBasePtr::Idle));
        QVERIFY(!m_Fixture.calls()->getCalls().contains(call));

        call->acceptAudioOnly();
        // Checked without a wait, so answering has to change the state before acceptAudioOnly()
        // returns. Which state follows is left open.
        QVERIFY(call->getCallState() != MediaEngine::CallBasePtr::Idle);
        TestSupport::simCalls().remoteHangUp(id);
        // The call should leave the controller's list once the other side hangs up. The call
        // pointer is not used from here on, because an entry that left the list may be gone.
        QTRY_VERIFY(qorx->getCalls().isEmpty());
    }

    // Each row goes through the same steps: make sure the expected state is not there yet, build
    // the spy, run the operation, wait for one signal, then compare the state and the signal's
    // arguments. The order matters, since a spy built after the operation would miss a signal that
    // is emitted at once.
    void operationChangesPartAndCoreFollows()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, path);
        QFETCH(QVariant, state);
        QFETCH(SpyOn, spyOn);
        QFETCH(QVariantList, args);
        const Fixture& f = m_Fixture;
        // The call id is known only now.
        const auto resolve = [&f](QVariant value) {
            // Covers a state that is nothing but the placeholder. A map has no string form and
            // gives an empty string here, so it falls through to the next case.
            if (value.toString() == QLatin1String("$call"))
                return QVariant(f.callId);
            // Replaces the placeholder inside a record made by noted(). For the refused transfer,
            // the args list of $call and 403 becomes the real id and 403, and the count is
            // untouched. Placeholders anywhere else in a map would stay as they are.
            if (value.type() == QVariant::Map) {
                QVariantMap map = value.toMap();
                QVariantList list = map.value(QStringLiteral("args")).toList();
                for (QVariant& arg : list)
                    if (arg.toString() == QLatin1String("$call"))
                        arg = f.callId;
                // Writes the list back, because the loop changed a copy. The key is written even
                // if the map had none, so a map state without args would gain an empty list and
                // fail its comparison; the map states in the rows all come from noted().
                map.insert(QStringLiteral("args"), list);
                return QVariant(map);
            }
            return value;
        };
        // Placeholders in the path are filled in before it is split, so $call can be a key in the
        // middle, as in parts/calls/calls/$call/handedTo.
        path.replace(QStringLiteral("$bob"), kBob.toLower());
        path.replace(QStringLiteral("$call"), f.callId);

        const QVariantMap before = simService()->snapshot();
        // Guards against a row that would pass without its operation doing anything. A value that
        // is missing so far counts as different. When the check fails, the message shows the path
        // with its placeholders filled in.
        QVERIFY2(valueAt(before, path) != resolve(state), qPrintable(path));
        // The function hands over a spy made with new, and the pointer here owns it for the rest
        // of the row. Some rows also prepare objects in this step, after the snapshot above was
        // taken, so their preparation is not covered by the check on the earlier state.
        std::unique_ptr<QSignalSpy> spy(spyOn(f));
        QVERIFY(spy->isValid());

        operation(f);
        // Waits for signals that come through the event loop and accepts at once those already
        // emitted. It ends as soon as the count is exactly 1: two emissions in a row fail after
        // the full wait, while one that came later than this check would go unnoticed.
        QTRY_COMPARE(spy->count(), 1);
        // Takes a second snapshot, since the first is a copy from before the operation. It is read
        // after the signal has arrived, so the part's state must be in place by then.
        QCOMPARE(valueAt(simService()->snapshot(), path), resolve(state));
        for (int i = 0; i < args.size(); ++i) {
            // With an expected list of an invalid value and 403, index 0 is skipped and index 1 is
            // compared. If the list has more entries than the signal has arguments, value() gives
            // an invalid QVariant and the comparison fails without reading past the end.
            if (args.at(i).isValid())
                QCOMPARE(spy->at(0).value(i), args.at(i));
        }
    }

    // Operations whose state a core object reads when it needs it (no signal of its own).
    void operationChangesPartAndCoreReads_data()
    {
        // Has no column for a signal: the proof that the core follows is that its answer changes.
        // The path knows $bob only, as the test function of these rows does not replace $call.
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("path");  // in snapshot(); $bob: Bob's JID
        QTest::addColumn<QVariant>("state"); // expected there
        // Called twice per row, before and after the operation, so it must be repeatable and must
        // not bring about the change it is meant to observe.
        QTest::addColumn<Read>("read");      // what the core object answers afterwards
        QTest::addColumn<QVariant>("answer");

        using Executive = Controllers::ExecutiveHandler;
        QTest::newRow("session owner")
            << Operation([](const Fixture&) { simService()->setSessionOwner(kBob, true); })
            << "parts/conversations/events/$bob/SessionOwner" << QVariant(noted(1, {true}))
            << Read([](const Fixture& f) { return QVariant(f.conversation->isSessionOwner()); }) << QVariant(true);
        QTest::newRow("meeting session")
            << Operation([](const Fixture&) { simService()->setMeetingSession(kBob, true); })
            << "parts/conversations/events/$bob/MeetingSession" << QVariant(noted(1, {true}))
            << Read([](const Fixture& f) { return QVariant(f.conversation->isOndrelSession()); }) << QVariant(true);
        // Expects false, so the conversation has to allow fetching history to begin with;
        // otherwise the first read already equals the answer and the row fails. The same holds for
        // the other rows that switch something off.
        QTest::newRow("chat history not fetched")
            << Operation([](const Fixture&) { TestSupport::simConversations().setHistoryFetchAllowed(kBob, false); })
            << "parts/conversations/events/$bob/HistoryFetchAllowed" << QVariant(noted(1, {false}))
            << Read([](const Fixture& f) { return QVariant(f.conversation->isHistoryFetchAllowed()); }) << QVariant(false);
        QTest::newRow("desktop-phone windowing")
            << Operation([](const Fixture&) { TestSupport::simSession().setSfbWindowingModel(true); })
            << "parts/session/sfbWindowingModel" << QVariant(true)
            << Read([](const Fixture& f) { return QVariant(f.session->isSfbWindowingModelEnabled()); })
            << QVariant(true);
        QTest::newRow("no browser, file manager or viewer")
            << Operation([](const Fixture&) { TestSupport::simHost().setDesktopOpenersAvailable(false); })
            << "parts/host/desktopOpenersAvailable" << QVariant(false)
            << Read([](const Fixture&) {
                   // The test's own opener stands in for the computer's while it has one.
                   const TestSupport::UrlOpenerGuard opener;
                   // The first read has to give true, or it would equal the expected answer. The
                   // second must give false although the guard's opener is in place again, so it
                   // is the host's setting that decides. The guard lives for one read and is made
                   // anew for the next.
                   return QVariant(Utils::openUrl(QUrl(QStringLiteral("https://help.kestrov.invalid/"))));
               })
            << QVariant(false);
        QTest::newRow("executive modes")
            << Operation([](const Fixture&) { simService()->setExecutiveModes(kInes, 0, 0); })
            << "parts/session/executiveModes/" + kInes << QVariant(QVariantList{0, 0})
            << Read([](const Fixture& f) {
                   // The handler is asked by the contact's numeric id, whereas the operation and
                   // the snapshot use the JID. Both modes have to match for a true answer, so the
                   // first read counts as different when just one of them is not yet Executive.
                   const int id = f.ines()->getId();
                   Executive* handler = f.session->getExecutiveHandler();
                   return QVariant(handler->getNameMode(id) == Executive::NameMode::Executive
                                   && handler->getNumberMode(id) == Executive::NumberMode::Executive);
               })
            << QVariant(true);
        QTest::newRow("executives")
            << Operation([](const Fixture&) { TestSupport::simSession().setExecutives({kInes}); })
            << "parts/session/executives" << QVariant(QStringList{kInes})
            << Read([](const Fixture& f) {
                   QAbstractItemModel* model = f.session->contactsManager()->getContactsModel(0x8000);
                   // The row count is tested first, so the first row is looked at only when there
                   // is exactly one. The object behind it is compared by address with the contact
                   // found by JID: the list has to hold that same contact object and not a second
                   // one for the same person.
                   return QVariant(model->rowCount() == 1
                                   && model->index(0, 0).data(333).value<QObject*>() == f.ines());
               })
            << QVariant(true);
        QTest::newRow("updates refused without administrator rights")
            << Operation([](const Fixture&) {
                   // Q_ARG names the parameter type for the lookup at run time, and it has to fit
                   // the method's signature or no method is found. The result is not checked here;
                   // the state and the answer would both stay unchanged and fail the row.
                   QMetaObject::invokeMethod(simService()->part(QStringLiteral("session")), "setUpgradeAllowed",
                                             Q_ARG(bool, false));
               })
            << "parts/session/upgradeAllowed" << QVariant(false)
            << Read([](const Fixture& f) { return QVariant(f.session->isUpgradeEnabledForNonAdmin()); })
            << QVariant(false);
        QTest::newRow("call pick-up code")
            << Operation([](const Fixture&) { simService()->setCallPickupCode(QStringLiteral("*34")); })
            << "parts/session/callPickupCode" << QVariant(QStringLiteral("*34"))
            << Read([](const Fixture& f) { return QVariant(f.session->getCallPickupCode()); })
            << QVariant(QStringLiteral("*34"));
        QTest::newRow("number prefixes")
            << Operation([](const Fixture&) { simService()->setNumberPrefixes(QStringLiteral("00"), QStringLiteral("49")); })
            << "parts/session/numberPrefixes" << QVariant(QStringList{QStringLiteral("00"), QStringLiteral("49")})
            << Read([](const Fixture& f) {
                   const QPair<QString, QString> prefixes = f.session->getNumberPrefixes();
                   // Turns the pair into a string list, which QVariant can compare by content and
                   // which has the same form as the state in the snapshot: the first prefix, then
                   // the second.
                   return QVariant(QStringList{prefixes.first, prefixes.second});
               })
            << QVariant(QStringList{QStringLiteral("00"), QStringLiteral("49")});
        QTest::newRow("personal room dial-in text")
            << Operation([](const Fixture&) { simService()->setMyRoomAudioInfo(kInes, QStringLiteral("Dial 555 0100")); })
            << "parts/session/myRoomAudioInfo/" + kInes << QVariant(QStringLiteral("Dial 555 0100"))
            << Read([](const Fixture& f) {
                   QString info;
                   // The function reports success by its return value and fills in the text
                   // through its argument. Without a text for the contact, the row reads an
                   // invalid QVariant, which differs from the expected text and so satisfies the
                   // check before the operation.
                   return f.session->getMyRoomAudioInfo(f.ines(), info) ? QVariant(info) : QVariant();
               })
            << QVariant(QStringLiteral("Dial 555 0100"));
        // Every read makes a new retriever, so the answer comes from the current setting and not
        // from an object that asked before the operation. The two rows below do the same with the
        // reload manager.
        QTest::newRow("token retriever unavailable")
            << Operation([](const Fixture&) { TestSupport::simPortal().setTokenRetrieverAvailable(false); })
            << "parts/portal/tokenRetrieverAvailable" << QVariant(false)
            << Read([](const Fixture&) { return QVariant(Qorx::TokenRetriever().isAvailable()); }) << QVariant(false);
        QTest::newRow("reloads refused")
            << Operation([](const Fixture&) { TestSupport::simPortal().refuseUrlReloads(true); })
            << "parts/portal/urlReloadsRefused" << QVariant(true)
            << Read([](const Fixture&) { return QVariant(Utils::UrlReloadManager().canReload(false, false)); })
            << QVariant(false);
        QTest::newRow("portal token required")
            << Operation([](const Fixture&) { TestSupport::simPortal().setVestoToken(QString(), false, true); })
            << "parts/portal/vestoTokenRequired" << QVariant(true)
            << Read([](const Fixture&) { return QVariant(Utils::UrlReloadManager().vestoTokenRequired()); })
            << QVariant(true);
    }
    // Runs in a fixed order: neither the state nor the answer may be as expected yet, then the
    // operation runs, then both must be. Nothing waits here, so an operation used in these rows
    // has to take effect before it returns.
    void operationChangesPartAndCoreReads()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, path);
        QFETCH(QVariant, state);
        QFETCH(Read, read);
        QFETCH(QVariant, answer);
        const Fixture& f = m_Fixture;
        path.replace(QStringLiteral("$bob"), kBob.toLower());

        QVERIFY2(valueAt(simService()->snapshot(), path) != state, qPrintable(path));
        QVERIFY(read(f) != answer);
        operation(f);
        QCOMPARE(valueAt(simService()->snapshot(), path), state);
        QCOMPARE(read(f), answer);
    }

    // A script reaches the same operation as "part.op", declared on the part only.
    void scriptAddressesPartOperation()
    {
        // Runs two operations on different parts in one script and watches both signals. The spies
        // are built before the runner starts, so even steps carried out within start() are
        // counted.
        QSignalSpy failed(m_Fixture.calls(), &CallControllerBase::failedToStartVideo);
        QSignalSpy sharer(m_Fixture.conversation->getShare(), &Share::ShareBase::currentSharerChanged);
        Simulation::ScriptRunner runner(simService());
        // Has to exist before load(), whose messages about a refused step it collects. They become
        // the text of the failure if the script is not accepted.
        TestSupport::LogCapture log;
        // The first step has no args and the second passes three, which reach the operation in
        // this order: the conversation, the sharer before and the sharer after. Both steps are due
        // at 0, so the script does not depend on time passing.
        QVERIFY2(runner.load(R"({"steps": [{"at": 0, "op": "calls.failVideoStart"},
                                           {"at": 0, "op": "shares.changeSharer",
                                            "args": ["bob@kestrov.invalid", "bob@kestrov.invalid", "carol"]}]})"),
                 qPrintable(log.texts().join(QLatin1Char('\n'))));
        QSignalSpy finished(&runner, &Simulation::ScriptRunner::finished);
        runner.start();
        // The count is looked at first because the script may finish within start(). wait()
        // responds only to a signal that comes after it is called, and would run into its time
        // limit if the one emission had already happened.
        QVERIFY(finished.count() == 1 || finished.wait());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(sharer.count(), 1);
        // Index 1 is the new sharer, the third of the script's arguments. It is the plain word
        // carol and no JID, which shows that the text from the script arrives unchanged.
        QCOMPARE(sharer.at(0).at(1).toString(), QStringLiteral("carol"));
        QCOMPARE(valueAt(simService()->snapshot(), QStringLiteral("parts/calls/events/failVideoStart/count")),
                 QVariant(1));
    }

    // Each row gives an address and the reason that the refusal must state. The address is split
    // into a part and an operation, and the first row fails on the part, the other two on the
    // operation.
    void scriptRefusesUnknownPartOrOperation_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown part") << "nowhere.failVideoStart" << "unknown part";
        QTest::newRow("unknown operation of a part") << "calls.noSuchThing" << "unknown operation";
        // The operation exists, but on the calls part, where the previous test runs it. The row
        // shows that the lookup stays within the part that was named and does not fall back to
        // another one.
        QTest::newRow("not an operation of that part") << "shares.failVideoStart" << "unknown operation";
    }
    void scriptRefusesUnknownPartOrOperation()
    {
        QFETCH(QString, op);
        QFETCH(QString, reason);
        Simulation::ScriptRunner runner(simService());
        TestSupport::LogCapture log;
        // The refusal has to come from load() itself; the runner is not started here. So an
        // address is checked while the script is read, before any of its steps could run.
        QVERIFY(!runner.load(QStringLiteral(R"({"steps": [{"at": 0, "op": "%1"}]})").arg(op).toUtf8()));
        // Steps are counted from 1 in the message. The first row expects "step 1
        // (nowhere.failVideoStart): unknown part;", including the semicolon, so the reason has to
        // be complete at that point and followed by more text or the end of the message.
        const QString expected = QStringLiteral("step 1 (%1): %2;").arg(op, reason);
        QVERIFY2(log.texts(4).join(QLatin1Char('\n')).contains(expected), qPrintable(log.texts().join(QLatin1Char('\n'))));
    }
};

// Supplies main() and runs the private slots in the order of their declaration. The class is
// defined in a source file, so the generated moc code has to be included after it, where the class
// is known.
QTEST_MAIN(TestPartEvents)
#include "tst_part_events.moc"
