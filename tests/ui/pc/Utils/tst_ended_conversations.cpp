// Conversations that end or are closed while the program still shows them. Closing one from
// its window or its tab frees its state object, views, models and media; a menu entry, toast or
// picker still showing an ended call or conversation acts on it no more. Run under the
// sanitizer build as well, where a holder that reads an object after its deletion is a use
// after free.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <event_drain.h>
#include <log_capture.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <main_window_root.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Models/Chat/message_model.h"
#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Controllers/Search/ContactSyncResult.h>
#include <Zelq/Controllers/Search/DirectorySynchronizer.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;
using UiData = Utils::CommunicationSessionUiData;
using Zelq::Controllers::Search::ContactSyncResult;
using Toast = QML::CommunicationNotification;

namespace {

const QString kPeer = QStringLiteral("ada@example.test");
// How long a step of the windows may take on a loaded machine (the sanitizer build is slower).
constexpr int kPatience = 30000;

// Configuration: conversations in windows of their own ("always") or in the main window's tabs,
// audio calls with a conversation view of their own, the party looked up in the directory.
QMap<int, QVariant> configuration(bool inWindow)
{
    QMap<int, QVariant> values{{Zelq::Configuration::KAudioCallsEnabled, true},
                               {Zelq::Configuration::KOpenUiForAudioCall, true},
                               {Zelq::Configuration::KDirectorySync, QStringLiteral("automatic")}};
    if (inWindow)
        values.insert(Zelq::Configuration::KWindowPolicy, QStringLiteral("always"));
    return values;
}

Session* conversationWith(AppCallSession& fixture, const QString& peer)
{
    Zelq::Controllers::CommsSessionController* comms = fixture.session()->commsSessionController();
    Session* found = nullptr;
    const bool made = QTest::qWaitFor([&] {
        found = comms->getSession(peer) ? comms->getSession(peer) : comms->getChatSession(peer);
        return found && fixture.comms()->getUiData(found);
    }, kPatience);
    return made ? found : nullptr;
}

// A conversation of the kind with kPeer, opened and shown; null when a step fails.
Session* openConversation(AppCallSession& fixture, TestSupport::ManualTime& clock, const QString& kind)
{
    Session* conversation = nullptr;
    if (kind == QLatin1String("call")) {
        conversation = fixture.ring(kPeer);
        clock.advance(0);
        if (!conversation || !fixture.answerFromActions(conversation))
            return nullptr;
        clock.advance(simService()->timing().serverRoundTrip);
    } else {
        if (kind == QLatin1String("chat"))
            TestSupport::simChat().incomingChat(kPeer, QStringLiteral("Hello"));
        else
            TestSupport::simShares().incomingShare(kPeer);
        clock.advance(simService()->timing().shareStart);
        conversation = conversationWith(fixture, kPeer);
        if (!conversation)
            return nullptr;
        fixture.comms()->showCommsUi(conversation, true);
    }
    return conversation;
}

// The close button of the conversation's tab in the main window, shown.
QQuickItem* tabCloseButton(QQuickWindow* main, QObject* uiData)
{
    for (QQuickItem* tab : TestSupport::itemsNamed(main->contentItem(), QStringLiteral("communicationTab")))
        if (tab->property("tabData").value<QObject*>() == uiData)
            return TestSupport::findVisualItem(tab, QStringLiteral("tabCloseButton"));
    return nullptr;
}

// Contacts of the test account.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kHugoName = QStringLiteral("Hugo Harrowby");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");

// What any of the controls under test would ask of the service.
const QStringList kActions = {QStringLiteral("call.accept"),         QStringLiteral("call.acceptAudioOnly"),
                              QStringLiteral("call.toggleHold"),     QStringLiteral("call.transfer"),
                              QStringLiteral("call.park"),           QStringLiteral("call.merge"),
                              QStringLiteral("comms.handleActionWithId"), QStringLiteral("comms.transferCall"),
                              QStringLiteral("comms.addParticipant"), QStringLiteral("comms.addParticipants"),
                              QStringLiteral("comms.addToConference")};

QStringList actionsAsked()
{
    QStringList asked;
    for (const QVariant& request : simService()->requests()) {
        const QString what = request.toMap().value(QStringLiteral("what")).toString();
        if (kActions.contains(what))
            asked << what;
    }
    return asked;
}

// Two connected calls, each shown in a window of its own: Ines's, and Hugo's, which has a chat
// as well, so that it stays when only its call ends.
struct Desk
{
    explicit Desk(ZULKApplication* app)
        : fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                        {Zelq::Configuration::KAudioCallsEnabled, true},
                        {Zelq::Configuration::KOpenUiForAudioCall, true},
                        {Zelq::Configuration::KTransferToMenu, true},
                        {Zelq::Configuration::KTransferButton, true},
                        {Zelq::Configuration::KConferenceButton, true},
                        {Zelq::Configuration::KCallParkButton, true}})
    {
        if (!fixture.session())
            return;
        // A stale answer would take a third call at once, without a question in between.
        fixture.userSetting(Zelq::Setting::AskBeforeHoldingCall)->set(false);
        const QVariantMap audio{{QStringLiteral("call"), int(CallBasePtr::Audio)}};
        ines = TestSupport::simulatedConversation(fixture.session(), kInes, audio, CallBasePtr::Connected);
        QVariantMap withChat = audio;
        withChat.insert(QStringLiteral("chat"), true);
        hugo = TestSupport::simulatedConversation(fixture.session(), kHugo, withChat, CallBasePtr::Connected);
        target = hugo;
        targetCall = hugo ? hugo->getCall() : nullptr;
    }
    bool ready() const { return ines && hugo && targetCall && shown(ines) && shown(hugo); }
    QML::CommunicationsWindow* shown(Session* conversation) const
    {
        QML::CommunicationsWindow* window = nullptr;
        if (!QTest::qWaitFor([&] { return (window = fixture.comms()->getWindow(conversation)) != nullptr; }, kPatience))
            return nullptr;
        window->show();
        return QTest::qWaitForWindowExposed(window, kPatience) ? window : nullptr;
    }
    QQuickItem* item(Session* conversation, const QString& name) const
    {
        QML::CommunicationsWindow* window = fixture.comms()->getWindow(conversation);
        QQuickItem* found = nullptr;
        const bool shownAndSettled = QTest::qWaitFor([&] {
            for (QQuickItem* candidate : TestSupport::itemsNamed(window ? window->contentItem() : nullptr, name))
                if (candidate->isVisible())
                    found = candidate;
            return found && TestSupport::settledInPlace(found);
        }, kPatience);
        return shownAndSettled ? found : nullptr;
    }

    AppCallSession fixture;
    TestSupport::ManualTime clock;
    QPointer<Session> ines;
    QPointer<Session> hugo;
    // What ends: Hugo's conversation or call unless a holder names another, such as a call
    // still ringing (its server id).
    QPointer<Session> target;
    QPointer<CallBasePtr> targetCall;
    QString ringingId;
};

