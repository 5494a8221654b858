// A contact removed while the running application holds it somewhere (a menu, a monitored
// line, a conversation, a card, a search hit), then the client used on as a user would: a
// conversation opened from a contact's menu, the menus that list contacts opened, an incoming
// call answered from its toast. Meant for the sanitizer build as well.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <application_setting_guard.h>
#include <log_capture.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <message_boxes.h>
#include <popup_menu_catcher.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <window_context_menu.h>

#include "Models/left_pane_buttons_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/menu_handler.h"
#include "Utils/notification_manager.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <sim_part.h>


using TestSupport::centreOf;
using TestSupport::findVisibleItemByText;
using TestSupport::findVisualItem;
using TestSupport::itemsNamed;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::Contacts::IContact;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
using Toast = QML::CommunicationNotification;
using View = Models::LeftPaneButtonsModel::ActiveViewType;
namespace Key = Zelq::Configuration;

namespace {

// Where the removed contact is held when it goes.
enum Kind {
    Plain,
    Executive,
    Assistant,
    MonitoredLine,
    Favourite,
    GroupMember,
    ChatPeer,
    CallParticipant,
    ContactCard,
    HoverCard,
    SearchHit,
};

// Contacts of the tests' account (platform/zelq/tests/seeds/desktop.json): the two executives,
// the contact whose menu opens a conversation and the caller whose call is answered after the
// removal; none of them is removed.
const QString kElsa = QStringLiteral("Elsa Nettlecombe");
const QString kElsaJid = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
const QString kSven = QStringLiteral("Sven Jorvane");
const QString kHugoJid = QStringLiteral("hugo.harrowby@kestrov.invalid");
// The contact a test adds to remove as a plain one: in no group, no favourite.
const QString kPlainJid = QStringLiteral("abel.plain@kestrov.invalid");
const QString kPlain = QStringLiteral("Abel Plain");

constexpr int kQmlPopupMenus = int(Zelq::Setting::ApplicationKey::QmlPopupMenus);
constexpr int kContactRole = 333;
constexpr int kShowTeamWindow = 21;
constexpr int kMonitoredLines = 0x4000;

// The running application's main window on a session with chat, calls, the assistant's menu
// and the team window, conversations in windows of their own and menus drawn by the windows.
class Scene
{
public:
    explicit Scene(ZULKApplication* app)
        : m_App(app),
          m_Session(app, {{Key::KWindowPolicy, QStringLiteral("always")},
                          {Key::KAudioCallsEnabled, true},
                          {Key::KOpenUiForAudioCall, true},
                          {Key::KChatEnabled, true},
                          {Key::KPresenceEnabled, true},
                          {Key::KExecutiveAssistant, true},
                          {Key::KTeamTelephony, true},
                          {Key::KVisualVoiceMail, false}})
    {
        m_Menus.set(kQmlPopupMenus, true);
    }

    bool show()
    {
        QML::MainWindow* window = main();
        if (!window)
            return false;
        window->show();
        window->requestActivate();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        QQuickItem* contacts = TestSupport::leftPaneButton(window, View::Contacts);
        return contacts && TestSupport::clickItem(contacts)
               && QTest::qWaitFor([this] { return findVisualItem(root(), QStringLiteral("contactList")); });
    }

    QML::MainWindow* main() const { return m_App->mainWindow(); }
    QQuickItem* root() const { return main() ? main()->contentItem() : nullptr; }
    TestSupport::AppCallSession& session() { return m_Session; }
    Zelq::Contacts::Contacts* contacts() const
    {
        return m_Session.session() ? m_Session.session()->contactsManager().Ptr() : nullptr;
    }
    IContact* contact(const QString& jid) const { return contacts() ? contacts()->getContactByJid(jid).Ptr() : nullptr; }
    Utils::CommunicationsWindowManager* comms() const { return m_Session.comms(); }
    Utils::MenuHandler* menuHandler() const
    {
        QQmlContext* context = main() ? QQmlEngine::contextForObject(main()->getRootObject()) : nullptr;
        return context ? qobject_cast<Utils::MenuHandler*>(context->contextProperty(QStringLiteral("menuHandler")).value<QObject*>())
                       : nullptr;
    }

