// Rooms on the running application with the demo account: the personal room started from the
// main window, a room's form edited from the menu bar, a room made with "Add Room", and a room
// invitation followed by a message in it.

#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/configure_room.h"
#include "Models/Chat/message_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"
#include "Models/left_pane_buttons_model.h"
#include "libqml/components/main_window.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <log_capture.h>
#include <main_window_root.h>
#include <menu_bar_view.h>
#include <message_boxes.h>
#include <participants_pane.h>
#include <shipped_account.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <window_context_menu.h>
#include <sim_part.h>

using TestSupport::ShippedAccount;
using Zelq::Simulation::Service;
using Session = Zelq::Controllers::CommunicationSession;

namespace {

// The demo account's address and rooms, as its seed has them.
const QString kOwn = QStringLiteral("alice@kestrov.invalid");
const QString kOwnRoom = QStringLiteral("myroom-alice@conference.kestrov.invalid");
const QString kBookClub = QStringLiteral("book-club@conference.kestrov.invalid");
const QString kPlanning = QStringLiteral("product-planning@conference.kestrov.invalid");
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kOwnRoomName = QStringLiteral("Alice's room");
const QString kJonas = QStringLiteral("jonas.brackwood@kestrov.invalid");
const QString kJonasRoom = QStringLiteral("myroom-jonas.brackwood@conference.kestrov.invalid");

QVariantMap part(const QString& name)
{
    return Service::instance()->snapshot().value(QStringLiteral("parts")).toMap().value(name).toMap();
}

// The user's conversations with that address (a chat the server opened included).
QList<Session*> conversationsWith(const QString& jid)
{
    Zelq::Sessions::SessionManagerBase* session = Service::instance()->client()->currentSession();
    Zelq::Controllers::CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    QList<Session*> found;
    if (!comms)
        return found;
    QList<Session*> all = comms->getSessions();
    if (Session* chat = comms->getChatSession(jid))
        if (!all.contains(chat))
            all << chat;
    for (Session* conversation : all)
        if (conversation->jid().compare(jid, Qt::CaseInsensitive) == 0)
            found << conversation;
    return found;
}

Session* conversationWith(const QString& jid)
{
    const QList<Session*> found = conversationsWith(jid);
    return found.size() == 1 ? found.first() : nullptr;
}

bool shows(const QAbstractItemModel* messages, const QString& text)
{
    for (int row = 0; messages && row < messages->rowCount(); ++row)
        if (messages->index(row, 0).data(Qt::DisplayRole).toString().contains(text))
            return true;
    return false;
}

QList<Dialogs::ConfigureRoom*> roomDialogs()
{
    QList<Dialogs::ConfigureRoom*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialogs::ConfigureRoom*>(widget))
            if (dialog->isVisible())
                dialogs << dialog;
    return dialogs;
}

// The Messages list's row of that name, brought into view; null while the list does not show.
QQuickItem* messagesListRow(QML::MainWindow* window, const QString& name)
{
    QQuickItem* container = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("chatListContainer"));
    return container && container->isVisible() ? TestSupport::contactListRow(container, name) : nullptr;
}

// The headings of the participants panes the program's windows show.
QStringList shownParticipantsHeadings()
{
    QStringList headings;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            headings << TestSupport::participantsHeadings(quick->contentItem());
    return headings;
}

// The call-state line of the shown conversation view titled title; empty while none shows.
QString shownCallState(const QString& title)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick || !quick->isVisible())
            continue;
        for (QQuickItem* view : TestSupport::itemsNamed(quick->contentItem(), QStringLiteral("communicationUi"))) {
            QQuickItem* shownTitle = TestSupport::findVisualItem(view, QStringLiteral("conversationTitle"));
            QQuickItem* state = TestSupport::findVisualItem(view, QStringLiteral("callStateText"));
            if (view->isVisible() && shownTitle && shownTitle->property("text").toString() == title && state
                && state->isVisible())
                return state->property("text").toString();
        }
    }
    return QString();
}

// The shown conversation view's header button of that core action, drawn in place, once its
// action is the one the conversation's provider offers (a provider filling in replaces them).
QQuickItem* shownHeaderAction(int actionId)
{
    const QString name = QStringLiteral("headerAction%1").arg(actionId);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick || !quick->isVisible())
            continue;
        for (QQuickItem* button : TestSupport::itemsNamed(quick->contentItem(), name)) {
            auto* action = qobject_cast<Zelq::Actions::Action*>(button->property("coreAction").value<QObject*>());
            auto* provider = action ? qobject_cast<Zelq::Actions::Provider*>(action->parent()) : nullptr;
            if (provider && provider->getActionById(Zelq::Actions::Action::Id(actionId)) == action
                && button->isVisible() && TestSupport::settledInPlace(button))
                return button;
        }
    }
    return nullptr;
}

