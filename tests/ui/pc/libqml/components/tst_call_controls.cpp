// The controls of a call as the user meets them: a call answered from its toast, then held,
// resumed and ended from its conversation's window or from the main window's row of active
// calls, by mouse and by keyboard, on the simulation's standing clock.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <contrast_probe.h>
#include <font_probe.h>
#include <manual_time.h>
#include <pinned_now.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <wheel_scroll.h>

#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "libqml/items/tool_tip_view.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QItemSelection>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QQuickItem>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <sim_part.h>

using TestSupport::shownItems;
using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;
using Toast = QML::CommunicationNotification;

namespace {
// A contact of the test account, by the seed's address and display name.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kInesName = QStringLiteral("Ines Lindqvale");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kHugoName = QStringLiteral("Hugo Harrowby");
// Configuration: where conversations open ("always": a window of their own), audio calls, the
// default call type (video offered) and whether a one-to-one audio call gets a conversation
// view of its own.
constexpr int kWindowPolicy = Zelq::Configuration::KWindowPolicy;
constexpr int kAudioCalls = Zelq::Configuration::KAudioCallsEnabled;
constexpr int kVideoCalls = Zelq::Configuration::KDefaultCallTypeChoice;
constexpr int kOpenUiForAudioCall = Zelq::Configuration::KOpenUiForAudioCall;

const QStringList kControls = {QStringLiteral("callControlMute"), QStringLiteral("callControlHold"),
                               QStringLiteral("callControlEnd")};

QString minutesAndSeconds(int ms) { return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("mm:ss")); }

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// Every item below root, root included.
QList<QQuickItem*> allItems(QQuickItem* root)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    found << root;
    for (QQuickItem* child : root->childItems())
        found << allItems(child);
    return found;
}

// The texts of the tooltips on screen: the shared tooltip window's, and those a view draws
// itself as a popup of one of the program's windows.
QStringList shownToolTips()
{
    QStringList texts;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        if (auto* view = qobject_cast<QML::ToolTipView*>(window)) {
            texts << view->getText();
            continue;
        }
        if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
            for (QQuickItem* item : allItems(quick->contentItem()))
                if (item->isVisible() && item->inherits("QQuickPopupItem") && item->parent()
                    && item->parent()->inherits("QQuickToolTip"))
                    texts << item->parent()->property("text").toString();
        }
    }
    return texts;
}

// The pointer rests on the item, moving a pixel to and fro, until a tooltip shows.
bool restUntilToolTip(QQuickWindow* window, QQuickItem* item)
{
    int step = 0;
    return QTest::qWaitFor([&] {
        QTest::mouseMove(window, TestSupport::centreOf(item) + QPoint(step++ % 2, 0));
        return !shownToolTips().isEmpty();
    });
}

// How far the text of a shown item stands out from what lies behind it, in a grab of its window.
double contrastOf(const QImage& shot, QQuickItem* text)
{
    const qreal scale = text->window() ? text->window()->effectiveDevicePixelRatio() : 1.0;
    const QRectF area = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    const QRect pixels(qRound(area.x() * scale), qRound(area.y() * scale), qRound(area.width() * scale),
                       qRound(area.height() * scale));
    return TestSupport::ContrastProbe::measure(shot, pixels).ratio;
}