    // The contact list's row showing the name, scrolled into view and laid out; null when the
    // list has none.
    QQuickItem* contactRow(const QString& name) const { return TestSupport::contactListRow(root(), name); }
    bool listShows(const QString& name) const
    {
        QQuickItem* list = findVisualItem(root(), QStringLiteral("contactList"));
        auto* model = list ? list->property("model").value<QAbstractItemModel*>() : nullptr;
        for (int row = 0; model && row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == name)
                return true;
        return false;
    }

    // The window's context menu, opened by a right click on the item; the entry reading the
    // text pressed once it is drawn.
    static QObject* contextMenu(QQuickWindow* window) { return TestSupport::windowContextMenu(window); }
    static bool openContextMenu(QQuickItem* item) { return TestSupport::openContextMenu(item); }
    static bool chooseFromMenu(QQuickWindow* window, const QString& text)
    {
        return TestSupport::chooseFromContextMenu(window, text);
    }
    static QStringList menuTexts(QQuickWindow* window)
    {
        QStringList texts;
        for (QQuickItem* item : TestSupport::MenuBarView::items(contextMenu(window)))
            if (item && item->isVisible())
                texts << item->property("text").toString();
        return texts;
    }
    static void closeMenu(QQuickWindow* window)
    {
        if (QObject* menu = contextMenu(window)) {
            QMetaObject::invokeMethod(menu, "close");
            const bool closed = QTest::qWaitFor([menu] { return !menu->property("visible").toBool(); });
            Q_UNUSED(closed)
        }
    }

    // The conversation with the contact, once its window is shown.
    QML::CommunicationsWindow* windowOf(const QString& jid) const
    {
        QML::CommunicationsWindow* window = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            CommunicationSession* conversation = conversationWith(jid);
            window = conversation ? comms()->getWindow(conversation) : nullptr;
            return window && window->isVisible();
        });
        return shown && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // The call or card conversation with the contact, else the chat.
    CommunicationSession* conversationWith(const QString& jid) const
    {
        Zelq::Controllers::CommsSessionController* controller = m_Session.session()->commsSessionController();
        CommunicationSession* conversation = controller->getSession(jid);
        return conversation ? conversation : controller->getChatSession(jid);
    }
    Utils::CommunicationSessionUiData* uiDataOf(const QString& jid) const
    {
        CommunicationSession* conversation = conversationWith(jid);
        return conversation ? comms()->getUiData(conversation) : nullptr;
    }

    // A conversation with the contact opened from the Chat entry of its row's menu.
    QML::CommunicationsWindow* chatFromMenu(const QString& name, const QString& jid)
    {
        QQuickItem* row = contactRow(name);
        if (!openContextMenu(row) || !chooseFromMenu(main(), QStringLiteral("Chat")))
            return nullptr;
        return windowOf(jid);
    }

    // A call from the contact rung and answered from its toast's audio button. The clock
    // stands still meanwhile: the call would otherwise stop ringing at once.
    CommunicationSession* answerFromToast(const QString& jid)
    {
        TestSupport::ManualTime clock;
        CommunicationSession* conversation = m_Session.ring(jid);
        if (!conversation)
            return nullptr;
        clock.advance(0);
        QPointer<Toast> toast = m_Session.notifications()->findNotification(conversation, Toast::CallNotification);
        if (!toast || !QTest::qWaitForWindowExposed(toast.data()))
            return nullptr;
        QQuickItem* answer = findVisualItem(toast->rootObject(), QStringLiteral("answerAction4"));
        if (!answer || !answer->isVisible() || !TestSupport::settledInPlace(answer))
            return nullptr;
        QTest::mouseClick(toast.data(), Qt::LeftButton, {}, centreOf(answer));
        clock.advance(0);
        // With another call connected, the user is asked to put it on hold.
        const QList<Dialogs::MessageWindow*> asked = TestSupport::messageBoxes(TestSupport::ShownBoxes,
                                                                              QStringLiteral("Confirm Call"));
        if (!asked.isEmpty())
            QTest::mouseClick(asked.first()->buttonBox()->button(QDialogButtonBox::Yes), Qt::LeftButton);
        clock.advance(simService()->timing().serverRoundTrip);
        CallBasePtr* call = conversation->getCall();
        return call && call->getCallState() == CallBasePtr::Connected ? conversation : nullptr;
    }

