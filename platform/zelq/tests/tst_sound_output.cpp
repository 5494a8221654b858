// Sounds are heard on the machine's audio output unless ZELQ_SIM_AUDIO=0 turns them off;
// without an output they are skipped with one log line. Heard or not, a play is recorded and
// the sound reports itself playing.
#include "env_guard.h"
#include "log_capture.h"
#include "sim_requests.h"
#include "sim_session.h"

#include <Zelq/MediaEngine/Sound.h>

#include <QAudioDeviceInfo>
#include <QTest>

#include <memory>

using Zelq::MediaEngine::Sound;
using TestSupport::EnvGuard;
using TestSupport::LogCapture;
using TestSupport::simService;

namespace {
const QString kNoOutputLine = QStringLiteral("Zelq: no audio output; sounds are not heard");
const QString kRing = QStringLiteral(":/sounds/ring.wav");
} // namespace

class TestSoundOutput : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SimClient> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // Turned off, as in the suite: no output is looked for, nothing is logged, the play counts.
    void turnedOffPlaysSilently()
    {
        EnvGuard audio("ZELQ_SIM_AUDIO", "0");
        LogCapture log;
        simService()->clearRequests();
        Sound sound(kRing);
        QVERIFY(sound.play(false));
        QVERIFY(sound.isPlaying());
        QCOMPARE(TestSupport::requestsNamed("sound.play").size(), 1);
        QCOMPARE(log.count("audio output"), 0);
    }

    // Not turned off on a machine without an output: one log line for the process, and every
    // play goes on as without sound.
    void noOutputIsSkippedWithOneLine()
    {
        if (!QAudioDeviceInfo::defaultOutputDevice().isNull())
            QSKIP("this machine has an audio output");
        EnvGuard audio("ZELQ_SIM_AUDIO", "");
        LogCapture log;
        simService()->clearRequests();
        Sound ringer(kRing);
        Sound tone(kRing);
        QVERIFY(ringer.play(true));
        QVERIFY(tone.play(false));
        QVERIFY(ringer.isPlaying());
        QVERIFY(tone.isPlaying());
        QCOMPARE(TestSupport::requestsNamed("sound.play").size(), 2);
        QCOMPARE(log.count(kNoOutputLine), 1);
        ringer.stop();
        QVERIFY(!ringer.isPlaying());
    }
};

QTEST_MAIN(TestSoundOutput)
#include "tst_sound_output.moc"
