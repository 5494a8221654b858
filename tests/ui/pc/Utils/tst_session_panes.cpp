/*
 * Exercises the window-side state that CommunicationSessionUiData keeps for a conversation: which
 * side pane is open and how wide, where the self-view sits, and which picker is showing. Each test
 * builds its own fixture inside one simulator that lives for the whole run, guards the settings it
 * compares, drives the object through its setters, and then checks getters, signal counts and
 * stored values. Spies and logs are attached only after the starting state has been reached, so
 * that they record nothing but the step under test. Table-driven tests take their rows from the
 * matching _data slot.
 */
#include "Utils/communication_session_ui_data.h"

#include <application_setting_guard.h>
#include <conversation_fixture.h>
#include <log_capture.h>
#include <sandboxed_sim.h>
#include <signal_log.h>
#include <user_setting_guard.h>

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Utils::CommunicationSessionUiData;
using Utils::CommsUIDefs;

namespace {
// Raw setting keys as the guards expect them. The pane width goes through the application guard,
// the other three through the user guard, so a key must be used with the right kind.
constexpr int kRoomInfoSetting = 65;
constexpr int kSelfviewSetting = 85;
constexpr int kRightPaneWidthSetting = 11;
constexpr int kPortalVisibleSetting = 66;
const QString kPeer = QStringLiteral("ada@example.test");

QVariantMap kindOptions(const QString& kind) { return {{QStringLiteral("kind"), kind}}; }
} // namespace

