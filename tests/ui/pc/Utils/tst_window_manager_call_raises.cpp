/*
 * Drives the application through simulated calls and checks what its window manager shows the
 * user, either a raised conversation window or a message box. Each test builds an AppCallSession
 * on the shared application, rings or connects calls through it, then triggers one event through
 * simService. The outcome is read from signal spies on the conversation's UI data or from the list
 * of shown message boxes. The order matters throughout: a call is connected before the event under
 * test, and spies are created only after that setup, so its signals are not counted.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <message_boxes.h>
#include <shared_screen_guard.h>
#include <sim_contact_guard.h>

#include "Utils/communication_session_ui_data.h"
#include "Utils/window_manager.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/IVideoRenderer.h>
#include <Zelq/Simulation/Service.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;

namespace {
constexpr int kOtherDeviceCalls = 240;
const QString kAda = QStringLiteral("ada@example.test");
const QString kBob = QStringLiteral("bob@example.test");
const QString kEmergency = QStringLiteral("front.desk@example.test");

// Scans the session's contacts and returns the first whose JID equals the given one exactly, case
// included. Null entries are skipped. With no match the result is a null pointer, which lets a
// caller poll until the contact turns up.
Zelq::Contacts::ContactPtr storedContact(Zelq::Sessions::SessionManagerBase* session, const QString& jid)
{
    for (const Zelq::Contacts::ContactPtr& contact : session->contactsManager()->getContacts())
        if (contact && contact->getJid() == jid)
            return contact;
    return {};
}

// Passes a null conversation through as a null call, so the result needs a check wherever the
// conversation may be null.
CallBasePtr* callOf(Session* conversation) { return conversation ? conversation->getCall() : nullptr; }

// A connected call from `from`, its conversation returned.
Session* connectedCall(AppCallSession& fixture, const QString& from, const QVariantMap& opts = {},
                       QString* callId = nullptr)
{
    // The id comes from ring, and the simulation needs it to address the same call, so ringing has
    // to come first.
    QString id;
    Session* conversation = fixture.ring(from, opts, &id);
    if (!conversation)
        return nullptr;
    TestSupport::simCalls().setCallState(id, CallBasePtr::Connected);
    // The new state may reach the conversation only through the event loop, so this spins it until
    // the call reports Connected or the default wait of qWaitFor runs out.
    if (!QTest::qWaitFor([&] { return callOf(conversation)->getCallState() == CallBasePtr::Connected; }))
        return nullptr;
    // Written on success only. After a null return the caller's string is unchanged, so tests
    // verify the conversation before they use the id.
    if (callId)
        *callId = id;
    return conversation;
}
} // namespace

// The conversation window raised for a peer's video request or a call transferred in, the
// question before a second call by what the active call is, and the boxes of failed room
// joins and failed calls of the user's other devices.
class TestWindowManagerCallRaises : public QObject
{
    Q_OBJECT
public:
    // Handed to the fixture by every test, so it must point at the running application before the
    // first test starts.
    ZULKApplication* app = nullptr;

private slots:
    void confirmCallWording_data()
    {
        // Qt Test runs confirmCallWording once per row added here. QFETCH finds a column by name
        // and needs the same type, which is why the call types are cast to int.
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<int>("secondType");
        QTest::addColumn<QString>("text");
        const QString call = QStringLiteral("Answering a call will put the active call on hold. Do you want to continue?");
        QTest::newRow("active call") << false << int(CallBasePtr::Audio) << call;
        QTest::newRow("active meeting") << true << int(CallBasePtr::Audio)
                                        << "Answering a call will put the active meeting on hold. Do you want to "
                                           "continue?";
        // Expects the same text as the first row although the second call has another type: the
        // wording follows the active call, not the one being answered.
        QTest::newRow("a call of another device") << false << int(CallBasePtr::Qorx) << call;
    }
    void confirmCallWording()
    {
        QFETCH(bool, meeting);
        QFETCH(int, secondType);
        AppCallSession fixture(app, {{kOtherDeviceCalls, true}});
        // The Qorx row depends on this controller, so its absence stops the test here and not
        // later as a missing box.
        QVERIFY(fixture.session()->qorxCallController());
        fixture.userSetting(36)->set(true);
        Session* first = connectedCall(fixture, kAda);
        QVERIFY(first);
        // Marked after the first call connects and before the second is answered, since the
        // question is worded from the active call's state at that point.
        if (meeting)
            simService()->setMeetingSession(first->jid(), true);

        Session* second = fixture.ring(kBob, {{"type", secondType}});
        QVERIFY(second);
        // Ringing alone must not ask anything. This also ensures that the box counted below comes
        // from the answer.
        QVERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Confirm Call")).isEmpty());
        QVERIFY(fixture.answerFromActions(second));

        // The box may appear after a turn of the event loop, so the count is polled. Exactly one
        // is required, which also rules out a duplicate question.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Confirm Call")).size(), 1);
        QTEST(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Confirm Call")).first()->text(),
              "text");
    }

    // The peer asks for video: the conversation comes forward and flashes, unless the user
    // shares a screen that it would cover.
    void videoRequest_data()
    {
        QTest::addColumn<bool>("sharing");
        // The expected number of emissions, used for both signals: 1 means one raise and one
        // alert, 0 means neither.
        QTest::addColumn<int>("raised");
        QTest::newRow("no share") << false << 1;
        QTest::newRow("sharing the main window's screen") << true << 0;
    }
    void videoRequest()
    {
        QFETCH(bool, sharing);
        AppCallSession fixture(app, {});
        QString id;
        Session* conversation = connectedCall(fixture, kAda, {}, &id);
        QVERIFY(conversation);
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        QVERIFY(uiData);
        // Declared outside the condition so that the share lasts until the test ends. Inside the
        // if block it would stop before the video request.
        std::unique_ptr<TestSupport::SharedScreenGuard> share;
        if (sharing)
            share = std::make_unique<TestSupport::SharedScreenGuard>(Utils::WindowManager::getAvailableGeometry());
        QSignalSpy raised(uiData, &Utils::CommunicationSessionUiData::showAndActivateWindow);
        QSignalSpy alerted(uiData, &Utils::CommunicationSessionUiData::alertUser);

        simService()->requestVideo(id);

        // Nothing waits between the request and this count, so both signals have to be emitted
        // during requestVideo itself. Queued delivery would leave the count at 0 and fail the row
        // without a share.
        QTEST(int(raised.count()), "raised");
        QTEST(int(alerted.count()), "raised");
        // The sharing row expects no alert, and first() on an empty spy is invalid, so the
        // argument is read only when a signal was recorded.
        if (alerted.count())
            QCOMPARE(alerted.first().first().toInt(), 2);
    }

    // A video call transferred in drops the views bound before and comes forward; an audio
    // call stays where it is.
    void transferredIn_data()
    {
        QTest::addColumn<bool>("video");
        QTest::newRow("video call") << true;
        QTest::newRow("audio call") << false;
    }
    void transferredIn()
    {
        QFETCH(bool, video);
        AppCallSession fixture(app, {});
        QString id;
        Session* conversation = connectedCall(fixture, kAda, {{"video", video}}, &id);
        QVERIFY(conversation);
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        QVERIFY(uiData);
        QObject owner;
        auto* local = Zelq::MediaEngine::IVideoRenderer::CreateVideoRenderer(false, &owner);
        auto* remote = Zelq::MediaEngine::IVideoRenderer::CreateVideoRenderer(false, &owner);
        // The explicit QObject* makes the variant hold that pointer type. Deduced from the
        // argument, it would hold the renderer's own pointer type instead.
        callOf(conversation)->setLocalVideoRenderer(QVariant::fromValue<QObject*>(local));
        callOf(conversation)->setRemoteVideoRenderer(QVariant::fromValue<QObject*>(remote));
        // Both patterns must be seen running first, otherwise the checks that they stopped would
        // pass without the transfer having done anything.
        if (video) {
            TestSupport::simCalls().startRemoteVideo(id);
            QTRY_VERIFY(local->testPatternRunning() && remote->testPatternRunning());
        }
        QSignalSpy raised(uiData, &Utils::CommunicationSessionUiData::showAndActivateWindow);

        simService()->transferCallIn(id);

        // Read straight after the transfer, so the raise has to happen within transferCallIn: once
        // for the video row, not at all for the audio row.
        QCOMPARE(raised.count(), video ? 1 : 0);
        QVERIFY(!local->testPatternRunning());
        QVERIFY(!remote->testPatternRunning());
    }

    void failureBoxes_data()
    {
        // Selects the branch in failureBoxes that provokes the failure. The error column is passed
        // on only by the qorx and group branches; the other rows carry 0.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The %1 is filled in by the test with the contact's display name, so the name is written
        // in one place.
        QTest::newRow("a contact's room") << "room" << 0 << "Error Joining Room" << "%1's room is not available.";
        QTest::newRow("another device's call: credentials")
            << "qorx" << 1 << "Call to Phone failed!" << "Please set your credentials";
        QTest::newRow("another device's call: too many calls")
            << "qorx" << 100019 << "Call to Phone failed!"
            << "Client encountered an error when trying to add participant. Maximum active call count reached.";
        QTest::newRow("another device's call: no error") << "qorx" << 0 << "" << "";
        // The 5 passed as the error matches the 5 in the expected text, so the two have to change
        // together.
        QTest::newRow("a group communication too large")
            << "group" << 5 << "Error"
            << "Initiating group communication failed. You cannot select more than 5 contacts to start a group "
               "communication with. Check your selection and try again.";
        QTest::newRow("a call to an emergency number")
            << "emergency" << 0 << "Call Failed" << "Emergency calls are not supported. Please use another phone.";
        QTest::newRow("the camera does not start")
            << "video" << 0 << "Video Call Failed"
            << "Unable to start video, please check that other applications are not using the camera. Please also "
               "ensure that your web-camera drivers are up to date.";
        QTest::newRow("an output device of a sample rate too high")
            << "sampleRate" << 0 << "Audio Device Error"
            << "The current output device is not supported. Check your device settings to ensure that the sample "
               "rate is no more than 96 kHz or change output device.";
    }
    void failureBoxes()
    {
        QFETCH(QString, failure);
        QFETCH(int, error);
        QFETCH(QString, title);
        QFETCH(QString, text);
        AppCallSession fixture(app, {{kOtherDeviceCalls, true}});
        const QString owner = QStringLiteral("Bob Ashdown");
        TestSupport::SimContactGuard bob(kBob, owner);
        // Held at function scope so that the emergency contact still exists while the box is
        // awaited and compared, not just inside its branch.
        std::unique_ptr<TestSupport::SimContactGuard> desk;
        if (failure == QLatin1String("room")) {
            text = text.arg(owner);
            simService()->failRoomJoin(kBob);
        } else if (failure == QLatin1String("emergency")) {
            // A contact whose work phone is an emergency number, called on that number.
            desk = std::make_unique<TestSupport::SimContactGuard>(
                kEmergency, QStringLiteral("Front Desk"),
                QVariantMap{{QString::number(int(Zelq::Contacts::Properties::WorkPhone)), "911"}});
            Zelq::Contacts::ContactPtr contact;
            // The contact may not be listed as soon as the guard is built, so the lookup is
            // repeated. The assignment inside the condition keeps the found contact for
            // createCall.
            QTRY_VERIFY((contact = storedContact(fixture.session(), kEmergency)));
            fixture.session()->commsSessionController()->createCall({contact}, Zelq::Contacts::Properties::WorkPhone,
                                                            Zelq::Actions::Action::AudioCall, false, true);
        } else if (failure == QLatin1String("group")) {
            simService()->refuseGroupCommunication(error, false);
        } else if (failure == QLatin1String("video")) {
            simService()->failVideoStart();
        } else if (failure == QLatin1String("sampleRate")) {
            simService()->rejectOutputSampleRate();
        } else {
            // Reached by any key not matched above, so a new kind of failure needs its own branch
            // or it would run as a Qorx failure.
            simService()->failQorxCall(error);
        }
        // Gives boxes opened through posted events a chance to appear. Without this, the check for
        // no box could pass too early.
        QCoreApplication::processEvents();
        // A row without a title expects no box, so the test ends here, before the lookup by title.
        if (title.isEmpty()) {
            QCOMPARE(TestSupport::messageBoxes().size(), 0);
            return;
        }
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).size(), 1);
        QCOMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).first()->text(), text);
    }
};

// The macro supplies main for this class. The moc file has to be included after the class, because
// Q_OBJECT is used in a .cpp file and the generated code needs the full definition.
KC_OFFSCREEN_TEST_MAIN(TestWindowManagerCallRaises, ZULKApplication, Initialized)

#include "tst_window_manager_call_raises.moc"
