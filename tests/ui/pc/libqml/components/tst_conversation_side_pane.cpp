// A conversation's header buttons, its right pane (participants, contact card, chat) and the
// approval question, used on the running application's conversation window as a user would:
// pressed with the mouse, read from the screen and from what the simulated service received.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <message_boxes.h>
#include <application_setting_guard.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Models/tabbed_communications_model.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include <sim_part.h>

#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/RoomApprovalState.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Simulation/Service.h>

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using TestSupport::centreOf;
using TestSupport::findVisualItem;
using TestSupport::itemsNamed;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Session = Zelq::Controllers::CommunicationSession;
using Participant = Zelq::Data::CommsSessionParticipant;
namespace Key = Zelq::Configuration;

namespace {

const QString kRoom = QStringLiteral("crew@rooms.kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
constexpr int kRightPaneWidthSetting = 11;
constexpr int kRoomInfoOpenSetting = 65;

// The shown item of that name under root; null while none is shown.
QQuickItem* shown(QQuickItem* root, const QString& name)
{
    // Several items may share a name, for example one per pane or per row, so hidden ones are
    // passed over until a visible one turns up. In Qt Quick isVisible also reflects hidden
    // ancestors. An item without area counts as not shown, which keeps callers from clicking
    // something that layout has not reached.
    for (QQuickItem* item : itemsNamed(root, name))
        if (item->isVisible() && item->width() > 0 && item->height() > 0)
            return item;
    return nullptr;
}

bool isShown(QQuickItem* root, const QString& name) { return shown(root, name) != nullptr; }

// A group call in a room the user owns, with Hugo and Elsa in it, shown in its own window.
struct GroupCallWindow
{
    // A constructor cannot report failure through a return value, so each step that fails leaves
    // the window pointer null and the remaining steps undone. Tests check the window first and may
    // rely on the conversation and the other members only after that.
    explicit GroupCallWindow(ZULKApplication* app, const QVariantMap& extra = {})
        : fixture(app, {{Key::KWindowPolicy, QStringLiteral("always")},
                        {Key::KAudioCallsEnabled, true},
                        {Key::KChatEnabled, true},
                        {Key::KProjectRoomsEnabled, true},
                        {Key::KConferenceModeratorControls, true},
                        {Key::KTessaroParticipantManagement, true}})
    {
        // The room information starts closed, whatever an earlier run left.
        fixture.userSetting(kRoomInfoOpenSetting)->set(false);
        QVariantMap opts{{QStringLiteral("kind"), QStringLiteral("group")},
                         {QStringLiteral("chat"), true},
                         {QStringLiteral("roomName"), QStringLiteral("Crew")},
                         {QStringLiteral("call"), 1}};
        // insert replaces an existing key, so a caller can change a default as well as add to it:
        // passing "call" with 0 turns the call of kind 1 into one of kind 0 and leaves the rest as
        // it is.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            opts.insert(it.key(), it.value());
        conversation = TestSupport::simulatedConversation(fixture.session(), kRoom, opts);
        if (!conversation)
            return;
        // Ownership and conference control are set before anyone joins, so Hugo and Elsa enter a
        // room that already has both.
        TestSupport::simConversations().setOwnAffiliation(kRoom, Participant::Owner);
        TestSupport::simConversations().setConferenceControl(kRoom, true);
        const QVariantMap inCall{{QStringLiteral("state"), 3}, {QStringLiteral("inCall"), true}};
        TestSupport::simConversations().participantJoins(kRoom, kHugo, inCall);
        TestSupport::simConversations().participantJoins(kRoom, kElsa, inCall);
        if (!QTest::qWaitFor([this] { return fixture.comms()->getUiData(conversation) != nullptr; }))
            return;
        // The window exists only as a result of this request, and the request needs the
        // conversation's view data, hence one wait before it and another after it.
        fixture.comms()->showCommsUi(conversation, true);
        if (!QTest::qWaitFor([this] { return fixture.comms()->getWindow(conversation) != nullptr; }))
            return;
        window = fixture.comms()->getWindow(conversation);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            window = nullptr;
    }

    // Looked up on each call and not cached, so it follows the manager's current entry for the
    // conversation. The conversation itself must exist, which a non-null window after construction
    // implies.
    Utils::CommunicationSessionUiData* uiData() const { return fixture.comms()->getUiData(conversation); }
    QQuickItem* root() const { return window ? window->contentItem() : nullptr; }
    // Participants without a contact are skipped before their address is read. The result is null
    // when nobody has that address, and the object belongs to the conversation, not to the caller.
    Participant* participant(const QString& jid) const
    {
        for (Participant* p : conversation->getParticipants()->getParticipants())
            if (p->getContact() && p->getContact()->getJid() == jid)
                return p;
        return nullptr;
    }
    // The participants pane's row that reads the text; null while there is none.
    QQuickItem* row(const QString& name) const
    {
        QQuickItem* pane = shown(root(), QStringLiteral("participantsPane"));
        for (QQuickItem* row : itemsNamed(pane, QStringLiteral("participantRow")))
            if (row->isVisible() && findVisualItem(row, QStringLiteral("participantName"))->property("text") == name)
                return row;
        return nullptr;
    }
    // Sorted so that the result does not depend on the pane's own order; the list it is compared
    // with must be sorted in the same way.
    QStringList rowTexts() const
    {
        QStringList texts;
        QQuickItem* pane = shown(root(), QStringLiteral("participantsPane"));
        for (QQuickItem* row : itemsNamed(pane, QStringLiteral("participantRow")))
            if (row->isVisible())
                texts << findVisualItem(row, QStringLiteral("participantName"))->property("text").toString();
        texts.sort();
        return texts;
    }
    // Presses the participants button once; true once the pane has turned as asked.
    bool toggleParticipantsPane(bool open) const
    {
        // The button is a toggle, so pressing it when the pane is already as asked would do the
        // opposite; that case returns false without a press. Opening also works while the contact
        // card is showing, because that is a third value that equals neither None nor RoomInfo.
        // The click stands between the two waits and not inside one, so it happens at most once.
        const auto wanted = open ? Utils::CommsUIDefs::RoomInfo : Utils::CommsUIDefs::None;
        if (uiData()->getInfoPaneView() == wanted)
            return false;
        QQuickItem* button = nullptr;
        return QTest::qWaitFor([&] { return (button = shown(root(), QStringLiteral("headerParticipantsButton"))); })
               && TestSupport::clickItem(button)
               && QTest::qWaitFor([&] { return uiData()->getInfoPaneView() == wanted; });
    }
    // Does not wait: a button that is not shown yet gives false, and callers repeat the call until
    // it reports a click.
    bool press(const QString& name) const
    {
        QQuickItem* button = shown(root(), name);
        return button && TestSupport::clickItem(button);
    }
    // The entry of the open context menu that reads the text, pressed with the mouse once the
    // menu has been drawn.
    // The context menu lies in a popup window of its own.
    bool chooseFromMenu(const QString& text) const
    {
        auto* menuWindow = qobject_cast<QQuickWindow*>(contextMenu());
        QQuickItem* entry = menuWindow ? TestSupport::findVisibleItemByText(menuWindow->contentItem(), text) : nullptr;
        // Every reason to give up is checked before the click, so false means that nothing was
        // pressed and the caller may simply try again. A disabled entry counts as not ready.
        if (!entry || !entry->isEnabled() || !TestSupport::renderFrame(menuWindow))
            return false;
        QTest::mouseClick(menuWindow, Qt::LeftButton, Qt::NoModifier, centreOf(entry));
        return true;
    }
    QObject* contextMenu() const
    {
        // Searched through the QObject tree and not among the visual items, because the menu is a
        // window of its own and has no place in this window's item tree.
        return window ? window->rootObject()->findChild<QObject*>(QStringLiteral("windowContextMenu")) : nullptr;
    }

    // The order of these members matters. The collector and the width guard are constructed before
    // the session and destroyed after it, so warnings from opening and closing the session are
    // caught, and a width saved while the session closes still falls within the guard's lifetime.
    TestSupport::QtWarningCollector warnings;
    TestSupport::ApplicationSettingGuard paneWidth{{kRightPaneWidthSetting}};
    TestSupport::AppCallSession fixture;
    // Guarded pointers, because an action under test may close the window or end the conversation.
    // They turn null on deletion, which the tests use to tell whether the object is still there.
    QPointer<Session> conversation;
    QPointer<QML::CommunicationsWindow> window;
};

// A feature of the simulated service on for the sessions opened while it lives.
struct FeatureOn
{
    explicit FeatureOn(const QString& name) : name(name) { TestSupport::simSession().enableFeature(name, true); }
    // Turns the feature off whatever it was before, so two of these for the same name must not
    // overlap: the first to end would switch it off for the other.
    ~FeatureOn() { TestSupport::simSession().enableFeature(name, false); }
    // A copy would have its own destructor and turn the feature off while the original still
    // relies on it.
    FeatureOn(const FeatureOn&) = delete;
    FeatureOn& operator=(const FeatureOn&) = delete;
    QString name;
};

// The user's window of someone else's moderated personal room, on a session where every
// conversation has its own window; ready once the approval question is there, not asked yet.
struct ApprovalRoom
{
    // Built in the same stepwise way as the group call window, but success is reported by the
    // ready flag, which stays false if any step is given up. A non-null window alone is not enough
    // here, because it is set before the window is exposed and before the question's item has been
    // found.
    explicit ApprovalRoom(ZULKApplication* app)
        : fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                        {Zelq::Configuration::KChatEnabled, true}})
    {
        conversation = TestSupport::simulatedConversation(
            fixture.session(), room,
            {{QStringLiteral("kind"), QStringLiteral("myRoom")}, {QStringLiteral("chat"), true},
             {QStringLiteral("owner"), false}});
        if (!conversation || !QTest::qWaitFor([this] { return fixture.comms()->getUiData(conversation) != nullptr; }))
            return;
        uiData = fixture.comms()->getUiData(conversation);
        fixture.comms()->showCommsUi(conversation, true);
        if (!QTest::qWaitFor([this] { return (window = fixture.comms()->getWindow(conversation)) != nullptr; }))
            return;
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return;
        // Two separate facts are needed: the question's item exists in the window, and the room's
        // state is still None. The line after adds that the item is not visible, so a question
        // that appears later is known to come from the state change the test makes.
        const bool there = QTest::qWaitFor([this] {
            return uiData->getRoomApprovalState() == Zelq::Controllers::RoomApprovalState::None
                && findVisualItem(root(), QStringLiteral("roomApprovalQuestion"));
        });
        ready = there && !isShown(root(), QStringLiteral("roomApprovalQuestion"));
    }
    QQuickItem* root() const { return window ? window->contentItem() : nullptr; }

