// A whole working session on the shipped demo account, driven as a user drives it: calls
// answered, held and resumed, merged into a conference and hung up; a chat sent with a smiley;
// a file accepted; a contact's screen share taken from its toast and watched to its end; a room
// joined from its invitation; My Room joined and left. The remote side comes from the simulated
// service's parts, the user's side is pressed once on the real windows, and the session must
// log no failed guard and no Qt warning, QML ones included.
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/message_window.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/main_window.h"
#include "libqml/components/smiley_selector.h"
#include "Models/left_pane_buttons_model.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/Smileys.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <active_call_rows.h>
#include <log_capture.h>
#include <message_boxes.h>
#include <manual_time.h>
#include <main_window_root.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <save_file_chooser_guard.h>
#include <shipped_account.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <wheel_scroll.h>

using TestSupport::ActiveCallRows;
using TestSupport::findVisualItem;
using TestSupport::partState;
using TestSupport::ShippedAccount;
using Zelq::MediaEngine::CallBasePtr;
using Zelq::Simulation::Service;
using Session = Zelq::Controllers::CommunicationSession;
using Toast = QML::CommunicationNotification;

namespace {

// The demo account's contacts and rooms, as its seed has them.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kInesName = QStringLiteral("Ines Lindqvale");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kHugoName = QStringLiteral("Hugo Harrowby");
const QString kPlanning = QStringLiteral("product-planning@conference.kestrov.invalid");
const QString kPlanningName = QStringLiteral("Product planning");
const QString kOwnRoom = QStringLiteral("myroom-alice@conference.kestrov.invalid");

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

QVariantMap serverCall(const QString& id)
{
    return partState(QStringLiteral("calls"), {QStringLiteral("calls"), id}).toMap();
}

// The user's conversation with that address, once there is exactly one.
Session* conversationWith(const QString& jid)
{
    Zelq::Sessions::SessionManagerBase* session = Service::instance()->client()->currentSession();
    Zelq::Controllers::CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    if (!comms)
        return nullptr;
    QList<Session*> all = comms->getSessions();
    if (Session* chat = comms->getChatSession(jid))
        if (!all.contains(chat))
            all << chat;
    QList<Session*> found;
    for (Session* conversation : all)
        if (conversation->jid().compare(jid, Qt::CaseInsensitive) == 0)
            found << conversation;
    return found.size() == 1 ? found.first() : nullptr;
}

// The call of that server id among the user's calls.
CallBasePtr* callWithId(const QString& id)
{
    Zelq::Sessions::SessionManagerBase* session = Service::instance()->client()->currentSession();
    if (!session || !session->callController())
        return nullptr;
    for (CallBasePtr* call : session->callController()->getCalls())
        if (call->serverId() == id)
            return call;
    return nullptr;
}

// The visible item of that name lowest in the view: in a history, the newest row's.
QQuickItem* lowestShown(QQuickItem* root, const QString& name)
{
    QQuickItem* lowest = nullptr;
    for (QQuickItem* item : TestSupport::itemsNamed(root, name)) {
        if (!item->isVisible() || item->height() <= 0)
            continue;
        if (!lowest || item->mapToScene(QPointF()).y() > lowest->mapToScene(QPointF()).y())
            lowest = item;
    }
    return lowest;
}

// The texts of a conversation view's history rows as shown.
QStringList shownMessages(QQuickItem* conversation)
{
    QStringList texts;
    for (QQuickItem* text : TestSupport::itemsNamed(conversation, QStringLiteral("messageText")))
        if (text->isVisible())
            texts << text->property("text").toString();
    return texts;
}

// The conversation view the main window shows in its tab, once laid out.
QQuickItem* shownTab(QML::MainWindow* window)
{
    QQuickItem* loader = findVisualItem(window->contentItem(), QStringLiteral("tabbedCommunicationView"));
    QQuickItem* tabs = loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    for (QQuickItem* each : TestSupport::itemsNamed(tabs, QStringLiteral("conversationTabView"))) {
        auto* view = each->property("item").value<QQuickItem*>();
        if (view && view->isVisible() && view->width() > 0)
            return view;
    }
    return nullptr;
}

QString shownTabTitle(QML::MainWindow* window)
{
    return textOf(findVisualItem(shownTab(window), QStringLiteral("conversationTitle")));
}

QML::SmileySelector* shownPicker()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* picker = qobject_cast<QML::SmileySelector*>(window); picker && picker->isVisible())
            return picker;
    return nullptr;
}

} // namespace

