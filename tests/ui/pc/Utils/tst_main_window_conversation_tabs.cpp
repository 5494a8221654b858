#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <communications_window_fixture.h>

#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Models/left_pane_buttons_model.h"
#include "libqml/components/call_debug_window.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "libqml/components/thread_mouse_over_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/ChatModel.h>

#include <main_window_root.h>
#include <manual_time.h>
#include <message_boxes.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <save_file_chooser_guard.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <variant_guard.h>
#include <visual_items.h>

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::itemsNamed;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::CommsUIDefs;
using Utils::CommunicationSessionUiData;
using Zelq::Controllers::CommsSessionController;
using Zelq::Controllers::CommunicationSession;

namespace {
namespace Key = Zelq::Configuration;
// Contacts of the tests' account seed.
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
const QString kMara = QStringLiteral("mara.gallowmere@kestrov.invalid");
const QString kRoom = QStringLiteral("launch@rooms.kestrov.invalid");

// The visible item of that name lowest in the window: in the history, the newest row's.
QQuickItem* lowestShown(QQuickItem* root, const QString& name)
{
    QQuickItem* lowest = nullptr;
    for (QQuickItem* item : itemsNamed(root, name)) {
        if (!item->isVisible() || item->height() <= 0)
            continue;
        if (!lowest || item->mapToScene(QPointF()).y() > lowest->mapToScene(QPointF()).y())
            lowest = item;
    }
    return lowest;
}

bool clickOn(QQuickItem* item)
{
    bool clicked = false;
    return QTest::qWaitFor([&] { return clicked || (clicked = TestSupport::clickItem(item)); });
}

// The running application's main window with chats on, conversations shown as its tabs.
class TabbedMain
{
public:
    explicit TabbedMain(ZULKApplication* app, QMap<int, QVariant> configuration = {})
        : m_App(app), m_Session(app, withChat(configuration))
    {
        if (m_Session.comms())
            m_Tester = std::make_unique<QAbstractItemModelTester>(tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    static QMap<int, QVariant> withChat(QMap<int, QVariant> configuration)
    {
        configuration.insert(Key::KChatEnabled, true);
        configuration.insert(Key::KWindowPolicy, QStringLiteral("never"));
        return configuration;
    }

    AppCallSession& session() { return m_Session; }
    QML::MainWindow* main() const { return m_App->mainWindow(); }
    Models::TabbedCommunicationsModel* tabs() const { return m_Session.comms()->getTabbedCommunicationsModel(); }

    // Shown with Hugo's and then Elsa's conversation open in tabs.
    bool showWithTwoTabs(CommunicationSessionUiData*& hugo, CommunicationSessionUiData*& elsa)
    {
        if (!show())
            return false;
        hugo = open(kHugo);
        elsa = open(kElsa);
        return hugo && elsa;
    }
    bool show()
    {
        QML::MainWindow* window = main();
        if (!window)
            return false;
        window->resize(1800, 900);
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    // A call from the contact, answered from the actions, shown in a tab of the main window.
    bool answerInTab(TestSupport::ManualTime& clock, const QString& jid, CommunicationSession*& call,
                     CommunicationSessionUiData*& callTab)
    {
        call = m_Session.ring(jid);
        if (!call)
            return false;
        clock.advance(0);
        if (!m_Session.answerFromActions(call))
            return false;
        clock.advance(simService()->timing().serverRoundTrip);
        callTab = m_Session.comms()->getUiData(call);
        return callTab && QTest::qWaitFor([callTab] { return callTab->getUiShowMode() == CommsUIDefs::ShownInTab; });
    }

    // A chat with the contact, opened as the user's own conversation: a tab of the main window.
    CommunicationSessionUiData* open(const QString& jid, QVariantMap options = {})
    {
        options.insert(QStringLiteral("chat"), true);
        if (TestSupport::simConversations().createConversation(jid, options).isEmpty())
            return nullptr;
        CommunicationSessionUiData* uiData = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            CommunicationSession* conversation = m_Session.session()->commsSessionController()->getSession(jid);
            uiData = conversation ? m_Session.comms()->getUiData(conversation) : nullptr;
            return uiData && uiData->getUiShowMode() == CommsUIDefs::ShownInTab;
        });
        if (!shown)
            return nullptr;
        m_Opened << uiData;
        return uiData;
    }

    QQuickItem* root() const { return main() ? main()->contentItem() : nullptr; }
    QQuickItem* tabView() const
    {
        QQuickItem* loader = findVisualItem(root(), QStringLiteral("tabbedCommunicationView"));
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    // The tab buttons in the bar's order.
    QList<QQuickItem*> tabButtons() const
    {
        QList<QQuickItem*> buttons = itemsNamed(tabView(), QStringLiteral("communicationTab"));
        std::sort(buttons.begin(), buttons.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->property("tabIndex").toInt() < b->property("tabIndex").toInt(); });
        return buttons;
    }
    QQuickItem* tabOf(QObject* tabData) const
    {
        for (QQuickItem* button : tabButtons())
            if (button->property("tabData").value<QObject*>() == tabData)
                return button;
        return nullptr;
    }
    // The titles of the test's own tabs in the bar's order (the account may open others).
    QStringList tabTitles() const
    {
        QStringList titles;
        for (QQuickItem* button : tabButtons())
            if (m_Opened.contains(button->property("tabData").value<QObject*>()))
                titles << button->property("title").toString();
        return titles;
    }
    // The conversation view shown under the bar, once laid out.
    QQuickItem* shownConversation() const
    {
        for (QQuickItem* loader : itemsNamed(tabView(), QStringLiteral("conversationTabView"))) {
            auto* view = loader->property("item").value<QQuickItem*>();
            if (view && view->isVisible() && view->width() > 0)
                return view;
        }
        return nullptr;
    }
    // The user's own contacts, from the left pane.
    bool showContacts() const
    {
        QQuickItem* button = nullptr;
        return QTest::qWaitFor([&] { return (button = TestSupport::leftPaneButton(main(), Models::LeftPaneButtonsModel::Contacts)); })
               && clickOn(button)
               && QTest::qWaitFor([&] { return findVisualItem(root(), QStringLiteral("contactListContainer"))->isVisible(); });
    }
    QString shownTitle() const
    {
        QQuickItem* title = findVisualItem(shownConversation(), QStringLiteral("conversationTitle"));
        return title ? title->property("text").toString() : QString();
    }

private:
    ZULKApplication* m_App;
    AppCallSession m_Session;
    QList<QPointer<QObject>> m_Opened;
    std::unique_ptr<QAbstractItemModelTester> m_Tester;
};

// The name on the main window's row of the conversation among the active communications, once
// the area (which grows as rows come, and clips them) shows it whole; null until then.
QQuickItem* callRowName(QQuickItem* root, QObject* conversation)
{
    QQuickItem* area = findVisualItem(root, QStringLiteral("activeCommunications"));
    for (QQuickItem* row : itemsNamed(area, QStringLiteral("activeCommunication"))) {
        QQuickItem* name = findVisualItem(row, QStringLiteral("activeCommunicationName"));
        if (!row->isVisible() || row->property("session").value<QObject*>() != conversation || !name)
            continue;
        const QRectF shown = name->mapRectToItem(area, QRectF(0, 0, name->width(), name->height()));
        return QRectF(0, 0, area->width(), area->height()).contains(shown) ? name : nullptr;
    }
    return nullptr;
}

// A conversation of the kind that has just arrived, not yet shown: a chat or a room with a
// first message, a share offered.
CommunicationSession* arrivingConversation(TabbedMain& f, const QString& kind, TestSupport::ManualTime& clock)
{
    CommsSessionController* comms = f.session().session()->commsSessionController();
    QString jid = kHugo;
    if (kind == QLatin1String("chat"))
        TestSupport::simChat().incomingChat(kHugo, QStringLiteral("Are you free at three?"));
    else if (kind == QLatin1String("share"))
        TestSupport::simShares().incomingShare(kHugo);
    else
        jid = TestSupport::simConversations().createConversation(
            kRoom, {{QStringLiteral("kind"), QStringLiteral("group")},
                    {QStringLiteral("chat"), true},
                    {QStringLiteral("incoming"), true},
                    {QStringLiteral("roomName"), QStringLiteral("Launch plans")}});
    clock.advance(simService()->timing().shareStart);
    CommunicationSession* made = nullptr;
    QTest::qWaitFor([&] {
        // A room's conversation is found by its address among them all.
        made = comms->getChatSession(jid);
        for (CommunicationSession* each : comms->getSessions())
            if (!made && each->jid() == jid)
                made = each;
        return made && f.session().comms()->getUiData(made);
    });
    return made;
}

// The texts of the history's rows as shown, oldest first.
QStringList shownMessages(QQuickItem* conversation)
{
    QStringList texts;
    for (QQuickItem* text : itemsNamed(conversation, QStringLiteral("messageText")))
        if (text->isVisible())
            texts << text->property("text").toString();
    return texts;
}

} // namespace

class TestMainWindowConversationTabs : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The conversation opens in its tab: its title on the tab and over the view, its history
    // below, where a message that arrives shows with its sender and time.
    void chatOpensInItsTab()
    {
        TestSupport::QtWarningCollector warnings;
        TabbedMain f(app);
        QVERIFY(f.show());
        CommunicationSessionUiData* uiData = f.open(kHugo);
        QVERIFY(uiData);
        const QString title = uiData->getTitle();
        QVERIFY(!title.isEmpty());
        QTRY_COMPARE(f.tabTitles(), QStringList{title});
        QTRY_VERIFY(f.shownConversation());
        QTRY_COMPARE(f.shownTitle(), title);
        QVERIFY(findVisualItem(f.shownConversation(), QStringLiteral("chatWidget"))->isVisible());

        TestSupport::simChat().incomingMessage(kHugo, kHugo, QStringLiteral("Lunch at noon?"));
        QTRY_VERIFY(shownMessages(f.shownConversation()).join('\n').contains(QStringLiteral("Lunch at noon?")));
        // The newest message's header: its sender and its time.
        QQuickItem* sender = nullptr;
        QTRY_VERIFY((sender = lowestShown(f.shownConversation(), QStringLiteral("nameLabel"))));
        QCOMPARE(sender->property("text").toString(), title);
        QQuickItem* time = lowestShown(f.shownConversation(), QStringLiteral("timeLabel"));
        QVERIFY(time);
        QVERIFY(!time->property("text").toString().isEmpty());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Accept on a file the contact offers asks where to save it, starting in the user's
    // downloads folder with the file's name filled in, and the file is written where the user
    // chose.
    void acceptedFileIsSavedWhereTheUserChose()
    {
        TestSupport::QtWarningCollector warnings;
        TabbedMain f(app);
        QVERIFY(f.show());
        QVERIFY(f.open(kHugo));
        QQuickItem* conversation = nullptr;
        QTRY_VERIFY((conversation = f.shownConversation()));
        const QString name = QStringLiteral("minutes.pdf");
        const QString id = simService()->incomingFile(kHugo, name, 2048);
        QVERIFY(!id.isEmpty());
        QQuickItem* accept = nullptr;
        QTRY_VERIFY((accept = lowestShown(conversation, QStringLiteral("acceptLink"))));

        QTemporaryDir chosenFolder;
        QVERIFY(chosenFolder.isValid());
        const QString chosen = chosenFolder.filePath(QStringLiteral("minutes of Tuesday.pdf"));
        const TestSupport::SaveFileChooserGuard chooser(chosen);
        QVERIFY(clickOn(accept));

        QTRY_COMPARE(chooser.suggestedNames(), QStringList{name});
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(!downloads.isEmpty());
        QCOMPARE(chooser.startFolders(), QStringList{downloads});
        QTRY_VERIFY(QFileInfo(chosen).isFile());
        QCOMPARE(QFileInfo(chosen).size(), qint64(2048));
        QTRY_VERIFY(lowestShown(conversation, QStringLiteral("viewFileLink")));
        QVERIFY(!lowestShown(conversation, QStringLiteral("acceptLink")));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Text typed into the tab's input is sent with Return and becomes the history's last row.
    void typedTextIsSentFromTheTab()
    {
        TabbedMain f(app);
        QVERIFY(f.show());
        QVERIFY(f.open(kHugo));
        QQuickItem* conversation = nullptr;
        QTRY_VERIFY((conversation = f.shownConversation()));
        QQuickItem* text = nullptr;
        QTRY_VERIFY((text = findVisualItem(conversation, QStringLiteral("messageTextArea"))) && text->isEnabled());
        f.main()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(f.main()));
        text->forceActiveFocus();
        QTRY_VERIFY(text->hasActiveFocus());
        simService()->clearRequests();

        for (const QChar c : QStringLiteral("see you there"))
            QTest::keyClick(f.main(), c.toLatin1());
        QTest::keyClick(f.main(), Qt::Key_Return);
        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("conversation")).toString(), kHugo);
        QTRY_VERIFY(!shownMessages(conversation).isEmpty()
                    && shownMessages(conversation).last().contains(QStringLiteral("see you there")));
    }

    // The close button of a tab closes its conversation; the other tab stays and shows.
    void closeButtonClosesTheConversation()
    {
        TabbedMain f(app);
        QVERIFY(f.show());
        CommunicationSessionUiData* hugo = f.open(kHugo);
        QPointer<CommunicationSessionUiData> elsa = f.open(kElsa);
        QVERIFY(hugo && elsa);
        QTRY_COMPARE(f.tabTitles().size(), 2);
        const int tabs = f.tabButtons().size();
        QQuickItem* close = findVisualItem(f.tabOf(elsa), QStringLiteral("tabCloseButton"));
        QVERIFY(close);
        simService()->clearRequests();
        QVERIFY(clickOn(close));
        // The conversation ends, and its state object with it.
        QTRY_VERIFY(!elsa);
        const QList<QVariantMap> closed = requestsNamed(QStringLiteral("comms.close"));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().value(QStringLiteral("jid")).toString(), kElsa);
        QTRY_COMPARE(f.tabButtons().size(), tabs - 1);
        QCOMPARE(f.tabTitles(), QStringList{hugo->getTitle()});
        QVERIFY(hugo->isActiveTab());
        QTRY_COMPARE(f.shownTitle(), hugo->getTitle());
    }

    // Pressing a tab shows it; a share that arrives in a tab the user is not looking at marks
    // that tab until it is shown.
    void uncheckedShareMarksAnInactiveTab()
    {
        TabbedMain f(app);
        CommunicationSessionUiData* hugo = nullptr;
        CommunicationSessionUiData* elsa = nullptr;
        QVERIFY(f.showWithTwoTabs(hugo, elsa));
        QTRY_VERIFY(elsa->isActiveTab());
        QQuickItem* hugoTab = nullptr;
        QTRY_VERIFY((hugoTab = f.tabOf(hugo)));
        QQuickItem* mark = findVisualItem(hugoTab, QStringLiteral("uncheckedShareMark"));
        QVERIFY(mark && !mark->isVisible());

        TestSupport::simConversations().startBrixShare(kHugo, false);
        QTRY_VERIFY(hugo->getUncheckedIncomingShare());
        QTRY_VERIFY(mark->isVisible());
        QVERIFY(!findVisualItem(f.tabOf(elsa), QStringLiteral("uncheckedShareMark"))->isVisible());

        QVERIFY(clickOn(findVisualItem(hugoTab, QStringLiteral("tabTitle"))));
        QTRY_VERIFY(hugo->isActiveTab());
        QTRY_VERIFY(!mark->isVisible());
        QTRY_COMPARE(f.shownTitle(), hugo->getTitle());
    }

    // The Window menu's next and previous tab go round the tabs in the bar's order.
    void nextAndPreviousSwitchTabs()
    {
        TabbedMain f(app);
        CommunicationSessionUiData* hugo = nullptr;
        CommunicationSessionUiData* elsa = nullptr;
        QVERIFY(f.showWithTwoTabs(hugo, elsa));
        // The newer tab comes first and is shown.
        QTRY_COMPARE(f.tabTitles(), (QStringList{elsa->getTitle(), hugo->getTitle()}));
        QTRY_VERIFY(elsa->isActiveTab());

        TestSupport::MenuBarView bar(f.main());
        QVERIFY(bar.choose({QStringLiteral("Window")}, QStringLiteral("Select Next Tab")));
        QTRY_VERIFY(hugo->isActiveTab());
        QTRY_COMPARE(f.shownTitle(), hugo->getTitle());
        QVERIFY(bar.choose({QStringLiteral("Window")}, QStringLiteral("Select Previous Tab")));
        QTRY_VERIFY(elsa->isActiveTab());
        QTRY_COMPARE(f.shownTitle(), elsa->getTitle());
        // Before the first tab comes the last.
        QVERIFY(bar.choose({QStringLiteral("Window")}, QStringLiteral("Select Previous Tab")));
        QObject* last = f.tabButtons().last()->property("tabData").value<QObject*>();
        QTRY_VERIFY(last->property("isActiveTab").toBool());
        QVERIFY(!elsa->isActiveTab());
    }

    // A tab dragged along the bar lands where it is let go.
    void draggingATabMovesIt()
    {
        TabbedMain f(app);
        CommunicationSessionUiData* hugo = nullptr;
        CommunicationSessionUiData* elsa = nullptr;
        QVERIFY(f.showWithTwoTabs(hugo, elsa));
        QTRY_COMPARE(f.tabTitles(), (QStringList{elsa->getTitle(), hugo->getTitle()}));
        QQuickItem* first = f.tabOf(elsa);
        QQuickItem* second = f.tabOf(hugo);
        QVERIFY(TestSupport::settledInPlace(second));
        const QPoint from = TestSupport::centreOf(first);
        const QPoint to = second->mapToScene(QPointF(second->width() - 4, second->height() / 2)).toPoint();
        QTest::mousePress(f.main(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(f.main(), from + (to - from) * step / 8);
        QTest::mouseRelease(f.main(), Qt::LeftButton, {}, to);
        QTRY_COMPARE(f.tabTitles(), (QStringList{hugo->getTitle(), elsa->getTitle()}));
        // Moving a tab does not show it.
        QVERIFY(elsa->isActiveTab());
    }

    // A conversation's tab dragged well below the bar leaves for a window of its own.
    void draggingATabOutOpensItsWindow()
    {
        TabbedMain f(app);
        CommunicationSessionUiData* hugo = nullptr;
        CommunicationSessionUiData* elsa = nullptr;
        QVERIFY(f.showWithTwoTabs(hugo, elsa));
        QQuickItem* tab = nullptr;
        QTRY_VERIFY((tab = f.tabOf(elsa)));
        QVERIFY(TestSupport::settledInPlace(tab));
        const QPoint from = TestSupport::centreOf(tab);
        const QPoint to = from + QPoint(0, 160);
        QTest::mousePress(f.main(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(f.main(), from + (to - from) * step / 8);
        QTest::mouseRelease(f.main(), Qt::LeftButton, {}, to);
        QTRY_COMPARE(elsa->getUiShowMode(), CommsUIDefs::ShownInWindow);
        QTRY_VERIFY(f.session().comms()->getWindow(elsa->getSession()));
        QTRY_COMPARE(f.tabTitles(), QStringList{hugo->getTitle()});
    }

    // Tabs past the bar's end are in the overflow list; choosing one brings it to the front.
    void overflowBringsATabForward()
    {
        TabbedMain f(app);
        QVERIFY(f.show());
        QList<CommunicationSessionUiData*> open;
        for (const QString& jid : {kHugo, kElsa, kMara})
            open << f.open(jid);
        QVERIFY(!open.contains(nullptr));
        QQuickItem* bar = findVisualItem(f.tabView(), QStringLiteral("communicationTabs"));
        QVERIFY(bar);
        // Room for two tabs at their narrowest and the overflow button.
        bar->setWidth(2 * bar->property("minTabWidth").toReal() + 40);
        QQuickItem* overflow = findVisualItem(bar, QStringLiteral("tabOverflowButton"));
        QTRY_VERIFY(overflow->isVisible());
        QVERIFY(clickOn(overflow));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = TestSupport::findVisibleItemByText(findVisualItem(bar, QStringLiteral("tabOverflowList")),
                                                               open[0]->getTitle())));
        QVERIFY(clickOn(row));
        QTRY_VERIFY(open[0]->isActiveTab());
        QCOMPARE(f.tabTitles().first(), open[0]->getTitle());
    }

    // A click on the call's row among the active communications brings the call's tab forward
    // and gives its controls the keyboard.
    void callRowBringsTheCallsTab()
    {
        TabbedMain f(app, {{Key::KAudioCallsEnabled, true}, {Key::KOpenUiForAudioCall, true}});
        QVERIFY(f.show());
        TestSupport::ManualTime clock;
        CommunicationSession* call = nullptr;
        CommunicationSessionUiData* callTab = nullptr;
        QVERIFY(f.answerInTab(clock, kHugo, call, callTab));
        CommunicationSessionUiData* chat = f.open(kElsa);
        QVERIFY(chat);
        QTRY_VERIFY(chat->isActiveTab());
        f.main()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(f.main()));

        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = callRowName(f.root(), call)));
        QVERIFY(clickOn(name));
        QTRY_VERIFY(callTab->isActiveTab());
        QTRY_COMPARE(f.shownTitle(), callTab->getTitle());
        QQuickItem* controls = findVisualItem(f.shownConversation(), QStringLiteral("callControls"));
        QVERIFY(controls);
        QTRY_VERIFY(controls->hasActiveFocus());
    }

    // "Call" in a chat's tab while another call is connected asks first; Yes puts the
    // connected call on hold on the server and places the new one, No leaves both as they were.
    void callFromAChatAsksBeforeHoldingTheCall_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("placed");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
    }
    void callFromAChatAsksBeforeHoldingTheCall()
    {
        QFETCH(QString, answer);
        QFETCH(bool, placed);
        TestSupport::MessageBoxCleaner boxes;
        TabbedMain f(app, {{Key::KAudioCallsEnabled, true}, {Key::KOpenUiForAudioCall, true}});
        QVERIFY(f.show());
        TestSupport::ManualTime clock;
        QString running;
        CommunicationSession* call = f.session().ring(kHugo, {}, &running);
        QVERIFY(call);
        clock.advance(0);
        QVERIFY(f.session().answerFromActions(call));
        clock.advance(simService()->timing().serverRoundTrip);
        QTRY_VERIFY(call->getCall() && call->getCall()->getCallState() == Zelq::MediaEngine::CallBasePtr::Connected);
        CommunicationSessionUiData* chat = f.open(kElsa);
        QVERIFY(chat);
        QTRY_VERIFY(chat->isActiveTab());
        QTRY_COMPARE(f.shownTitle(), chat->getTitle());
        const auto callsTo = [](const QString& remote) {
            QStringList ids;
            const QVariantMap calls = simService()->snapshot()[QStringLiteral("parts")].toMap()
                                          [QStringLiteral("calls")].toMap()[QStringLiteral("calls")].toMap();
            for (auto it = calls.cbegin(); it != calls.cend(); ++it)
                if (it.value().toMap().value(QStringLiteral("remote")).toString() == remote)
                    ids << it.key();
            return ids;
        };
        // Calls of earlier cases stay on the service's record.
        const QStringList before = callsTo(kElsa);

        QQuickItem* callButton = nullptr;
        QTRY_VERIFY((callButton = findVisualItem(f.shownConversation(), QStringLiteral("headerAction4")))
                    && callButton->isVisible());
        QVERIFY(TestSupport::clickItem(callButton));
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Confirm Call"));
        QCOMPARE(box->text(), QStringLiteral("Starting a call will put the active call on hold. Do you want to continue?"));
        QCOMPARE(callsTo(kElsa), before);
        QVERIFY(TestSupport::clickButton(box, answer));
        QCoreApplication::sendPostedEvents();
        clock.advance(simService()->timing().callHoldAck);

        QCOMPARE(TestSupport::serverCall(running).value(QStringLiteral("held")).toBool(), placed);
        QCOMPARE(callsTo(kElsa).size(), before.size() + (placed ? 1 : 0));
        QCOMPARE(call->getCall()->getCallState(),
                 placed ? Zelq::MediaEngine::CallBasePtr::OnHold : Zelq::MediaEngine::CallBasePtr::Connected);
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 0);
    }

    // The main window's call-debug shortcut opens the debug window of the call shown as its
    // active tab, once; with another tab shown in front of the call, none opens.
    void callDebugShortcutOpensForTheShownCall_data()
    {
        QTest::addColumn<bool>("callTabShown");
        QTest::newRow("the call's tab shown") << true;
        QTest::newRow("a chat's tab shown") << false;
    }
    void callDebugShortcutOpensForTheShownCall()
    {
        QFETCH(bool, callTabShown);
        TabbedMain f(app, {{Key::KAudioCallsEnabled, true}, {Key::KOpenUiForAudioCall, true}});
        QVERIFY(f.show());
        TestSupport::ManualTime clock;
        CommunicationSession* call = nullptr;
        CommunicationSessionUiData* callTab = nullptr;
        QVERIFY(f.answerInTab(clock, kHugo, call, callTab));
        QTRY_VERIFY(call->getCall() && call->getCall()->getCallState() == Zelq::MediaEngine::CallBasePtr::Connected);
        if (!callTabShown) {
            CommunicationSessionUiData* chat = f.open(kElsa);
            QVERIFY(chat);
            QTRY_VERIFY(chat->isActiveTab());
            QTRY_COMPARE(f.shownTitle(), chat->getTitle());
        } else {
            QTRY_VERIFY(callTab->isActiveTab());
            QTRY_COMPARE(f.shownTitle(), callTab->getTitle());
        }

        const auto debugWindows = [] {
            QList<QPointer<QML::CallDebugWindow>> shown;
            for (QWindow* window : QGuiApplication::topLevelWindows())
                if (auto* debug = qobject_cast<QML::CallDebugWindow*>(window); debug && debug->isVisible())
                    shown << debug;
            return shown;
        };
        QCOMPARE(debugWindows().size(), 0);
        TestSupport::pressShortcut(f.main(), Utils::KeyboardShortcuts::sShowCallDebugInfoWindow);
        const QList<QPointer<QML::CallDebugWindow>> opened = debugWindows();
        const auto closeOpened = qScopeGuard([&opened] {
            for (const QPointer<QML::CallDebugWindow>& window : opened)
                delete window.data();
        });
        QCOMPARE(opened.size(), callTabShown ? 1 : 0);
        if (!callTabShown)
            return;
        // Its statistics are the call's: F5 there asks for the call's.
        QML::CallDebugWindow* debug = opened.first();
        QCOMPARE(debug->title(), QStringLiteral("Call Debug Info"));
        QVERIFY(QTest::qWaitForWindowExposed(debug));
        debug->requestActivate();
        QTRY_VERIFY(debug->rootObject()->hasActiveFocus());
        QTest::keyClick(debug, Qt::Key_F5);
        QList<QVariantMap> asked;
        QTRY_VERIFY(!(asked = requestsNamed(QStringLiteral("callDebugInfo.init"))).isEmpty());
        QCOMPARE(asked.last().value(QStringLiteral("call")).toString(),
                 call->getCall()->serverId());
    }

    // One plain click on a conversation's row among the active communications shows that
    // conversation as the current tab, while another conversation's tab was shown: a chat and
    // a room that arrived, a share that arrived. (A call without a view of its own keeps its
    // controls in its row; a click there picks them.)
    void rowClickShowsItsConversation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("chat") << QStringLiteral("chat");
        QTest::newRow("room") << QStringLiteral("room");
        QTest::newRow("share") << QStringLiteral("share");
    }
    void rowClickShowsItsConversation()
    {
        QFETCH(QString, kind);
        TestSupport::QtWarningCollector warnings;
        TabbedMain f(app, {{Key::KAudioCallsEnabled, true}, {Key::KOpenUiForAudioCall, false}});
        QVERIFY(f.show());
        CommunicationSessionUiData* shown = f.open(kElsa);
        QVERIFY(shown);
        QTRY_VERIFY(shown->isActiveTab());
        TestSupport::ManualTime clock;
        QPointer<CommunicationSession> conversation = arrivingConversation(f, kind, clock);
        QVERIFY(conversation);
        CommunicationSessionUiData* uiData = f.session().comms()->getUiData(conversation);
        QVERIFY(uiData);
        QCOMPARE(uiData->getUiShowMode(), CommsUIDefs::NoUiShown);
        f.main()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(f.main()));

        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = callRowName(f.root(), conversation)));
        QVERIFY(TestSupport::clickItem(name));
        QTRY_COMPARE(uiData->getUiShowMode(), CommsUIDefs::ShownInTab);
        QTRY_VERIFY(uiData->isActiveTab());
        QVERIFY(!shown->isActiveTab());
        QTRY_COMPARE(f.shownTitle(), uiData->getTitle());
        QVERIFY(!f.session().comms()->getWindow(conversation));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A conversation that has a window of its own comes forward there when its row is
    // clicked; the tab shown in the main window stays.
    void rowClickRaisesTheConversationsWindow()
    {
        TabbedMain f(app);
        CommunicationSessionUiData* hugo = nullptr;
        CommunicationSessionUiData* elsa = nullptr;
        QVERIFY(f.showWithTwoTabs(hugo, elsa));
        QTRY_VERIFY(elsa->isActiveTab());
        QPointer<QML::CommunicationsWindow> window =
            f.session().comms()->createAndShowCommsWindow(hugo, nullptr, false);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        QCOMPARE(hugo->getUiShowMode(), CommsUIDefs::ShownInWindow);
        window->showMinimized();
        QTRY_VERIFY(window->windowStates() & Qt::WindowMinimized);
        f.main()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(f.main()));

        QQuickItem* name = nullptr;
        QTRY_VERIFY((name = callRowName(f.root(), hugo->getSession())));
        QVERIFY(TestSupport::clickItem(name));
        QTRY_VERIFY(!(window->windowStates() & Qt::WindowMinimized));
        QTRY_VERIFY(window->isActive());
        QCOMPARE(hugo->getUiShowMode(), CommsUIDefs::ShownInWindow);
        QVERIFY(elsa->isActiveTab());
        QCOMPARE(f.tabTitles(), QStringList{elsa->getTitle()});
    }

    // With the cloud presence in use, the presence of the contacts the list shows is followed,
    // each once; otherwise the list asks for none.
    void presenceOfShownContactsIsFollowed_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("pluvoPresence");
        QTest::addColumn<bool>("follows");
        QTest::newRow("cloud variant, cloud presence") << QStringLiteral("pluvo") << true << true;
        QTest::newRow("cloud variant, presence off") << QStringLiteral("pluvo") << false << false;
        QTest::newRow("desktop variant") << QStringLiteral("desktop") << true << false;
    }
    void presenceOfShownContactsIsFollowed()
    {
        QFETCH(QString, variant);
        QFETCH(bool, pluvoPresence);
        QFETCH(bool, follows);
        TestSupport::VariantGuard guard(variant);
        TabbedMain f(app, {{Key::KPluvoPresence, pluvoPresence}});
        simService()->clearRequests();
        QVERIFY(f.show());
        QVERIFY(f.showContacts());
        QSet<int> shown;
        const auto shownContacts = [&] {
            shown.clear();
            for (QQuickItem* row : itemsNamed(f.root(), QStringLiteral("contactRow"))) {
                // The row lies in its list view's content item.
                QQuickItem* list = row->parentItem() ? row->parentItem()->parentItem() : nullptr;
                auto* contact = row->property("contact").value<Zelq::Contacts::IContact*>();
                if (!contact || !row->isVisible() || !list || !list->isVisible())
                    continue;
                const QRectF area = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
                if (area.bottom() > 0 && area.top() < list->height())
                    shown.insert(contact->getId());
            }
            return !shown.isEmpty();
        };
        QTRY_VERIFY(shownContacts());
        const auto followed = [] {
            QSet<int> ids;
            for (const QVariantMap& request : requestsNamed(QStringLiteral("presence.follow")))
                ids.insert(request.value(QStringLiteral("contact")).toInt());
            return ids;
        };
        QQuickItem* container = findVisualItem(f.root(), QStringLiteral("contactListContainer"));
        QVERIFY(container);
        // The list reports to the watch only while the cloud presence is in use.
        QCOMPARE(container->property("watchesPresence").toBool(), follows);
        if (!follows) {
            QCOMPARE(followed(), QSet<int>());
            return;
        }
        QTRY_VERIFY(shownContacts() && followed().contains(shown));
        const int requests = requestsNamed(QStringLiteral("presence.follow")).size();
        QCOMPARE(requests, followed().size());
    }
    // In a cloud conversation with the cloud presence in use, the thread popup and the thread
    // preview follow the presence of the senders they show, each for itself, as the
    // conversation's own history does.
    void threadViewsFollowTheSendersPresence_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("thread popup") << false;
        QTest::newRow("thread preview") << true;
    }
    void threadViewsFollowTheSendersPresence()
    {
        QFETCH(bool, preview);
        TestSupport::VariantGuard guard(QStringLiteral("pluvo"));
        TabbedMain f(app, {{Key::KPluvoPresence, true}});
        QVERIFY(f.show());
        CommunicationSessionUiData* uiData = f.open(kHugo, {{QStringLiteral("kind"), QStringLiteral("pluvo")}});
        QVERIFY(uiData);
        CommunicationSession* conversation = f.session().session()->commsSessionController()->getSession(kHugo);
        QVERIFY(conversation && conversation->getChatInterface());
        Zelq::Models::ChatModel* chat = conversation->getChatInterface()->getMessageModel();
        TestSupport::simChat().incomingMessage(kHugo, kHugo, QStringLiteral("Lunch at noon?"));
        QTRY_VERIFY(chat->rowCount() > 0);
        const QString rootId = chat->index(chat->rowCount() - 1).data(Zelq::Models::ChatModel::IdRole).toString();
        TestSupport::simChat().incomingMessage(kHugo, kHugo, QStringLiteral("Count me in"),
                                               {{QStringLiteral("parentId"), rootId}});
        const int hugo = f.session().session()->contactsManager()->getContactByJid(kHugo)->getId();
        const auto hugoFollows = [hugo] {
            int count = 0;
            for (const QVariantMap& request : requestsNamed(QStringLiteral("presence.follow")))
                count += request.value(QStringLiteral("contact")).toInt() == hugo;
            return count;
        };
        QQuickItem* shown = nullptr;
        QTRY_VERIFY((shown = f.shownConversation()));
        // The conversation's header and its history have followed Hugo, once each.
        QTRY_COMPARE(hugoFollows(), 2);
        simService()->clearRequests();

        QQuickItem* list = nullptr;
        if (preview) {
            uiData->property("messageThreadModel").value<QObject*>()->setProperty("activeFilter", rootId);
            QVERIFY(QMetaObject::invokeMethod(f.main(), "showPluvoThreadMouseOver", Q_ARG(QObject*, uiData)));
            QML::ThreadMouseOverWindow* window = f.main()->getThreadMouseOver();
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            list = findVisualItem(window->contentItem(), QStringLiteral("history"));
        } else {
            QQuickItem* ui = findVisualItem(shown, QStringLiteral("communicationUi"));
            QVERIFY(ui);
            QVERIFY(QMetaObject::invokeMethod(ui, "openThreadPopup", Q_ARG(QVariant, rootId)));
            auto* popup = ui->findChild<QObject*>(QStringLiteral("pluvoThreadPopup"));
            QVERIFY(popup);
            QTRY_VERIFY(popup->property("opened").toBool());
            auto* content = popup->property("contentItem").value<QQuickItem*>();
            list = findVisualItem(findVisualItem(content, QStringLiteral("threadMessagesView")), QStringLiteral("history"));
        }
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QTRY_COMPARE(hugoFollows(), 1);
        if (preview)
            f.main()->getThreadMouseOver()->hide();
    }

};

KC_OFFSCREEN_TEST_MAIN(TestMainWindowConversationTabs, ZULKApplication, Initialized)
#include "tst_main_window_conversation_tabs.moc"
