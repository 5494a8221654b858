/*
 * Runs the sound players against a simulated host and checks which files they ask it to play, when
 * they count as stopped, and whether they keep or replace their Sound child. The files come from
 * the simulator's record of sound.play requests, which init() empties so that a test sees just its
 * own. Time is advanced by hand, so a sound runs out at a known moment. Settings decide what some
 * players play and whether they play at all; a test stores them first and then builds its player,
 * often through makePlayer(). Sign-in, clock and setting guards are renewed for each test, while
 * the client serves the whole run.
 */
#include "Utils/Sounds/blf_ring_player.h"
#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/Sounds/incoming_message_player.h"
#include "Utils/Sounds/settings_bool_player.h"
#include "Utils/Sounds/sound_previews.h"
#include "Utils/Sounds/temporary_file_player.h"

#include <log_capture.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <user_setting_guard.h>

#include <Zelq/MediaEngine/Sound.h>
#include <Zelq/Setting/SettingKey.h>

#include <QPointer>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using TestSupport::UserSettingGuard;
using Utils::Sounds::TemporaryFilePlayer;
using Zelq::MediaEngine::Sound;

namespace {
// The first two are what the ringer and the blf player fall back to when no file is stored.
const QString kRinging = QStringLiteral(":/sounds/ringing.wav");
const QString kDigital2 = QStringLiteral(":/sounds/digital2.wav");
const QString kCallWaiting = QStringLiteral(":/sounds/call_waiting.wav");
const QString kMessage = QStringLiteral(":/sounds/incoming_message.wav");
// Differs from both defaults, so hearing it proves that the stored choice was used.
const QString kOwnRing = QStringLiteral(":/sounds/dr2_LongLong.wav");
// call_waiting.wav: 200 ms of tone and 400 ms of silence.
constexpr int kCallWaitingMs = 600;

// The files of the sounds started so far, oldest first.
QStringList played()
{
    QStringList files;
    for (const QVariantMap& args : TestSupport::requestsNamed(QStringLiteral("sound.play")))
        files << args.value(QStringLiteral("file")).toString();
    return files;
}

// Null when the player has made no sound, as with an empty file. Tests keep the result in a
// QPointer, which turns null when the player deletes the sound.
Sound* soundOf(const TemporaryFilePlayer& player) { return player.findChild<Sound*>(); }

// The simulated audio output missing while it lives.
class NoAudioOutput
{
public:
    NoAudioOutput() { TestSupport::simHost().setSoundOutputAvailable(false); }
    // Turns the output on whatever it was before, so two of these must not overlap.
    ~NoAudioOutput() { TestSupport::simHost().setSoundOutputAvailable(true); }
};
} // namespace

class TestSoundPlayers : public QObject
{
    Q_OBJECT

    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }

    // The kinds are the names used in the data rows; any name not listed here gives the
    // contact-online player.
    std::unique_ptr<TemporaryFilePlayer> makePlayer(const QString& kind)
    {
        if (kind == "ringer")
            return std::make_unique<Utils::Sounds::IncomingCallPlayer>(session());
        if (kind == "message")
            return std::make_unique<Utils::Sounds::IncomingMessagePlayer>(session());
        if (kind == "blf")
            return std::make_unique<Utils::Sounds::BlfRingPlayer>(session());
        return std::make_unique<Utils::Sounds::SettingsBoolPlayer>(
            session(), Zelq::Setting::SettingKey(Zelq::Setting::ContactOnlineSound),
            QStringLiteral(":/sounds/contact_online.wav"));
    }

