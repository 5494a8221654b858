// Video renderers, received shares, voicemail recordings and the output volume of the
// simulated core.
#include <manual_time.h>
#include <sim_session.h>

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/AudioDevice.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/MediaEngine/IVideoRenderer.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>
#include <Zelq/Share/ShareBase.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <sim_part.h>

using namespace Zelq;
using MediaEngine::IVideoRenderer;

namespace {
// Qt Test cases for the media side of a simulated client: output volume, devices and cameras,
// video renderers, received shares and voicemail playback. Volume, share scaling and frame
// handling are checked on objects made alone; the rest goes through an open session, driven by
// simulator parts such as simCalls and simShares. Results that come through threads or the event
// loop are waited for, while playback time is moved by hand. One client is shared by all cases, so
// a case that loads its own seed has to put the service back.
const QString kAlice = QStringLiteral("alice@example.invalid");

using VolumeChange = void (*)(MediaEngine::IMediaHandlerAudio&);
// The steps are plain functions so that they fit the VolumeChange pointer type and can stand in a
// test table next to direct settings.
void stepUp(MediaEngine::IMediaHandlerAudio& audio) { audio.volumeUp(); }
void stepDown(MediaEngine::IMediaHandlerAudio& audio) { audio.volumeDown(); }
} // namespace

// Lets QVariant, and with it the test table, hold the function pointer. The macro has to stand
// outside any namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(VolumeChange)

class TestMedia : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::SimClient> m_Sim;

