// The transfer, conference and park buttons of a call's controls, in the conversation's own
// window and in the main window's active row: shown as the configuration and the conversation's
// actions say, enabled as those actions are, and pressing them opens their pickers.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <main_window_fixture.h>
#include <manual_time.h>
#include <popup_menu_catcher.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/menu_handler.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

using TestSupport::shownItems;
using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;
using MenuActions = Utils::Actions::CommunicationsWindowMenuActions;

namespace {

// Used just to place the ringing call; afterwards the cases find windows, actions and picker flags
// through the conversation that the ring returns.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");

// Ties a button's object name in the view to the menu action it must mirror, so one loop can
// compare the two.
struct Button
{
    const char* name;
    MenuActions::ActionType type;
};
// The order is a contract: the `shown` lists of the test data are read by the same index, so
// {false, true, true} means no transfer button, but conference and park. The loop's bound of 3 has
// to change along with this table.
const Button kButtons[] = {{"callControlTransfer", MenuActions::ActionTransferCallNew},
                           {"callControlConference", MenuActions::ActionAddParticipantsNew},
                           {"callControlPark", MenuActions::ActionCallPark}};

// An answered audio call from Ines with the buttons' keys as the case gives them; its controls
// in a window of its own (key 120 on) or in the main window's active row.
struct AnsweredCall
{
    // Rings, answers and waits for the server in one go. A constructor cannot fail a test, so a
    // failed step returns early and leaves `call` null; a case must therefore check connected()
    // before it uses anything else here.
    AnsweredCall(ZULKApplication* app, bool ownView, bool transferMenu, bool transfer, bool conference, bool park,
                 bool executive = false)
        : app(app)
        , fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                        {Zelq::Configuration::KAudioCallsEnabled, true},
                        {Zelq::Configuration::KOpenUiForAudioCall, ownView},
                        {Zelq::Configuration::KTransferToMenu, transferMenu},
                        {Zelq::Configuration::KTransferButton, transfer},
                        {Zelq::Configuration::KConferenceButton, conference},
                        {Zelq::Configuration::KCallParkButton, park}})
        , ownView(ownView)
    {
        conversation = fixture.ring(kInes, executive ? QVariantMap{{QStringLiteral("executive"), true}} : QVariantMap());
        if (!conversation)
            return;
        clock.advance(0);
        if (!fixture.answerFromActions(conversation))
            return;
        // The answer counts once the server has acknowledged it, and the clock moves just when
        // told to, so without this step the call would not reach Connected.
        clock.advance(simService()->timing().serverRoundTrip);
        call = conversation->getCall();
    }

    // False both for a setup that stopped early and for a call object deleted since, as the
    // QPointer is then null.
    bool connected() const { return call && call->getCallState() == CallBasePtr::Connected; }
    // Looked up afresh at each use, because the conversation's window may not exist yet or may
    // come up later. Null means there is nothing to search so far.
    QQuickItem* root() const
    {
        if (ownView) {
            QML::CommunicationsWindow* window = fixture.comms()->getWindow(conversation);
            return window ? window->contentItem() : nullptr;
        }
        return app->mainWindow() ? app->mainWindow()->contentItem() : nullptr;
    }
    QQuickWindow* window() const { return root() ? root()->window() : nullptr; }
    // The controls that show the call, once they stand in one row.
    QQuickItem* controls() const
    {
        // The two places use different object names, so controls in the wrong place are not picked
        // up. With none shown, or with two while the view rearranges, the result is null and a
        // polling caller tries again.
        const QList<QQuickItem*> shown =
            shownItems(root(), ownView ? QStringLiteral("callControls") : QStringLiteral("activeCallControls"));
        return shown.size() == 1 ? shown.first() : nullptr;
    }
    QQuickItem* control(const QString& name) const { return controls() ? findVisualItem(controls(), name) : nullptr; }
    // Until the row is laid out its buttons lie on top of each other and a click could hit the
    // wrong one. Mute and End at the same x, say both at 0, therefore count as not ready, as does
    // a mute button without width.
    bool laidOut() const
    {
        QQuickItem* mute = control(QStringLiteral("callControlMute"));
        QQuickItem* end = control(QStringLiteral("callControlEnd"));
        return mute && end && mute->width() > 0 && mute->mapToScene(QPointF()).x() != end->mapToScene(QPointF()).x()
               && (ownView || rowsSettled());
    }
    // The main window's active rows have grown to their full height (it animates them).
    bool rowsSettled() const
    {
        // Two nested items carry the same object name: the outer one is the container whose height
        // is animated, and the inner one, searched for from its first child, is the list that
        // knows its content height.
        QQuickItem* container = findVisualItem(root(), QStringLiteral("activeCommunications"));
        QQuickItem* list = container ? findVisualItem(container->childItems().value(0), QStringLiteral("activeCommunications"))
                                     : nullptr;
        // The target is the content height capped at 252: content of 180 settles at 180, content
        // of 400 at 252. The check for a height above zero is needed because qFuzzyCompare(0, 0)
        // is true, so a strip that has not begun to grow would pass as settled.
        return list && container->height() > 0
               && qFuzzyCompare(container->height(), qMin(list->property("contentHeight").toReal(), 252.0));
    }
    // Hands out the conversation's own action object, not a copy, so a case that changes it must
    // put it back.
    QAction* action(MenuActions::ActionType type) const
    {
        MenuActions* actions = fixture.comms()->getMenuActions(conversation);
        return actions ? actions->getAction(type) : nullptr;
    }
    Utils::CommunicationSessionUiData* uiData() const { return fixture.comms()->getUiData(conversation); }

    // Members are built in the order of declaration and destroyed in reverse. Standing first, the
    // collector is there before the fixture starts and outlives it.
    TestSupport::QtWarningCollector warnings;
    ZULKApplication* app;
    AppCallSession fixture;
    TestSupport::ManualTime clock;
    bool ownView;
    QPointer<Session> conversation;
    // Set as the last step of the constructor, so a non-null value also tells that ringing and
    // answering went through.
    QPointer<CallBasePtr> call;
};

} // namespace