// An incoming audio call from Ines on a standing clock, "now" pinned, the conversation views
// as the test asks; answered from its toast.
struct IncomingCall
{
    IncomingCall(ZULKApplication* app, bool ownView, bool videoCalls = false, const QVariantMap& opts = {})
        : app(app)
        , fixture(app, {{kWindowPolicy, QStringLiteral("always")},
                        {kAudioCalls, true},
                        {kVideoCalls, videoCalls},
                        {kOpenUiForAudioCall, ownView}})
        , now(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC))
    {
        conversation = fixture.ring(kInes, opts, &id);
        clock.advance(0);
        call = conversation ? conversation->getCall() : nullptr;
    }

    // The toast's answer (audio unless told), and the server's acknowledgement.
    bool answerFromToast(const QString& answer = QStringLiteral("answerAction4"))
    {
        QPointer<Toast> toast = fixture.notifications()->findNotification(conversation, Toast::CallNotification);
        if (!toast || !QTest::qWaitForWindowExposed(toast.data()))
            return false;
        if (!TestSupport::clickItem(findVisualItem(toast->rootObject(), answer)))
            return false;
        clock.advance(simService()->timing().serverRoundTrip);
        elapsed = 0;
        return call && call->getCallState() == CallBasePtr::Connected;
    }
    // Moves the clock; `elapsed` counts the connected time.
    void advance(int ms)
    {
        clock.advance(ms);
        elapsed += ms;
    }
    // The server's answer to a hold or a resume.
    void acknowledge() { advance(simService()->timing().callHoldAck); }

    // Answered from the toast, with video or audio, and its window shows its End button.
    bool answerInWindow(bool withVideo)
    {
        if (!answerFromToast(withVideo ? QStringLiteral("answerAction5") : QStringLiteral("answerAction4")))
            return false;
        QPointer<QML::CommunicationsWindow> shown = window();
        if (!shown || !QTest::qWaitForWindowExposed(shown.data()))
            return false;
        return QTest::qWaitFor([this] {
            QQuickItem* end = inWindow(QStringLiteral("callControlEnd"));
            return end && end->isVisible();
        });
    }

    QML::CommunicationsWindow* window() const { return fixture.comms()->getWindow(conversation); }
    QQuickItem* inWindow(const QString& name) const
    {
        QML::CommunicationsWindow* shown = window();
        return shown ? findVisualItem(shown->contentItem(), name) : nullptr;
    }
    // The window's controls stand in their row: the view loads piece by piece, and until then
    // they lie on top of each other where a click would reach the wrong one.
    bool windowControlsLaidOut() const
    {
        QList<qreal> places;
        for (const QString& name : kControls) {
            QQuickItem* control = inWindow(name);
            if (!control || !control->isVisible())
                return false;
            const qreal x = control->mapToScene(QPointF()).x();
            if (places.contains(x))
                return false;
            places << x;
        }
        return true;
    }
    QQuickItem* mainRoot() const { return app->mainWindow() ? app->mainWindow()->contentItem() : nullptr; }
    // The main window's call controls that show, in its active rows.
    QList<QQuickItem*> mainControls() const { return shownItems(mainRoot(), QStringLiteral("activeCallControls")); }
    // The active rows have grown to their full height (the main window animates it).
    bool mainRowsSettled() const
    {
        QQuickItem* container = findVisualItem(mainRoot(), QStringLiteral("activeCommunications"));
        QQuickItem* list = container ? findVisualItem(container->childItems().value(0), QStringLiteral("activeCommunications")) : nullptr;
        return list && container->height() > 0
               && qFuzzyCompare(container->height(), qMin(list->property("contentHeight").toReal(),
                                                          container->property("wholeRowsHeight").toReal()));
    }
    // The party named by the row whose call controls show; empty unless exactly one shows.
    QString rowWithMainControls() const
    {
        const QList<QQuickItem*> controls = mainControls();
        QQuickItem* row = controls.size() == 1 ? controls.first()->parentItem() : nullptr;
        while (row && row->objectName() != QLatin1String("activeCommunication"))
            row = row->parentItem();
        return row ? textOf(findVisualItem(row, QStringLiteral("activeCommunicationName"))) : QString();
    }
    // The item is whole in sight: in its window and, in the main window, inside the active rows'
    // area, which clips what does not fit.
    bool inSight(QQuickItem* item) const
    {
        if (!TestSupport::isShownWhole(item))
            return false;
        if (item->window() != app->mainWindow())
            return true;
        QQuickItem* area = findVisualItem(mainRoot(), QStringLiteral("activeCommunications"));
        return area && area->mapRectToScene(QRectF(0, 0, area->width(), area->height()))
                           .contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    }
    // The main window's row naming the party.
    QQuickItem* mainRow(const QString& party) const
    {
        for (QQuickItem* row : shownItems(mainRoot(), QStringLiteral("activeCommunication")))
            if (textOf(findVisualItem(row, QStringLiteral("activeCommunicationName"))) == party)
                return row;
        return nullptr;
    }
    QQuickItem* inMainControls(const QString& name) const
    {
        const QList<QQuickItem*> controls = mainControls();
        return controls.size() == 1 ? findVisualItem(controls.first(), name) : nullptr;
    }

    // Every view the call shows loads and runs without a warning.
    TestSupport::QtWarningCollector warnings;
    ZULKApplication* app;
    AppCallSession fixture;
    TestSupport::ManualTime clock;
    TestSupport::PinnedNow now;
    QString id;
    QPointer<Session> conversation;
    QPointer<CallBasePtr> call;
    int elapsed = 0;
};

} // namespace