private slots:
    // One client serves the whole run; devicesFollowTheMachine() asks it for the current session.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // A step moves the volume by ten and stops at the limits; reaching or leaving a limit is
    // told once, whether a step or a direct setting moved it.
    void outputVolumeSteps_data()
    {
        // The last two columns list the expected signal arguments in order: true for a limit
        // reached, false for a limit left, and an empty list for no signal.
        QTest::addColumn<int>("start");
        QTest::addColumn<VolumeChange>("change");
        QTest::addColumn<int>("volume");
        QTest::addColumn<QVariantList>("atMaximum");
        QTest::addColumn<QVariantList>("atMinimum");
        // The cast makes the value's type the one the column was declared with; Qt Test rejects a
        // row whose types differ from its columns.
        QTest::newRow("up in the middle") << 50 << VolumeChange(stepUp) << 60 << QVariantList{} << QVariantList{};
        QTest::newRow("down in the middle") << 50 << VolumeChange(stepDown) << 40 << QVariantList{} << QVariantList{};
        QTest::newRow("up reaches the maximum") << 90 << VolumeChange(stepUp) << 100 << QVariantList{true} << QVariantList{};
        // 95 + 10 would be 105 and is cut to 100. A shortened step still counts as reaching the
        // limit.
        QTest::newRow("up clamped at the maximum") << 95 << VolumeChange(stepUp) << 100 << QVariantList{true} << QVariantList{};
        QTest::newRow("up at the maximum") << 100 << VolumeChange(stepUp) << 100 << QVariantList{} << QVariantList{};
        QTest::newRow("down leaves the maximum") << 100 << VolumeChange(stepDown) << 90 << QVariantList{false} << QVariantList{};
        QTest::newRow("down reaches the minimum") << 10 << VolumeChange(stepDown) << 0 << QVariantList{} << QVariantList{true};
        // 4 - 10 would be -6 and is cut to 0.
        QTest::newRow("down clamped at the minimum") << 4 << VolumeChange(stepDown) << 0 << QVariantList{} << QVariantList{true};
        QTest::newRow("down at the minimum") << 0 << VolumeChange(stepDown) << 0 << QVariantList{} << QVariantList{};
        QTest::newRow("up leaves the minimum") << 0 << VolumeChange(stepUp) << 10 << QVariantList{} << QVariantList{false};
        // One setting crosses the whole range, so both limits have something to tell: the minimum
        // is left and the maximum reached. The lambda captures nothing, which is what allows its
        // conversion to a function pointer.
        QTest::newRow("set from the minimum to the maximum")
            << 0 << VolumeChange([](MediaEngine::IMediaHandlerAudio& a) { a.setOutputVolume(100); }) << 100
            << QVariantList{true} << QVariantList{false};
        // 130 is cut to 100, which is where the volume already stood, so no signal is due.
        QTest::newRow("set beyond the maximum")
            << 100 << VolumeChange([](MediaEngine::IMediaHandlerAudio& a) { a.setOutputVolume(130); }) << 100
            << QVariantList{} << QVariantList{};
        QTest::newRow("set below the minimum")
            << 30 << VolumeChange([](MediaEngine::IMediaHandlerAudio& a) { a.setOutputVolume(-5); }) << 0
            << QVariantList{} << QVariantList{true};
    }
    void outputVolumeSteps()
    {
        QFETCH(int, start);
        QFETCH(VolumeChange, change);
        QFETCH(int, volume);
        QFETCH(QVariantList, atMaximum);
        QFETCH(QVariantList, atMinimum);
        MediaEngine::IMediaHandlerAudio audio;
        // The starting value is set before the spies exist. Otherwise a start at 100 would already
        // count as reaching the maximum.
        audio.setOutputVolume(start);
        QCOMPARE(audio.getOutputVolume(), start);
        QSignalSpy maximum(&audio, &MediaEngine::IMediaHandlerAudio::volumeAtMaximum);
        QSignalSpy minimum(&audio, &MediaEngine::IMediaHandlerAudio::volumeAtMinimum);
        QSignalSpy changed(&audio, &MediaEngine::IMediaHandlerAudio::outputVolumeChanged);

        change(audio);
        QCOMPARE(audio.getOutputVolume(), volume);
        // What counts is the volume after limiting: a step up from 100 ends at 100 and must not be
        // told as a change.
        QCOMPARE(changed.count(), volume == start ? 0 : 1);
        // All emissions are collected, so the comparison covers their number as well as their
        // values.
        QVariantList toldMaximum;
        for (const QList<QVariant>& args : maximum)
            toldMaximum << args.value(0);
        QVariantList toldMinimum;
        for (const QList<QVariant>& args : minimum)
            toldMinimum << args.value(0);
        QCOMPARE(toldMaximum, atMaximum);
        QCOMPARE(toldMinimum, atMinimum);
    }

    // The seed's devices are the handlers' lists; devices and cameras come and go through the
    // control object and the handlers tell of each change.
    void devicesFollowTheMachine()
    {
        // The minimal seed is the base, and insert() replaces a devices entry if it already has
        // one.
        QJsonObject seed = Simulation::AccountModel::minimalSeed();
        seed.insert("devices", QJsonObject{{"audioIn", QJsonArray{"Desk microphone"}},
                                           {"audioOut", QJsonArray{"Desk speakers", "Headset earphones"}},
                                           {"cameras", QJsonArray{"Front camera"}}});
        QTemporaryDir dir;
        QFile file(dir.filePath("seed.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(seed).toJson());
        // Closing writes out what is still buffered, before the service reads the file by its
        // name.
        file.close();
        // The guard runs on every way out, including the early return of a failed QVERIFY, so the
        // following cases do not inherit this seed. It is declared after the temporary directory
        // and therefore runs before that is deleted.
        auto restore = qScopeGuard([] {
            TestSupport::simSession().closeSession();
            TestSupport::simService()->reset();
        });
        // The steps go in this order: load the seed, switch media on, open the session. The
        // session then starts with both in place.
        QVERIFY(TestSupport::simService()->loadSeed(file.fileName()));
        TestSupport::simSession().enableFeature("media", true);
        TestSupport::simService()->openTestSession();
        Sessions::SessionManagerBase* session = m_Sim->client()->currentSession();
        QVERIFY(session && session->callController());
        MediaEngine::CallControllerBase* calls = session->callController();
        QVERIFY(calls->getMediaHandler());
        MediaEngine::IMediaHandlerAudio* audio = calls->getMediaHandler()->GetMediaHandlerAudio();
        MediaEngine::IMediaHandlerVideo* video = calls->getMediaHandler()->GetMediaHandlerVideo();
        // Both ways to a handler, through the media handler and straight from the call controller,
        // must lead to the same object.
        QCOMPARE(audio, calls->GetMediaHandlerAudio());
        QCOMPARE(video, calls->GetMediaHandlerVideo());

        // Gives the display names in list order. A device whose uuid is not its name in UTF-8 adds
        // an extra entry, so the list comparison fails right beside the device concerned.
        const auto names = [](const QList<MediaEngine::AudioDevice*>& devices) {
            QStringList result;
            for (const MediaEngine::AudioDevice* device : devices) {
                result << device->getDisplayName();
                if (device->getUuid() != device->getDisplayName().toUtf8())
                    result << "wrong uuid";
            }
            return result;
        };
        QList<MediaEngine::AudioDevice*> outputs;
        QList<MediaEngine::AudioDevice*> inputs;
        QVERIFY(audio->outputDevices(outputs));
        QVERIFY(audio->inputDevices(inputs));
        QCOMPARE(names(outputs), (QStringList{"Desk speakers", "Headset earphones"}));
        QCOMPARE(names(inputs), QStringList{"Desk microphone"});

        QSignalSpy availability(audio, &MediaEngine::IMediaHandlerAudio::audioDeviceAvailabilityChanged);
        TestSupport::simCalls().plugAudioDevice("USB headset", true);
        TestSupport::simCalls().unplugAudioDevice("Headset earphones");
        TestSupport::simCalls().unplugAudioDevice("Headset earphones");
        // Plugging in and the first unplugging are told. The second unplugging finds no such
        // device and stays silent, so three calls make two signals.
        QCOMPARE(availability.count(), 2);
        // The lists filled earlier are passed in again, so the handler has to replace their
        // content and not append to it.
        QVERIFY(audio->outputDevices(outputs));
        QVERIFY(audio->inputDevices(inputs));
        QCOMPARE(names(outputs), QStringList{"Desk speakers"});
        QCOMPARE(names(inputs), (QStringList{"Desk microphone", "USB headset"}));

        // The level is read only while monitoring, within 0 to 32768.
        TestSupport::simCalls().setMicrophoneLevel(40000);
        // Starting from -1 shows that a refused read still writes the level, as 0.
        int level = -1;
        QVERIFY(!audio->readMicrophoneLevel(level, true));
        QCOMPARE(level, 0);
        audio->startLevelMonitoring(true);
        QVERIFY(audio->readMicrophoneLevel(level, true));
        // The simulated 40000 is cut to the upper bound.
        QCOMPARE(level, 32768);
        audio->stopLevelMonitoring();
        TestSupport::simCalls().setMicrophoneLevel(0);

        // No camera is plugged in at the start; without a name the seed's camera comes.
        QList<QPointer<MediaEngine::Camera>> cameras;
        QVERIFY(video->cameras(cameras));
        QVERIFY(cameras.isEmpty());
        QVERIFY(!video->isVideoDeviceAvailable());
        // Passing null asks for a default camera. With none plugged in the request fails; further
        // down the same call succeeds.
        QVERIFY(!video->selectCamera(nullptr));
        QSignalSpy added(video, &MediaEngine::IMediaHandlerVideo::cameraAdded);
        QSignalSpy removed(video, &MediaEngine::IMediaHandlerVideo::cameraRemoved);
        TestSupport::simCalls().plugCamera();
        TestSupport::simCalls().plugCamera("Spare camera");
        QCOMPARE(added.count(), 2);
        QVERIFY(video->isVideoDeviceAvailable());
        MediaEngine::Camera* front = video->cameraByName("Front camera");
        QVERIFY(front);
        QCOMPARE(front->dispname(), QString("Front camera"));
        QCOMPARE(front->getProfileLevels().keys(), (QList<int>{12, 20, 30, 31}));
        QCOMPARE(front->getProfileLevels().value(31), QSize(1280, 720));
        // No profile level has been chosen yet, which reads as -1.
        QCOMPARE(front->selectedProfileLevel(), -1);
        QVERIFY(video->selectCamera(nullptr));
        // With two cameras plugged in, the default is the front camera, the one that came first.
        QCOMPARE(video->currentCamera(), front);
        QVERIFY(video->selectCamera(video->cameraByName("Spare camera")));
        TestSupport::simCalls().unplugCamera("Spare camera");
        QCOMPARE(removed.count(), 1);
        // Losing the camera in use leaves no current camera. The front camera is still available
        // but is not taken in its place without a request.
        QVERIFY(!video->currentCamera());
        QVERIFY(video->isVideoDeviceAvailable());
        TestSupport::simCalls().unplugCamera();
        QVERIFY(!video->isVideoDeviceAvailable());
        QVERIFY(video->cameras(cameras));
        QVERIFY(cameras.isEmpty());
    }

    // The remote renderer shows the engine's picture from a thread of its own while the
    // call's video is two-way, and nothing once the call ended.
    void remoteVideoShowsTestPicture()
    {
        TestSupport::SignedIn signedIn;
        const QString id = TestSupport::simCalls().incomingCall(kAlice, {});
        auto* conversation = signedIn.session()->commsSessionController()->getSession(kAlice);
        QVERIFY(conversation && conversation->getCall());
        std::unique_ptr<IVideoRenderer> renderer(IVideoRenderer::CreateVideoRenderer(false, nullptr));
        // Atomic because the lambda below may write it from the renderer's thread while the test
        // thread reads it.
        std::atomic<bool> announcedElsewhere{false};
        // A direct connection runs the lambda in the thread that emits. With the default type an
        // emission from another thread would be queued to the renderer object's thread, and the
        // check could not see where it came from.
        connect(renderer.get(), &IVideoRenderer::updatePainting, renderer.get(),
                [&] { if (QThread::currentThread() != qApp->thread()) announcedElsewhere = true; },
                Qt::DirectConnection);
        QSignalSpy ratio(renderer.get(), &IVideoRenderer::videoAspectRatioChanged);
        conversation->getCall()->setRemoteVideoRenderer(QVariant::fromValue<QObject*>(renderer.get()));
        // Attaching a renderer does not start the picture; that takes the remote video itself.
        QVERIFY(!renderer->testPatternRunning());

        TestSupport::simCalls().startRemoteVideo(id);
        // The macro keeps the event loop running until the ratio arrives, or fails after its
        // timeout.
        QTRY_COMPARE(ratio.count(), 1);
        QCOMPARE(ratio.first().first().toFloat(), 640.0f / 360.0f);
        QCOMPARE(renderer->aspectRatio(), 640.0f / 360.0f);
        QCOMPARE(renderer->currentFrame().size(), QSize(640, 360));
        QVERIFY(renderer->isFirstFrameRendered());
        // Waited for separately, since the first ratio does not prove that a paint notice from the
        // other thread has come through yet.
        QTRY_VERIFY(announcedElsewhere);

        TestSupport::simCalls().remoteHangUp(id);
        QTRY_VERIFY(!renderer->testPatternRunning());
    }

    // Frames handed in from any thread: the ratio follows on the renderer's thread, an
    // empty frame clears the picture.
    void framesFromAnotherThread()
    {
        std::unique_ptr<IVideoRenderer> renderer(IVideoRenderer::CreateVideoRenderer(true, nullptr));
        QVERIFY(renderer->usesPluvoRenderer());
        QSignalSpy ratio(renderer.get(), &IVideoRenderer::videoAspectRatioChanged);
        // The frame is handed in from a thread that has no part in the renderer, and the lambda
        // refers to the local renderer, which outlives the finished thread.
        std::unique_ptr<QThread> worker(QThread::create([&] {
            renderer->presentFrame(QImage(300, 200, QImage::Format_RGB32));
        }));
        worker->start();
        // Blocks until the frame has been handed over. No events are handled meanwhile, so the
        // ratio signal is delivered afterwards, in the loop that QTRY_COMPARE runs.
        worker->wait();
        QTRY_COMPARE(ratio.count(), 1);
        // 300 / 200 = 1.5.
        QCOMPARE(renderer->aspectRatio(), 1.5f);
        // This call comes from the test's own thread, so the cleared picture and the ratio 0 can
        // be read at once, without waiting.
        renderer->presentFrame(QImage());
        QVERIFY(renderer->currentFrame().isNull());
        QCOMPARE(renderer->aspectRatio(), 0.0f);
    }

    void shareFitsTheView_data()
    {
        // The scale is the smaller of the two side ratios, so the whole content fits, and the
        // offset is half of the space left over on each axis.
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("half size") << QSize(960, 540) << QSize(1920, 1080) << 0.5 << QPointF(0, 0);
        // The ratios are 1000 / 2000 = 0.5 and 1000 / 1000 = 1, so 0.5 wins. The content is then
        // 500 high, and (1000 - 500) / 2 = 250 remains above it.
        QTest::newRow("square view") << QSize(1000, 1000) << QSize(2000, 1000) << 0.5 << QPointF(0, 250);
        // The height decides: 400 / 800 = 0.5. The content becomes 200 wide, and (800 - 200) / 2 =
        // 300 remains at the left.
        QTest::newRow("tall content") << QSize(800, 400) << QSize(400, 800) << 0.5 << QPointF(300, 0);
        // Before the view has a size the scale stays at 1 instead of dropping to 0.
        QTest::newRow("view unknown") << QSize(0, 0) << QSize(640, 480) << 1.0 << QPointF(0, 0);
    }

    void shareFitsTheView()
    {
        QFETCH(QSize, view);
        QFETCH(QSize, content);
        QFETCH(qreal, scale);
        QFETCH(QPointF, offset);
        Share::ShareBase share;
        QSignalSpy updated(&share, &Share::ShareBase::viewUpdated);
        QSignalSpy frames(&share, &Share::ShareBase::frameChanged);
        share.setViewWidth(view.width());
        share.setViewHeight(view.height());
        share.showRemoteFrame(QImage(content, QImage::Format_RGB32));
        // Width, height and frame arrive in separate calls, so the exact number of updates is left
        // open.
        QVERIFY(updated.count() >= 1);
        QCOMPARE(share.contentSize(), QSizeF(content));
        QCOMPARE(share.scaleFactor(), scale);
        QCOMPARE(QPointF(share.horizontalOffset(), share.verticalOffset()), offset);
        // A view that becomes ready gets the latest frame again.
        share.viewActivated();
        // One signal came from showRemoteFrame() and the second from viewActivated(); setting the
        // view's size has to add none.
        QCOMPARE(frames.count(), 2);
    }

    // A peer's share is viewed in its conversation, made once.
    void incomingShareIsViewed()
    {
        TestSupport::SignedIn signedIn;
        auto* comms = signedIn.session()->commsSessionController();
        QSignalSpy created(comms, &Controllers::CommsSessionController::sessionCreated);
        TestSupport::simShares().incomingShare(kAlice);
        // The wait needs an emission after it begins, so the conversation has to be announced from
        // the event loop and not already within incomingShare().
        QVERIFY(created.wait());
        auto* conversation = comms->getSession(kAlice);
        QVERIFY(conversation && conversation->getShare());
        // The state is a set of bits, so the share is tested with a mask and other bits may be set
        // beside it.
        QVERIFY(conversation->getState() & Controllers::CommunicationSession::Share);
        Share::ShareBase* share = conversation->getShare();
        QCOMPARE(share->contentSize(), QSizeF(1920, 1080));

        QSignalSpy frames(share, &Share::ShareBase::frameChanged);
        // A second share from the same peer brings a new frame, but reuses both the conversation
        // and the share object: the pointer is unchanged and sessionCreated stays at 1.
        TestSupport::simShares().incomingShare(kAlice);
        QVERIFY(frames.wait());
        QCOMPARE(conversation->getShare(), share);
        QCOMPARE(created.count(), 1);
    }

    // A recording is fetched to a local file; the position is the entry's own.
    void voicemailRecording()
    {
        TestSupport::SignedIn signedIn;
        const QString id = TestSupport::simCalls().newVoicemail(kAlice, 3, false);
        Models::TimelineEntryVoiceMail entry(id);
        // The path is empty right after construction and is filled in while the event loop runs.
        // That is why a spy made after the entry still catches the change.
        QVERIFY(entry.getMediaPath().isEmpty());
        QSignalSpy path(&entry, &Models::TimelineEntryVoiceMail::mediaPathChanged);
        QVERIFY(path.wait());
        QFile fetched(entry.getMediaPath());
        QFile recording(QStringLiteral(":/zelq/simulation/media/voicemail-1.wav"));
        QVERIFY(fetched.open(QIODevice::ReadOnly) && recording.open(QIODevice::ReadOnly));
        // The fetched file must match the built-in recording byte for byte.
        QCOMPARE(fetched.readAll(), recording.readAll());

        QSignalSpy position(&entry, &Models::TimelineEntryVoiceMail::mediaPositionChanged);
        entry.setMediaPosition(1200);
        // Setting the same position again must not be announced, so the count below stays at 1.
        entry.setMediaPosition(1200);
        QCOMPARE(position.count(), 1);
        QCOMPARE(entry.getMediaPosition(), 1200);
    }

    // A recording plays for its length on the service's clock, whatever its time scale, and
    // stops by itself at the end; a pause keeps the place, a new start after the end begins
    // again.
    void voicemailPlaysForItsLength()
    {
        TestSupport::SignedIn signedIn;
        const int seconds = 3;
        Models::TimelineEntryVoiceMail entry(TestSupport::simCalls().newVoicemail(kAlice, seconds, false));
        QSignalSpy path(&entry, &Models::TimelineEntryVoiceMail::mediaPathChanged);
        QVERIFY(path.wait());
        // The length is given in seconds but read in milliseconds: 3 becomes 3000.
        QCOMPARE(entry.getMediaDuration(), seconds * 1000);

        // The clock moved by hand comes in after the recording was fetched, as path.wait() above
        // depends on events that arrive by themselves.
        TestSupport::ManualTime clock(0.0);
        QSignalSpy playing(&entry, &Models::TimelineEntryVoiceMail::playingChanged);
        entry.playMedia();
        QVERIFY(entry.isPlaying());
        clock.advance(1000);
        QVERIFY(entry.isPlaying());
        QCOMPARE(entry.getMediaPosition(), 1000);
        entry.pauseMedia();
        QCOMPARE(entry.getMediaPosition(), 1000);
        // Five seconds pass during the pause, more than the whole recording, and the position must
        // stay at 1000.
        clock.advance(5000);
        QCOMPARE(entry.getMediaPosition(), 1000);

        entry.playMedia();
        // 1000 from before the pause plus 1999 gives 2999, one millisecond short of the end. The
        // next single step has to stop it.
        clock.advance(1999);
        QVERIFY(entry.isPlaying());
        QCOMPARE(entry.getMediaPosition(), 2999);
        clock.advance(1);
        QVERIFY(!entry.isPlaying());
        QCOMPARE(entry.getMediaPosition(), seconds * 1000);
        // Started, paused, started again and ended by itself: four changes, the last one to false.
        QCOMPARE(playing.count(), 4);
        QCOMPARE(playing.last().first().toBool(), false);

        // Moved while playing: the end comes that much sooner.
        entry.playMedia();
        // The position stood at the end, 3000, so a new start goes back to 0 instead of stopping
        // at once.
        QCOMPARE(entry.getMediaPosition(), 0);
        // From 2500 there are 500 milliseconds left: still playing after 499, finished after one
        // more.
        entry.setMediaPosition(2500);
        clock.advance(499);
        QVERIFY(entry.isPlaying());
        clock.advance(1);
        QVERIFY(!entry.isPlaying());
        // Nothing is left waiting on the clock, so the end first planned for the full length does
        // not linger after the jump.
        QCOMPARE(clock.runPending(), 0);
    }
};

// A main of its own, because the platform choice has to be made before QApplication, whose
// constructor loads the platform plugin. Without a DISPLAY the offscreen plugin lets the renderers
// run on a machine with no screen. The test mode of QStandardPaths is also set first, so that
// paths asked for later lie in separate test directories and not among the user's files.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    TestMedia test;
    // The result is the number of failed cases, so the process exits with 0 when all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_media.moc"