class TestCallControlButtons : public QObject
{
    Q_OBJECT
public:
    // Nothing in this class sets it, and the cases use it unchecked, so it must be filled in
    // before the first one runs.
    ZULKApplication* app = nullptr;

private slots:
    // Seven situations, run for both places, give fourteen rows. The values are streamed in column
    // order, with `executive` last, after the list of expected buttons.
    void buttonsFollowKeysAndActions_data()
    {
        QTest::addColumn<bool>("ownView");
        QTest::addColumn<bool>("onHold");
        QTest::addColumn<bool>("transferMenu");
        QTest::addColumn<bool>("transferKey");
        QTest::addColumn<bool>("conferenceKey");
        QTest::addColumn<bool>("parkKey");
        // Which buttons show: transfer, conference, park.
        QTest::addColumn<QList<bool>>("shown");
        // An assistant's call for an executive.
        QTest::addColumn<bool>("executive");
        for (bool ownView : {true, false}) {
            const QByteArray where = ownView ? "window" : "main row";
            QTest::newRow(where + ", all keys on") << ownView << false << true << true << true << true
                                                   << QList<bool>{true, true, true} << false;
            // The transfer menu stays on here, so a missing transfer button is down to its key
            // alone.
            QTest::newRow(where + ", all keys off") << ownView << false << true << false << false << false
                                                    << QList<bool>{false, false, false} << false;
            QTest::newRow(where + ", transfer only") << ownView << false << true << true << false << false
                                                     << QList<bool>{true, false, false} << false;
            QTest::newRow(where + ", conference and park") << ownView << false << true << false << true << true
                                                           << QList<bool>{false, true, true} << false;
            // Without the transfer menu the conversation has no transfer action to press.
            QTest::newRow(where + ", no transfer action") << ownView << false << false << true << true << true
                                                          << QList<bool>{false, true, true} << false;
            QTest::newRow(where + ", on hold") << ownView << true << true << true << true << true
                                               << QList<bool>{true, true, true} << false;
            QTest::newRow(where + ", executive call") << ownView << false << true << true << true << true
                                                      << QList<bool>{true, true, true} << true;
        }
    }
    // Visibility is checked against the row's expected list, but the enabled state against the
    // live action, so the data need not say which actions a held or an executive call allows.
    void buttonsFollowKeysAndActions()
    {
        QFETCH(bool, ownView);
        QFETCH(bool, onHold);
        QFETCH(bool, transferMenu);
        QFETCH(bool, transferKey);
        QFETCH(bool, conferenceKey);
        QFETCH(bool, parkKey);
        QFETCH(QList<bool>, shown);
        QFETCH(bool, executive);
        AnsweredCall c(app, ownView, transferMenu, transferKey, conferenceKey, parkKey, executive);
        QVERIFY(c.connected());
        if (!ownView) {
            app->mainWindow()->show();
            QVERIFY(QTest::qWaitForWindowExposed(app->mainWindow()));
        }
        QTRY_VERIFY(c.laidOut());
        if (onHold) {
            bool clicked = false;
            // QTRY_VERIFY evaluates its expression repeatedly, and once more after it has
            // succeeded. The flag stops that from clicking again, which would ask to resume the
            // call just put on hold.
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(c.control(QStringLiteral("callControlHold")))));
            c.clock.advance(simService()->timing().callHoldAck);
            QTRY_COMPARE(int(c.call->getCallState()), int(CallBasePtr::OnHold));
        }
        for (int i = 0; i < 3; ++i) {
            const QString name = QString::fromLatin1(kButtons[i].name);
            QQuickItem* button = c.control(name);
            // A button that is switched off must still exist in the controls; it is hidden, not
            // absent.
            QVERIFY2(button, qPrintable(name));
            QTRY_COMPARE(button->isVisible(), shown.at(i));
            // A hidden button may have no action behind it, as without the transfer menu, so the
            // action checks below would fail for it.
            if (!shown.at(i))
                continue;
            QVERIFY2(TestSupport::isShownWhole(button), qPrintable(name));
            QAction* action = c.action(kButtons[i].type);
            QVERIFY2(action, qPrintable(name));
            QTRY_COMPARE(button->isEnabled(), action->isEnabled());
            // The button follows its action when that changes.
            action->setEnabled(!action->isEnabled());
            // Flipping the action shows that the button is bound to it and did not just start out
            // equal: enabled goes to disabled, the button must follow, and the second flip
            // restores the action.
            QTRY_COMPARE(button->isEnabled(), action->isEnabled());
            action->setEnabled(!action->isEnabled());
        }
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    void pressingAButtonOpensItsPicker_data()
    {
        QTest::addColumn<bool>("ownView");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picker");
        for (bool ownView : {true, false}) {
            const QByteArray where = ownView ? "window, " : "main row, ";
            // QTestData stores a plain literal as a QString, which is why these fit the QString
            // columns.
            QTest::newRow(where + "transfer") << ownView << "callControlTransfer" << "callTransferVisible";
            QTest::newRow(where + "conference") << ownView << "callControlConference" << "addParticipantsVisible";
            QTest::newRow(where + "park") << ownView << "callControlPark" << "callParkVisible";
        }
    }
    // Pressed on the real window, a button opens its picker in the conversation, whose window
    // comes forward when the call had none; nothing reaches the service before a target is chosen.
    void pressingAButtonOpensItsPicker()
    {
        QFETCH(bool, ownView);
        QFETCH(QString, button);
        QFETCH(QString, picker);
        AnsweredCall c(app, ownView, true, true, true, true);
        QVERIFY(c.connected());
        if (!ownView) {
            app->mainWindow()->show();
            QVERIFY(QTest::qWaitForWindowExposed(app->mainWindow()));
            // Makes the later check meaningful: a window found after the press can then only have
            // come from it.
            QVERIFY(!c.fixture.comms()->getWindow(c.conversation));
        }
        QTRY_VERIFY(c.laidOut());
        // A misspelt property name would also read as false here; the wait for true after the
        // press is what catches it.
        QVERIFY(!c.uiData()->property(qPrintable(picker)).toBool());
        // Drops what ringing and answering sent, so the request checks below see just what the
        // press causes.
        simService()->clearRequests();
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(c.control(button))));
        QTRY_VERIFY(c.uiData()->property(qPrintable(picker)).toBool());
        QTRY_VERIFY(c.fixture.comms()->getWindow(c.conversation));
        QVERIFY(requestsNamed(QStringLiteral("comms.transferCall")).isEmpty());
        QVERIFY(requestsNamed(QStringLiteral("call.end")).isEmpty());
        QVERIFY(c.connected());
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }

    // An executive's call: in the main window's row the transfer button offers the executives
    // instead of the picker; the conversation's own window keeps its picker.
    void executiveCallTransfer_data()
    {
        QTest::addColumn<bool>("ownView");
        QTest::newRow("window") << true;
        QTest::newRow("main row") << false;
    }
    void executiveCallTransfer()
    {
        QFETCH(bool, ownView);
        AnsweredCall c(app, ownView, true, true, true, true, true);
        QVERIFY(c.connected());
        // Confirms that the option given to the ring reached the call; otherwise the main row case
        // would be testing an ordinary transfer.
        QVERIFY(c.call->isExecutiveCall());
        // Shown for both rows of data, since the menu handler is looked up through the main window
        // even when the button is pressed elsewhere.
        app->mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(app->mainWindow()));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(app->mainWindow(), "menuHandler");
        QVERIFY(handler);
        // Has to be in place before the press, or the menu would pop up uncaught.
        TestSupport::PopupMenuCatcher caught(handler);
        QTRY_VERIFY(c.laidOut());
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(c.control(QStringLiteral("callControlTransfer")))));
        if (ownView) {
            // Waiting for the picker comes first, so the press has taken effect by the time the
            // absence of a menu is checked.
            QTRY_VERIFY(c.uiData()->property("callTransferVisible").toBool());
            QVERIFY(caught.menus.isEmpty());
        } else {
            QTRY_COMPARE(caught.menus.size(), 1);
            QVERIFY(!c.uiData()->property("callTransferVisible").toBool());
            // Closes the caught menu so that it does not stay open beyond this case; the entry is
            // tested for null first.
            if (caught.menus.first())
                caught.menus.first()->close();
        }
        QVERIFY2(c.warnings.lines().isEmpty(), qPrintable(c.warnings.lines().join(QLatin1Char('\n'))));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCallControlButtons, ZULKApplication, Initialized)

#include "tst_call_control_buttons.moc"