// The account's newest history entry.
QVariantMap newestHistoryEntry()
{
    const QVariantList history = Service::instance()->snapshot().value(QStringLiteral("history")).toList();
    return history.isEmpty() ? QVariantMap() : history.last().toMap();
}

// The calls of the call server to that address.
int callsTo(const QString& address)
{
    int found = 0;
    const QVariantMap calls = part(QStringLiteral("calls")).value(QStringLiteral("calls")).toMap();
    for (const QVariant& call : calls)
        found += call.toMap().value(QStringLiteral("remote")).toString().compare(address, Qt::CaseInsensitive) == 0;
    return found;
}

template <typename T>
T* part(QWidget* within, const char* name)
{
    return within ? within->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Replaces the text of the field as a user does: select all, type.
void retype(QLineEdit* field, const QString& text)
{
    QVERIFY(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

class TestAppRooms : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

    QML::MainWindow* signedInWindow()
    {
        Service::instance()->openTestSession();
        QML::MainWindow* window = app->mainWindow();
        return window && TestSupport::showMainWindow(window) ? window : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }

    void cleanup()
    {
        for (Dialogs::ConfigureRoom* dialog : roomDialogs())
            delete dialog;
        TestSupport::deleteMessageBoxes();
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The personal-room button starts the room's meeting, pressed or by its menu's "Join Room":
    // the server runs the meeting once and its conversation opens, titled "My Room".
    void myRoomStartsTheMeeting_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("Join Room") << true;
    }
    void myRoomStartsTheMeeting()
    {
        QFETCH(bool, fromMenu);
        ShippedAccount account;
        TestSupport::LogCapture log;
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("myRoomButton")))
                    && button->isVisible() && TestSupport::settledInPlace(button));
        // Its tool tip names the room's dial-in number and codes.
        const QString tip = window->getMyRoomToolTip();
        QVERIFY2(tip.contains(QStringLiteral("+1 555 0170")) && tip.contains(QStringLiteral("4821")), qPrintable(tip));
        Service::instance()->clearRequests();

        if (fromMenu) {
            QVERIFY(TestSupport::openContextMenu(button));
            QVERIFY(TestSupport::chooseFromContextMenu(window, QStringLiteral("Join Room")));
        } else {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(button));
        }
        QTRY_COMPARE(part(QStringLiteral("conversations")).value(QStringLiteral("myRoom")).toMap()
                         .value(QStringLiteral("starts")).toInt(), 1);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("myroom.start")).size(), 1);
        QCOMPARE(part(QStringLiteral("conversations")).value(QStringLiteral("myRoom")).toMap()
                     .value(QStringLiteral("room")).toString(), kOwnRoom);
        Session* room = nullptr;
        QTRY_VERIFY((room = conversationWith(kOwnRoom)));
        QVERIFY(room->isMyRoomSession());
        Utils::CommunicationSessionUiData* uiData = nullptr;
        QTRY_VERIFY((uiData = app->commsWindowManager()->getUiData(room)));
        QTRY_VERIFY(uiData->getUiShowMode() != Utils::CommsUIDefs::NoUiShown);
        QCOMPARE(uiData->getTitle(), QStringLiteral("My Room"));
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // Joining a personal room, the user's own or a contact's, pressed once: the room's bridge
    // answers the user's leg into its conference, the room's view shows the call, no call goes
    // to the room's owner, and once the bridge ends the call the history names the room.
    void joiningARoomStartsItsConference_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("roomName");
        QTest::addColumn<QString>("title");
        const QString jonasRoomName = QStringLiteral("Jonas Brackwood's room");
        QTest::newRow("My Room button") << "button" << kOwnRoom << kOwn << kOwnRoomName << "My Room";
        QTest::newRow("room's Call") << "call" << kOwnRoom << kOwn << kOwnRoomName << "My Room";
        QTest::newRow("room's Join Room") << "join" << kOwnRoom << kOwn << kOwnRoomName << "My Room";
        QTest::newRow("contact's Join Room") << "contact" << kJonasRoom << kJonas << jonasRoomName
                                             << "Room (Jonas Brackwood)";
    }
    void joiningARoomStartsItsConference()
    {
        QFETCH(QString, way);
        QFETCH(QString, room);
        QFETCH(QString, owner);
        QFETCH(QString, roomName);
        QFETCH(QString, title);
        ShippedAccount account;
        TestSupport::LogCapture log;
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        QTRY_VERIFY(window->property("xmppConnected").toBool());
        QQuickItem* pressed = nullptr;
        if (way == QLatin1String("button")) {
            QTRY_VERIFY((pressed = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("myRoomButton")))
                        && pressed->isVisible() && TestSupport::settledInPlace(pressed));
        } else if (way == QLatin1String("contact")) {
            QTRY_VERIFY((pressed = TestSupport::contactListRow(window->contentItem(), QStringLiteral("Jonas Brackwood")))
                        && TestSupport::settledInPlace(pressed));
        } else {
            // The room's tab as the user left it: joined from the button, then hung up.
            QQuickItem* button = nullptr;
            QTRY_VERIFY((button = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("myRoomButton")))
                        && button->isVisible() && TestSupport::settledInPlace(button));
            QVERIFY(TestSupport::clickItem(button));
            QTRY_COMPARE(shownCallState(title), QStringLiteral("In a Call"));
            QQuickItem* end = nullptr;
            QTRY_VERIFY((end = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("callControlEnd")))
                        && end->isVisible() && TestSupport::settledInPlace(end));
            QVERIFY(TestSupport::clickItem(end));
            Session* opened = nullptr;
            QTRY_VERIFY((opened = conversationWith(room)) && !opened->getCall());
            // Wide enough that the participants pane leaves the header's buttons uncovered.
            window->resize(1200, 800);
            QTRY_COMPARE(window->width(), 1200);
            const int action = way == QLatin1String("call") ? Zelq::Actions::Action::AudioCall
                                                            : Zelq::Actions::Action::JoinRoom;
            QTRY_VERIFY((pressed = shownHeaderAction(action)));
            QVERIFY(!opened->getCall());
        }

        if (way == QLatin1String("contact")) {
            QVERIFY(TestSupport::openContextMenu(pressed));
            QVERIFY(TestSupport::chooseFromContextMenu(window, QStringLiteral("Join Room")));
        } else {
            QVERIFY(TestSupport::clickItem(pressed));
        }

        QTRY_COMPARE(shownCallState(title), QStringLiteral("In a Call"));
        Session* joined = conversationWith(room);
        QVERIFY(joined && joined->isMyRoomSession() && joined->getCall());
        QCOMPARE(joined->getMeetMeConferenceStarted(), true);
        const QVariantMap conference = part(QStringLiteral("conversations")).value(QStringLiteral("roomConferences"))
                                           .toMap().value(room.toLower()).toMap();
        // The tab's own press is the second join there.
        const int joins = way == QLatin1String("call") || way == QLatin1String("join") ? 2 : 1;
        QCOMPARE(conference.value(QStringLiteral("joins")).toInt(), joins);
        QCOMPARE(conference.value(QStringLiteral("owner")).toString(), owner);
        const QString callId = conference.value(QStringLiteral("call")).toString();
        const QVariantMap leg = part(QStringLiteral("calls")).value(QStringLiteral("calls")).toMap().value(callId).toMap();
        QCOMPARE(leg.value(QStringLiteral("remote")).toString(), room);
        QCOMPARE(leg.value(QStringLiteral("roomConference")).toBool(), true);
        QCOMPARE(leg.value(QStringLiteral("answered")).toBool(), true);
        QCOMPARE(callsTo(owner), 0);
        QCOMPARE(callsTo(room), joins);

        TestSupport::simCalls().remoteHangUp(callId);
        QTRY_VERIFY(!joined->getCall() || shownCallState(title).isEmpty());
        const QVariantMap entry = newestHistoryEntry();
        QCOMPARE(entry.value(QStringLiteral("party")).toString(), room);
        QCOMPARE(entry.value(QStringLiteral("name")).toString(), roomName);
        QCOMPARE(entry.value(QStringLiteral("direction")).toInt(), 0);
        Zelq::Models::Timeline* history = window->getTimelineModel();
        QVERIFY(history);
        QTRY_VERIFY(history->rowCount() > 0 && history->index(0, 0).data().toString() == roomName);
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // Opening the owner's moderated room reads who the server makes ask to enter, also for an
    // account without guest access; the room's participant menu then checks that rule.
    void ownModeratedRoomReadsItsSettingsWithoutGuests()
    {
        ShippedAccount account;
        // The shipped account has guest access off; the server offers the moderated room.
        TestSupport::simSession().enableFeature(QStringLiteral("moderatedRoom"), true);
        TestSupport::LogCapture log;
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        Zelq::Sessions::SessionManagerBase* session = Service::instance()->client()->currentSession();
        QVERIFY(session && !session->guestHandler() && session->getModeratedMyRoomHandler());
        QVERIFY(!session->getModeratedMyRoomHandler()->allRequiresApproval());
        TestSupport::simConversations().setModeratedRoomLock(true, false);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("myRoomButton")))
                    && button->isVisible() && TestSupport::settledInPlace(button));
        Service::instance()->clearRequests();

        QVERIFY(TestSupport::clickItem(button));
        QTRY_COMPARE(shownCallState(QStringLiteral("My Room")), QStringLiteral("In a Call"));
        QTRY_VERIFY(session->getModeratedMyRoomHandler()->allRequiresApproval());
        const QVariantMap moderated =
            part(QStringLiteral("conversations")).value(QStringLiteral("moderatedRoom")).toMap();
        QCOMPARE(moderated.value(QStringLiteral("settingsReads")).toInt(), 1);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("moderatedRoom.readServerSettings")).size(), 1);
        QVERIFY(!session->getModeratedMyRoomHandler()->guestRequiresApproval());
        // Without guest access the missing receiver is noted, once.
        QCOMPARE(log.failedGuards().filter(QStringLiteral("guestHandler")).size(), 1);
    }

    // Communications > the room > Edit Room on the room's owner's window: the server sends the
    // room's form, a new name saved there is kept by the server and titles the conversation and
    // the room's entry in the Messages list, and the form opened again shows it.
    void editRoomSavesTheForm()
    {
        ShippedAccount account;
        TestSupport::LogCapture log;
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        QQuickItem* messagesButton =
            TestSupport::leftPaneButton(window, Models::LeftPaneButtonsModel::ActiveViewType::ChatHistory);
        QVERIFY(TestSupport::clickItem(messagesButton));
        QPointer<QQuickItem> listed;
        QTRY_VERIFY((listed = messagesListRow(window, QStringLiteral("Book club"))));
        TestSupport::simConversations().createConversation(kBookClub, {{QStringLiteral("kind"), QStringLiteral("group")},
                                                            {QStringLiteral("chat"), true},
                                                            {QStringLiteral("roomName"), QStringLiteral("Book club")},
                                                            {QStringLiteral("subject"), QStringLiteral("Book club")},
                                                            {QStringLiteral("owner"), true}});
        Session* room = nullptr;
        QTRY_VERIFY((room = conversationWith(kBookClub)));
        room->setChatActive(true);
        app->commsWindowManager()->showCommsUi(room, true);
        Utils::CommunicationSessionUiData* uiData = app->commsWindowManager()->getUiData(room);
        QVERIFY(uiData);
        const QString title = QStringLiteral("Book club (Owner)");
        QTRY_COMPARE(uiData->getTitle(), title);

        // Communications > the room's entry > Edit Room, pressed once; the form's dialog.
        QString failure;
        const auto editFromTheBar = [&]() -> Dialogs::ConfigureRoom* {
            TestSupport::MenuBarView bar(window);
            const QStringList path{QStringLiteral("Communications"), uiData->getTitle()};
            if (!bar.open(path))
                failure = QStringLiteral("menu not opened: ") + path.join(QStringLiteral(" > "));
            else if (!bar.click(QStringLiteral("Edit Room")))
                failure = QStringLiteral("no Edit Room in: ") + bar.shownTexts().join(QStringLiteral(", "));
            else if (!QTest::qWaitFor([] { return roomDialogs().size() == 1; }, 20000))
                failure = QStringLiteral("no form shown");
            else
                return roomDialogs().first();
            return nullptr;
        };
        Service::instance()->clearRequests();
        Dialogs::ConfigureRoom* dialog = editFromTheBar();
        QVERIFY2(dialog, qPrintable(failure));
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("chat.requestRoomConfiguration")).size(), 1);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Room"));
        QCOMPARE(part<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Book club"));

        retype(part<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Lighthouse readers"));
        QPointer<Dialogs::ConfigureRoom> saving = dialog;
        QTest::mouseClick(part<QAbstractButton>(dialog, "editButton"), Qt::LeftButton);
        // Gone, not only hidden: the room's next form opens a dialog of its own.
        QTRY_VERIFY(!saving);
        const QVariantMap kept = part(QStringLiteral("chat")).value(QStringLiteral("roomConfigurations")).toMap()
                                     .value(kBookClub).toMap();
        QCOMPARE(kept.value(QStringLiteral("name")).toString(), QStringLiteral("Lighthouse readers"));
        QCOMPARE(kept.value(QStringLiteral("membersOnly")).toBool(), true);
        QTRY_COMPARE(uiData->getTitle(), QStringLiteral("Lighthouse readers (Owner)"));
        // The Messages list beside the conversation names the room as it is now called.
        QVERIFY(listed);
        QTRY_COMPARE(listed->property("name").toString(), QStringLiteral("Lighthouse readers"));

        dialog = editFromTheBar();
        QVERIFY2(dialog, qPrintable(failure));
        QCOMPARE(part<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Lighthouse readers"));
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // "Add Room" in the personal-room button's menu: the server makes an empty room and sends
    // its form to fill in; "Create" names the room, and its conversation opens with that name,
    // listing its owner.
    void addRoomCreatesAndOpensTheRoom()
    {
        ShippedAccount account;
        TestSupport::LogCapture log;
        QML::MainWindow* window = signedInWindow();
        QVERIFY(window);
        QTRY_VERIFY(window->property("xmppConnected").toBool());
        QQuickItem* button = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("myRoomButton"));
        QTRY_VERIFY(button && button->isVisible() && TestSupport::settledInPlace(button));
        QVERIFY(TestSupport::openContextMenu(button));
        QVERIFY(TestSupport::chooseFromContextMenu(window, QStringLiteral("Add Room")));

        QTRY_COMPARE(roomDialogs().size(), 1);
        Dialogs::ConfigureRoom* dialog = roomDialogs().first();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Create Room"));
        const QStringList creating =
            part(QStringLiteral("chat")).value(QStringLiteral("roomsBeingCreated")).toStringList();
        QCOMPARE(creating.size(), 1);
        const QString jid = creating.first();
        Session* room = conversationWith(jid);
        QVERIFY(room);
        QVERIFY(!app->commsWindowManager()->getUiData(room)
                || app->commsWindowManager()->getUiData(room)->getUiShowMode() == Utils::CommsUIDefs::NoUiShown);

        retype(part<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Garden club"));
        QTest::mouseClick(part<QAbstractButton>(dialog, "createButton"), Qt::LeftButton);
        QTRY_VERIFY(part(QStringLiteral("chat")).value(QStringLiteral("roomsBeingCreated")).toStringList().isEmpty());
        QCOMPARE(part(QStringLiteral("chat")).value(QStringLiteral("roomConfigurations")).toMap().value(jid).toMap()
                     .value(QStringLiteral("name")).toString(),
                 QStringLiteral("Garden club"));
        Utils::CommunicationSessionUiData* uiData = nullptr;
        QTRY_VERIFY((uiData = app->commsWindowManager()->getUiData(room))
                    && uiData->getUiShowMode() != Utils::CommsUIDefs::NoUiShown);
        QTRY_COMPARE(uiData->getTitle(), QStringLiteral("Garden club (Owner)"));
        // Its owner is in it.
        QCOMPARE(part(QStringLiteral("chat")).value(QStringLiteral("groupChats")).toList().first().toMap()
                     .value(QStringLiteral("members")).toStringList(),
                 QStringList{kOwn});
        QTRY_COMPARE(shownParticipantsHeadings(), QStringList{QStringLiteral("Participants (1)")});
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // An invitation to one of the account's rooms is titled by the room's name and lists its
    // members; a message in it then stays in that conversation, with its one toast.
    void roomInvitationThenMessage()
    {
        ShippedAccount account;
        TestSupport::LogCapture log;
        QVERIFY(signedInWindow());
        QVERIFY(!Service::instance()->roomInvitation(kPlanning, kInes).isEmpty());
        Session* room = nullptr;
        QTRY_VERIFY((room = conversationWith(kPlanning)));
        Utils::CommunicationSessionUiData* uiData = nullptr;
        QTRY_VERIFY((uiData = app->commsWindowManager()->getUiData(room)));
        QCOMPARE(uiData->getTitle(), QStringLiteral("Product planning (Owner)"));
        // The seed's six members, the user among them.
        QTRY_COMPARE(room->getParticipants()->getParticipants().size(), 6);
        QTRY_COMPARE(app->notificationManager()->getNotificationsCount(), 1);

        TestSupport::simChat().incomingMessage(kPlanning, kInes, QStringLiteral("Agenda is up"), {});
        QTRY_VERIFY(shows(uiData->getMessageModel(), QStringLiteral("Agenda is up")));
        QCOMPARE(conversationsWith(kPlanning).size(), 1);
        QCOMPARE(app->notificationManager()->getNotificationsCount(), 1);
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestAppRooms, ZULKApplication, Initialized)

#include "tst_app_rooms.moc"
