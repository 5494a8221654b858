/*
 * Drives the Audio/Video settings page through Qt Test, against a signed-in session whose devices,
 * calls and service requests are simulated. Most tests make a MediaSession, store values or plug
 * in devices, call build(), act on a row, and then compare three places: the row itself, the
 * stored user value and the recorded requests. The mainWindow tests use the page drawn in the
 * application's own window instead, and the configurator tests watch what a
 * MediaEngineConfigurator applies to the handlers. The application, its main window and the
 * simulators outlive a test, so scope guards and closing calls put their state back. Where
 * requests are counted, clearRequests() comes after the set-up, so that only the step under test
 * is counted.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <env_guard.h>
#include <log_capture.h>
#include <marking_translator.h>
#include <sim_audio_devices.h>
#include <sim_calls.h>
#include <settings_page_selector.h>
#include <settings_view_scene.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include "MediaEngine/media_engine_configurator.h"
#include "Providers/menu_action_provider.h"
#include "Utils/preferences_watcher.h"
#include "Utils/Settings/media_page_handler.h"
#include "Utils/Settings/ring_signal_helper.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "libqml/components/main_window.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QScopeGuard>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::AppCallSession;
using T = SettingsItemTextId;
using ConfigValues = QMap<int, QVariant>;

namespace {

// The identifier stored when a device row's special entry is chosen. The row shows "Use Default",
// but the stored bytes are this value and not that text, so comparisons of stored settings must
// use it.
const QByteArray kDefault = Zelq::MediaEngine::MediaHandlerBase::GetDefaultOrOutputDeviceUuid();

// Passing false turns off only the audio calls entry; the other two stay on. Tests that need more
// keys insert them into the returned map before handing it to a session.
ConfigValues mediaConfig(bool audio = true)
{
    return {{KAudioCallsEnabled, audio}, {KDefaultCallTypeChoice, true}, {KTestCall, true}};
}

// The user settings the page writes, put back at the end.
struct MediaSettingsGuard
{
    // Each guard is created before its setting is cleared, so it can still see the earlier value.
    // After construction the keys listed here count as never written, which the isValid() checks
    // in the tests depend on.
    explicit MediaSettingsGuard(Zelq::Sessions::SessionManagerBase* session)
    {
        // The tests show several of these at work: 47 and 48 are the headset output and input, 49
        // the speaker output, 52 the output in use, 55 whether the headset is in use, 76 the saved
        // camera level and 77 the camera. Keys 58, 70 and 71 are not here, so tests that write
        // them bring their own guards.
        for (int key : {47, 48, 49, 50, 51, 52, 55, 57, 76, 77, 78}) {
            guards.push_back(std::make_unique<TestSupport::UserSettingGuard>(session, key));
            guards.back()->clear();
        }
    }
    // Held by pointer, so the vector can grow without moving or copying a guard and setting off
    // its destructor too early.
    std::vector<std::unique_ptr<TestSupport::UserSettingGuard>> guards;
};

// Reads the session's user-local store directly and not through the page, so it proves what was
// really written. Callers use isValid() on the result to tell a key that was never written from
// one holding an empty value.
QVariant userValue(Zelq::Sessions::SessionManagerBase* session, int key)
{
    return Zelq::Setting::Settings(0, session->userLocalData()).value(Zelq::Setting::SettingKey(0, key));
}

// Writes to the store without going through a row. Called before build(), it sets up what the page
// finds when it is first configured.
void setUserValue(Zelq::Sessions::SessionManagerBase* session, int key, const QVariant& value)
{
    Zelq::Setting::Settings(0, session->userLocalData()).setValue(Zelq::Setting::SettingKey(0, key), value);
}

// Looks at each section's items and at their direct children, but no deeper. An item is tested
// before its children, and the first match in section order wins.
SettingsItem* findItem(const SettingsPage& page, SettingsItemTextId::Value textId)
{
    for (SettingsSection* section : page.getSections())
        for (SettingsItem* item : section->getItems()) {
            if (item->getTextId() == textId)
                return item;
            for (SettingsItem* child : item->getChildItems())
                if (child->getTextId() == textId)
                    return child;
        }
    // Callers that dereference the result at once rely on the row being there; an absent one has
    // to be checked for first.
    return nullptr;
}

// Lists top-level items only, in page order, so a comparison with a list checks the order as well.
// The result is empty both when no section has this type and when such a section has no items.
QList<int> rowIds(const SettingsPage& page, SettingsSectionType::Value type)
{
    QList<int> ids;
    for (SettingsSection* section : page.getSections())
        if (section->getType() == type)
            for (SettingsItem* item : section->getItems())
                ids << item->getTextId();
    return ids;
}

// The first shown item of root's visual tree whose text is text.
QQuickItem* shownItemWithText(QQuickItem* root, const QString& text)
{
    // A hidden item ends the search of its whole branch, so text inside a closed or hidden part is
    // not found.
    if (!root || !root->isVisible())
        return nullptr;
    // An item without a text property reads as an empty string here, so searching for an empty
    // text would match the first such item. Callers should pass a non-empty text.
    if (root->property("text").toString() == text)
        return root;
    // Depth first, in the order of the visual children, which can differ from the QObject
    // children.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shownItemWithText(child, text))
            return found;
    return nullptr;
}

// A signed-in session with the devices of the fixture, its Media page built afterwards.
struct MediaSession
{
    // The page is not built here. That leaves a gap in which a test can store settings, plug in
    // cameras or start a call before the page reads them.
    MediaSession(ZULKApplication* app, const QStringList& outputs, const QStringList& inputs,
                 const ConfigValues& values = mediaConfig())
        : fixture(app, values), settings(fixture.session())
    {
        // Done in the body because audio() goes through the session, which exists only once
        // fixture has been constructed. By now the stored settings have been cleared too.
        devices = std::make_unique<TestSupport::AudioDevicesGuard>(audio(), outputs, inputs);
    }
    Zelq::Sessions::SessionManagerBase* session() const { return fixture.session(); }
    Zelq::MediaEngine::CallControllerBase* calls() const { return session()->callController(); }
    Zelq::MediaEngine::IMediaHandlerAudio* audio() const { return calls()->GetMediaHandlerAudio(); }
    Zelq::MediaEngine::IMediaHandlerVideo* video() const { return calls()->GetMediaHandlerVideo(); }
    // Must run before handler() or row(), which both dereference page. The returned reference
    // belongs to this object and ends with it or with the next build().
    SettingsPage& build()
    {
        page = std::make_unique<SettingsPage>(SettingsPageType::Media, nullptr);
        page->configure(SettingsConfig(session()));
        return *page;
    }
    // The cast gives null if the page's content provider is of another type.
    MediaPageHandler* handler() const { return qobject_cast<MediaPageHandler*>(page->getContentProvider()); }
    SettingsItem* row(SettingsItemTextId::Value textId) const { return findItem(*page, textId); }

    // The order of these members matters. They are destroyed from the last to the first: the page
    // goes while its devices still exist, the settings are put back while the session is still
    // there, and the session goes last.
    AppCallSession fixture;
    MediaSettingsGuard settings;
    std::unique_ptr<TestSupport::AudioDevicesGuard> devices;
    std::unique_ptr<SettingsPage> page;
};

} // namespace

// The Audio/Video page on a signed-in session's real media handlers: device rows, input
// matching, the level meter, the ring signal, the camera and the test call.
class TestMediaPage : public QObject
{
    Q_OBJECT
public:
    // The tests use this without a null check, so it has to be set before the first of them runs.
    ZULKApplication* app = nullptr;

private slots:
    void audioSectionNeedsAudioCalls()
    {
        ConfigValues values = mediaConfig(false);
        values.insert(KChatEnabled, true);
        MediaSession media(app, {}, {}, values);
        SettingsPage& page = media.build();
        QVERIFY(rowIds(page, SettingsSectionType::Audio).isEmpty());
        // The empty list above would also fit a section without rows; this loop proves that the
        // section itself is missing.
        for (SettingsSection* section : page.getSections())
            QVERIFY(section->getType() != SettingsSectionType::Audio);
    }

    // A device list is never empty in this state: the special entry takes index 0, so real devices
    // start at 1. The ringing row has its own wording, because it falls back to the chosen output.
    void noDevicesGiveTheSpecialEntries()
    {
        MediaSession media(app, {}, {});
        media.build();
        for (auto id : {T::HeadsetOutputDevices, T::HeadsetInputDevices, T::SpeakerOutputDevices,
                        T::SpeakerInputDevices}) {
            QVERIFY(media.row(id));
            QCOMPARE(media.row(id)->getValues(), QStringList{"Use Default"});
            QCOMPARE(media.row(id)->getCurrentIndex(), 0);
        }
        QCOMPARE(media.row(T::RingingDevices)->getValues(), QStringList{"Use Output Device"});
        QCOMPARE(media.row(T::RingingDevices)->getCurrentIndex(), 0);
    }

    // index counts the special entry. With the two outputs below, "Headset earphones" is at 1 in
    // outputs and so at 2 in the row.
    void storedDevice_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        const QStringList two{"Desk speakers", "Headset earphones"};
        // A null byte array means that the test stores nothing at all, which is a different case
        // from storing a name that is not plugged in.
        QTest::newRow("nothing stored") << QByteArray() << two << 0 << "Use Default";
        QTest::newRow("present") << QByteArray("Headset earphones") << two << 2 << "Headset earphones";
        QTest::newRow("absent") << QByteArray("USB speaker") << two << 0 << "Use Default";
        QTest::newRow("special") << kDefault << two << 0 << "Use Default";
        QTest::newRow("absent, no devices") << QByteArray("USB speaker") << QStringList() << 0 << "Use Default";
    }
    // The row shows the stored device, else the special entry; showing it writes nothing.
    void storedDevice()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, outputs);
        QFETCH(int, index);
        QFETCH(QString, name);
        MediaSession media(app, outputs, {"Desk microphone"});
        // isNull() and not isEmpty(), since null is the marker for leaving the key unwritten.
        if (!stored.isNull())
            setUserValue(media.session(), 47, stored);
        media.build();
        SettingsItem* row = media.row(T::HeadsetOutputDevices);
        QCOMPARE(row->getValues(), QStringList{"Use Default"} + outputs);
        QCOMPARE(row->getCurrentIndex(), index);
        QCOMPARE(media.handler()->getText(row, false), name);
        // An absent device must stay stored although the row shows "Use Default"; otherwise merely
        // opening the page would lose the user's choice.
        QCOMPARE(userValue(media.session(), 47).toByteArray(), stored);
        // Keys 48 and 52 are written when an output is chosen. Finding them unset shows that
        // filling the rows does not count as a choice.
        QVERIFY(!userValue(media.session(), 48).isValid());
        QVERIFY(!userValue(media.session(), 52).isValid());
    }

    // index is the expected place in the input row, where 0 is the special entry and -1 means that
    // no match moved the row. In the first case the second input wins with 3 edits, so its index
    // is 1 + 1 = 2.
    void inputMatching_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("index");
        // The output's name has 20 characters.
        const QString output = "Conference headset A";
        // Edit distances to the output: "Conferxxxxxxxxxxxx A" 12, "Conference headsXY B" 3,
        // "xxxxxxxxxxxxxxxxxxxx" 20, "Conference headset X" and "... Y" 1 each.
        QTest::newRow("3 edits beats 12") << output << QStringList{"Conferxxxxxxxxxxxx A", "Conference headsXY B"} << 2;
        // Here every one of the 20 characters would have to change. A sole candidate is therefore
        // not taken just for being the nearest.
        QTest::newRow("20 edits never matches") << output << QStringList{"xxxxxxxxxxxxxxxxxxxx"} << -1;
        // Both inputs are one edit away, so a later input must be strictly closer to replace an
        // earlier one. The first input has index 1.
        QTest::newRow("equal distances keep the first") << output << QStringList{"Conference headset X", "Conference headset Y"}
                                                        << 1;
        // "Use Defaulz" is a single edit from "Use Default", yet index 0 is expected: the special
        // output maps to the special input and is not matched by name.
        QTest::newRow("use default") << QString("Use Default") << QStringList{"Use Defaulz"} << 0;
    }
    // Choosing an output moves the matching input row and stores it.
    void inputMatching()
    {
        QFETCH(QString, output);
        QFETCH(QStringList, inputs);
        QFETCH(int, index);
        MediaSession media(app, {"Conference headset A"}, inputs);
        media.build();
        SettingsItem* out = media.row(T::HeadsetOutputDevices);
        SettingsItem* in = media.row(T::HeadsetInputDevices);
        // Away from where the match will land, so that a move shows.
        in->setCurrentIndex(-1);
        // Moves the output off its target first, so that the choice below is a real change: to 1
        // when the target is "Use Default" at 0, and to 0 when it is the headset at 1.
        out->setCurrentIndex(output == "Use Default" ? 1 : 0);
        // The move above can itself have matched an input, so the input row is cleared a second
        // time.
        in->setCurrentIndex(-1);
        // A marker value. If no input matches, it has to survive; a stored empty or default value
        // would show up as a difference.
        setUserValue(media.session(), 48, QByteArray("before"));
        out->setCurrentIndex(out->getValues().indexOf(output));
        QCOMPARE(in->getCurrentIndex(), index);
        // Turns the row index back into the stored value: below 0 the marker stays, 0 stores the
        // special identifier, and 2, for example, stores inputs.at(1).
        const QByteArray expected = index < 0 ? QByteArray("before")
            : index == 0                      ? kDefault
                                              : inputs.at(index - 1).toUtf8();
        QCOMPARE(userValue(media.session(), 48).toByteArray(), expected);
        QCOMPARE(userValue(media.session(), 47).toByteArray(), output == "Use Default" ? kDefault : output.toUtf8());
    }

    // written says whether the choice should also reach key 52, the output in use. The four rows
    // cross the two output rows with the two states of key 55.
    void outputInUse_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<bool>("headsetInUse");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("written");
        QTest::newRow("headset, headset in use") << int(T::HeadsetOutputDevices) << true << 47 << true;
        QTest::newRow("headset, speakers in use") << int(T::HeadsetOutputDevices) << false << 47 << false;
        QTest::newRow("speakers, speakers in use") << int(T::SpeakerOutputDevices) << false << 49 << true;
        QTest::newRow("speakers, headset in use") << int(T::SpeakerOutputDevices) << true << 49 << false;
    }
    // A choice is stored under the row's own key in all four cases. It is copied to key 52 only
    // when the row belongs to the kind of device in use, so changing the speakers during headset
    // use leaves the active output alone.
    void outputInUse()
    {
        QFETCH(int, textId);
        QFETCH(bool, headsetInUse);
        QFETCH(int, key);
        QFETCH(bool, written);
        MediaSession media(app, {"Desk speakers", "Headset earphones"}, {});
        // Stored before build(), so the page already finds which kind of device is in use.
        setUserValue(media.session(), 55, headsetInUse);
        media.build();
        // Index 2 is the second device, "Headset earphones", since the special entry comes first.
        // The text id travels through the data table as an int and is turned back here.
        media.row(SettingsItemTextId::Value(textId))->setCurrentIndex(2);
        QCOMPARE(userValue(media.session(), key).toByteArray(), QByteArray("Headset earphones"));
        QCOMPARE(userValue(media.session(), 52).isValid(), written);
        if (written)
            QCOMPARE(userValue(media.session(), 52).toByteArray(), QByteArray("Headset earphones"));
    }

    // An unplugged stored device shows the special entry and stays stored; it is shown again
    // when it comes back.
    void unpluggedDeviceStaysStored()
    {
        // The input is stored as well, so that the test can show whether the output row's fall
        // back to the special entry disturbs it.
        MediaSession media(app, {"Desk speakers", "Headset earphones"}, {"Headset microphone"});
        setUserValue(media.session(), 47, QByteArray("Headset earphones"));
        setUserValue(media.session(), 48, QByteArray("Headset microphone"));
        media.build();
        SettingsItem* out = media.row(T::HeadsetOutputDevices);
        QCOMPARE(out->getCurrentIndex(), 2);
        TestSupport::LogCapture log;
        TestSupport::simCalls().unplugAudioDevice("Headset earphones");
        // The capture has to exist before the unplugging. The logged list is already the shortened
        // one, with the special entry in front.
        QVERIFY(log.texts().contains(
            "devices of type Utils::Settings::SettingsItemTextId::Value(OutputDevices): { Use Default, Desk speakers }"));
        QCOMPARE(out->getValues(), (QStringList{"Use Default", "Desk speakers"}));
        QCOMPARE(out->getCurrentIndex(), 0);
        QCOMPARE(media.handler()->getText(out, false), QString("Use Default"));
        QCOMPARE(userValue(media.session(), 47).toByteArray(), QByteArray("Headset earphones"));
        // The output row has moved to "Use Default", but this was no choice by the user, so input
        // matching must not have run and replaced the microphone.
        QCOMPARE(userValue(media.session(), 48).toByteArray(), QByteArray("Headset microphone"));
        // The device is listed after "Desk speakers" again, which puts it back at index 2. The row
        // finds it through the value that stayed in key 47.
        TestSupport::simCalls().plugAudioDevice("Headset earphones", false);
        QCOMPARE(out->getCurrentIndex(), 2);
        QCOMPARE(media.handler()->getText(out, false), QString("Headset earphones"));
    }

    // A language change translates the special entries again; the rows keep their place.
    void languageChangeRenamesTheSpecialEntries()
    {
        MediaSession media(app, {"Desk speakers"}, {});
        media.build();
        SettingsItem* out = media.row(T::HeadsetOutputDevices);
        SettingsItem* ringing = media.row(T::RingingDevices);
        {
            // While this object lives, texts of the named translation context come back with "T:"
            // in front. Its end at the closing brace is a second language change, which the check
            // after the block uses.
            TestSupport::MarkingTranslator marking("Utils::Settings::MediaPageHandler");
            // Retried, because the rows may be renamed only after events have been handled. The
            // device name carries no mark, since it is data and not translated text.
            QTRY_COMPARE(out->getValues(), (QStringList{"T:Use Default", "Desk speakers"}));
            QCOMPARE(ringing->getValues(), (QStringList{"T:Use Output Device", "Desk speakers"}));
            QCOMPARE(out->getCurrentIndex(), 0);
            QCOMPARE(media.handler()->getDescriptionText(out, false), QString("T:Output device"));
        }
        QTRY_COMPARE(out->getValues(), (QStringList{"Use Default", "Desk speakers"}));
        // Renaming the entries replaces the row's values while index 0 stays current; that must
        // not be stored as a choice.
        QVERIFY(!userValue(media.session(), 47).isValid());
    }

    // The row has three entries, "Use Default", "A" and "B", so 0 to 2 are valid and 3 is the
    // first index past the end. The handler is called directly, and it has to log the index and
    // store nothing.
    void indexOutOfBounds()
    {
        MediaSession media(app, {"A", "B"}, {});
        media.build();
        TestSupport::LogCapture log;
        media.handler()->setIndex(media.row(T::HeadsetOutputDevices), 3);
        QVERIFY(log.texts(3).contains("Index 3 out of bounds (3)"));
        QVERIFY(!userValue(media.session(), 47).isValid());
    }

    // A device row's change reaches the audio handler.
    void deviceChoiceReachesTheEngine()
    {
        MediaSession media(app, {"Desk speakers"}, {});
        media.build();
        QSignalSpy changed(media.audio(), &Zelq::MediaEngine::IMediaHandlerAudio::audioDeviceChanged);
        // Cleared after build(), because building the page may send requests of its own that would
        // spoil the count.
        TestSupport::simService()->clearRequests();
        media.row(T::SpeakerOutputDevices)->setValue("Desk speakers");
        QCOMPARE(changed.count(), 1);
        // The page's own, then the session configurator's on the handler's signal.
        QCOMPARE(TestSupport::requestsNamed("audio.reapplyDeviceSettings").size(), 2);
    }

    // The meter moves every 100 ms only while the Media page is the active page; a second
    // start does nothing.
    void levelMonitor()
    {
        // The page comes from a SettingsModel here, because activating and leaving a page goes
        // through the model. media.build() is not called, so media.row() and media.handler() must
        // not be used in this test.
        MediaSession media(app, {}, {});
        SettingsModel model(nullptr);
        // Watches the model for the whole test and fails it if the model's signals and contents
        // disagree.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.initializePages(SettingsConfig(media.session()));
        SettingsPage* page = nullptr;
        for (SettingsPage* p : model.getPages())
            if (p->getType() == SettingsPageType::Media)
                page = p;
        QVERIFY(page);
        SettingsItem* meter = findItem(*page, T::InputLevelIndicator);
        auto* handler = qobject_cast<MediaPageHandler*>(page->getContentProvider());
        QVERIFY(meter && handler);
        // Found by type, so the handler is expected to have a single QTimer among its children. A
        // second one would make this lookup ambiguous.
        auto* timer = handler->findChild<QTimer*>();
        QVERIFY(timer && !timer->isActive());
        // The microphone level belongs to the shared simulator. The guard is set up before the
        // level is raised, so it is put back even when a check returns early.
        auto quiet = qScopeGuard([] { TestSupport::simCalls().setMicrophoneLevel(0); });
        TestSupport::simCalls().setMicrophoneLevel(12000);
        QSignalSpy levels(meter, &SettingsItem::levelChanged);

        model.activatePage(SettingsPageType::Media);
        QVERIFY(media.audio()->isLevelMonitoring());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);
        // Starts the monitor a second time while it runs. Leaving the page below stops it once, so
        // if starts were counted, monitoring would still be on at that point.
        handler->startMicrophoneSignalLevelMonitor();
        // Waits for a timer tick to deliver the level; the row does not have it at the moment of
        // activation.
        QVERIFY(levels.wait());
        QCOMPARE(meter->getLevel(), 12000);

        model.activatePage(SettingsPageType::General);
        QVERIFY(!timer->isActive());
        QVERIFY(!media.audio()->isLevelMonitoring());
        model.activatePage(SettingsPageType::Media);
        QVERIFY(timer->isActive());
        // Invalid selects no page at all, and this has to stop the meter just as moving to another
        // page does.
        model.activatePage(SettingsPageType::Invalid);
        QVERIFY(!timer->isActive());
    }

    // The lists hold top-level rows in page order. Both editions share the first seven audio rows;
    // after them the session edition has the ringing rows and the meeting-only one the muted
    // switch.
    void editionRows_data()
    {
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<QList<int>>("audio");
        QTest::addColumn<QList<int>>("video");
        const QList<int> devices{T::Headset, T::HeadsetOutputDevices, T::HeadsetInputDevices, T::Speakers,
                                 T::SpeakerOutputDevices, T::SpeakerInputDevices, T::InputLevelIndicator};
        QTest::newRow("session") << false << devices + QList<int>{T::RingingDevices, T::RingSignalLabel}
                                 << QList<int>{T::VideoCaptureDevices, T::VideoSizes};
        QTest::newRow("meeting-only") << true << devices + QList<int>{T::StartCallWithAudioMuted}
                                      << QList<int>{T::VideoCaptureDevices, T::StartCallWithVideoOn};
    }
    void editionRows()
    {
        QFETCH(bool, meeting);
        QFETCH(QList<int>, audio);
        QFETCH(QList<int>, video);
        MediaSession media(app, {}, {});
        // Handed to the page's configuration by address, so it is declared before the page and
        // outlives it.
        Config config(mediaConfig());
        SettingsPage page(SettingsPageType::Media, nullptr);
        // The two forms of SettingsConfig select the edition: a session gives the full page, while
        // a call controller with a configuration gives the meeting-only page.
        page.configure(meeting ? SettingsConfig(media.calls(), &config) : SettingsConfig(media.session()));
        QCOMPARE(rowIds(page, SettingsSectionType::Audio), audio);
        QCOMPARE(rowIds(page, SettingsSectionType::Video), video);
    }

    // The meeting-only switches and the stored values follow each other.
    void meetingSwitches()
    {
        MediaSession media(app, {}, {});
        Config config(mediaConfig());
        SettingsPage page(SettingsPageType::Media, nullptr);
        // The meeting-only edition has no user-local data: the switches use the application's user.
        page.configure(SettingsConfig(media.calls(), &config));
        SettingsItem* muted = findItem(page, T::StartCallWithAudioMuted);
        QVERIFY(muted && !muted->isOn());
        // The provider is taken from the local page, because media's own page is never built in
        // this test.
        QCOMPARE(page.getContentProvider()->getDescriptionText(muted, false), QString("Always start with my audio muted"));
        SettingsItem* video = findItem(page, T::StartCallWithVideoOn);
        QCOMPARE(page.getContentProvider()->getDescriptionText(video, false), QString("Always start with my video on"));
    }

    // An invalid QVariant for file or on means that the setting is cleared. ownEntry is the index
    // of the extra entry for the user's own file, or -1 where none is expected.
    void ringSignalSelection_data()
    {
        QTest::addColumn<QVariant>("file");
        QTest::addColumn<QVariant>("on");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("ownEntry");
        // Only the path matters; the test does not create the file, so listing it cannot depend on
        // its being there.
        const QString own = QDir::tempPath() + "/my ring.wav";
        QTest::newRow("listed file") << QVariant(":/sounds/moog.wav") << QVariant(true) << "Moog" << -1;
        QTest::newRow("nothing stored") << QVariant() << QVariant() << "Digital 2" << -1;
        QTest::newRow("own file") << QVariant(own) << QVariant(true) << own << 1;
        // The listed files use the ":/" form and are compared as plain strings. The same sound
        // written as a "qrc:" URL is neither found in the list nor added as an own file.
        QTest::newRow("qrc form matches nothing") << QVariant("qrc:/sounds/moog.wav") << QVariant(true) << "" << -1;
        QTest::newRow("off") << QVariant(":/sounds/moog.wav") << QVariant(false) << "None" << -1;
        // Switching the ringer off decides the description but not the entries: the own file is
        // still listed, so it can be picked again.
        QTest::newRow("off, own file listed") << QVariant(own) << QVariant(false) << "None" << 1;
        // A ":/" path that is not in the list is not taken for an own file. The description ends
        // up empty and no entry is added.
        QTest::newRow("resource not listed") << QVariant(":/sounds/gone.wav") << QVariant(true) << "" << -1;
    }
    void ringSignalSelection()
    {
        QFETCH(QVariant, file);
        QFETCH(QVariant, on);
        QFETCH(QString, selected);
        QFETCH(int, ownEntry);
        // No page is needed here, since the helper is called directly with the session's
        // user-local data.
        AppCallSession fixture(app, {});
        // Key 70 holds the ring file and key 71 whether ringing is on.
        TestSupport::UserSettingGuard fileSetting(fixture.session(), 70);
        TestSupport::UserSettingGuard onSetting(fixture.session(), 71);
        file.isValid() ? fileSetting.set(file) : fileSetting.clear();
        on.isValid() ? onSetting.set(on) : onSetting.clear();
        using Helper = Helpers::RingSignalHelper;
        QList<Helper::RingSignal> ringSignals;
        Helper::loadRingSignals(ringSignals);
        QCOMPARE(ringSignals.size(), 10);
        Helper::Entries entries;
        // Starts with a wrong text, so the cases that expect an empty description prove that the
        // helper overwrites it even when nothing matches.
        QString description = "stale";
        Helper::populateRingSignalSelection(entries, description, ringSignals, Zelq::Setting::RingFile,
                                            Zelq::Setting::RingOn, fixture.session()->userLocalData());
        QCOMPARE(description, selected);
        QCOMPARE(entries.first(), qMakePair(QString("Select other..."), QString()));
        QCOMPARE(entries.last(), qMakePair(QString("None"), QString("none-ring-signal")));
        // "Select other...", the ten loaded signals and "None" make 12; an own file makes 13.
        QCOMPARE(entries.size(), 12 + (ownEntry > 0 ? 1 : 0));
        // An own file has no display name, so its path serves both as the description and as the
        // file.
        if (ownEntry > 0)
            QCOMPARE(entries.at(ownEntry), qMakePair(file.toString(), file.toString()));
        // The lookup takes the whole description, so "Moog" does not answer for "Moog dual tone".
        // It is also case-sensitive: "moog" finds nothing and gives an empty string.
        QCOMPARE(Helper::getFileForDescription("Moog dual tone", entries), QString(":/sounds/moogdualtone.wav"));
        QCOMPARE(Helper::getFileForDescription("moog", entries), QString());
    }

    // The page's ring-signal row: the ringer's stored choice, the file dialog, "None", an
    // unknown description and the play button.
    void ringSignalRow()
    {
        MediaSession media(app, {}, {});
        // Declared after media, so that both guards put their values back while the session still
        // exists.
        TestSupport::UserSettingGuard fileSetting(media.session(), 70);
        TestSupport::UserSettingGuard onSetting(media.session(), 71);
        fileSetting.clear();
        onSetting.clear();
        media.build();
        SettingsItem* ring = media.row(T::RingSignals);
        QVERIFY(ring);
        QCOMPARE(ring->getValues().size(), 12);
        QCOMPARE(ring->getValues().at(1), QString("Standard ring signal"));
        // The ringer stores its default; the page shows it when it is shown.
        fileSetting.set(":/sounds/ringing.wav");
        // The stored file changed after the page was built. Activating the handler makes it read
        // the setting again.
        media.handler()->setActive(true);
        QCOMPARE(media.handler()->getText(ring, false), QString("Standard ring signal"));

        QSignalSpy dialog(ring, &SettingsItem::openFileDialog);
        // Chosen twice on purpose. This entry is a command and not a value to keep, so a repeat
        // must open the dialog again even though the text is the same.
        ring->setValue("Select other...");
        ring->setValue("Select other...");
        QCOMPARE(dialog.count(), 2);
        QCOMPARE(dialog.at(0).at(0).toString(), QString("Open Sound File"));
        QCOMPARE(dialog.at(0).at(2).toStringList(), QStringList{"Sound files (*.wav)"});
        // Asking for the dialog stores nothing; the file changes only once one has been selected.
        QCOMPARE(fileSetting.value().toString(), QString(":/sounds/ringing.wav"));

        // "None" switches ringing off in key 71 and leaves the file in key 70 alone.
        ring->setValue("None");
        QCOMPARE(onSetting.value().toBool(), false);
        QCOMPARE(fileSetting.value().toString(), QString(":/sounds/ringing.wav"));
        TestSupport::simService()->clearRequests();
        emit media.row(T::RingSignalsPlayButton)->clicked();
        // The file is still stored, but with ringing off the play button has nothing to play and
        // no request is sent.
        QVERIFY(TestSupport::requestsNamed("sound.play").isEmpty());

        QTemporaryDir dir;
        const QString own = dir.filePath("own.wav");
        // Not a local file, so the selection is ignored and the earlier file stays stored.
        emit ring->fileSelected(QUrl("https://example.invalid/x.wav"));
        QCOMPARE(fileSetting.value().toString(), QString(":/sounds/ringing.wav"));
        // Selecting a file stores its path and lists it at index 1, right after "Select other...".
        // It does not switch ringing on; that takes a choice of the new entry, as the setValue()
        // below shows.
        emit ring->fileSelected(QUrl::fromLocalFile(own));
        QCOMPARE(fileSetting.value().toString(), own);
        QCOMPARE(onSetting.value().toBool(), false);
        QCOMPARE(ring->getValues().at(1), own);
        ring->setValue(own);
        QCOMPARE(onSetting.value().toBool(), true);

        ring->setValue("Moog");
        QCOMPARE(fileSetting.value().toString(), QString(":/sounds/moog.wav"));
        emit media.row(T::RingSignalsPlayButton)->clicked();
        const QList<QVariantMap> played = TestSupport::requestsNamed("sound.play");
        QCOMPARE(played.size(), 1);
        QVERIFY(played.first().value("file").toString().contains("moog"));

        // A description that is not in the list resolves to an empty file. Ringing stays on and
        // the file setting reads back empty, so an unknown text is not the same as "None".
        ring->setValue("No such ringer");
        QCOMPARE(onSetting.value().toBool(), true);
        QCOMPARE(fileSetting.value().toString(), QString());
    }

    // -2 is this test's own marker for having no call and is never sent as a state. The other
    // values are call states, as the row names tell.
    void playButtonFollowsCalls_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabledAtStart");
        QTest::newRow("no call") << -2 << true;
        QTest::newRow("ringing") << -1 << true;
        QTest::newRow("connected") << 3 << false;
        QTest::newRow("held") << 7 << false;
    }
    // The play button is disabled while a call is connected or held: when the page is built
    // during one, and when a call connects or ends later.
    void playButtonFollowsCalls()
    {
        QFETCH(int, state);
        QFETCH(bool, enabledAtStart);
        MediaSession media(app, {}, {});
        Zelq::Controllers::CommunicationSession* call = nullptr;
        // The call is set up before build(), so the button's first state must come from a call
        // that already exists and not from a later signal.
        if (state > -2)
            QVERIFY((call = TestSupport::incomingCallSession(media.session(), "ada@example.test", state)));
        media.build();
        SettingsItem* play = media.row(T::RingSignalsPlayButton);
        QCOMPARE(play->isEnabled(), enabledAtStart);
        // The case without a call gets a ringing one now, so that all cases can go on to connect
        // and end a call.
        if (!call)
            QVERIFY((call = TestSupport::incomingCallSession(media.session(), "ada@example.test", -1)));
        const QString id = call->getCall()->serverId();
        // A held call is taken to connected too, and the button has to stay disabled through that
        // change. Only the case that began as connected skips the step.
        if (state != 3) {
            QVERIFY(TestSupport::setCallStateAndWait(call, id, 3));
            QTRY_VERIFY(!play->isEnabled());
        }
        // Ends the call from the far side. The button follows through signals, so its state is
        // retried and not read once.
        TestSupport::simCalls().remoteHangUp(id);
        QTRY_VERIFY(play->isEnabled());
    }

    void videoSizes()
    {
        MediaSession media(app, {}, {});
        TestSupport::simCalls().plugCamera("Desk camera");
        // Cameras live in the shared simulator. The guard comes after media, so it unplugs the
        // camera while the session still exists.
        auto unplug = qScopeGuard([] { TestSupport::simCalls().unplugCamera("Desk camera"); });
        Zelq::MediaEngine::Camera* camera = media.video()->cameraByName("Desk camera");
        QVERIFY(camera);
        // Each pair is a level number and its picture size. 320x180 is shown as "Small" and
        // 640x360 as "Medium"; 800x450 has no name, so its entry is an empty text but keeps its
        // place in the list.
        camera->setProfileLevels({{12, QSize(320, 180)}, {20, QSize(640, 360)}, {25, QSize(800, 450)}});
        media.build();
        SettingsItem* sizes = media.row(T::VideoSizes);
        QCOMPARE(sizes->getValues(), (QStringList{"Small", "Medium", ""}));
        // Nothing stored: the handler's default level, and the camera is stored.
        QCOMPARE(media.handler()->getText(sizes, false), QString("Medium"));
        // With no camera stored, the page stores the one it finds. This differs from the audio
        // rows, where showing a device writes nothing.
        QCOMPARE(userValue(media.session(), 77).toByteArray(), QByteArray("Desk camera"));
        QCOMPARE(media.handler()->getText(media.row(T::VideoCaptureDevices), false), QString("Desk camera"));

        QSignalSpy engine(media.video(), &Zelq::MediaEngine::IMediaHandlerVideo::videoDeviceChanged);
        // One choice has three effects: the camera gets level 12, key 76 stores it, and the video
        // handler signals the change exactly once.
        sizes->setValue("Small");
        QCOMPARE(camera->selectedProfileLevel(), 12);
        QCOMPARE(userValue(media.session(), 76).toInt(), 12);
        QCOMPARE(engine.count(), 1);
    }

    // An unplugged stored camera stays stored; the current camera's sizes are shown.
    void unpluggedCameraStaysStored()
    {
        MediaSession media(app, {}, {});
        TestSupport::simCalls().plugCamera("Desk camera");
        TestSupport::simCalls().plugCamera("Spare camera");
        auto unplug = qScopeGuard([] {
            TestSupport::simCalls().unplugCamera("Desk camera");
            TestSupport::simCalls().unplugCamera("Spare camera");
        });
        // Makes the spare camera current while the other one is the stored camera, so the test can
        // tell which of the two each row follows.
        QVERIFY(media.video()->selectCamera(media.video()->cameraByName("Spare camera")));
        // Written after the cameras are plugged in, because a session with nothing stored may take
        // a plugged-in camera and store that one.
        setUserValue(media.session(), 77, QByteArray("Desk camera"));
        media.build();
        TestSupport::simCalls().unplugCamera("Desk camera");
        QCOMPARE(media.row(T::VideoCaptureDevices)->getValues(), QStringList{"Spare camera"});
        QCOMPARE(userValue(media.session(), 77).toByteArray(), QByteArray("Desk camera"));
        // The size row follows the camera that is still there and lists its four levels, although
        // key 77 names the unplugged one.
        QCOMPARE(media.row(T::VideoSizes)->getValues(), (QStringList{"Small", "Medium", "Large", "HD"}));
    }

    void testCallFollowsTheAction()
    {
        MediaSession media(app, {}, {});
        media.build();
        QAction* action = app->getMenuActionProvider()->getAction(Providers::MenuActionId::ActionTestCall);
        QVERIFY(action);
        const bool wasEnabled = action->isEnabled();
        // The action belongs to the application and is shared with other tests, so its state is
        // put back even if a check fails.
        auto restore = qScopeGuard([&] { action->setEnabled(wasEnabled); });
        SettingsItem* button = media.row(T::TestCall);
        QVERIFY(button && button->isEnabled());
        // Flips the state, whatever it was, so that the button must follow a real change.
        action->setEnabled(!wasEnabled);
        QCOMPARE(button->isEnabled(), !wasEnabled);
        // Enabled before the click, since a disabled QAction does not emit triggered().
        action->setEnabled(true);
        QSignalSpy triggered(action, &QAction::triggered);
        emit button->clicked();
        QCOMPARE(triggered.count(), 1);
    }

    // On the main window's Audio/Video page the ring-signal row shows the chosen signal whole
    // in its combo box with the Play button beside it; one press on Play plays that signal.
    void mainWindowRingSignalRow()
    {
        AppCallSession fixture(app, mediaConfig());
        TestSupport::UserSettingGuard fileSetting(fixture.session(), 70);
        TestSupport::UserSettingGuard onSetting(fixture.session(), 71);
        fileSetting.set(":/sounds/ringing.wav");
        onSetting.set(true);
        QML::MainWindow* main = app->mainWindow();
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Media);
        QVERIFY(root);
        QQuickItem* row = nullptr;
        // Item names end in the row's text id: 44 is the whole row, and within it 45 holds the
        // combo box and 46 the Play button. The lookup is repeated until the row has been created
        // and is visible.
        QTRY_VERIFY((row = TestSupport::findQuickItem(root, QStringLiteral("settingsItem_44"))) && row->isVisible());
        QQuickItem* combo = TestSupport::findQuickItem(TestSupport::findQuickItem(row, QStringLiteral("settingsItem_45")),
                                                       QStringLiteral("control"));
        QQuickItem* play = TestSupport::findQuickItem(TestSupport::findQuickItem(row, QStringLiteral("settingsItem_46")),
                                                      QStringLiteral("control"));
        QVERIFY(combo && play);
        // Positions are compared below, so the layout has to be at rest before anything is
        // scrolled or measured.
        QVERIFY(TestSupport::settledInPlace(combo));
        TestSupport::scrollIntoView(combo);
        QTRY_VERIFY(TestSupport::isShownWhole(combo) && TestSupport::isShownWhole(play));
        QQuickItem* text = shownItemWithText(combo, "Standard ring signal");
        QVERIFY(text);
        // implicitWidth is the room the whole text needs. An item narrower than that would cut or
        // shorten the text, and the message then gives both widths.
        QVERIFY2(text->width() >= text->property("implicitWidth").toReal(),
                 qPrintable(QStringLiteral("%1 of %2").arg(text->width()).arg(text->property("implicitWidth").toReal())));
        // Combo box and button have different parents, so their rectangles can be compared only
        // after both are mapped to scene coordinates.
        const QRectF comboRect = combo->mapRectToScene(QRectF(0, 0, combo->width(), combo->height()));
        const QRectF playRect = play->mapRectToScene(QRectF(0, 0, play->width(), play->height()));
        QVERIFY(!comboRect.intersects(playRect));
        QVERIFY(playRect.left() >= comboRect.right());
        TestSupport::simService()->clearRequests();

        QVERIFY(TestSupport::clickItem(play));

        QTRY_COMPARE(TestSupport::requestsNamed("sound.play").size(), 1);
        QCOMPARE(TestSupport::requestsNamed("sound.play").first().value("file").toString(), QString(":/sounds/ringing.wav"));
        // The main window is the application's and outlives this test, so it is taken back to the
        // contact list.
        main->showContactList();
    }

    // On the main window's Audio/Video page the Level row draws what the microphone picks up as
    // bars across its track, and none while it is silent.
    void mainWindowLevelMeter_data()
    {
        // Levels run from 0 to 32768, where 32768 fills the track.
        QTest::addColumn<int>("level");
        QTest::newRow("silent") << 0;
        QTest::newRow("half") << 16384;
        QTest::newRow("full") << 32768;
    }
    void mainWindowLevelMeter()
    {
        QFETCH(int, level);
        AppCallSession fixture(app, mediaConfig());
        // Set up before the level is changed, so the next test starts with a silent microphone
        // however this one ends.
        auto quiet = qScopeGuard([] { TestSupport::simCalls().setMicrophoneLevel(0); });
        TestSupport::simCalls().setMicrophoneLevel(level);
        QML::MainWindow* main = app->mainWindow();
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Media);
        QVERIFY(root);
        QQuickItem* meter = nullptr;
        // Retried until the meter has a width, because the expected number of bars is worked out
        // from it and would be 0 before the layout has run.
        QTRY_VERIFY((meter = TestSupport::findQuickItem(
                         TestSupport::findQuickItem(root, QStringLiteral("settingsItem_%1").arg(T::InputLevelIndicator)),
                         QStringLiteral("levelMeter")))
                    && meter->isVisible() && meter->width() > 0);
        QVERIFY(shownItemWithText(meter->parentItem(), QStringLiteral("Level")));
        QCOMPARE(meter->height(), 8.0);
        // The meter can have other children, so a bar is recognised by its shape: visible, 3 wide
        // and as high as the meter.
        const auto bars = [meter] {
            QList<QQuickItem*> drawn;
            for (QQuickItem* child : meter->childItems())
                if (child->isVisible() && child->width() == 3 && child->height() == meter->height())
                    drawn << child;
            return drawn;
        };
        // One bar takes 5 units of the track. A meter 203 wide has room for floor(40.6) = 40 bars;
        // at level 16384 half of them are drawn, which makes 20.
        const int expected = qRound(std::floor(meter->width() / 5) * level / 32768.0);
        QTRY_COMPARE(bars().size(), expected);
        // Bars start at multiples of 5, which leaves a gap of 2 after each 3-wide bar.
        for (QQuickItem* bar : bars())
            QCOMPARE(int(bar->x()) % 5, 0);
        main->showContactList();
    }

    // Without a camera the video drop-downs show no entry; a press on one opens no empty list
    // under it and its arrow stays as it was.
    void mainWindowEmptyVideoLists_data()
    {
        QTest::addColumn<int>("textId");
        QTest::newRow("capture device") << int(T::VideoCaptureDevices);
        QTest::newRow("video size") << int(T::VideoSizes);
    }
    void mainWindowEmptyVideoLists()
    {
        QFETCH(int, textId);
        // The fixture's session has no camera; its configuration shows the Video section.
        AppCallSession fixture(app, mediaConfig());
        QML::MainWindow* main = app->mainWindow();
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Media);
        QVERIFY(root);
        QQuickItem* combo = nullptr;
        QTRY_VERIFY((combo = TestSupport::settingsRowControl(root, textId)) && combo->isVisible());
        QCOMPARE(combo->property("count").toInt(), 0);
        QCOMPARE(combo->property("displayText").toString(), QString());
        // Read as a plain QObject, because a Qt Quick popup is not an item; the indicator is one.
        auto* popup = combo->property("popup").value<QObject*>();
        auto* arrow = combo->property("indicator").value<QQuickItem*>();
        QVERIFY(popup && arrow);
        // Taken before the press, so the check does not depend on how the arrow is turned when the
        // list is closed.
        const qreal arrowTurn = arrow->rotation();
        TestSupport::scrollIntoView(combo);
        QTRY_VERIFY(TestSupport::isShownWhole(combo));

        QVERIFY(TestSupport::clickItem(combo));
        // Lets a frame be drawn first, so a popup that was about to open would have had the chance
        // to show.
        QVERIFY(TestSupport::renderFrame(main));
        // Proves that the press reached the combo box. Without this, the checks for a closed popup
        // would also pass if the click had missed.
        QVERIFY(combo->hasActiveFocus());
        QVERIFY(!popup->property("visible").toBool());
        QCOMPARE(arrow->rotation(), arrowTurn);
        QCOMPARE(combo->property("displayText").toString(), QString());
        main->showContactList();
    }

    // On the main window's settings view, the Media page's Test Call button places the test call.
    void mainWindowTestCallButton()
    {
        ConfigValues values = mediaConfig();
        // The setting is a list of pairs, each a name and a number. The number given here is the
        // one that the request below must carry.
        values.insert(KTestCallNumbers, QVariantList{QVariantList{"Echo test", "+1 555 0100"}});
        AppCallSession fixture(app, values);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::Media);
        QVERIFY(root);
        bool clicked = false;
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = shownItemWithText(root, "Test Call")) != nullptr);
        QVERIFY(TestSupport::settledInPlace(button));
        TestSupport::scrollIntoView(button);
        QTRY_VERIFY(TestSupport::isShownWhole(button));
        TestSupport::simService()->clearRequests();
        clicked = false;
        // The retry macro can evaluate its expression more than once, even after it has become
        // true. The flag stops a second click once one has been delivered, which would place a
        // second call and break the count below.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_COMPARE(TestSupport::requestsNamed("call.test").size(), 1);
        QCOMPARE(TestSupport::requestsNamed("call.test").first().value("number").toString(), QString("+1 555 0100"));
        main->showContactList();
    }

    // The configurator of a session: the recording folder and options reach the audio handler.
    void configuratorFillsTheRecordingFolder()
    {
        MediaSession media(app, {}, {});
        // Key 58 is the recording folder. It is cleared so that the configurator has to work out
        // the default itself.
        TestSupport::UserSettingGuard folder(media.session(), 58);
        folder.clear();
        // The session has a configurator of its own, whose requests so far must not be counted
        // with those of the one created below.
        TestSupport::simService()->clearRequests();
        // The user's documents folder is one of the test's own, named in the user's folder list.
        QTemporaryDir config;
        QVERIFY(config.isValid());
        QFile folders(config.filePath(QStringLiteral("user-dirs.dirs")));
        QVERIFY(folders.open(QIODevice::WriteOnly));
        folders.write("XDG_DOCUMENTS_DIR=\"" + config.filePath(QStringLiteral("Papers")).toUtf8() + "\"\n");
        folders.close();
        // An optional, so that the changed environment can be ended by reset() right after the
        // constructor has looked up the documents folder.
        std::optional<TestSupport::EnvGuard> configHome(std::in_place, "XDG_CONFIG_HOME", config.path().toUtf8());
        Preferences::Watcher* watcher = Preferences::Watcher::Instance(nullptr);
        // Takes ownership of the watcher. It is declared before the configurator, which is
        // therefore destroyed first and never outlives the watcher it was given.
        std::unique_ptr<QObject> ownWatcher(watcher);
        MediaEngineConfigurator configurator(watcher, media.audio(), media.video(), media.session());
        configHome.reset();
        // "Papers" comes from the folder list written above, and the last part is added by the
        // configurator. For a folder /tmp/x the result is /tmp/x/Papers/My Recording Files.
        const QString expected = config.path() + QStringLiteral("/Papers/My Recording Files");
        QCOMPARE(folder.value().toString(), expected);
        const QList<QVariantMap> told = TestSupport::requestsNamed("audio.setRecordingFolder");
        // The folder is both stored under key 58 and sent to the audio handler, once each way.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().value("folder").toString(), expected);
        QCOMPARE(TestSupport::requestsNamed("audio.setAudioOption").size(), 1);
        QCOMPARE(TestSupport::requestsNamed("audio.reapplyDeviceSettings").size(), 1);

        // A preference change reaches the video handler and applies nothing by itself.
        QSignalSpy forwarded(media.video(), &Zelq::MediaEngine::IMediaHandlerVideo::preferencesChanged);
        TestSupport::simService()->clearRequests();
        emit watcher->preferencesChanged(true);
        QCOMPARE(forwarded.count(), 1);
        QVERIFY(TestSupport::requestsNamed("audio.reapplyDeviceSettings").isEmpty());
    }

    // savedLevel goes into key 76 and ownLevel onto the desk camera, where -1 means none. A level
    // the camera already has wins over the saved one, and a saved 0 stands for the default. An
    // empty selected means that no camera is selected by the configurator.
    void configuratorAppliesTheCamera_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("savedLevel");
        QTest::addColumn<int>("ownLevel");
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("deskLevel");
        QTest::addColumn<int>("spareLevel");
        // The handler's default level is 20 ("Medium").
        QTest::newRow("stored, own level kept") << QByteArray("Desk camera") << 31 << 12 << true << "Desk camera" << 12 << -1;
        // The camera has no level of its own, so the saved 31 is applied to it.
        QTest::newRow("stored, saved level") << QByteArray("Desk camera") << 31 << -1 << true << "Desk camera" << 31 << -1;
        QTest::newRow("stored, level 0 is the default") << QByteArray("Desk camera") << 0 << -1 << true << "Desk camera" << 20 << -1;
        // The stored camera is missing, so nothing is selected and the key stays as it is; the
        // saved 30 goes to the spare camera, because that is the current one.
        QTest::newRow("absent, current gets the level") << QByteArray("Gone camera") << 30 << -1 << true << "" << -1 << 30;
        // With neither the stored camera nor a current one there is nothing to apply the level to,
        // and both cameras stay at -1.
        QTest::newRow("absent, no current camera") << QByteArray("Gone camera") << 30 << -1 << false << "" << -1 << -1;
    }
    void configuratorAppliesTheCamera()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, savedLevel);
        QFETCH(int, ownLevel);
        QFETCH(bool, current);
        QFETCH(QString, selected);
        QFETCH(int, deskLevel);
        QFETCH(int, spareLevel);
        MediaSession media(app, {}, {});
        // Stored first: with nothing stored the session's own page takes a plugged-in camera.
        setUserValue(media.session(), 77, stored);
        TestSupport::simCalls().plugCamera("Desk camera");
        TestSupport::simCalls().plugCamera("Spare camera");
        auto unplug = qScopeGuard([] {
            TestSupport::simCalls().unplugCamera("Desk camera");
            TestSupport::simCalls().unplugCamera("Spare camera");
        });
        Zelq::MediaEngine::Camera* desk = media.video()->cameraByName("Desk camera");
        Zelq::MediaEngine::Camera* spare = media.video()->cameraByName("Spare camera");
        QVERIFY(desk && spare);
        desk->setSelectedProfileLevel(ownLevel);
        spare->setSelectedProfileLevel(-1);
        // Without this step the handler has no current camera, unless the stored one was plugged
        // in and so already selected by the session's configurator. The check below covers both
        // ways.
        if (current)
            QVERIFY(media.video()->selectCamera(spare));
        QCOMPARE(media.video()->currentCamera() != nullptr, current || stored == "Desk camera");
        setUserValue(media.session(), 76, savedLevel);
        // Drops the requests made by the set-up, including the selection of the spare camera, so
        // only those of the new configurator are counted.
        TestSupport::simService()->clearRequests();
        // Works from its constructor alone: the checks follow at once, without waiting for events.
        // No preferences watcher is passed in this case.
        MediaEngineConfigurator configurator(nullptr, media.audio(), media.video(), media.session());
        const QList<QVariantMap> selections = TestSupport::requestsNamed("video.selectCamera");
        QCOMPARE(selections.size(), selected.isEmpty() ? 0 : 1);
        if (!selected.isEmpty())
            QCOMPARE(selections.first().value("name").toString(), selected);
        QCOMPARE(desk->selectedProfileLevel(), deskLevel);
        QCOMPARE(spare->selectedProfileLevel(), spareLevel);
        QCOMPARE(userValue(media.session(), 77).toByteArray(), stored);
    }

    // The session's configurator: plugging in the stored camera selects it; another camera is
    // left alone.
    void configuratorTakesThePluggedInCamera()
    {
        MediaSession media(app, {}, {});
        setUserValue(media.session(), 77, QByteArray("Desk camera"));
        auto unplug = qScopeGuard([] {
            TestSupport::simCalls().unplugCamera("Desk camera");
            TestSupport::simCalls().unplugCamera("Spare camera");
        });
        // The configurator hears of a camera before anything else reacts to the list's change.
        QList<bool> selectedWhenAdded;
        // Direct slots run in the order they were connected. This one joins after the session's
        // configurator, so it sees the current camera as the configurator left it.
        const QMetaObject::Connection added = connect(
            media.video(), &Zelq::MediaEngine::IMediaHandlerVideo::cameraAdded, this,
            [&](Zelq::MediaEngine::Camera* camera) { selectedWhenAdded << (media.video()->currentCamera() == camera); });
        TestSupport::simCalls().plugCamera("Spare camera");
        TestSupport::simCalls().plugCamera("Desk camera");
        // The lambda refers to local variables, while its context object, the test class, lives
        // on. It has to be disconnected before this function ends.
        disconnect(added);
        // One value for each plugged-in camera, in order: the spare one is not selected, the
        // stored one is already current when its signal arrives here.
        QCOMPARE(selectedWhenAdded, (QList<bool>{false, true}));
        QCOMPARE(media.video()->currentCamera(), media.video()->cameraByName("Desk camera"));
        // Unplugging the selected camera must not clear the stored name, or it would not be taken
        // again on its return.
        TestSupport::simCalls().unplugCamera("Desk camera");
        QCOMPARE(userValue(media.session(), 77).toByteArray(), QByteArray("Desk camera"));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated moc file has to be included
// after it, as done below.
KC_OFFSCREEN_TEST_MAIN(TestMediaPage, ZULKApplication, Initialized)
#include "tst_media_page.moc"