// Where the user aims: an item on a window, pressed once on its centre when the time comes,
// whatever the window shows there by then.
struct Aim
{
    QPointer<QWindow> window;
    QPoint at;
    QPointer<QQuickItem> item;
    bool set() const { return window; }
    // The control can still be pressed: shown, enabled, on a shown window.
    bool offered() const
    {
        return item && item->isVisible() && item->isEnabled() && item->window() && item->window()->isVisible();
    }
    void press() const
    {
        if (window)
            QTest::mouseClick(window.data(), Qt::LeftButton, {}, at);
    }
};

Aim aimAt(QQuickItem* item)
{
    if (!item || !item->window() || !TestSupport::settledInPlace(item))
        return {};
    return {item->window(), TestSupport::centreOf(item), item};
}

// The entry of an open QML menu bar showing the text, where it is drawn.
Aim aimAtBarEntry(TestSupport::MenuBarView& bar, const QStringList& path, const QString& text)
{
    QQuickItem* entry = nullptr;
    if (!QTest::qWaitFor([&] { return bar.open(path) && (entry = bar.entry(text)) && entry->isVisible() && entry->isEnabled(); }, kPatience))
        return {};
    return aimAt(entry);
}

} // namespace

class TestEndedConversations : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // A conversation closed from its window or from its tab's close button: the conversation,
    // its state object, window, message model, call or share, the chat's empty file-transfer
    // model and its party's directory lookup are deleted, and nothing of it is left in the main window's tabs.
    void closingFreesTheConversation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inWindow");
        for (const char* kind : {"call", "chat", "share"}) {
            QTest::addRow("%s in a window", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s in a tab", kind) << QString::fromLatin1(kind) << false;
        }
    }
    void closingFreesTheConversation()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inWindow);
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, configuration(inWindow));
        // Closing a call ends it without asking.
        fixture.userSetting(Zelq::Setting::AskBeforeEndingCommunication)->set(false);
        TestSupport::ManualTime clock;
        QPointer<Session> conversation = openConversation(fixture, clock, kind);
        QVERIFY(conversation);
        QPointer<UiData> uiData = fixture.comms()->getUiData(conversation);
        QVERIFY(uiData);
        QTRY_COMPARE_WITH_TIMEOUT(uiData->getUiShowMode(), inWindow ? Utils::CommsUIDefs::ShownInWindow : Utils::CommsUIDefs::ShownInTab, kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(uiData->getMessageModel() || kind != QLatin1String("chat"), kPatience);
        QPointer<Models::Chat::MessageModel> messages = uiData->getMessageModel();
        // The chat's file transfers with the peer, none here: held by the view's model only.
        QPointer<Zelq::Models::FTModel> transfers = kind == QLatin1String("chat")
                                                        ? fixture.session()->ftController()->getCreateFTModel(kPeer)
                                                        : nullptr;
        QPointer<QObject> media = kind == QLatin1String("call")    ? static_cast<QObject*>(conversation->getCall())
                                  : kind == QLatin1String("share") ? static_cast<QObject*>(conversation->getShare())
                                                                   : nullptr;
        QVERIFY(media || kind == QLatin1String("chat"));
        Models::TabbedCommunicationsModel* tabs = fixture.comms()->getTabbedCommunicationsModel();
        const int tabsBefore = tabs->rowCount();

        QPointer<QML::CommunicationsWindow> window;
        if (inWindow) {
            QTRY_VERIFY_WITH_TIMEOUT((window = fixture.comms()->getWindow(conversation)), kPatience);
            QVERIFY(QTest::qWaitForWindowExposed(window.data()));
            window->close();
        } else {
            QML::MainWindow* main = app->mainWindow();
            main->show();
            QVERIFY(QTest::qWaitForWindowExposed(main, kPatience));
            QQuickItem* close = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((close = tabCloseButton(main, uiData)) && TestSupport::settledInPlace(close), kPatience);
            QVERIFY(TestSupport::clickItem(close));
        }

        QTRY_VERIFY_WITH_TIMEOUT(!conversation, kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(!uiData && !window && !messages && !media && !transfers, kPatience);
        // A caller is looked up; the answer went with its asker.
        QCOMPARE(requestsNamed(QStringLiteral("search.requestContactSync")).isEmpty(), kind != QLatin1String("call"));
        QTRY_VERIFY_WITH_TIMEOUT(fixture.session()->directorySynchronizer()->findChildren<ContactSyncResult*>().isEmpty(), kPatience);
        QCOMPARE(tabs->rowCount(), inWindow ? tabsBefore : tabsBefore - 1);
        QVERIFY(fixture.comms()->getUiDatas().isEmpty());
        QCOMPARE(requestsNamed(QStringLiteral("comms.close")).size(), 1);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // Hugo's call ends (his conversation stays: it has a chat) or his conversation ends while a
    // holder still shows it: an entry naming it in a menu of Ines's window, of the main window's
    // menu bar or of his row's context menu, or a picker of his call; or Elsa hangs up while her
    // call's toast still shows. The user presses the holder's control once,
    // in the same turn as the end (the deletions still waiting) or after: nothing crashes, no
    // QML warning, and the service is asked for nothing.
    void pressedAfterTheEnd_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<bool>("atOnce");
        const QStringList holders = {"Transfer To entry", "Conference With entry", "call menu transfer target",
                                     "call menu conference target", "Communications menu entry",
                                     "row context menu entry", "transfer picker", "park picker",
                                     "add participants picker", "call toast", "chat toast"};
        for (const QString& holder : holders) {
            for (const char* gone : {"call", "conversation"}) {
                // Without its call, Hugo's conversation is still a party to transfer a call to,
                // and a chat that takes participants.
                if (qstrcmp(gone, "call") == 0
                    && (holder.contains(QLatin1String("ransfer")) || holder == QLatin1String("add participants picker"))
                    && holder != QLatin1String("transfer picker"))
                    continue;
                // A ringing call is all its conversation has: the caller hangs up; a chat that
                // arrives has no call.
                if (qstrcmp(gone, "call") == 0 && holder.endsWith(QLatin1String("toast")))
                    continue;
                for (bool atOnce : {true, false})
                    QTest::addRow("%s, %s ended, %s", qPrintable(holder), gone, atOnce ? "at once" : "later")
                        << holder << QString::fromLatin1(gone) << atOnce;
            }
        }
    }
    void pressedAfterTheEnd()
    {
        QFETCH(QString, holder);
        QFETCH(QString, gone);
        QFETCH(bool, atOnce);
        TestSupport::QtWarningCollector warnings;
        Desk desk(app);
        QVERIFY(desk.ready());
        const Aim aim = aimFor(desk, holder);
        QVERIFY(aim.set());

        simService()->clearRequests();
        TestSupport::LogCapture log;
        if (gone == QLatin1String("call"))
            TestSupport::simCalls().setCallState(desk.target->jid(), CallBasePtr::Disconnected);
        else if (!desk.ringingId.isEmpty())
            TestSupport::simCalls().remoteHangUp(desk.ringingId);
        else
            TestSupport::simConversations().endConversation(desk.target->jid());
        const bool stays = gone == QLatin1String("call");
        if (!atOnce)
            QTRY_VERIFY_WITH_TIMEOUT(stays ? !desk.targetCall : !desk.target, kPatience);
        // The holder offers it no more (a closing menu may fade out first); a press on its way
        // lands all the same.
        if (atOnce)
            QVERIFY(!aim.offered());
        else
            QTRY_VERIFY_WITH_TIMEOUT(!aim.offered(), kPatience);
        aim.press();
        TestSupport::drainEvents();
        desk.clock.advance(simService()->timing().serverRoundTrip);
        QTRY_VERIFY_WITH_TIMEOUT(!desk.targetCall && stays == !desk.target.isNull(), kPatience);
        TestSupport::drainEvents();

        QVERIFY2(actionsAsked().isEmpty(), qPrintable(actionsAsked().join(QLatin1Char(','))));
        // No guard found an object missing.
        const QStringList failed = log.texts(4).filter(QStringLiteral("failed"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        QVERIFY(desk.ines && desk.ines->getCall());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

private:
    // Opens what the holder is on the real windows and returns where its control is.
    Aim aimFor(Desk& desk, const QString& holder)
    {
        QML::CommunicationsWindow* inesWindow = desk.shown(desk.ines);
        QML::CommunicationsWindow* hugoWindow = desk.shown(desk.hugo);
        if (!inesWindow || !hugoWindow)
            return {};
        if (holder == QLatin1String("Transfer To entry") || holder == QLatin1String("Conference With entry")) {
            m_Bar = std::make_unique<TestSupport::MenuBarView>(inesWindow);
            const QString menu = holder.startsWith(QLatin1String("Transfer")) ? QStringLiteral("Transfer To")
                                                                              : QStringLiteral("Conference With");
            return aimAtBarEntry(*m_Bar, {QStringLiteral("Communications"), menu}, kHugoName);
        }
        if (holder.startsWith(QLatin1String("call menu"))) {
            const QString row = holder.contains(QLatin1String("transfer")) ? QStringLiteral("callMenuItem_transfer")
                                                                           : QStringLiteral("callMenuItem_conference");
            if (!TestSupport::clickItem(desk.item(desk.ines, QStringLiteral("callControlMenu"))))
                return {};
            if (!TestSupport::clickItem(desk.item(desk.ines, row)))
                return {};
            QQuickItem* target = nullptr;
            QTest::qWaitFor([&] {
                for (QQuickItem* entry : TestSupport::itemsNamed(inesWindow->contentItem(), QStringLiteral("callSubMenuItem")))
                    if (entry->isVisible() && entry->property("text").toString() == kHugoName)
                        target = entry;
                return target && TestSupport::settledInPlace(target);
            }, kPatience);
            return aimAt(target);
        }
        if (holder == QLatin1String("call toast")) {
            // A third call, from Elsa, rings with its toast.
            desk.target = desk.fixture.ring(kElsa, {}, &desk.ringingId);
            desk.clock.advance(0);
            desk.targetCall = desk.target ? desk.target->getCall() : nullptr;
            Toast* toast = desk.target ? desk.fixture.notifications()->findNotification(desk.target, Toast::CallNotification)
                                       : nullptr;
            if (!toast || !QTest::qWaitForWindowExposed(toast, kPatience))
                return {};
            QQuickItem* answer = nullptr;
            QTest::qWaitFor([&] {
                answer = TestSupport::findVisualItem(toast->contentItem(), QStringLiteral("answerAction4"));
                return answer && answer->isVisible() && TestSupport::settledInPlace(answer);
            }, kPatience);
            return aimAt(answer);
        }
        if (holder == QLatin1String("chat toast")) {
            // A chat from Elsa arrives with its toast, which accepts it wherever it is pressed.
            TestSupport::simChat().incomingChat(kElsa, QStringLiteral("Are you there?"));
            Zelq::Controllers::CommsSessionController* comms = desk.fixture.session()->commsSessionController();
            QTest::qWaitFor([&] { return (desk.target = comms->getChatSession(kElsa)) != nullptr; }, kPatience);
            desk.targetCall = nullptr;
            Toast* toast = desk.target ? desk.fixture.notifications()->findNotification(desk.target, Toast::ChatNotification)
                                       : nullptr;
            if (!toast || !QTest::qWaitForWindowExposed(toast, kPatience))
                return {};
            return aimAt(toast->contentItem()->childItems().value(0));
        }
        QML::MainWindow* main = app->mainWindow();
        if (holder == QLatin1String("Communications menu entry") || holder == QLatin1String("row context menu entry")) {
            main->show();
            if (!QTest::qWaitForWindowExposed(main, kPatience))
                return {};
        }
        if (holder == QLatin1String("Communications menu entry")) {
            m_Bar = std::make_unique<TestSupport::MenuBarView>(main);
            return aimAtBarEntry(*m_Bar, {QStringLiteral("Communications"), kHugoName}, QStringLiteral("Hold Call"));
        }
        if (holder == QLatin1String("row context menu entry")) {
            QQuickItem* name = nullptr;
            QTest::qWaitFor([&] {
                for (QQuickItem* candidate : TestSupport::itemsNamed(main->contentItem(), QStringLiteral("activeCommunicationName")))
                    if (candidate->isVisible() && candidate->property("text").toString() == kHugoName)
                        name = candidate;
                // The rows grow to their height first: a press is taken only where they show.
                return name && TestSupport::activeRowsSettled(main->contentItem()) && TestSupport::settledInPlace(name);
            }, kPatience);
            if (!name)
                return {};
            QTest::mouseClick(main, Qt::RightButton, {}, TestSupport::centreOf(name));
            QObject* menu = main->getRootObject()->findChild<QObject*>(QStringLiteral("windowContextMenu"));
            QQuickItem* hold = nullptr;
            QTest::qWaitFor([&] {
                for (QQuickItem* entry : TestSupport::MenuBarView::items(menu))
                    if (entry && entry->isVisible() && entry->property("text").toString().remove(QLatin1Char('&')) == QLatin1String("Hold Call"))
                        hold = entry;
                return menu && menu->property("opened").toBool() && hold && TestSupport::settledInPlace(hold);
            }, kPatience);
            return aimAt(hold);
        }
        // The pickers of Hugo's call, in his window: opened as his call controls open them, an
        // address typed into the picker's field.
        UiData* uiData = desk.fixture.comms()->getUiData(desk.hugo);
        QString name = QStringLiteral("addParticipantsPicker");
        QString field = QStringLiteral("pickerSearchField");
        QString control = QStringLiteral("addParticipantButton");
        QString text = QStringLiteral("someone@example.test");
        if (holder == QLatin1String("transfer picker")) {
            uiData->setCallTransferVisible(true);
            name = QStringLiteral("callTransferPicker");
            field = QStringLiteral("transferNumberField");
            control = QStringLiteral("transferButton");
            text = QStringLiteral("5550100");
        } else if (holder == QLatin1String("park picker")) {
            uiData->setCallParkVisible(true);
            name = QStringLiteral("callParkPicker");
            field = QStringLiteral("parkNumberField");
            control = QStringLiteral("parkButton");
            text = QStringLiteral("701");
        } else {
            uiData->setAddParticipantsVisible(true);
        }
        QQuickItem* picker = desk.item(desk.hugo, name);
        QQuickItem* input = TestSupport::findVisualItem(picker, field);
        hugoWindow->requestActivate();
        if (!input || !QTest::qWaitForWindowActive(hugoWindow, kPatience) || !TestSupport::clickItem(input)
            || !QTest::qWaitFor([input] { return input->hasActiveFocus(); }, kPatience))
            return {};
        for (const QChar key : text)
            QTest::keyClick(hugoWindow, key.toLatin1());
        QQuickItem* pressed = TestSupport::findVisualItem(picker, control);
        if (!pressed || !QTest::qWaitFor([pressed] { return pressed->isEnabled(); }, kPatience))
            return {};
        return aimAt(pressed);
    }

    std::unique_ptr<TestSupport::MenuBarView> m_Bar;
};

KC_OFFSCREEN_TEST_MAIN(TestEndedConversations, ZULKApplication, Initialized)

#include "tst_ended_conversations.moc"