    // The main window's search field focused by a click and the text typed into it.
    bool search(const QString& text)
    {
        QQuickItem* field = findVisualItem(root(), QStringLiteral("searchField"));
        main()->requestActivate();
        if (!QTest::qWaitForWindowActive(main()) || !TestSupport::clickItem(field))
            return false;
        for (const QChar c : text)
            QTest::keyClick(main(), c.toLatin1());
        return true;
    }
    // The rows of the search results showing the text.
    bool searchShows(const QString& text) const
    {
        QQuickItem* results = findVisualItem(root(), QStringLiteral("searchResults"));
        return results && findVisibleItemByText(results, text);
    }

    // A sender's picture beside a message the chat's history shows whole.
    static QQuickItem* shownSenderAvatar(QQuickWindow* window)
    {
        QQuickItem* history = findVisualItem(window->contentItem(), QStringLiteral("history"));
        if (!history)
            return nullptr;
        const QRectF shown = history->mapRectToScene(QRectF(0, 0, history->width(), history->height()));
        for (QQuickItem* item : itemsNamed(history, QStringLiteral("senderAvatar")))
            if (item->isVisible() && shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
                return item;
        return nullptr;
    }

    // The same picture over two frames: the list makes its rows again as messages arrive.
    static QQuickItem* settledSenderAvatar(QQuickWindow* window)
    {
        QPointer<QQuickItem> avatar = shownSenderAvatar(window);
        for (int still = 0; avatar && still < 2; ++still) {
            const QPointF before = avatar->mapToScene(QPointF());
            if (!TestSupport::renderFrame(window) || !avatar || avatar != shownSenderAvatar(window)
                || avatar->mapToScene(QPointF()) != before)
                return nullptr;
        }
        return avatar;
    }

    // The team window's row of the contact.
    static QQuickItem* lineOf(QQuickWindow* blf, const QString& name)
    {
        for (QQuickItem* row : itemsNamed(blf ? blf->contentItem() : nullptr, QStringLiteral("blfRow"))) {
            auto* contact = qobject_cast<IContact*>(row->property("contact").value<QObject*>());
            if (row->isVisible() && row->height() > 0 && contact && contact->getDisplayName() == name)
                return row;
        }
        return nullptr;
    }

private:
    ZULKApplication* m_App;
    TestSupport::ApplicationSettingGuard m_Menus{{kQmlPopupMenus}};
    TestSupport::AppCallSession m_Session;
};

} // namespace