private slots:
    void initTestCase()
    {
        // Registers the sound files under :/sounds, which does not happen by itself when the
        // resources are linked in from a static library.
        Q_INIT_RESOURCE(resources);
        m_Client = std::make_unique<TestSupport::SimClient>(KC_SEED);
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        m_Time = std::make_unique<TestSupport::ManualTime>();
        // 70 and 72 hold the ring files of the ringer and the blf player; 71, 75 and 73 switch the
        // ringer, message and contact-online sounds. Clearing them makes "absent" the starting
        // point of every test.
        for (int key : {70, 71, 72, 73, 75})
            m_Settings.push_back(std::make_unique<UserSettingGuard>(session(), key));
        for (const auto& setting : m_Settings)
            setting->clear();
        // Comes after the sign-in and the settings, so that played() starts from an empty record.
        simService()->clearRequests();
    }
    void cleanup()
    {
        // Passing no parent stops whatever preview is left, so a failed test cannot hand one on to
        // the next.
        Utils::Sounds::stopSoundPreviews(nullptr);
        // The guards were made with the session and must go before it. Emptying the list also
        // matters because init() appends to it.
        m_Settings.clear();
        m_Time.reset();
        m_SignedIn.reset();
    }

    // Every gated player over its setting absent, on and off.
    void gate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("gate");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("plays");
        // Three players with three states each give nine rows, and an absent setting counts as on.
        const struct
        {
            const char* kind;
            int key;
            QString file;
        } players[] = {{"ringer", 71, kRinging},
                       {"message", 75, kMessage},
                       {"contact online", 73, QStringLiteral(":/sounds/contact_online.wav")}};
        for (const auto& player : players) {
            QTest::addRow("%s, absent", player.kind) << player.kind << player.key << QVariant() << player.file << true;
            QTest::addRow("%s, on", player.kind) << player.kind << player.key << QVariant(true) << player.file << true;
            QTest::addRow("%s, off", player.kind) << player.kind << player.key << QVariant(false) << player.file << false;
        }
        // Not gated: the ringer's switch does not silence it.
        QTest::addRow("blf, ringer off") << "blf" << 71 << QVariant(false) << kDigital2 << true;
    }
    void gate()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(QVariant, gate);
        QFETCH(QString, file);
        QFETCH(bool, plays);
        // A second guard on a key that init() already guards. It ends with this function, before
        // the outer one goes in cleanup().
        UserSettingGuard setting(session(), key);
        if (gate.isValid())
            setting.set(gate);
        std::unique_ptr<TemporaryFilePlayer> player = makePlayer(kind);
        QCOMPARE(player->getFile(), file);
        player->play();
        QCOMPARE(played(), plays ? QStringList{file} : QStringList());
        QCOMPARE(player->isStopped(), !plays);
        // Read at every play.
        setting.set(!plays);
        player->play();
        // The switch has just been reversed. A player that played is now off and stays at one
        // request; one that was silent is now on and makes its first. The blf player ignores the
        // switch and reaches two.
        QCOMPARE(played().size(), kind == "blf" ? 2 : 1);
    }

    void ringFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file");
        QTest::newRow("ringer, absent") << "ringer" << 70 << QString() << kRinging;
        QTest::newRow("ringer, own choice") << "ringer" << 70 << kOwnRing << kOwnRing;
        QTest::newRow("blf, absent") << "blf" << 72 << QString() << kDigital2;
        QTest::newRow("blf, own choice") << "blf" << 72 << kOwnRing << kOwnRing;
    }
    void ringFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(QString, stored);
        QFETCH(QString, file);
        UserSettingGuard setting(session(), key);
        // An absent choice is left unset rather than stored as an empty string, which is a case of
        // its own in preferencesChanged().
        if (!stored.isEmpty())
            setting.set(stored);
        std::unique_ptr<TemporaryFilePlayer> player = makePlayer(kind);
        QCOMPARE(player->getFile(), file);
        // The default is written back; a stored choice stays.
        QCOMPARE(setting.value().toString(), file);
        player->play();
        QCOMPARE(played(), QStringList{file});
    }

    void callWaiting()
    {
        UserSettingGuard ringFile(session(), 70);
        // A choice other than the default, so the return from call waiting shows that the stored
        // file is read again.
        ringFile.set(kOwnRing);
        Utils::Sounds::IncomingCallPlayer ringer(session());
        ringer.onActiveCallsChanged(true);
        QCOMPARE(ringer.getFile(), kCallWaiting);
        QPointer<Sound> waiting = soundOf(ringer);
        ringer.onActiveCallsChanged(true);
        // Being told of active calls twice must not make a new sound, which would cut off one that
        // is playing.
        QCOMPARE(soundOf(ringer), waiting.data());
        ringer.play();
        ringer.onActiveCallsChanged(false);
        // The waiting sound is deleted at the change even though it was just started; the ring
        // sound does not start until play() is called again.
        QVERIFY(!waiting);
        QCOMPARE(ringer.getFile(), kOwnRing);
        ringer.play();
        QCOMPARE(played(), (QStringList{kCallWaiting, kOwnRing}));
    }

    void preferencesChanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("ringer, unchanged") << "ringer" << 70 << kRinging << kRinging << kRinging << false;
        QTest::newRow("ringer, changed") << "ringer" << 70 << kRinging << kOwnRing << kOwnRing << true;
        // The empty choice is kept, but the sound already made stays.
        QTest::newRow("ringer, emptied") << "ringer" << 70 << kRinging << "" << "" << false;
        QTest::newRow("blf, unchanged") << "blf" << 72 << kDigital2 << kDigital2 << kDigital2 << false;
        QTest::newRow("blf, changed") << "blf" << 72 << kDigital2 << kOwnRing << kOwnRing << true;
    }
    void preferencesChanged()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, file);
        QFETCH(bool, rebuilt);
        UserSettingGuard setting(session(), key);
        // Stored explicitly, so that the "unchanged" rows compare a real stored value with itself.
        setting.set(before);
        std::unique_ptr<TemporaryFilePlayer> player = makePlayer(kind);
        // Repeats without end, so a stopped player below can only mean that its sound was
        // replaced.
        player->setPlayCount(-1);
        player->play();
        QPointer<Sound> sound = soundOf(*player);
        setting.set(after);
        // The casts hold because the data rows name just these two kinds; a new kind needs a
        // branch of its own.
        if (kind == "ringer")
            static_cast<Utils::Sounds::IncomingCallPlayer*>(player.get())->onPreferencesChanged();
        else
            static_cast<Utils::Sounds::BlfRingPlayer*>(player.get())->onPreferencesChanged();
        QCOMPARE(player->getFile(), file);
        // The sound is deleted exactly when a new file takes its place. The new one is not
        // started, which is why the player then counts as stopped.
        QCOMPARE(sound.isNull(), rebuilt);
        // An untouched sound goes on playing.
        QCOMPARE(player->isStopped(), rebuilt);
    }

    void playCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("loop");
        QTest::newRow("once") << 1 << false;
        QTest::newRow("repeat") << -1 << true;
        // The request carries a loop flag and not a number, so 2 is sent the same way as -1.
        QTest::newRow("twice counts as repeat") << 2 << true;
    }
    void playCount()
    {
        QFETCH(int, count);
        QFETCH(bool, loop);
        TemporaryFilePlayer player(session(), kCallWaiting);
        QCOMPARE(player.getPlayCount(), 1);
        player.setPlayCount(count);
        QCOMPARE(player.getPlayCount(), count);
        player.play();
        // value(0) gives an empty map when nothing was requested, so a missing request does not
        // crash the test.
        QCOMPARE(TestSupport::requestsNamed("sound.play").value(0).value("loop").toBool(), loop);
        // Three lengths are 1800 ms. A single play ended at 600, and a sound played exactly twice
        // would have ended at 1200, so one still running is a true loop.
        m_Time->advance(kCallWaitingMs * 3);
        QCOMPARE(player.isStopped(), !loop);
        player.stop();
        QVERIFY(player.isStopped());
    }

    // A second play starts the sound again instead of overlapping it.
    void secondPlayRestarts()
    {
        // The first play would end at 600 ms. The second starts at 500, so the sound still runs at
        // 700 and would end at 1100; by 1300 it is over. Both starts are recorded.
        TemporaryFilePlayer player(session(), kCallWaiting);
        player.play();
        m_Time->advance(kCallWaitingMs - 100);
        player.play();
        m_Time->advance(200);
        QVERIFY(!player.isStopped());
        m_Time->advance(kCallWaitingMs);
        QVERIFY(player.isStopped());
        QCOMPARE(played(), (QStringList{kCallWaiting, kCallWaiting}));
    }

    void failedStart()
    {
        TemporaryFilePlayer player(session(), kCallWaiting);
        {
            // The output is missing just within this block. The same player is used again after
            // it, to show that a failed start does not spoil its sound.
            NoAudioOutput noOutput;
            TestSupport::LogCapture log;
            player.play();
            QVERIFY(player.isStopped());
            QVERIFY(log.contains("Error playing audio; probably no audio output device available", 3));
        }
        QCOMPARE(player.getFile(), kCallWaiting);
        player.play();
        QVERIFY(!player.isStopped());
    }

    void setFile()
    {
        // Without a file there is no sound to make, and play() sends no request instead of
        // failing.
        TemporaryFilePlayer player(session(), QString());
        QVERIFY(player.getFile().isEmpty());
        QVERIFY(!soundOf(player));
        player.play();
        QVERIFY(played().isEmpty());
        player.setFile(kCallWaiting);
        player.setPlayCount(-1);
        player.play();
        QPointer<Sound> first = soundOf(player);
        // An empty file is ignored once the player has one: both the name and the running sound
        // stay.
        player.setFile(QString());
        QCOMPARE(player.getFile(), kCallWaiting);
        QVERIFY(first);
        // A real new file deletes the old sound, and the player stays stopped until the next
        // play().
        player.setFile(kMessage);
        QVERIFY(!first);
        QVERIFY(player.isStopped());
        QCOMPARE(player.getFile(), kMessage);
    }

    void previews()
    {
        QObject page;
        QObject otherPage;
        // The page becomes the parent of the player, which is how the test finds it and how a
        // deleted page takes its preview along.
        Utils::Sounds::playSoundPreview(kRinging, &page);
        QPointer<TemporaryFilePlayer> first = page.findChild<TemporaryFilePlayer*>();
        QVERIFY(first);
        QVERIFY(!first->isStopped());
        QCOMPARE(first->getPlayCount(), 1);
        Utils::Sounds::playSoundPreview(kOwnRing, &otherPage);
        // One preview plays at a time, even across pages: starting the second deletes the first.
        QVERIFY(!first);
        QPointer<TemporaryFilePlayer> second = otherPage.findChild<TemporaryFilePlayer*>();
        QVERIFY(second);
        QCOMPARE(played(), (QStringList{kRinging, kOwnRing}));
        // This page no longer has the current preview, so stopping its previews must leave the
        // other page's alone.
        Utils::Sounds::stopSoundPreviews(&page);
        QVERIFY(second);
        Utils::Sounds::stopSoundPreviews(&otherPage);
        QVERIFY(!second);
    }

    // A page deleted with its preview leaves no stale entry for the next preview.
    void previewParentGone()
    {
        auto page = std::make_unique<QObject>();
        Utils::Sounds::playSoundPreview(kRinging, page.get());
        // Deletes the player as a child of the page, without a call to stopSoundPreviews().
        page.reset();
        QObject next;
        // Starting a preview ends the previous one, so a pointer left over from the deleted page
        // would be used here.
        Utils::Sounds::playSoundPreview(kOwnRing, &next);
        Utils::Sounds::stopSoundPreviews(nullptr);
        // Shows that the new preview was the one on record, and that a null parent stops it
        // whichever page it belongs to.
        QVERIFY(!next.findChild<TemporaryFilePlayer*>());
    }

private:
    // Declared in the reverse of the order in which cleanup() and cleanupTestCase() drop them:
    // guards, clock, sign-in, client.
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<TestSupport::ManualTime> m_Time;
    std::vector<std::unique_ptr<UserSettingGuard>> m_Settings;
};

QTEST_MAIN(TestSoundPlayers)
#include "tst_sound_players.moc"