class TestCallControls : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // A call answered from its toast, in its own window: its state and running time, hold,
    // resume and end, each asked of the service.
    void answerHoldResumeAndEndInItsWindow()
    {
        IncomingCall c(app, true);
        QVERIFY(c.call);
        simService()->clearRequests();
        QVERIFY(c.answerFromToast());
        QCOMPARE(requestsNamed(QStringLiteral("call.accept")).size(), 1);
        QPointer<QML::CommunicationsWindow> window = c.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callStateText"))), QStringLiteral("In a Call"));
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callDurationText"))), minutesAndSeconds(0));
        // Its controls are in its window, not in the main window's row.
        QVERIFY(c.mainControls().isEmpty());

        c.advance(5000);
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callDurationText"))), QStringLiteral("00:05"));

        QTRY_VERIFY(c.windowControlsLaidOut());
        QVERIFY(TestSupport::clickItem(c.inWindow(QStringLiteral("callControlHold"))));
        QList<QVariantMap> holds = requestsNamed(QStringLiteral("call.toggleHold"));
        QCOMPARE(holds.size(), 1);
        QCOMPARE(holds.last().value(QStringLiteral("hold")).toBool(), true);
        c.acknowledge();
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callStateText"))), QStringLiteral("On Hold"));
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callControlHold"))), QStringLiteral("Resume Call"));
        // The time runs on while the call waits.
        c.advance(2000);
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callDurationText"))), minutesAndSeconds(c.elapsed));

        QVERIFY(TestSupport::clickItem(c.inWindow(QStringLiteral("callControlHold"))));
        holds = requestsNamed(QStringLiteral("call.toggleHold"));
        QCOMPARE(holds.size(), 2);
        QCOMPARE(holds.last().value(QStringLiteral("hold")).toBool(), false);
        c.acknowledge();
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callStateText"))), QStringLiteral("In a Call"));
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callControlHold"))), QStringLiteral("Hold Call"));
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callDurationText"))), minutesAndSeconds(c.elapsed));

        QVERIFY(TestSupport::clickItem(c.inWindow(QStringLiteral("callControlEnd"))));
        QCOMPARE(requestsNamed(QStringLiteral("call.end")).size(), 1);
        QTRY_VERIFY(!window || !window->isVisible());
        QTRY_VERIFY(!findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication")));
        QVERIFY(!c.call || c.call->getCallState() == CallBasePtr::Disconnected);
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    // A one-to-one audio call without a view of its own: its row in the main window names the
    // party, shows its state and time and carries the controls, until the other side hangs up.
    void controlsInTheMainWindowRowGoAtRemoteHangUp()
    {
        IncomingCall c(app, false);
        QVERIFY(c.call);
        QVERIFY(c.answerFromToast());
        QVERIFY(!c.window());
        QTRY_COMPARE(c.mainControls().size(), 1);
        QQuickItem* row = findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication"));
        QVERIFY(row);
        QCOMPARE(textOf(findVisualItem(row, QStringLiteral("activeCommunicationName"))), kInesName);
        c.advance(3000);
        QTRY_COMPARE(textOf(findVisualItem(row, QStringLiteral("activeCommunicationState"))),
                     QStringLiteral("In a Call  ") + minutesAndSeconds(c.elapsed));
        for (const QString& name : kControls)
            QVERIFY2(TestSupport::isShownWhole(c.inMainControls(name)), qPrintable(name));

        simService()->clearRequests();
        QTRY_VERIFY(c.mainRowsSettled());
        QVERIFY(TestSupport::clickItem(c.inMainControls(QStringLiteral("callControlMute"))));
        QCOMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
        QTRY_VERIFY(c.inMainControls(QStringLiteral("callControlMute"))->property("checked").toBool());
        QTRY_COMPARE(textOf(c.inMainControls(QStringLiteral("callControlMute"))), QStringLiteral("Unmute Microphone"));

        // A click on the row selects it and tells the window's focus helper.
        QQmlContext* context = QQmlEngine::contextForObject(app->mainWindow()->getRootObject());
        QObject* selection = context->contextProperty(QStringLiteral("activeSelectionHandler")).value<QObject*>();
        QObject* focus = context->contextProperty(QStringLiteral("focusHelper")).value<QObject*>();
        QVERIFY(selection && focus);
        QSignalSpy selected(selection, SIGNAL(selectionChanged(QItemSelection, QItemSelection)));
        QSignalSpy focused(focus, SIGNAL(focusItemChanged()));
        QVERIFY(TestSupport::clickItem(findVisualItem(row, QStringLiteral("activeCommunicationName"))));
        QCOMPARE(focused.count(), 1);
        QVERIFY(selected.count() >= 1);
        QCOMPARE(selection->property("selection").value<QList<QObject*>>().size(), 1);

        TestSupport::simCalls().remoteHangUp(c.id);
        c.clock.runPending();
        QTRY_VERIFY(c.mainControls().isEmpty());
        QTRY_VERIFY(!findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication")));
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    // Two calls in the main window's rows: the controls show for the call that runs, not the
    // one on hold; a click on the held call's row brings its controls, whose Resume reaches
    // that call in the service.
    void controlsFollowTheRunningCallAndTheClickedRow()
    {
        IncomingCall c(app, false);
        QVERIFY(c.call);
        QVERIFY(c.answerFromToast());
        QTRY_COMPARE(c.rowWithMainControls(), kInesName);
        QTRY_VERIFY(c.mainRowsSettled());
        QVERIFY(TestSupport::clickItem(c.inMainControls(QStringLiteral("callControlHold"))));
        c.acknowledge();
        QTRY_COMPARE(c.call->getCallState(), int(CallBasePtr::OnHold));

        QPointer<Session> hugo = TestSupport::simulatedConversation(
            c.fixture.session(), kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected);
        QVERIFY(hugo);
        QTRY_VERIFY(c.mainRow(kHugoName));
        QTRY_COMPARE(c.rowWithMainControls(), kHugoName);

        QTRY_VERIFY(c.mainRowsSettled());
        QQuickItem* inesName = findVisualItem(c.mainRow(kInesName), QStringLiteral("activeCommunicationName"));
        // The held call's row lies below the strip's whole rows: the wheel brings it up.
        QVERIFY(TestSupport::wheelIntoSight(inesName));
        QVERIFY(TestSupport::clickItem(inesName));
        QTRY_COMPARE(c.rowWithMainControls(), kInesName);
        QTRY_COMPARE(textOf(c.inMainControls(QStringLiteral("callControlHold"))), QStringLiteral("Resume Call"));

        simService()->clearRequests();
        QTRY_VERIFY(c.mainRowsSettled());
        QVERIFY(TestSupport::clickItem(c.inMainControls(QStringLiteral("callControlHold"))));
        const QList<QVariantMap> holds = requestsNamed(QStringLiteral("call.toggleHold"));
        QCOMPARE(holds.size(), 1);
        QCOMPARE(holds.first().value(QStringLiteral("id")).toString(), c.id);
        QCOMPARE(holds.first().value(QStringLiteral("hold")).toBool(), false);
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    // Two calls, one held: Resume on the held call's row puts the running call on hold in the
    // service, and both rows show it: only one call runs at a time.
    void resumeHoldsTheRunningCall()
    {
        IncomingCall c(app, false);
        QVERIFY(c.call);
        QVERIFY(c.answerFromToast());
        QTRY_VERIFY(c.mainRowsSettled());
        QVERIFY(TestSupport::clickItem(c.inMainControls(QStringLiteral("callControlHold"))));
        c.acknowledge();
        QTRY_COMPARE(c.call->getCallState(), int(CallBasePtr::OnHold));
        QPointer<Session> hugo = TestSupport::simulatedConversation(
            c.fixture.session(), kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected);
        QVERIFY(hugo && hugo->getCall());
        QPointer<CallBasePtr> hugoCall = hugo->getCall();
        const QString hugoId = hugoCall->serverId();
        QTRY_COMPARE(c.rowWithMainControls(), kHugoName);
        QTRY_VERIFY(c.mainRowsSettled());
        QQuickItem* inesName = findVisualItem(c.mainRow(kInesName), QStringLiteral("activeCommunicationName"));
        QVERIFY(TestSupport::wheelIntoSight(inesName));
        QVERIFY(TestSupport::clickItem(inesName));
        QTRY_COMPARE(textOf(c.inMainControls(QStringLiteral("callControlHold"))), QStringLiteral("Resume Call"));
        QTRY_VERIFY(c.mainRowsSettled());

        QVERIFY(TestSupport::clickItem(c.inMainControls(QStringLiteral("callControlHold"))));
        c.acknowledge();
        QTRY_COMPARE(c.call->getCallState(), int(CallBasePtr::Connected));
        QTRY_COMPARE(hugoCall->getCallState(), int(CallBasePtr::OnHold));
        const auto stateOf = [&c](const QString& party) {
            return textOf(findVisualItem(c.mainRow(party), QStringLiteral("activeCommunicationState")));
        };
        QTRY_VERIFY2(stateOf(kInesName).startsWith(QStringLiteral("In a Call")), qPrintable(stateOf(kInesName)));
        QTRY_COMPARE(stateOf(kHugoName), QStringLiteral("On Hold"));
        QTRY_COMPARE(c.rowWithMainControls(), kInesName);
        QCOMPARE(textOf(c.inMainControls(QStringLiteral("callControlHold"))), QStringLiteral("Hold Call"));
        const QVariantMap calls = simService()->snapshot()[QStringLiteral("parts")].toMap()[QStringLiteral("calls")]
                                      .toMap()[QStringLiteral("calls")].toMap();
        QCOMPARE(calls[c.id].toMap()[QStringLiteral("held")].toBool(), false);
        QCOMPARE(calls[hugoId].toMap()[QStringLiteral("held")].toBool(), true);
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    // The keypad of the call controls, in the main window's row and in the conversation's
    // window: pressed once it shows all twelve keys whole, and a key pressed goes to the call in
    // the service and shows over the keys.
    void keypadShowsEveryKeyAndWhatWasSent_data()
    {
        QTest::addColumn<bool>("ownView");
        QTest::newRow("main window row") << false;
        QTest::newRow("conversation window") << true;
    }
    void keypadShowsEveryKeyAndWhatWasSent()
    {
        QFETCH(bool, ownView);
        IncomingCall c(app, ownView);
        QVERIFY(c.call);
        QVERIFY(c.answerFromToast());
        const auto find = [&](const QString& name) { return ownView ? c.inWindow(name) : c.inMainControls(name); };
        if (ownView) {
            QVERIFY(c.window());
            QVERIFY(QTest::qWaitForWindowExposed(c.window()));
            QTRY_VERIFY(c.windowControlsLaidOut());
        } else {
            QTRY_COMPARE(c.mainControls().size(), 1);
            QTRY_VERIFY(c.mainRowsSettled());
        }
        QTRY_VERIFY(find(QStringLiteral("callControlKeypad")) && find(QStringLiteral("callControlKeypad"))->isEnabled()
                    && TestSupport::settledInPlace(find(QStringLiteral("callControlKeypad"))));
        QVERIFY(TestSupport::clickItem(find(QStringLiteral("callControlKeypad"))));
        if (!ownView)
            QTRY_VERIFY(c.mainRowsSettled());
        for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"})
            QTRY_VERIFY2(c.inSight(find(QStringLiteral("callControlKey") + QLatin1String(key))), key);
        QCOMPARE(textOf(find(QStringLiteral("callControlKeypadDigits"))), QString());

        simService()->clearRequests();
        QVERIFY(TestSupport::clickItem(find(QStringLiteral("callControlKey0"))));
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("call.dtmf"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("id")).toString(), c.id);
        QCOMPARE(sent.first().value(QStringLiteral("digit")).toString(), QStringLiteral("0"));
        QTRY_COMPARE(textOf(find(QStringLiteral("callControlKeypadDigits"))), QStringLiteral("0"));
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    // The keys of a call's keypad name themselves in the window's tooltip while the pointer
    // rests on them; a key pressed takes its tooltip away for as long as the pointer stays, and
    // the pointer leaving the keys leaves no tooltip behind.
    void keypadKeysLeaveNoToolTip_data()
    {
        QTest::addColumn<bool>("ownView");
        // What is pressed to open the keypad, and the keys' names without their digit.
        QTest::addColumn<QStringList>("openers");
        QTest::addColumn<QString>("keyName");
        QTest::newRow("main window row") << false << QStringList{QStringLiteral("callControlKeypad")}
                                         << QStringLiteral("callControlKey");
        QTest::newRow("conversation window") << true << QStringList{QStringLiteral("callControlKeypad")}
                                             << QStringLiteral("callControlKey");
        QTest::newRow("conversation window, the call menu's dial pad")
            << true << QStringList{QStringLiteral("callControlMenu"), QStringLiteral("callMenuItem_dialpad")}
            << QStringLiteral("inCallKey");
    }
    void keypadKeysLeaveNoToolTip()
    {
        QFETCH(bool, ownView);
        QFETCH(QStringList, openers);
        QFETCH(QString, keyName);
        IncomingCall c(app, ownView);
        QVERIFY(c.call);
        QVERIFY(c.answerFromToast());
        const auto find = [&](const QString& name) {
            return ownView ? c.inWindow(name) : c.inMainControls(name);
        };
        QQuickWindow* window = ownView ? static_cast<QQuickWindow*>(c.window()) : app->mainWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (ownView) {
            QTRY_VERIFY(c.windowControlsLaidOut());
        } else {
            QTRY_COMPARE(c.mainControls().size(), 1);
            QTRY_VERIFY(c.mainRowsSettled());
        }
        // The window's one tooltip: nothing waits there to show once a control was pressed.
        QQuickItem* tip = findVisualItem(window->contentItem(),
                                         ownView ? QStringLiteral("conversationToolTip") : QStringLiteral("toolTip"));
        QTimer* showTimer = tip ? tip->findChild<QTimer*>(QStringLiteral("showTimer")) : nullptr;
        QVERIFY(showTimer);

        // The pointer rests on each control that opens the keypad until it names itself, and
        // presses it; the name goes, and stays away while the view makes room for the keys.
        for (const QString& opener : openers) {
            QQuickItem* item = nullptr;
            QTRY_VERIFY2((item = find(opener)) && item->isVisible() && item->isEnabled(), qPrintable(opener));
            QVERIFY2(TestSupport::settledInPlace(item), qPrintable(opener));
            if (opener == openers.first())
                QVERIFY2(restUntilToolTip(window, item), qPrintable(opener));
            QVERIFY2(TestSupport::clickItem(item), qPrintable(opener));
            QTRY_COMPARE(shownToolTips(), QStringList());
        }
        QTRY_VERIFY(find(keyName + QStringLiteral("1")) && TestSupport::settledInPlace(find(keyName + QStringLiteral("1"))));
        if (!ownView)
            QTRY_VERIFY(c.mainRowsSettled());
        QVERIFY(!showTimer->isActive());
        QCOMPARE(shownToolTips(), QStringList());

        simService()->clearRequests();
        const QStringList keys = {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("#")};
        for (const QString& digit : keys) {
            QQuickItem* key = nullptr;
            QTRY_VERIFY2((key = find(keyName + digit)) && c.inSight(key) && key->isEnabled(), qPrintable(digit));
            QVERIFY(TestSupport::settledInPlace(key));
            QVERIFY2(restUntilToolTip(window, key), qPrintable(digit));
            QCOMPARE(shownToolTips(), QStringList{digit});
            QTest::mouseClick(window, Qt::LeftButton, {}, TestSupport::centreOf(key));
            QTRY_COMPARE(shownToolTips(), QStringList());
            // Still resting on the key: the tooltip does not come back.
            QTest::mouseMove(window, TestSupport::centreOf(key) + QPoint(1, 1));
            QVERIFY(!showTimer->isActive());
            QCOMPARE(shownToolTips(), QStringList());
        }
        QStringList sent;
        for (const QVariantMap& args : requestsNamed(QStringLiteral("call.dtmf")))
            sent << args.value(QStringLiteral("digit")).toString();
        QCOMPARE(sent, keys);

        // A key the pointer only rests on keeps its name until the pointer leaves the keys.
        QQuickItem* six = find(keyName + QStringLiteral("6"));
        QVERIFY(six);
        QVERIFY(restUntilToolTip(window, six));
        QCOMPARE(shownToolTips(), QStringList{QStringLiteral("6")});
        // Away, onto the party's name over the controls.
        QQuickItem* name = ownView ? c.inWindow(QStringLiteral("conversationTitle"))
                                   : findVisualItem(c.mainRoot(), QStringLiteral("activeCommunicationName"));
        QVERIFY(name && name->isVisible());
        QTest::mouseMove(window, TestSupport::centreOf(name));
        QTRY_COMPARE(shownToolTips(), QStringList());
        QVERIFY(!showTimer->isActive());
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // A row pressed and moved drags its conversation: the id of the party's contact under the
    // active conversation's type. (The platform's own drag loop needs a pointer the display server
    // holds down, which synthetic events are not; it ends at once here.)
    void rowDragsItsConversation()
    {
        IncomingCall c(app, false);
        QVERIFY(c.answerFromToast());
        QTRY_VERIFY(c.mainRowsSettled());
        QQuickItem* row = findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication"));
        QQuickItem* name = findVisualItem(row, QStringLiteral("activeCommunicationName"));
        QVERIFY(row && name);
        QQuickItem* area = nullptr;
        for (QQuickItem* child : row->childItems())
            if (child->inherits("DeclarativeDragArea"))
                area = child;
        QVERIFY(area);
        QSignalSpy started(area, SIGNAL(startDrag(QString, QByteArray, QPixmap)));

        const QString type = QStringLiteral("application/zulk.activecomm.contact");
        QQuickWindow* window = row->window();
        const QPoint from = name->mapToScene(QPointF(name->width() / 2, name->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        const int step = QGuiApplication::styleHints()->startDragDistance() + 2;
        QTest::mouseMove(window, from + QPoint(step, step));
        QTRY_COMPARE(started.count(), 1);
        QCOMPARE(started.first().at(0).toString(), type);
        QVERIFY(c.conversation->getContact());
        QCOMPARE(started.first().at(1).toByteArray(), QByteArray::number(c.conversation->getContact()->getId()));
        // It carries the picture of what is dragged: the party.
        QVERIFY(!started.first().at(2).value<QPixmap>().isNull());
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(step, step));
        // The call goes on, its row still there.
        QVERIFY(c.call && c.call->getCallState() == CallBasePtr::Connected);
        QVERIFY(findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication")));
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    void unansweredCallsRowGoesWhenTheCallerHangsUp_data()
    {
        QTest::addColumn<bool>("ownView");
        QTest::newRow("in the main window") << false;
        QTest::newRow("with a window of its own") << true;
    }
    // A call the caller gives up before it is answered leaves no row behind, and the chat she
    // sends next is named after her.
    void unansweredCallsRowGoesWhenTheCallerHangsUp()
    {
        QFETCH(bool, ownView);
        IncomingCall c(app, ownView);
        QVERIFY(c.call);
        QTRY_VERIFY(findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication")));
        QQuickItem* row = findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication"));
        QTRY_COMPARE(textOf(findVisualItem(row, QStringLiteral("activeCommunicationName"))), kInesName);
        TestSupport::simCalls().remoteHangUp(c.id);
        c.clock.runPending();
        QTRY_VERIFY(!findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication")));

        // Then the caller writes: that conversation's row names her too.
        TestSupport::simChat().incomingChat(kInes, QStringLiteral("Sorry I had to hang up."));
        c.clock.runPending();
        QTRY_VERIFY(findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication")));
        row = findVisualItem(c.mainRoot(), QStringLiteral("activeCommunication"));
        QTRY_COMPARE(textOf(findVisualItem(row, QStringLiteral("activeCommunicationName"))), kInesName);
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    // Where the controls of a call show and which of them can be used, by the call's state and
    // by whether the call has a view of its own.
    void controlsByStateAndView_data()
    {
        QTest::addColumn<bool>("ownView");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("end");
        QTest::addColumn<QString>("holdText");
        QTest::newRow("ringing, own view") << true << "ringing" << "nowhere" << false << false << false << "";
        QTest::newRow("connected, own view") << true << "connected" << "window" << true << true << true << "Hold Call";
        QTest::newRow("on hold, own view") << true << "held" << "window" << false << true << true << "Resume Call";
        QTest::newRow("ringing, main window") << false << "ringing" << "nowhere" << false << false << false << "";
        QTest::newRow("connected, main window") << false << "connected" << "main" << true << true << true << "Hold Call";
        QTest::newRow("on hold, main window") << false << "held" << "main" << false << true << true << "Resume Call";
    }
    void controlsByStateAndView()
    {
        QFETCH(bool, ownView);
        QFETCH(QString, state);
        QFETCH(QString, where);
        IncomingCall c(app, ownView);
        QVERIFY(c.call);
        if (state != QLatin1String("ringing"))
            QVERIFY(c.answerFromToast());
        if (state == QLatin1String("held")) {
            c.call->toggleHold();
            c.acknowledge();
            QCOMPARE(c.call->getCallState(), int(CallBasePtr::OnHold));
        }

        QPointer<QML::CommunicationsWindow> window = c.window();
        if (where == QLatin1String("window")) {
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window.data()));
            QTRY_VERIFY(c.inWindow(QStringLiteral("callControls")) && c.inWindow(QStringLiteral("callControls"))->isVisible());
        } else {
            QVERIFY(!window || !c.inWindow(QStringLiteral("callControls"))
                    || !c.inWindow(QStringLiteral("callControls"))->isVisible());
        }
        if (where == QLatin1String("main"))
            QTRY_COMPARE(c.mainControls().size(), 1);
        else
            QVERIFY(c.mainControls().isEmpty());
        if (where == QLatin1String("nowhere"))
            return;

        const auto control = [&](const QString& name) {
            return where == QLatin1String("main") ? c.inMainControls(name) : c.inWindow(name);
        };
        for (const QString& name : kControls)
            QVERIFY2(control(name) && control(name)->isVisible(), qPrintable(name));
        // The menu actions the controls follow settle with the call's state.
        QFETCH(bool, mute);
        QFETCH(bool, hold);
        QFETCH(bool, end);
        QFETCH(QString, holdText);
        QTRY_COMPARE(control(QStringLiteral("callControlMute"))->isEnabled(), mute);
        QTRY_COMPARE(control(QStringLiteral("callControlHold"))->isEnabled(), hold);
        QTRY_COMPARE(control(QStringLiteral("callControlEnd"))->isEnabled(), end);
        QTRY_COMPARE(textOf(control(QStringLiteral("callControlHold"))), holdText);
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // Video shows where the conversation offers it: with video calls on, for a call answered
    // with video and for an audio call that may add it; it runs the conversation's own video
    // action. Without video calls it does not show.
    void videoWhereTheConversationOffersIt_data()
    {
        QTest::addColumn<bool>("videoCalls");
        QTest::addColumn<bool>("videoAnswer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("video call") << true << true << true;
        QTest::newRow("audio call, video calls on") << true << false << true;
        QTest::newRow("video calls off") << false << false << false;
    }
    void videoWhereTheConversationOffersIt()
    {
        QFETCH(bool, videoCalls);
        QFETCH(bool, videoAnswer);
        QFETCH(bool, shown);
        IncomingCall c(app, true, videoCalls, {{QStringLiteral("video"), videoAnswer}});
        QVERIFY(c.call);
        QVERIFY(c.answerInWindow(videoAnswer));
        QQuickItem* button = c.inWindow(QStringLiteral("callControlVideo"));
        QVERIFY(button);
        QTRY_COMPARE(button->isVisible(), shown);
        // The conversation's actions settle with the answer.
        QTRY_VERIFY(!c.inWindow(QStringLiteral("callControlShare"))->isVisible());
        if (!shown)
            return;
        simService()->clearRequests();
        // Clicked once it stands still: the row lays out again as its buttons come and go.
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QCOMPARE(requestsNamed(QStringLiteral("call.video")).size(), 1);
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // Video shows whether the own video runs: pressed with "Stop Video" while it runs, raised
    // with "Start Video" while it does not; one press asks the call server to turn it over.
    void videoShowsItsState_data()
    {
        QTest::addColumn<bool>("videoAnswer");
        QTest::newRow("answered with video") << true;
        QTest::newRow("answered with audio") << false;
    }
    void videoShowsItsState()
    {
        QFETCH(bool, videoAnswer);
        IncomingCall c(app, true, true, {{QStringLiteral("video"), videoAnswer}});
        QVERIFY(c.call);
        QVERIFY(c.answerInWindow(videoAnswer));
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = c.inWindow(QStringLiteral("callControlVideo"))) && button->isVisible());
        QTRY_VERIFY(!c.inWindow(QStringLiteral("callControlShare"))->isVisible());
        const auto shows = [button](bool running) {
            return button->property("checked").toBool() == running
                   && textOf(button) == (running ? QStringLiteral("Stop Video") : QStringLiteral("Start Video"));
        };
        QTRY_VERIFY(shows(videoAnswer));

        simService()->clearRequests();
        QVERIFY(TestSupport::clickItem(button));
        QTRY_COMPARE(requestsNamed(QStringLiteral("call.video")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("call.video")).first().value(QStringLiteral("on")).toBool(), !videoAnswer);
        QTRY_VERIFY(shows(!videoAnswer));
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // Stop Video takes the own picture off the stage: the camera's last frame does not stay
    // behind in the self view.
    void stopVideoHidesTheSelfView()
    {
        IncomingCall c(app, true, true, {{QStringLiteral("video"), true}});
        QVERIFY(c.call);
        QVERIFY(c.answerInWindow(true));
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = c.inWindow(QStringLiteral("callControlVideo"))) && button->isVisible());
        QTRY_VERIFY(!c.inWindow(QStringLiteral("callControlShare"))->isVisible());
        QQuickItem* selfView = nullptr;
        QTRY_VERIFY((selfView = c.inWindow(QStringLiteral("selfView"))) && selfView->isVisible());
        QTRY_COMPARE(textOf(button), QStringLiteral("Stop Video"));

        simService()->clearRequests();
        QVERIFY(TestSupport::clickItem(button));
        QTRY_COMPARE(requestsNamed(QStringLiteral("call.video")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("call.video")).first().value(QStringLiteral("on")).toBool(), false);
        QTRY_COMPARE(textOf(button), QStringLiteral("Start Video"));
        QTRY_VERIFY(!selfView->isVisible());
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // Every text of the call reads at 4.5:1 or better against what lies behind it, in the
    // light and the dark style, in its window and in the main window's row.
    // Every window a call shows, the toast while it rings, then its conversation window and the
    // main window, draws its texts in the style's one family.
    void everyWindowInTheStylesFont()
    {
        IncomingCall c(app, true);
        QVERIFY(c.call);
        QPointer<Toast> toast = c.fixture.notifications()->findNotification(c.conversation, Toast::CallNotification);
        QVERIFY(toast && QTest::qWaitForWindowExposed(toast.data()));
        // The style's family, as the font database matches it.
        QObject* style = QQmlEngine::contextForObject(app->mainWindow()->getRootObject())
                             ->contextProperty(QStringLiteral("newZulkStyle")).value<QObject*>();
        QVERIFY(style);
        const QString family = QFontInfo(QFont(style->property("fontFamily").toString())).family();
        QCOMPARE(family, style->property("fontFamily").toString());
        // Each shown window, Qt Quick or widgets, with the texts of another family.
        auto others = [&] {
            QStringList lines;
            int windows = 0;
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                auto* quick = qobject_cast<QQuickWindow*>(window);
                if (!quick || !quick->isVisible())
                    continue;
                ++windows;
                lines << TestSupport::otherFamilies(TestSupport::fontsOf(quick), family);
            }
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible())
                    continue;
                ++windows;
                lines << TestSupport::otherFamilies(TestSupport::fontsOf(widget), family);
            }
            return windows > 0 ? lines : QStringList{QStringLiteral("no window shown")};
        };
        QStringList found = others();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

        QVERIFY(c.answerFromToast());
        QVERIFY(c.window() && QTest::qWaitForWindowExposed(c.window()));
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callStateText"))), QStringLiteral("In a Call"));
        found = others();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    void textsStandOut_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("ownView");
        QTest::addColumn<QStringList>("texts");
        const QStringList window = {QStringLiteral("conversationTitle"), QStringLiteral("callStateText"),
                                    QStringLiteral("callDurationText"), QStringLiteral("callControlKey5")};
        const QStringList row = {QStringLiteral("activeCommunicationName"), QStringLiteral("activeCommunicationState"),
                                 QStringLiteral("callControlKey5")};
        QTest::newRow("light, conversation window") << false << true << window;
        QTest::newRow("dark, conversation window") << true << true << window;
        QTest::newRow("light, main window row") << false << false << row;
        QTest::newRow("dark, main window row") << true << false << row;
    }
    void textsStandOut()
    {
        QFETCH(bool, dark);
        QFETCH(bool, ownView);
        QFETCH(QStringList, texts);
        IncomingCall c(app, ownView);
        QVERIFY(c.call);
        // The user's choice of the dark style; the fixture puts it back.
        c.fixture.userSetting(Zelq::Setting::DarkMode)->set(dark);
        QTRY_COMPARE(app->mainWindow()->isDarkModeEnabled(), dark);
        QVERIFY(c.answerFromToast());
        const auto find = [&](const QString& name) {
            return ownView ? c.inWindow(name) : c.inMainControls(name) ? c.inMainControls(name)
                                                                        : findVisualItem(c.mainRoot(), name);
        };
        QQuickWindow* window = ownView ? static_cast<QQuickWindow*>(c.window()) : app->mainWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The keypad opens once the call is connected.
        QTRY_VERIFY(find(QStringLiteral("callControlKeypad")) && find(QStringLiteral("callControlKeypad"))->isVisible()
                    && find(QStringLiteral("callControlKeypad"))->isEnabled());
        if (!ownView)
            QTRY_VERIFY(c.mainRowsSettled());
        else
            QTRY_VERIFY(c.windowControlsLaidOut());
        QVERIFY(TestSupport::clickItem(find(QStringLiteral("callControlKeypad"))));
        QTRY_VERIFY(find(QStringLiteral("callControlKey5")) && find(QStringLiteral("callControlKey5"))->isVisible());
        // The row holds the open keypad whole once it has grown.
        if (!ownView) {
            QQuickItem* container = findVisualItem(c.mainRoot(), QStringLiteral("activeCommunications"));
            QQuickItem* pad = find(QStringLiteral("callControlKeypadKeys"));
            QTRY_VERIFY(c.mainRowsSettled()
                        && container->mapRectToScene(container->boundingRect())
                               .contains(pad->mapRectToScene(pad->boundingRect())));
        }
        QVERIFY(TestSupport::renderFrame(window));

        const QImage shot = TestSupport::QuickScene::grab(window->contentItem());
        QVERIFY(!shot.isNull());
        for (const QString& name : texts) {
            QQuickItem* text = find(name);
            QVERIFY2(text && text->isVisible(), qPrintable(name));
            // A key shows its digit in the middle of its round face.
            QQuickItem* probed = name.startsWith(QLatin1String("callControlKey"))
                                     ? text->property("contentItem").value<QQuickItem*>()->childItems().first()
                                     : text;
            const double ratio = contrastOf(shot, probed);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(ratio)));
        }
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // Mute, hold and end stay whole in sight in the smallest windows the user can make.
    void controlsStayInSight_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("conversation window at 756 x 598") << "window";
        QTest::newRow("conversation window in full screen") << "fullScreen";
        QTest::newRow("main window at the left area's minimum width") << "main";
    }
    void controlsStayInSight()
    {
        QFETCH(QString, layout);
        const bool main = layout == QLatin1String("main");
        IncomingCall c(app, !main);
        QVERIFY(c.call);
        QVERIFY(c.answerFromToast());
        if (main) {
            QML::MainWindow* window = app->mainWindow();
            QVERIFY(window);
            const int minimum = window->getRootObject()->property("leftAreaMinimumWidth").toInt();
            QVERIFY(minimum > 0);
            window->resize(minimum, window->height());
            QTRY_COMPARE(window->width(), minimum);
            QTRY_COMPARE(c.mainControls().size(), 1);
            QTRY_VERIFY(c.mainRowsSettled());
            for (const QString& name : kControls)
                QTRY_VERIFY2(TestSupport::isShownWhole(c.inMainControls(name)), qPrintable(name));
            return;
        }
        QPointer<QML::CommunicationsWindow> window = c.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        if (layout == QLatin1String("fullScreen")) {
            window->showFullScreen();
            QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
        } else {
            window->resize(756, 598);
            QTRY_COMPARE(window->size(), QSize(756, 598));
        }
        for (const QString& name : kControls)
            QTRY_VERIFY2(TestSupport::isShownWhole(c.inWindow(name)), qPrintable(name));
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }

    // The keyboard alone: Tab walks the controls in reading order, each with its focus ring and
    // its accessible name; Return and Space press them; the keypad sends its keys.
    void keyboardReachesEveryControl()
    {
        IncomingCall c(app, true);
        QVERIFY(c.call);
        QVERIFY(c.answerFromToast());
        QPointer<QML::CommunicationsWindow> window = c.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QTRY_VERIFY(c.inWindow(QStringLiteral("callControlEnd")) && c.inWindow(QStringLiteral("callControlEnd"))->isVisible());
        window->requestActivate();
        QTRY_VERIFY(window->isActive());

        // Tab until the first control has the focus; the others follow in reading order.
        const QStringList order = {QStringLiteral("callControlMute"), QStringLiteral("callControlHold"),
                                   QStringLiteral("callControlKeypad"), QStringLiteral("callControlEnd"),
                                   QStringLiteral("callControlMenu")};
        QQuickItem* first = c.inWindow(order.first());
        for (int presses = 0; presses < 20 && !first->hasActiveFocus(); ++presses)
            QTest::keyClick(window.data(), Qt::Key_Tab);
        QVERIFY(first->hasActiveFocus());
        for (int i = 0; i < order.size(); ++i) {
            QQuickItem* control = c.inWindow(order.at(i));
            if (i > 0)
                QTest::keyClick(window.data(), Qt::Key_Tab);
            QVERIFY2(control->hasActiveFocus(), qPrintable(order.at(i)));
            QQuickItem* ring = nullptr;
            QTRY_VERIFY2((ring = findVisualItem(control, QStringLiteral("focusRing"))) && ring->isVisible(),
                         qPrintable(order.at(i)));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(order.at(i)));
        }

        simService()->clearRequests();
        // Back to mute: Return mutes, Space on hold holds.
        for (int i = 0; i < order.size() - 1; ++i)
            QTest::keyClick(window.data(), Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(first->hasActiveFocus());
        QTest::keyClick(window.data(), Qt::Key_Return);
        QCOMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
        QTest::keyClick(window.data(), Qt::Key_Tab);
        QTest::keyClick(window.data(), Qt::Key_Space);
        QCOMPARE(requestsNamed(QStringLiteral("call.toggleHold")).size(), 1);
        c.acknowledge();
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callStateText"))), QStringLiteral("On Hold"));
        QTest::keyClick(window.data(), Qt::Key_Return);
        QCOMPARE(requestsNamed(QStringLiteral("call.toggleHold")).size(), 2);
        c.acknowledge();
        QTRY_COMPARE(textOf(c.inWindow(QStringLiteral("callStateText"))), QStringLiteral("In a Call"));

        // The keypad opens with Space; its keys send their digits, by key and by mouse.
        QTest::keyClick(window.data(), Qt::Key_Tab);
        QVERIFY(c.inWindow(QStringLiteral("callControlKeypad"))->hasActiveFocus());
        QTest::keyClick(window.data(), Qt::Key_Space);
        QTRY_VERIFY(c.inWindow(QStringLiteral("callControlKeypadKeys"))->isVisible());
        // Its keys take part in the Tab order once they are made and shown.
        QTRY_VERIFY(c.inWindow(QStringLiteral("callControlKey1")) && c.inWindow(QStringLiteral("callControlKey1"))->isVisible());
        QVERIFY(TestSupport::settledInPlace(c.inWindow(QStringLiteral("callControlKey1"))));
        // Past End and the call menu's button.
        QTest::keyClick(window.data(), Qt::Key_Tab);
        QTest::keyClick(window.data(), Qt::Key_Tab);
        QTest::keyClick(window.data(), Qt::Key_Tab);
        QQuickItem* key1 = c.inWindow(QStringLiteral("callControlKey1"));
        QVERIFY2(key1 && key1->hasActiveFocus(),
                 qPrintable(QStringLiteral("focus on %1").arg(window && window->activeFocusItem()
                                                                  ? window->activeFocusItem()->objectName()
                                                                  : QStringLiteral("nothing"))));
        QTest::keyClick(window.data(), Qt::Key_Return);
        QVERIFY(TestSupport::clickItem(c.inWindow(QStringLiteral("callControlKey5"))));
        QStringList digits;
        for (const QVariantMap& args : requestsNamed(QStringLiteral("call.dtmf")))
            digits << args.value(QStringLiteral("digit")).toString();
        QCOMPARE(digits, QStringList({QStringLiteral("1"), QStringLiteral("5")}));

        // End, with Return.
        QQuickItem* end = c.inWindow(QStringLiteral("callControlEnd"));
        for (int presses = 0; presses < 20 && !end->hasActiveFocus(); ++presses)
            QTest::keyClick(window.data(), Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(end->hasActiveFocus());
        // The window goes with its call: the release reaches it only while it is there.
        QTest::keyPress(window.data(), Qt::Key_Return);
        QCOMPARE(requestsNamed(QStringLiteral("call.end")).size(), 1);
        if (window)
            QTest::keyRelease(window.data(), Qt::Key_Return);
        QTRY_VERIFY(!window || !window->isVisible());
        KC_VERIFY_NO_WARNINGS(c.warnings);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCallControls, ZULKApplication, Initialized)

#include "tst_call_controls.moc"