class TestRemovedContacts : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    void initTestCase()
    {
        // Quitting would end every later event loop of the test.
        QObject::disconnect(app->getClient(), &Zelq::Client::quit, app, nullptr);
    }
    void init()
    {
        // The account as the seed has it: an earlier row removed one of its contacts.
        TestSupport::simSession().closeSession();
        simService()->reset();
    }
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        TestSupport::simSession().closeSession();
        simService()->reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void removedContactLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byUser");
        // The seed's roles: executives (executives), an assistant (executives, c14), monitored
        // lines (blf), favourites and groups (contacts).
        QTest::newRow("plain") << int(Plain) << kPlainJid << kPlain << false;
        QTest::newRow("executive, removed by the user") << int(Executive) << "sven.jorvane@kestrov.invalid" << kSven << true;
        QTest::newRow("executive, removed by the server") << int(Executive) << "sven.jorvane@kestrov.invalid" << kSven << false;
        QTest::newRow("assistant") << int(Assistant) << "tilda.orlwyn@kestrov.invalid" << "Tilda Orlwyn" << false;
        QTest::newRow("monitored line") << int(MonitoredLine) << "mara.gallowmere@kestrov.invalid" << "Mara Gallowmere" << false;
        QTest::newRow("favourite") << int(Favourite) << "hugo.nettlecombe@kestrov.invalid" << "Hugo Nettlecombe" << false;
        QTest::newRow("group member") << int(GroupMember) << "sven.kestridge@kestrov.invalid" << "Sven Kestridge" << false;
        QTest::newRow("peer of an open chat") << int(ChatPeer) << "tilda.harrowby@kestrov.invalid" << "Tilda Harrowby" << true;
        QTest::newRow("participant of a connected call") << int(CallParticipant) << "jonas.lindqvale@kestrov.invalid" << "Jonas Lindqvale" << false;
        QTest::newRow("contact of an open contact card") << int(ContactCard) << "dorian.brackwood@kestrov.invalid" << "Dorian Brackwood" << false;
        QTest::newRow("contact of a hover card") << int(HoverCard) << "wim.brackwood@kestrov.invalid" << "Wim Brackwood" << false;
        QTest::newRow("search hit") << int(SearchHit) << "quinn.elstow@kestrov.invalid" << "Quinn Elstow" << false;
    }
    void removedContactLeavesNothingBehind()
    {
        QFETCH(int, kind);
        QFETCH(QString, jid);
        QFETCH(QString, name);
        QFETCH(bool, byUser);
        TestSupport::QtWarningCollector warnings;
        TestSupport::LogCapture log;
        Scene scene(app);
        scene.session().userSetting(kShowTeamWindow)->set(true);
        if (kind == Plain)
            TestSupport::simPeople().addContact({{"jid", kPlainJid}, {"displayName", kPlain}});
        QVERIFY(scene.show());
        QML::MainWindow* main = scene.main();
        TestSupport::MenuBarView menuBar(main);
        const QStringList executiveMenu = {QStringLiteral("Calls"), QStringLiteral("Executive Assistant")};
        QAbstractItemModel* executives = main->getExecutivesModel();
        QVERIFY(executives);
        QAbstractItemModelTester executivesTester(executives, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QPointer<IContact> removed = scene.contact(jid);
        QVERIFY(removed);
        QTRY_VERIFY(scene.listShows(name));

        // Held where the row says.
        QPointer<QML::CommunicationsWindow> held;
        QPointer<CommunicationSession> heldConversation;
        QPointer<QQuickWindow> blf;
        QPointer<QML::ContactMouseOver> hoverCard;
        switch (kind) {
        case Executive:
            // Chosen to call for, from the menu that lists the executives.
            QTRY_VERIFY(menuBar.open(executiveMenu) && menuBar.isShown(kSven));
            QCOMPARE(menuBar.shownTexts(), (QStringList{QStringLiteral("Call As:"), kElsa, kSven}));
            QVERIFY(menuBar.click(kSven));
            QTRY_COMPARE(main->property("executiveCallContact").value<QObject*>(), static_cast<QObject*>(removed.data()));
            break;
        case MonitoredLine:
            // The team window shows itself once the lines are known (setting 21 on).
            QTRY_VERIFY((blf = qobject_cast<QQuickWindow*>(main->getBlfWindow())) && blf->isVisible());
            QTRY_VERIFY(Scene::lineOf(blf, name));
            break;
        case ChatPeer:
            QVERIFY((held = scene.chatFromMenu(name, jid)));
            break;
        case CallParticipant:
            QVERIFY((heldConversation = scene.answerFromToast(jid)));
            QVERIFY((held = scene.windowOf(jid)));
            break;
        case ContactCard:
            QVERIFY(Scene::openContextMenu(scene.contactRow(name)));
            QVERIFY2(Scene::chooseFromMenu(main, QStringLiteral("View Profile")),
                     qPrintable(Scene::menuTexts(main).join(',')));
            QVERIFY((held = scene.windowOf(jid)));
            break;
        case HoverCard: {
            // The card of a chat message's sender, shown by resting the pointer on the sender's
            // picture beside a message of the chat's history.
            QVERIFY((held = scene.chatFromMenu(name, jid)));
            TestSupport::simChat().incomingMessage(jid, jid, QStringLiteral("Are you there?"));
            held->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(held));
            QPointer<QQuickItem> avatar;
            QTRY_VERIFY_WITH_TIMEOUT((avatar = Scene::settledSenderAvatar(held)), 20000);
            hoverCard = scene.uiDataOf(jid)->getParticipantMouseOver();
            QVERIFY(hoverCard);
            QTest::mouseMove(held, centreOf(avatar));
            QTRY_VERIFY(hoverCard->isVisible());
            QCOMPARE(hoverCard->getContact(), static_cast<QObject*>(removed.data()));
            break;
        }
        case SearchHit:
            QVERIFY(scene.search(name));
            QTRY_VERIFY(scene.searchShows(name));
            break;
        default:
            break;
        }

        // Removed: by the user from the list (selected, Ctrl+Delete, Yes), else by the server.
        if (byUser) {
            QQuickItem* row = scene.contactRow(name);
            QVERIFY(row);
            main->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(main));
            QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, centreOf(row));
            TestSupport::BoxAnswerer answerer([](Dialogs::MessageWindow* box) {
                QTest::mouseClick(box->buttonBox()->button(QDialogButtonBox::Yes), Qt::LeftButton);
            });
            QTest::keyClick(main, Qt::Key_Delete, Qt::ControlModifier);
            QTRY_COMPARE(answerer.title, QStringLiteral("Confirm Deletion"));
            QTRY_COMPARE(requestsNamed(QStringLiteral("contacts.remove")).size(), 1);
        } else {
            TestSupport::simPeople().removeContact(jid);
        }
        QTRY_VERIFY(!removed);
        // At once, not by its own timer: the card no longer shows anybody.
        if (kind == HoverCard)
            QVERIFY(hoverCard && !hoverCard->isVisible() && !hoverCard->getContact());

        // Every holder followed.
        QTRY_VERIFY(!scene.listShows(name));
        for (int row = 0; row < executives->rowCount(); ++row)
            QVERIFY(executives->index(row, 0).data(kContactRole).value<QObject*>());
        switch (kind) {
        case Executive:
            QCOMPARE(executives->rowCount(), 1);
            QCOMPARE(main->property("executiveCallContact").value<QObject*>(), nullptr);
            break;
        case MonitoredLine:
            // Five of the seed's six lines stay, on the model and on the screen.
            QCOMPARE(scene.contacts()->getContactsModel(kMonitoredLines)->rowCount(), 5);
            QTRY_VERIFY(!Scene::lineOf(blf, name));
            {
                // Another line's menu still opens, drawn by the main window.
                TestSupport::PopupMenuCatcher caught(scene.menuHandler());
                QQuickItem* line = Scene::lineOf(blf, QStringLiteral("Ines Lindqvale"));
                QVERIFY(line && TestSupport::settledInPlace(line));
                QTest::mouseClick(blf, Qt::RightButton, Qt::NoModifier, centreOf(line));
                QTRY_COMPARE(caught.menus.size(), 1);
                QVERIFY(caught.menus.first() && !caught.menus.first()->actions().isEmpty());
                Scene::closeMenu(main);
            }
            break;
        case ChatPeer:
        case CallParticipant:
            // The conversation goes on without the contact; a call stays connected.
            QVERIFY(held && held->isVisible());
            if (kind == CallParticipant)
                QVERIFY(heldConversation && heldConversation->getCall()
                        && heldConversation->getCall()->getCallState() == CallBasePtr::Connected);
            break;
        case ContactCard:
            QTRY_VERIFY(!held || !held->isVisible());
            break;
        case SearchHit:
            QTRY_VERIFY(!scene.searchShows(name));
            // Cancel leaves the search: the contact list shows again.
            QVERIFY(TestSupport::clickItem(findVisualItem(scene.root(), QStringLiteral("searchCancel"))));
            QTRY_VERIFY(scene.contactRow(kElsa));
            break;
        default:
            break;
        }

        // The client used on: the menus that list contacts, a conversation opened from a
        // contact's menu and that conversation's own menus, a call answered.
        QTRY_VERIFY(menuBar.open({QStringLiteral("Calls")}));
        const bool twoExecutives = kind != Executive;
        QCOMPARE(menuBar.isShown(QStringLiteral("Executive Assistant")), twoExecutives);
        if (twoExecutives) {
            QTRY_VERIFY(menuBar.open(executiveMenu) && menuBar.isShown(kSven));
            QCOMPARE(menuBar.shownTexts(), (QStringList{QStringLiteral("Call As:"), kElsa, kSven}));
        }
        QTRY_VERIFY(menuBar.open({QStringLiteral("Communications")}));
        QTRY_VERIFY(menuBar.open({QStringLiteral("Contacts")}));
        menuBar.close();

        QPointer<QML::CommunicationsWindow> elsa = scene.chatFromMenu(kElsa, kElsaJid);
        QVERIFY(elsa);
        TestSupport::MenuBarView elsaMenus(elsa);
        QTRY_VERIFY(elsaMenus.open({QStringLiteral("Calls")}));
        QCOMPARE(elsaMenus.isShown(QStringLiteral("Executive Assistant")), twoExecutives);
        QTRY_VERIFY(elsaMenus.open({QStringLiteral("Communications")}));
        elsaMenus.close();

        QVERIFY(Scene::openContextMenu(scene.contactRow(kElsa)));
        Scene::closeMenu(main);

        simService()->clearRequests();
        QVERIFY(scene.answerFromToast(kHugoJid));
        QCOMPARE(requestsNamed(QStringLiteral("call.accept")).size(), 1);

        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestRemovedContacts, ZULKApplication, Initialized)
#include "tst_removed_contacts.moc"