    // Must stay above the session. Features apply to sessions opened while they are on, and
    // members are constructed from top to bottom, so placed below the fixture this would come too
    // late. On the way out the session closes first and the feature is turned off afterwards.
    FeatureOn moderated{QStringLiteral("moderatedRoom")};
    TestSupport::AppCallSession fixture;
    const QString room = QStringLiteral("theirroom@conference.kestrov.invalid");
    QPointer<Session> conversation;
    Utils::CommunicationSessionUiData* uiData = nullptr;
    QPointer<QML::CommunicationsWindow> window;
    bool ready = false;
};

} // namespace

// Each test builds its own conversation window and lets it go at the end, so no test depends on
// what another left open. What the user would do goes through mouse events, while the other side,
// such as people joining or an owner deciding, goes through the simulated service. Results are
// then read from the items shown, from the view data and from the requests recorded since the last
// clear.
class TestConversationSidePane : public QObject
{
    Q_OBJECT
public:
    // Nothing in this class sets it; it has to be filled in before the first test runs, because
    // both window helpers pass it on to their session.
    ZULKApplication* app = nullptr;

private slots:
    // The header's participants button opens the pane, which lists the call's participants;
    // a right click on one opens that participant's menu, whose "Mute" reaches the call's
    // conference control for that participant only; the button then closes the pane.
    void participantsPaneListsAndItsMenuActs()
    {
        GroupCallWindow w(app);
        QVERIFY(w.window);
        Participant* hugo = w.participant(kHugo);
        Participant* elsa = w.participant(kElsa);
        QVERIFY(hugo && elsa);
        QVERIFY(!isShown(w.root(), QStringLiteral("participantsPane")));

        QVERIFY(w.toggleParticipantsPane(true));
        QTRY_VERIFY(isShown(w.root(), QStringLiteral("participantsPane")));
        QCOMPARE(w.uiData()->getInfoPaneView(), Utils::CommsUIDefs::RoomInfo);
        QStringList expected{hugo->getName(), elsa->getName()};
        expected.sort();
        QTRY_COMPARE(w.rowTexts(), expected);
        // The same button opens and closes the pane, so its label has to name the action that the
        // next press will have.
        QCOMPARE(shown(w.root(), QStringLiteral("headerParticipantsButton"))->property("label").toString(),
                 QStringLiteral("Hide Participants"));

        simService()->clearRequests();
        QQuickItem* row = nullptr;
        // The rows may still be sliding into place after the pane opens. The menu opens for
        // whatever lies under the pointer, so a click at an outdated position could pick the other
        // participant.
        QTRY_VERIFY((row = w.row(hugo->getName())) && TestSupport::settledInPlace(row));
        QTest::mouseClick(w.window, Qt::RightButton, Qt::NoModifier, centreOf(row));
        QTRY_VERIFY(w.contextMenu() && w.contextMenu()->property("opened").toBool());
        bool chosen = false;
        QTRY_VERIFY(chosen || (chosen = w.chooseFromMenu(QStringLiteral("Mute"))));
        // Exactly one request, carrying one name, shows that the choice ran once and did not
        // spread to the whole call. The muted flags checked afterwards show the effect coming back
        // to the participant objects, with Elsa's unchanged.
        QTRY_COMPARE(requestsNamed(QStringLiteral("call.muteParticipants")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("call.muteParticipants")).first().value("participants").toStringList(),
                 QStringList{hugo->getName()});
        QTRY_VERIFY(hugo->getCallMuted());
        QVERIFY(!elsa->getCallMuted());
        // The menu has to be gone before the next press, so that the header button is pressed
        // without a popup open.
        QTRY_VERIFY(!w.contextMenu()->property("visible").toBool());

        QVERIFY(w.toggleParticipantsPane(false));
        QTRY_VERIFY(!isShown(w.root(), QStringLiteral("participantsPane")));
        QCOMPARE(w.uiData()->getInfoPaneView(), Utils::CommsUIDefs::None);
        QVERIFY2(w.warnings.lines().isEmpty(), qPrintable(w.warnings.lines().join('\n')));
    }