class TestSessionPanes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the simulator is there before any fixture
    // is built.
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // The room-information setting follows saved writes, except in the user's personal room.
    void infoPaneWritesRoomInfoSetting_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<CommsUIDefs::InfoPaneView>("start");
        QTest::addColumn<CommsUIDefs::InfoPaneView>("view");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QVariant>("written");
        // An invalid QVariant means "no write": the test clears the setting beforehand, so a value
        // that is still invalid afterwards shows that nothing was stored.
        const QVariant none;
        QTest::newRow("room info, saved") << "oneToOne" << CommsUIDefs::None << CommsUIDefs::RoomInfo << true
                                          << QVariant(true);
        QTest::newRow("closed, saved") << "oneToOne" << CommsUIDefs::VCard << CommsUIDefs::None << true
                                       << QVariant(false);
        // Files is an open pane, yet false is expected: the setting records whether room
        // information itself is showing, not whether some pane is open.
        QTest::newRow("files, saved") << "group" << CommsUIDefs::RoomInfo << CommsUIDefs::Files << true
                                      << QVariant(false);
        QTest::newRow("room info, not saved") << "oneToOne" << CommsUIDefs::None << CommsUIDefs::RoomInfo << false
                                              << none;
        // The same step as the first row apart from the kind, which alone keeps the save flag from
        // having an effect.
        QTest::newRow("personal room, room info") << "myRoom" << CommsUIDefs::None << CommsUIDefs::RoomInfo << true
                                                  << none;
        QTest::newRow("personal room, closed") << "myRoom" << CommsUIDefs::RoomInfo << CommsUIDefs::None << true
                                               << none;
    }
    // Moves from start to view and checks pane, signal, visibility flag and setting together. The
    // two views must differ in a new row, because exactly one signal is expected.
    void infoPaneWritesRoomInfoSetting()
    {
        QFETCH(QString, kind);
        QFETCH(CommsUIDefs::InfoPaneView, start);
        QFETCH(CommsUIDefs::InfoPaneView, view);
        QFETCH(bool, save);
        QFETCH(QVariant, written);
        TestSupport::ConversationFixture fixture;
        TestSupport::UserSettingGuard setting(fixture.session(), kRoomInfoSetting);
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kindOptions(kind));
        QVERIFY(uiData);
        // Reaches the starting pane without saving; the clear that follows removes whatever the
        // setting held, so a later value can come only from the call under test.
        uiData->setInfoPaneView(start, false);
        setting.clear();
        QSignalSpy changed(uiData, &CommunicationSessionUiData::infoPaneViewChanged);

        uiData->setInfoPaneView(view, save);

        QCOMPARE(uiData->getInfoPaneView(), view);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(uiData->isInfoPaneVisible(), view != CommsUIDefs::None);
        QCOMPARE(setting.value(), written);

        // The same view again changes nothing.
        setting.clear();
        // Repeats the call with the same save flag: even a saving call must not write when the
        // view is unchanged.
        uiData->setInfoPaneView(view, save);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!setting.value().isValid());
    }

    // The information pane, the right-pane chat and the portal pane exclude each other.
    void panesExcludeEachOther()
    {
        TestSupport::ConversationFixture fixture;
        TestSupport::UserSettingGuard setting(fixture.session(), kRoomInfoSetting);
        // The test never reads this guard; it covers the portal key while the steps below switch
        // that pane on and off.
        TestSupport::UserSettingGuard portalSetting(fixture.session(), kPortalVisibleSetting);
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        uiData->setInfoPaneView(CommsUIDefs::RoomInfo, true);
        QCOMPARE(setting.value(), QVariant(true));
        // Opening the portal closes the information pane and remembers that.
        uiData->setVestoVisibleProperty(true);
        QCOMPARE(uiData->getInfoPaneView(), CommsUIDefs::None);
        QCOMPARE(setting.value(), QVariant(false));
        // The exclusion also works the other way round: the portal closes, and the setting goes
        // back from false to true.
        uiData->setInfoPaneView(CommsUIDefs::RoomInfo, true);
        QVERIFY(!uiData->isVestoVisible());
        QCOMPARE(setting.value(), QVariant(true));

        // This setter has no save flag, yet closing the information pane through it stores false,
        // just as opening the portal did.
        uiData->setRightPaneChatVisible(true);
        QVERIFY(uiData->isRightPaneChatVisible());
        QCOMPARE(uiData->getInfoPaneView(), CommsUIDefs::None);
        QVERIFY(!uiData->isVestoVisible());
        QCOMPARE(setting.value(), QVariant(false));

        // The card has to clear away whatever the chat and portal calls left open, so both are
        // checked as hidden after it.
        uiData->setVestoVisibleProperty(true);
        uiData->setInfoPaneView(CommsUIDefs::VCard, true);
        QVERIFY(!uiData->isRightPaneChatVisible());
        QVERIFY(!uiData->isVestoVisible());
    }

    void rightPaneWidthIsRemembered()
    {
        // The width is stored before the conversation is built, so 300 is in place whether it is
        // read at construction or on first use.
        TestSupport::ApplicationSettingGuard setting({kRightPaneWidthSetting});
        setting.set(kRightPaneWidthSetting, 300);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        QCOMPARE(uiData->getRightPaneWidth(), 300);
        QSignalSpy changed(uiData, &CommunicationSessionUiData::rightPaneWidthChanged);

        // Setting 300 over 300 emits nothing; 412 emits once and is in the application setting
        // straight away, with no separate save.
        uiData->setRightPaneWidth(300);
        QCOMPARE(changed.count(), 0);
        uiData->setRightPaneWidth(412);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(setting.value(kRightPaneWidthSetting).toInt(), 412);
    }

    void selfviewLocationReadsSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QPointF>("location");
        QTest::addColumn<bool>("logged");
        // A setting that was never stored gives (1, 1), while a stored empty text gives (0, 0).
        // Neither counts as malformed, so nothing is logged.
        QTest::newRow("absent") << QVariant() << QPointF(1.0, 1.0) << false;
        QTest::newRow("empty") << QVariant(QString()) << QPointF(0, 0) << false;
        // Text that does not split into exactly two parts falls back to (0, 0) and logs the failed
        // check; "0.5" has one part, the next row three.
        QTest::newRow("one part") << QVariant(QStringLiteral("0.5")) << QPointF(0, 0) << true;
        QTest::newRow("three parts") << QVariant(QStringLiteral("0.1,0.2,0.3")) << QPointF(0, 0) << true;
        QTest::newRow("two parts") << QVariant(QStringLiteral("0.25,0.75")) << QPointF(0.25, 0.75) << false;
    }
    void selfviewLocationReadsSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(QPointF, location);
        QFETCH(bool, logged);
        TestSupport::ConversationFixture fixture;
        TestSupport::UserSettingGuard setting(fixture.session(), kSelfviewSetting);
        // An invalid value is turned into clear() instead of being stored, which keeps the absent
        // row distinct from the empty one.
        if (stored.isValid())
            setting.set(stored);
        else
            setting.clear();
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        // Capturing starts just before the read, so messages from building the conversation do not
        // count.
        TestSupport::LogCapture log;

        QCOMPARE(uiData->getSelfviewPipLocation(), location);
        // The searched text is the failed condition as logged, spaces included. Comparing with the
        // flag also makes the well-formed rows fail if it appears at the end of the log.
        QCOMPARE(log.endsWith(QStringLiteral("locationList.size( ) == 2 failed")), logged);
    }

    void selfviewLocationWritesText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QPointF>("location");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("emitted");
        QTest::newRow("halves") << "1.0,1.0" << QPointF(0.5, 0.25) << "0.5,0.25" << 1;
        // Coordinates are written with six significant digits and without trailing zeros:
        // 0.123456789 becomes 0.123457 and 2.0 becomes 2. A value above 1 is not clamped.
        QTest::newRow("six digits") << "1.0,1.0" << QPointF(0.123456789, 2.0) << "0.123457,2" << 1;
        QTest::newRow("whole numbers") << "0.5,0.5" << QPointF(1.0, 1.0) << "1,1" << 1;
        // The stored text already stands for the requested point, so no signal is due and the text
        // stays as it was.
        QTest::newRow("current value") << "0.5,0.25" << QPointF(0.5, 0.25) << "0.5,0.25" << 0;
    }
    void selfviewLocationWritesText()
    {
        QFETCH(QString, stored);
        QFETCH(QPointF, location);
        QFETCH(QString, written);
        QFETCH(int, emitted);
        TestSupport::ConversationFixture fixture;
        TestSupport::UserSettingGuard setting(fixture.session(), kSelfviewSetting);
        setting.set(stored);
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        QSignalSpy changed(uiData, &CommunicationSessionUiData::selfviewPipLocationChanged);

        uiData->setSelfviewPipLocation(location);

        QCOMPARE(setting.value().toString(), written);
        QCOMPARE(changed.count(), emitted);
    }

    // Turning own video off while local video is the current state must first move the state on
    // and only then announce the flag, so that a listener to the second signal already reads the
    // new state.
    void ownVideoOffLeavesLocalVideoFirst()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        uiData->setCommsUIState(CommsUIDefs::CommsLocalVideo);
        TestSupport::SignalLog log;
        log.watch(uiData, &CommunicationSessionUiData::commsUIStateChanged, QStringLiteral("state"));
        log.watch(uiData, &CommunicationSessionUiData::showOwnVideoChanged, QStringLiteral("ownVideo"));
        // CommsInit is neither the state before the call nor the expected one, so the comparison
        // below fails if the lambda never runs.
        CommsUIDefs::CommsUIState stateAtSignal = CommsUIDefs::CommsInit;
        connect(uiData, &CommunicationSessionUiData::showOwnVideoChanged, this,
                [&] { stateAtSignal = uiData->getCommsUIState(); });

        uiData->setShowOwnVideo(false);
        // The second call must add nothing: after both calls the log still holds one line for each
        // signal.
        uiData->setShowOwnVideo(false);

        QCOMPARE(log.lines(), QStringList({"state", "ownVideo"}));
        QCOMPARE(stateAtSignal, CommsUIDefs::CommsRemoteVideo);
        QVERIFY(!uiData->getShowOwnVideo());
    }

    // Opening one picker closes the others, in a fixed order, before its own signal.
    void pickersExcludeEachOther_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("signalOrder");
        QTest::newRow("transfer over add") << "add" << "transfer"
                                           << QStringList({"add", "transfer"});
        QTest::newRow("add over park") << "park" << "add" << QStringList({"park", "add"});
        QTest::newRow("park over transfer") << "transfer" << "park" << QStringList({"transfer", "park"});
        // Closing has no signal of its own, so only the picker that was open reports a change.
        QTest::newRow("close all") << "park" << "close" << QStringList({"park"});
    }
    void pickersExcludeEachOther()
    {
        QFETCH(QString, open);
        QFETCH(QString, then);
        QFETCH(QStringList, signalOrder);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        // The keys double as log labels, so signalOrder can be written in the same words. A name
        // used in a row must exist here: value() returns an empty std::function for an unknown
        // one, and calling that throws.
        const QMap<QString, std::function<void()>> actions = {
            {"add", [uiData] { uiData->addParticipantsTriggered(); }},
            {"transfer", [uiData] { uiData->transferCallTriggered(); }},
            {"park", [uiData] { uiData->callParkTriggered(); }},
            {"close", [uiData] { uiData->closeContactList(); }},
        };
        // Runs before the log watches anything, which keeps the opening signal out of the expected
        // order.
        actions.value(open)();
        TestSupport::SignalLog log;
        log.watch(uiData, &CommunicationSessionUiData::addParticipantsVisibleChanged, QStringLiteral("add"));
        log.watch(uiData, &CommunicationSessionUiData::callTransferVisibleChanged, QStringLiteral("transfer"));
        log.watch(uiData, &CommunicationSessionUiData::callParkVisibleChanged, QStringLiteral("park"));

        actions.value(then)();

        QCOMPARE(log.lines(), signalOrder);
        // For "close" the three comparisons all expect false.
        QCOMPARE(uiData->isAddParticipantsVisible(), then == QLatin1String("add"));
        QCOMPARE(uiData->isCallTransferVisible(), then == QLatin1String("transfer"));
        QCOMPARE(uiData->isCallParkVisible(), then == QLatin1String("park"));
    }

    void parkPickerBringsWindowForward()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QVERIFY(uiData);
        QSignalSpy forward(uiData, &CommunicationSessionUiData::showAndActivateWindow);
        uiData->callParkTriggered();
        QCOMPARE(forward.count(), 1);
        // The first signal argument must be false for this picker, so the count alone is not
        // enough.
        QCOMPARE(forward.at(0).at(0).toBool(), false);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

QTEST_MAIN(TestSessionPanes)
#include "tst_session_panes.moc"