class TestAppSession : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private:
    // Presses the item once, as soon as it shows settled in its window.
    static bool pressOnce(const std::function<QQuickItem*()>& item)
    {
        bool pressed = false;
        return QTest::qWaitFor([&] { return pressed || (pressed = TestSupport::clickItem(item())); }) && pressed;
    }

    // The toast of that kind for the conversation, shown.
    Toast* shownToast(Session* conversation, Toast::NotificationType type)
    {
        Toast* toast = app->notificationManager()->findNotification(conversation, type);
        return toast && toast->isVisible() && toast->isExposed() ? toast : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }

    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        TestSupport::simSession().closeSession();
        Service::instance()->reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void wholeSessionLogsNoWarningOrFailedGuard()
    {
        ShippedAccount account;
        TestSupport::QtWarningCollector warnings;
        TestSupport::LogCapture log;
        Service* service = Service::instance();
        service->openTestSession();
        Zelq::Sessions::SessionManagerBase* session = app->getCurrentSession();
        QVERIFY(session);
        QML::MainWindow* window = app->mainWindow();
        QVERIFY(window);
        QVERIFY(TestSupport::showMainWindow(window));
        QTRY_VERIFY(window->property("xmppConnected").toBool());
        ActiveCallRows rows(window);
        // The service's steps run as the test moves its clock: a ringing call waits for the user.
        TestSupport::ManualTime clock;
        const Zelq::Simulation::Timing& timing = service->timing();

        // Ines calls; the user answers on the call's toast.
        const QString inesCall = TestSupport::simCalls().incomingCall(kInes);
        clock.advance(0);
        Session* ines = nullptr;
        QTRY_VERIFY((ines = conversationWith(kInes)) && ines->getCall());
        QPointer<CallBasePtr> inesLeg = ines->getCall();
        Toast* toast = nullptr;
        QTRY_VERIFY((toast = shownToast(ines, Toast::CallNotification)));
        QVERIFY(pressOnce([toast] { return findVisualItem(toast->rootObject(), QStringLiteral("answerAction4")); }));
        clock.advance(timing.serverRoundTrip);
        QTRY_VERIFY(serverCall(inesCall).value(QStringLiteral("answered")).toBool());
        QTRY_COMPARE(inesLeg->getCallState(), int(CallBasePtr::Connected));
        QTRY_COMPARE(rows.withControls(), kInesName);
        QTRY_VERIFY(rows.state(kInesName).startsWith(QStringLiteral("In a Call")));

        // Hold.
        QTRY_VERIFY(rows.settled());
        QVERIFY(TestSupport::clickItem(rows.control(QStringLiteral("callControlHold"))));
        clock.advance(timing.callHoldAck);
        QTRY_VERIFY(serverCall(inesCall).value(QStringLiteral("held")).toBool());
        QTRY_VERIFY2(rows.state(kInesName).startsWith(QStringLiteral("On Hold")), qPrintable(rows.state(kInesName)));

        // Hugo calls while Ines waits; answered on his toast.
        const QString hugoCall = TestSupport::simCalls().incomingCall(kHugo);
        clock.advance(0);
        Session* hugo = nullptr;
        QTRY_VERIFY((hugo = conversationWith(kHugo)) && hugo->getCall());
        QPointer<CallBasePtr> hugoLeg = hugo->getCall();
        QTRY_VERIFY((toast = shownToast(hugo, Toast::CallNotification)));
        QVERIFY(pressOnce([toast] { return findVisualItem(toast->rootObject(), QStringLiteral("answerAction4")); }));
        clock.advance(timing.serverRoundTrip);
        // Ines is already on hold: answering holds nothing, so nothing is asked.
        clock.advance(timing.serverRoundTrip);
        QTRY_VERIFY(serverCall(hugoCall).value(QStringLiteral("answered")).toBool());
        QVERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Confirm Call")).isEmpty());
        QTRY_COMPARE(hugoLeg->getCallState(), int(CallBasePtr::Connected));
        QTRY_COMPARE(rows.withControls(), kHugoName);
        QVERIFY(serverCall(inesCall).value(QStringLiteral("held")).toBool());

        // Resume Ines from her row: Hugo's call, running, goes on hold.
        QTRY_VERIFY(rows.settled());
        QQuickItem* inesName = rows.name(kInesName);
        QVERIFY(TestSupport::wheelIntoSight(inesName));
        QVERIFY(TestSupport::clickItem(inesName));
        QTRY_COMPARE(rows.withControls(), kInesName);
        QTRY_COMPARE(textOf(rows.control(QStringLiteral("callControlHold"))), QStringLiteral("Resume Call"));
        QTRY_VERIFY(rows.settled());
        QVERIFY(TestSupport::clickItem(rows.control(QStringLiteral("callControlHold"))));
        clock.advance(timing.callHoldAck);
        QTRY_VERIFY(!serverCall(inesCall).value(QStringLiteral("held")).toBool());
        QTRY_VERIFY(serverCall(hugoCall).value(QStringLiteral("held")).toBool());
        QTRY_COMPARE(inesLeg->getCallState(), int(CallBasePtr::Connected));
        QTRY_COMPARE(hugoLeg->getCallState(), int(CallBasePtr::OnHold));
        QTRY_VERIFY2(rows.state(kHugoName).startsWith(QStringLiteral("On Hold")), qPrintable(rows.state(kHugoName)));

        // Communications > Ines's call > Conference With > Hugo: his call merges into hers.
        Utils::CommunicationSessionUiData* inesUi = app->commsWindowManager()->getUiData(ines);
        QVERIFY(inesUi);
        {
            TestSupport::MenuBarView bar(window);
            QVERIFY(bar.open({QStringLiteral("Communications"), inesUi->getTitle(), QStringLiteral("Conference With")}));
            QTRY_VERIFY(bar.isShown(kHugoName));
            QVERIFY(bar.click(kHugoName));
        }
        QTRY_COMPARE(serverCall(inesCall).value(QStringLiteral("merging")).toStringList(), QStringList{hugoCall});
        clock.advance(timing.serverRoundTrip);
        QTRY_VERIFY(serverCall(hugoCall).value(QStringLiteral("ended")).toBool());
        QCOMPARE(serverCall(inesCall).value(QStringLiteral("parties")).toStringList(), (QStringList{kInes, kHugo}));
        QVERIFY(serverCall(inesCall).value(QStringLiteral("conference")).toBool());
        QTRY_VERIFY(!rows.name(kHugoName));

        // The user hangs up the conference from its Communications entry.
        {
            TestSupport::MenuBarView bar(window);
            QVERIFY(bar.open({QStringLiteral("Communications"), inesUi->getTitle()}));
            QTRY_VERIFY(bar.isEnabled(QStringLiteral("End Call")));
            QVERIFY(bar.click(QStringLiteral("End Call")));
        }
        clock.advance(timing.serverRoundTrip);
        QTRY_VERIFY(serverCall(inesCall).value(QStringLiteral("ended")).toBool());
        QTRY_VERIFY(!callWithId(inesCall));
        QTRY_VERIFY(!rows.control(QStringLiteral("callControlEnd")));

        // Ines writes; the user opens the chat from its toast.
        const QString greeting = QStringLiteral("Thanks for joining, notes follow");
        TestSupport::simChat().incomingChat(kInes, greeting);
        clock.advance(timing.serverRoundTrip);
        Session* chat = nullptr;
        QTRY_VERIFY((chat = session->commsSessionController()->getChatSession(kInes)));
        QTRY_VERIFY((toast = shownToast(chat, Toast::ChatNotification)));
        QTest::mouseClick(toast, Qt::LeftButton, {}, QPoint(toast->width() / 2, toast->height() / 2));
        QTRY_COMPARE(shownTabTitle(window), kInesName);
        QQuickItem* view = shownTab(window);
        QTRY_VERIFY(shownMessages(view).join(QLatin1Char('\n')).contains(greeting));

        // The user answers with a smiley chosen from the picker.
        QQuickItem* text = nullptr;
        QTRY_VERIFY((text = findVisualItem(view, QStringLiteral("messageTextArea"))) && text->isEnabled());
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        text->forceActiveFocus();
        QTRY_VERIFY(text->hasActiveFocus());
        for (const char key : {'o', 'k'})
            QTest::keyClick(window, key);
        QVERIFY(TestSupport::clickItem(findVisualItem(view, QStringLiteral("smileyButton"))));
        QML::SmileySelector* picker = nullptr;
        QTRY_VERIFY((picker = shownPicker()));
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        QQuickItem* smiley = findVisualItem(picker->rootObject(), QStringLiteral("smiley0"));
        QVERIFY(smiley);
        QTest::mouseClick(picker, Qt::LeftButton, {}, TestSupport::centreOf(smiley));
        QTRY_VERIFY(!picker->isVisible());
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        text->forceActiveFocus();
        QTRY_VERIFY(text->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Return);
        const QString emoji = Zelq::Models::Smileys().index(0, 0).data(Zelq::Models::Smileys::EmojiRole).toString();
        QVERIFY(!emoji.isEmpty());
        const QString sent = QStringLiteral("ok ") + emoji;
        QTRY_VERIFY(service->account()->chat(kInes) && !service->account()->chat(kInes)->messages.isEmpty()
                    && service->account()->chat(kInes)->messages.last().text == sent);
        QTRY_COMPARE(text->property("length").toInt(), 0);

        // Ines sends a file; the user accepts it and saves it where chosen.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString chosen = folder.filePath(QStringLiteral("agenda.pdf"));
        const QString transfer = service->incomingFile(kInes, QStringLiteral("agenda.pdf"), 4096);
        QVERIFY(!transfer.isEmpty());
        QQuickItem* accept = nullptr;
        QTRY_VERIFY((accept = lowestShown(shownTab(window), QStringLiteral("acceptLink"))));
        {
            const TestSupport::SaveFileChooserGuard chooser(chosen);
            QVERIFY(TestSupport::clickItem(accept));
            QTRY_COMPARE(chooser.suggestedNames(), QStringList{QStringLiteral("agenda.pdf")});
            // The transfer runs tick by tick on the service's clock.
            QVERIFY(QTest::qWaitFor([&] {
                clock.advance(timing.fileTransferTick);
                return QFileInfo(chosen).isFile();
            }));
        }
        QCOMPARE(QFileInfo(chosen).size(), qint64(4096));
        QTRY_VERIFY(lowestShown(shownTab(window), QStringLiteral("viewFileLink")));

        // Hugo starts sharing his screen; the user takes it from its toast.
        TestSupport::simShares().incomingShare(kHugo);
        clock.advance(timing.shareStart);
        Session* share = nullptr;
        QTRY_VERIFY((share = session->commsSessionController()->getChatSession(kHugo)) && share->getShare());
        QTRY_VERIFY((toast = shownToast(share, Toast::ShareNotification)));
        QTest::mouseClick(toast, Qt::LeftButton, {}, QPoint(toast->width() / 2, toast->height() / 2));
        QTRY_VERIFY(!shownToast(share, Toast::ShareNotification));
        QTRY_COMPARE(shownTabTitle(window), kHugoName);
        // Hugo ends his share.
        TestSupport::simConversations().stopBrixShare(kHugo);
        clock.advance(timing.serverRoundTrip);
        QTRY_VERIFY(share->getShare()->getState() != Zelq::Share::ShareBase::ViewingShare);

        // Ines invites the user to the planning room; the user joins from its toast, and a
        // message there shows in the room.
        QVERIFY(!service->roomInvitation(kPlanning, kInes).isEmpty());
        Session* room = nullptr;
        QTRY_VERIFY((room = conversationWith(kPlanning)));
        QTRY_VERIFY((toast = shownToast(room, Toast::ChatNotification)));
        QTest::mouseClick(toast, Qt::LeftButton, {}, QPoint(toast->width() / 2, toast->height() / 2));
        QTRY_VERIFY(shownTabTitle(window).startsWith(kPlanningName));
        // The seed's six members, the user among them.
        QVERIFY(QTest::qWaitFor([&] {
            clock.advance(timing.serverRoundTrip);
            return room->getParticipants()->getParticipants().size() == 6;
        }));
        const QString agenda = QStringLiteral("Agenda is up");
        TestSupport::simChat().incomingMessage(kPlanning, kInes, agenda, {});
        QTRY_VERIFY(shownMessages(shownTab(window)).join(QLatin1Char('\n')).contains(agenda));

        // My Room's Join: the room's bridge runs its conference with the user in it; hung up.
        QQuickItem* myRoom = nullptr;
        QTRY_VERIFY((myRoom = findVisualItem(window->contentItem(), QStringLiteral("myRoomButton")))
                    && myRoom->isVisible() && TestSupport::settledInPlace(myRoom));
        QVERIFY(TestSupport::clickItem(myRoom));
        const auto roomConference = [] {
            return partState(QStringLiteral("conversations"), {QStringLiteral("roomConferences"), kOwnRoom}).toMap();
        };
        // The bridge takes the server's steps to answer the user's leg.
        QVERIFY(QTest::qWaitFor([&] {
            clock.advance(timing.serverRoundTrip);
            const QString leg = roomConference().value(QStringLiteral("call")).toString();
            return !leg.isEmpty() && serverCall(leg).value(QStringLiteral("answered")).toBool();
        }));
        QCOMPARE(roomConference().value(QStringLiteral("joins")).toInt(), 1);
        const QString roomCall = roomConference().value(QStringLiteral("call")).toString();
        QTRY_COMPARE(shownTabTitle(window), QStringLiteral("My Room"));
        QQuickItem* end = nullptr;
        QTRY_VERIFY((end = findVisualItem(shownTab(window), QStringLiteral("callControlEnd"))) && end->isVisible()
                    && TestSupport::settledInPlace(end));
        QVERIFY(TestSupport::clickItem(end));
        clock.advance(timing.serverRoundTrip);
        QTRY_VERIFY(serverCall(roomCall).value(QStringLiteral("ended")).toBool());

        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
        KC_VERIFY_NO_WARNINGS(warnings);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestAppSession, ZULKApplication, Initialized)

#include "tst_app_session.moc"