    // Each of the conversation's action buttons under the title runs its own action; a disabled
    // action has none.
    void headerActionButtonsRunTheirActions()
    {
        GroupCallWindow w(app);
        QVERIFY(w.window);
        auto* actions = qvariant_cast<QAbstractItemModel*>(w.uiData()->property("actionsProvider"));
        QVERIFY(actions);
        // Maps the name of each shown button to the action behind it. Names are made from the
        // action's id, so id 7 is looked for as "headerAction7". An empty row of the model yields
        // the name with -1 but is not inserted, and actions without a visible button are left out,
        // so what remains is what the user could press.
        auto buttons = [&] {
            QMap<QString, QObject*> found;
            for (int row = 0; row < actions->rowCount(); ++row) {
                auto* action = qvariant_cast<QObject*>(actions->data(actions->index(row, 0),
                                                                      Zelq::Actions::Provider::ActionRole));
                const QString name = QStringLiteral("headerAction%1").arg(action ? action->property("actionId").toInt() : -1);
                if (action && shown(w.root(), name))
                    found.insert(name, action);
            }
            return found;
        };
        QTRY_VERIFY(!buttons().isEmpty());
        // The loop walks over a copy taken up front, because running an action can change which
        // buttons are shown while the round is still going on.
        const QMap<QString, QObject*> shownButtons = buttons();
        for (auto it = shownButtons.cbegin(); it != shownButtons.cend(); ++it) {
            QVERIFY2(it.value()->property("enabled").toBool(), qPrintable(it.key()));
            // Cleared for each button, so the count of 1 below belongs to this press alone and the
            // id compared is that of this action.
            simService()->clearRequests();
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = w.press(it.key())));
            QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
            QCOMPARE(requestsNamed(QStringLiteral("action.trigger")).first().value(QStringLiteral("id")).toInt(),
                     it.value()->property("actionId").toInt());
            // An action may open a question or a window of its own: what it left goes.
            TestSupport::deleteMessageBoxes();
            // An action may end the conversation and with it the window. The guarded pointer is
            // then null and the remaining buttons no longer exist, so the round stops there.
            if (!w.window)
                break;
        }
        KC_VERIFY_NO_WARNINGS(w.warnings);
    }

    // A click selects the participant; a double click runs its default action.
    void clickSelectsAndDoubleClickActs()
    {
        GroupCallWindow w(app);
        QVERIFY(w.window);
        Participant* hugo = w.participant(kHugo);
        QVERIFY(hugo);
        QVERIFY(w.toggleParticipantsPane(true));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = w.row(hugo->getName())) && TestSupport::settledInPlace(row));
        QVERIFY(!row->property("selected").toBool());
        simService()->clearRequests();
        QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier, centreOf(row));
        QTRY_VERIFY(row->property("selected").toBool());
        // Checked after the selection has taken effect, so the click has been handled by then and
        // a default action started by a single click would have been seen.
        QVERIFY(requestsNamed(QStringLiteral("action.trigger")).isEmpty());
        QTest::mouseDClick(w.window, Qt::LeftButton, Qt::NoModifier, centreOf(row));
        // A double click arrives as ordinary presses and releases plus the double-click event. The
        // count has to settle at one request, although the row sees several mouse events.
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        KC_VERIFY_NO_WARNINGS(w.warnings);
    }

    // "View Profile" from a participant's menu shows that contact's card in the pane in place
    // of the participants; the chat moved into the pane then takes the card's place.
    void panesExcludeEachOther()
    {
        GroupCallWindow w(app);
        QVERIFY(w.window);
        Participant* elsa = w.participant(kElsa);
        QVERIFY(elsa);
        QVERIFY(w.toggleParticipantsPane(true));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = w.row(elsa->getName())) && TestSupport::settledInPlace(row));
        QTest::mouseClick(w.window, Qt::RightButton, Qt::NoModifier, centreOf(row));
        QTRY_VERIFY(w.contextMenu() && w.contextMenu()->property("opened").toBool());
        bool chosen = false;
        QTRY_VERIFY(chosen || (chosen = w.chooseFromMenu(QStringLiteral("View Profile"))));

        QTRY_VERIFY(isShown(w.root(), QStringLiteral("sidePaneCard")));
        QVERIFY(!isShown(w.root(), QStringLiteral("participantsPane")));
        // The pane's content is a single value in the view data, so showing the card replaces the
        // participants without a separate step to close them. The button offers "View
        // Participants" again for the same reason.
        QCOMPARE(w.uiData()->getInfoPaneView(), Utils::CommsUIDefs::VCard);
        QQuickItem* card = shown(w.root(), QStringLiteral("sidePaneCard"));
        QTRY_VERIFY(isShown(card, QStringLiteral("contactCard")));
        QCOMPARE(w.uiData()->property("contactCardName").toString(), elsa->getName());
        QCOMPARE(shown(w.root(), QStringLiteral("headerParticipantsButton"))->property("label").toString(),
                 QStringLiteral("View Participants"));

        // The conversation asks for its chat in the right pane: the card gives way, and the
        // history sits inside the pane.
        QVERIFY(TestSupport::simConversations().emitSessionSignal(kRoom, QStringLiteral("showChatInRightPane"), {true}));
        QTRY_VERIFY(!isShown(w.root(), QStringLiteral("sidePaneCard")));
        QQuickItem* pane = shown(w.root(), QStringLiteral("conversationSidePane"));
        QVERIFY(pane);
        QQuickItem* history = shown(w.root(), QStringLiteral("chatWidget"));
        QVERIFY(history);
        // The two items have different parents, so both rectangles are brought into scene
        // coordinates before they are compared. The pane's area is taken once, while the history's
        // is measured anew on each try as it moves in.
        const QRectF paneArea = pane->mapRectToScene(QRectF(0, 0, pane->width(), pane->height()));
        QTRY_VERIFY(paneArea.contains(history->mapRectToScene(QRectF(0, 0, history->width(), history->height()))));

        // Opening the participants closes the chat pane, and the history goes back.
        QVERIFY(w.toggleParticipantsPane(true));
        QTRY_VERIFY(isShown(w.root(), QStringLiteral("participantsPane")));
        QVERIFY(!w.uiData()->isRightPaneChatVisible());
        // The history is back outside once its right edge lies no further than the pane's left
        // edge, with one pixel allowed for rounding: with the pane at 600, anything up to 601
        // passes.
        QTRY_VERIFY(history->mapToScene(QPointF(history->width(), 0)).x() <= pane->mapToScene(QPointF()).x() + 1);
        QVERIFY2(w.warnings.lines().isEmpty(), qPrintable(w.warnings.lines().join('\n')));
    }

    // Dragging the pane's left edge to the left widens it and keeps the width (setting 11).
    void draggingTheEdgeResizesThePane()
    {
        GroupCallWindow w(app);
        QVERIFY(w.window);
        // A fixed size gives the pane room to grow by the dragged distance, whatever size the
        // window opened with.
        w.window->resize(900, 640);
        QVERIFY(w.toggleParticipantsPane(true));
        QQuickItem* edge = nullptr;
        QTRY_VERIFY((edge = shown(w.root(), QStringLiteral("sidePaneResizeEdge"))) && TestSupport::settledInPlace(edge));
        const int before = w.uiData()->getRightPaneWidth();
        const QPoint from = centreOf(edge);
        // The edge is on the pane's left side, so moving the pointer left makes the pane wider:
        // from a width of 300, a drag of 60 pixels to the left has to give 360. The move in
        // between keeps the drag from being one single jump.
        const QPoint to = from - QPoint(60, 0);
        QTest::mousePress(w.window, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(w.window, from - QPoint(30, 0));
        QTest::mouseMove(w.window, to);
        QTest::mouseRelease(w.window, Qt::LeftButton, Qt::NoModifier, to);
        QTRY_COMPARE(w.uiData()->getRightPaneWidth(), before + 60);
        // The stored width and the drawn one are checked separately, as one could change without
        // the other. The drawn width is a floating-point number and is rounded before it is
        // compared.
        QTRY_COMPARE(qRound(shown(w.root(), QStringLiteral("conversationSidePane"))->width()), before + 60);
        QVERIFY2(w.warnings.lines().isEmpty(), qPrintable(w.warnings.lines().join('\n')));
    }

    // "Pop In" puts the conversation back into the main window as its current tab and closes
    // its window.
    void popInMovesTheConversationIntoATab()
    {
        GroupCallWindow w(app);
        QVERIFY(w.window);
        QCOMPARE(w.uiData()->getUiShowMode(), Utils::CommsUIDefs::ShownInWindow);
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = w.press(QStringLiteral("headerPopInButton"))));
        QTRY_COMPARE(w.uiData()->getUiShowMode(), Utils::CommsUIDefs::ShownInTab);
        // Closing may delete the window or only hide it, and either is accepted. What has to hold
        // is that the manager no longer has a window for the conversation and that the
        // conversation itself is still alive.
        QTRY_VERIFY(!w.window || !w.window->isVisible());
        QVERIFY(!w.fixture.comms()->getWindow(w.conversation));
        QVERIFY(w.uiData()->isActiveTab());
        QVERIFY(w.conversation);
        KC_VERIFY_NO_WARNINGS(w.warnings);
    }

    // In a tab of the main window the view offers to open the conversation in a window of its
    // own. The tab area hosts the view as the tabbed view will, in the main window's context.
    void detachFromATabOpensAWindow()
    {
        GroupCallWindow w(app);
        QVERIFY(w.window);
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = w.press(QStringLiteral("headerPopInButton"))));
        QTRY_COMPARE(w.uiData()->getUiShowMode(), Utils::CommsUIDefs::ShownInTab);
        // The old window has to be gone from the manager first; otherwise the check for a window
        // after detaching could be met by the one the test started with.
        QTRY_VERIFY(!w.fixture.comms()->getWindow(w.conversation));

        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QQmlContext* mainContext = QQmlEngine::contextForObject(main->getRootObject());
        QVERIFY(mainContext);
        // Stands before the view so that it outlives it: bindings in the view read from this
        // context until the view is destroyed. It is a child of the main window's context, so
        // names not set here are still found there.
        QQmlContext tabContext(mainContext);
        tabContext.setContextProperty(QStringLiteral("commsSessionUiData"), w.uiData());
        QQmlComponent component(mainContext->engine(),
                                QUrl(QStringLiteral("qrc:/windows/CommunicationsWindow/CommunicationUi.qml")));
        // The test owns the view through this pointer. Setting the parent item below only places
        // the view in the scene and does not hand over ownership. If loading fails the pointer is
        // null and the component's error text explains why.
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create(&tabContext)));
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setParentItem(main->contentItem());
        view->setSize(main->contentItem()->size());
        // Lifts the view above the main window's own content, which fills the same area and could
        // otherwise receive the click.
        view->setZ(100);

        QVERIFY(!isShown(view.get(), QStringLiteral("headerPopInButton")));
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(shown(view.get(), QStringLiteral("headerDetachButton")))));
        QTRY_VERIFY(w.fixture.comms()->getWindow(w.conversation));
        QTRY_COMPARE(w.uiData()->getUiShowMode(), Utils::CommsUIDefs::ShownInWindow);
        // Destroyed by hand ahead of the warnings check, so that warnings from taking the view
        // down are included and the view is gone before its context.
        view.reset();
        QVERIFY2(w.warnings.lines().isEmpty(), qPrintable(w.warnings.lines().join('\n')));
    }

    // Waiting to be let into someone's moderated room, the user sees the question; each answer
    // goes to the room with the waiting state.
    void approvalQuestionAnswersReachTheRoom()
    {
        TestSupport::QtWarningCollector warnings;
        ApprovalRoom approval(app);
        QVERIFY(approval.ready);
        const QString room = approval.room;
        QPointer<Session> conversation = approval.conversation;
        QQuickItem* root = approval.root();
        TestSupport::simConversations().setRoomApproval(room, Zelq::Controllers::RoomApprovalState::Pending);
        QTRY_VERIFY(isShown(root, QStringLiteral("roomApprovalQuestion")));
        QVERIFY(TestSupport::findVisibleItemByText(
            root, QStringLiteral("This room's owner admits participants on request. Ask to join the room?")));
        simService()->clearRequests();
        // Differs from the other window's press in that the button must also have come to rest,
        // since the question has only just appeared. False means that nothing was clicked, so the
        // callers repeat it.
        const auto press = [root](const QString& name) {
            QQuickItem* button = shown(root, name);
            return button && TestSupport::settledInPlace(button) && TestSupport::clickItem(button);
        };
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = press(QStringLiteral("roomApprovalAsk"))));
        QTRY_COMPARE(requestsNamed(QStringLiteral("chat.changeRoomApprovalState")).size(), 1);
        QVariantMap sent = requestsNamed(QStringLiteral("chat.changeRoomApprovalState")).first();
        QCOMPARE(sent.value("approved").toBool(), true);
        // The state sent is the one the question was asked in, Pending, for both answers; whether
        // the user wants to join is carried by "approved" alone.
        QCOMPARE(sent.value("state").toInt(), int(Zelq::Controllers::RoomApprovalState::Pending));
        QCOMPARE(sent.value("room").toString(), conversation->getChat()->getRoomJid());

        clicked = false;
        QTRY_VERIFY(clicked || (clicked = press(QStringLiteral("roomApprovalDecline"))));
        // The requests are not cleared between the two answers, so the second one brings the count
        // to 2 and is read with last(). The question is still there to be answered, because asking
        // does not by itself change the waiting state.
        QTRY_COMPARE(requestsNamed(QStringLiteral("chat.changeRoomApprovalState")).size(), 2);
        QCOMPARE(requestsNamed(QStringLiteral("chat.changeRoomApprovalState")).last().value("approved").toBool(), false);

        // Admitted, the question goes.
        TestSupport::simConversations().setRoomApproval(room, Zelq::Controllers::RoomApprovalState::Approved);
        QTRY_VERIFY(!isShown(root, QStringLiteral("roomApprovalQuestion")));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The answer to the approval question, pressed once, is what the room's server keeps;
    // after the user asks, the owner's decision reaches the window and the question goes.
    void approvalAnswerKeptByTheRoom_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kept");
        // With -1 the part of the test about the owner is skipped, so the last two columns of the
        // "leave" row are fillers that are not compared.
        QTest::addColumn<int>("decision"); // -1: none; else the owner admits (1) or not (0)
        QTest::addColumn<QString>("decided");
        QTest::addColumn<int>("state");
        QTest::newRow("ask, admitted") << "roomApprovalAsk" << "waiting" << 1 << "admitted"
                                       << int(Zelq::Controllers::RoomApprovalState::Approved);
        QTest::newRow("ask, declined") << "roomApprovalAsk" << "waiting" << 0 << "declined"
                                       << int(Zelq::Controllers::RoomApprovalState::Rejected);
        QTest::newRow("leave") << "roomApprovalDecline" << "left" << -1 << "left" << -1;
    }
    void approvalAnswerKeptByTheRoom()
    {
        QFETCH(QString, button);
        QFETCH(QString, kept);
        QFETCH(int, decision);
        QFETCH(QString, decided);
        QFETCH(int, state);
        TestSupport::QtWarningCollector warnings;
        ApprovalRoom approval(app);
        QVERIFY(approval.ready);
        QQuickItem* root = approval.root();
        // Walks down the service's snapshot to the admission recorded for this room. A level that
        // does not exist yet gives an empty map and in the end an empty value, so it can be called
        // before any answer without special handling.
        const auto admission = [&approval] {
            return simService()->snapshot().value("parts").toMap().value("chat").toMap().value("admissions").toMap()
                .value(approval.room);
        };
        // Makes sure that the expected value is not already there, as the wait after the click
        // would then pass without the click having done anything.
        QVERIFY(admission().toString() != kept);

        TestSupport::simConversations().setRoomApproval(approval.room, Zelq::Controllers::RoomApprovalState::Pending);
        QQuickItem* answer = nullptr;
        QTRY_VERIFY((answer = shown(root, button)) && TestSupport::settledInPlace(answer));
        QVERIFY(TestSupport::clickItem(answer));
        QTRY_COMPARE(admission().toString(), kept);

        if (decision >= 0) {
            // Called by name, since the part is reached as a plain object. The return value is
            // checked because a misspelt method or a wrong argument type fails only at run time.
            QVERIFY(QMetaObject::invokeMethod(simService()->part(QStringLiteral("chat")), "decideAdmission",
                                              Q_ARG(QString, approval.room), Q_ARG(bool, decision == 1)));
            // The service's record is compared at once, while the window's state and the question
            // are polled: the decision is stored during the call and reaches the client
            // afterwards.
            QCOMPARE(admission().toString(), decided);
            QTRY_COMPARE(int(approval.uiData->getRoomApprovalState()), state);
            QTRY_VERIFY(!isShown(root, QStringLiteral("roomApprovalQuestion")));
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConversationSidePane, ZULKApplication, Initialized)

#include "tst_conversation_side_pane.moc"
