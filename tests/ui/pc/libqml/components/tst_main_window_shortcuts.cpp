// The keys of the main window's menu bar, pressed once on the shown window with its menus
// closed: each does what choosing its entry does, where the user or the service sees it.
#include "libqml/components/main_window.h"
#include "libqml/components/creation_view_selection.h"

#include "Models/creation_ui_modes.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/creation_ui_data.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Presence/PresenceState.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include <clipboard_guard.h>
#include <event_drain.h>
#include <key_press.h>
#include <main_window_fixture.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_camera.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <visual_items.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using View = Models::LeftPaneButtonsModel::ActiveViewType;
using Config = QMap<int, QVariant>;
using Zelq::MediaEngine::CallBasePtr;
namespace MB = Utils::MenuBar;
namespace K = Zelq::Configuration;

namespace {

// The account of these cases: calls from this computer and another device, video calls, chats,
// the user's room, the directory, the history menus, voicemail, the four web links and the web
// portal.
Config fullAccount()
{
    return {{K::KAudioCallsEnabled, true},     {K::KOtherDeviceCalls, true},    {K::KDefaultCallTypeChoice, true},
            {K::KChatEnabled, true},           {K::KGroupMessaging, true},      {K::KContactListActions, true},
            {K::KMyRoomEnabled, true},         {K::KEnterpriseDirectory, true}, {K::KCallHistoryMenu, true},
            {K::KVisualVoiceMail, true},       {K::KWebLinks1, true},           {K::KWebLinks2, true},
            {K::KWebLinks3, true},             {K::KWebLinks4, true},           {K::KWebPortalLogin, true}};
}

// The first contacts of the list as the account sorts it, so that their rows show at once.
const QString kJonas = QStringLiteral("Jonas Brackwood");
const QString kJonasJid = QStringLiteral("jonas.brackwood@kestrov.invalid");
const QString kWim = QStringLiteral("Wim Brackwood");
// Contacts of the account to talk to.
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");
const QString kMara = QStringLiteral("mara.gallowmere@kestrov.invalid");

// The conversation of the active tab; empty without one.
QString activeConversation(Models::TabbedCommunicationsModel* tabs)
{
    auto* uiData = qobject_cast<Utils::CommunicationSessionUiData*>(tabs->getActiveTab());
    return uiData && uiData->getSession() ? uiData->getSession()->jid() : QString();
}

// What the user has typed in a chat input when the key goes down.
const QString kTyped = QStringLiteral("see you");

// Where the keyboard is when the key goes down: a contact picked in the contact list, the
// search field, or the chat input of a conversation open as a tab.
enum class Focus { ContactList, SearchField, ChatInput };

QQuickItem* rootItem(QML::MainWindow* window) { return qobject_cast<QQuickItem*>(window->getRootObject()); }

QQuickItem* named(QML::MainWindow* window, const QString& name)
{
    return TestSupport::findVisualItem(rootItem(window), name);
}

Models::LeftPaneButtonsModel* leftPane(QML::MainWindow* window)
{
    return qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
}

Models::TabbedCommunicationsModel* tabsOf(MainWindowFixture& fixture)
{
    return fixture.comms()->getTabbedCommunicationsModel();
}

// The main window of the full account with the media engine's handlers, shown and active; the
// left pane's last view and the single-click mode are put back after.
struct ShownMainWindow
{
    explicit ShownMainWindow(const Config& configuration = fullAccount(), const QString& variant = QString())
        : fixture(configuration, {QStringLiteral("media")}, true, variant)
    {
    }

    bool show()
    {
        window = fixture.make();
        if (!window->activate())
            return false;
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return false;
        window->requestActivate();
        return QTest::qWaitForWindowActive(window);
    }

    // One click in the middle of the contact's row of the contact list: the row is selected and
    // the list has the keyboard.
    bool clickContact(const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* contacts = TestSupport::contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        QQuickItem* container = named(window, QStringLiteral("contactListContainer"));
        QQuickItem* list = TestSupport::findVisualItem(container ? container : rootItem(window),
                                                       QStringLiteral("contactList"));
        const int row = contacts ? TestSupport::rowNamed(contacts, name) : -1;
        if (!list || row < 0)
            return false;
        QQuickItem* delegate = nullptr;
        if (!QTest::qWaitFor([&] {
                QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
                return delegate && TestSupport::settledInPlace(delegate);
            }))
            return false;
        QTest::mouseClick(window, Qt::LeftButton, modifiers, TestSupport::centreOf(delegate));
        return QTest::qWaitFor([&] { return list->hasActiveFocus(); });
    }

    QQuickItem* searchField() const { return named(window, QStringLiteral("searchField")); }

    // One click into the search field: the field has the keyboard.
    bool clickSearchField()
    {
        QQuickItem* field = searchField();
        if (!field || !TestSupport::settledInPlace(field))
            return false;
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(field));
        return QTest::qWaitFor([field] { return field->hasActiveFocus(); });
    }

    // One click into the chat input of the active tab; Hugo's conversation opens as a tab
    // first when none is open.
    bool clickChatInput()
    {
        if (!fixture.comms()->getTabbedCommunicationsModel()->getActiveTab() && !openTab(kHugo))
            return false;
        QQuickItem* input = nullptr;
        if (!QTest::qWaitFor([&] {
                input = nullptr;
                for (QQuickItem* area : TestSupport::itemsNamed(rootItem(window), QStringLiteral("messageTextArea")))
                    if (TestSupport::isShownWhole(area) && area->isEnabled())
                        input = area;
                return input && TestSupport::settledInPlace(input);
            }))
            return false;
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(input));
        if (!QTest::qWaitFor([input] { return input->hasActiveFocus(); }))
            return false;
        chatInput = input;
        for (const QChar c : kTyped)
            QTest::keyClick(window, c.toLatin1());
        return QTest::qWaitFor([this] { return chatText() == kTyped; });
    }

    // What the chat input clicked into shows; its words are left alone by a menu's key.
    QString chatText() const
    {
        QString text;
        if (chatInput)
            QMetaObject::invokeMethod(chatInput, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                      Q_ARG(int, chatInput->property("length").toInt()));
        return text;
    }
    bool chatTextKept() const { return !chatInput || chatText() == kTyped; }

    bool focus(Focus where)
    {
        switch (where) {
        case Focus::ContactList:
            return clickContact(kJonas);
        case Focus::SearchField:
            return clickSearchField();
        case Focus::ChatInput:
            return clickChatInput();
        }
        return false;
    }

    // The conversation the service opens with the contact, shown as a tab as the window manager
    // shows it when the application has this main window.
    Utils::CommunicationSessionUiData* openTab(const QString& jid)
    {
        if (TestSupport::simConversations().createConversation(jid, {{QStringLiteral("chat"), true}}).isEmpty())
            return nullptr;
        Utils::CommunicationSessionUiData* uiData = nullptr;
        if (!QTest::qWaitFor([&] {
                auto* conversation = fixture.session()->commsSessionController()->getSession(jid);
                return conversation && (uiData = fixture.comms()->getUiData(conversation)) != nullptr;
            }))
            return nullptr;
        uiData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
        return uiData;
    }

    MainWindowFixture fixture;
    // The cloud edition's window turns single-click mode on for the user.
    TestSupport::UserSettingGuard singleClickMode{fixture.session(), 41};
    TestSupport::UserSettingGuard lastView{fixture.session(), 7, [this] { fixture.destroy(); }};
    TestSupport::MessageBoxCleaner boxes;
    QML::MainWindow* window = nullptr;
    QPointer<QQuickItem> chatInput;
};

const int Ctrl = Qt::ControlModifier;
const int CtrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
const int CtrlAlt = int(Qt::ControlModifier | Qt::AltModifier);

// The key pressed once on the window, after what the state's changes set going has run: the
// menus follow their entries on a later turn of the event loop, as a person's key comes.
void press(QWindow* window, int key, int modifiers)
{
    TestSupport::drainEvents();
    TestSupport::pressKeyOnce(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

} // namespace

Q_DECLARE_METATYPE(Focus)

class TestMainWindowShortcuts : public QObject
{
    Q_OBJECT

    // What the windows say while a case runs; a key that reaches a view's script in a broken
    // state shows here.
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

private slots:
    void init() { m_Warnings = std::make_unique<TestSupport::QtWarningCollector>(); }
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        QStringList warnings = m_Warnings->lines();
        m_Warnings.reset();
        // A question box taking the keyboard on a display without a window manager.
        warnings.erase(std::remove_if(warnings.begin(), warnings.end(),
                                      [](const QString& line) {
                                          return line.startsWith(QLatin1String("QXcbConnection: XCB error: 8 (BadMatch)"))
                                                 && line.contains(QLatin1String("(SetInputFocus)"));
                                      }),
                       warnings.end());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // The dial pad's and the search's keys on a window just made, and Alt with File's marked
    // letter.
    void dialpadKey()
    {
        MainWindowFixture fixture({{125, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem* search = named(window, QStringLiteral("searchField"));
        QVERIFY(search);
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QQuickItem* pad = nullptr;
        QTRY_VERIFY((pad = named(window, QStringLiteral("dialpad"))) && pad->isVisible());
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->objectName() == QStringLiteral("searchField"));
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        TestSupport::MenuBarView bar(window);
        QTRY_VERIFY2(bar.isShown(QStringLiteral("Sign Out")), qPrintable(bar.shownTexts().join("|") + QString::number(bar.isOpen())));
    }

    // The Window menu's view keys bring up their view of the left pane, from the contact list or
    // from the search field.
    void viewKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("view");
        // The web link shown, or the history filter applied; -1 where the view has none.
        QTest::addColumn<int>("index");
        QTest::newRow("Ctrl+Shift+C contacts") << int(Qt::Key_C) << CtrlShift << Focus::SearchField
                                               << int(View::Contacts) << -1;
        QTest::newRow("Ctrl+Shift+E directory") << int(Qt::Key_E) << CtrlShift << Focus::ContactList
                                                << int(View::Directory) << -1;
        QTest::newRow("Ctrl+F1 messages") << int(Qt::Key_F1) << Ctrl << Focus::ChatInput << int(View::ChatHistory)
                                          << -1;
        QTest::newRow("Ctrl+F2 calls") << int(Qt::Key_F2) << Ctrl << Focus::SearchField << int(View::CallHistory)
                                       << 0;
        QTest::newRow("Ctrl+F3 voicemail") << int(Qt::Key_F3) << Ctrl << Focus::ContactList
                                           << int(View::CallHistory) << 2;
        QTest::newRow("Ctrl+Shift+D dial pad") << int(Qt::Key_D) << CtrlShift << Focus::ContactList
                                               << int(View::Dialpad) << -1;
        QTest::newRow("Ctrl+Shift+W web links") << int(Qt::Key_W) << CtrlShift << Focus::ContactList
                                                << int(View::Web) << 0;
        QTest::newRow("Ctrl+Shift+1 web links 2") << int(Qt::Key_1) << CtrlShift << Focus::SearchField
                                                  << int(View::Web) << 1;
        QTest::newRow("Ctrl+Shift+2 web links 3") << int(Qt::Key_2) << CtrlShift << Focus::ChatInput
                                                  << int(View::Web) << 2;
        QTest::newRow("Ctrl+Shift+3 web links 4") << int(Qt::Key_3) << CtrlShift << Focus::ContactList
                                                  << int(View::Web) << 3;
        QTest::newRow("F3 web portal") << int(Qt::Key_F3) << 0 << Focus::ContactList << int(View::Vesto) << -1;
    }
    void viewKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Focus, focus);
        QFETCH(int, view);
        QFETCH(int, index);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.focus(focus));
        // The contacts when the key leads elsewhere, else the messages.
        if (view == int(View::Contacts))
            shown.window->showMessages();
        QVERIFY(int(leftPane(shown.window)->activeView()) != view);
        press(shown.window, key, modifiers);
        QTRY_COMPARE(int(leftPane(shown.window)->activeView()), view);
        QVERIFY(shown.chatTextKept());
        if (view == int(View::Web))
            QCOMPARE(leftPane(shown.window)->activeWebButtonIndex(), index);
        else if (index >= 0)
            QCOMPARE(shown.window->getTimelineFilterFlag(), index);
    }

    // Search (the platform's Find key) puts the keyboard into the search field.
    void searchKey_data()
    {
        QTest::addColumn<Focus>("focus");
        QTest::newRow("from the contact list") << Focus::ContactList;
        QTest::newRow("typing a message") << Focus::ChatInput;
    }
    void searchKey()
    {
        QFETCH(Focus, focus);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.focus(focus));
        press(shown.window, Qt::Key_F, Ctrl);
        QTRY_VERIFY(shown.searchField()->hasActiveFocus());
        QVERIFY(shown.chatTextKept());
    }

    // Sign Out, Quit and Help reach the application's own action, once.
    void applicationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("action");
        QTest::newRow("Ctrl+Shift+O sign out") << int(Qt::Key_O) << CtrlShift << Focus::ContactList
                                               << int(Providers::MenuActionId::ActionSignOut);
        QTest::newRow("Ctrl+Shift+Q quit") << int(Qt::Key_Q) << CtrlShift << Focus::SearchField
                                           << int(Providers::MenuActionId::ActionQuit);
        QTest::newRow("F1 help") << int(Qt::Key_F1) << 0 << Focus::ChatInput
                                 << int(Providers::MenuActionId::ActionHelp);
    }
    void applicationKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Focus, focus);
        QFETCH(int, action);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.focus(focus));
        QSignalSpy triggered(shown.fixture.menuActions()->getAction(action), &QAction::triggered);
        press(shown.window, key, modifiers);
        QTRY_COMPARE(triggered.count(), 1);
        TestSupport::drainEvents();
        QCOMPARE(triggered.count(), 1);
        QVERIFY(shown.chatTextKept());
    }

    // The selected contacts' keys of the Contacts menu, with one contact picked by a click in
    // the contact list: each runs its action on that contact, as the service sees.
    void contactKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("action");
        // The request the action makes, with the arguments it carries; none for e-mail, whose
        // writing is the mail program's.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("Ctrl+1 chat") << int(Qt::Key_1) << Ctrl << 3 << "comms.createChat"
                                     << QVariantMap{{"contacts", 1}, {"group", false}};
        // A contact with a number is called on its first number, the entry's first row.
        QTest::newRow("Ctrl+2 call") << int(Qt::Key_2) << Ctrl << 4 << "comms.createCall"
                                     << QVariantMap{{"action", 4}, {"key", 20}, {"video", false}};
        QTest::newRow("Ctrl+3 call from the other device")
            << int(Qt::Key_3) << Ctrl << 6 << "comms.createCall" << QVariantMap{{"action", 6}, {"video", false}};
        QTest::newRow("Ctrl+4 video call") << int(Qt::Key_4) << Ctrl << 5 << "comms.createCall"
                                           << QVariantMap{{"action", 5}, {"video", true}};
        QTest::newRow("Ctrl+5 join room") << int(Qt::Key_5) << Ctrl << 8 << "comms.createMyRoomSession"
                                          << QVariantMap();
        QTest::newRow("Ctrl+Alt+5 invite to my room") << int(Qt::Key_5) << CtrlAlt << 9 << "comms.inviteToMyRoom"
                                                      << QVariantMap{{"contacts", QStringList{kJonasJid}}};
        QTest::newRow("Ctrl+6 e-mail") << int(Qt::Key_6) << Ctrl << 12 << "" << QVariantMap();
        QTest::newRow("Ctrl+I view profile") << int(Qt::Key_I) << Ctrl << 18 << "comms.showContactCard"
                                             << QVariantMap{{"fromSearch", false}};
        QTest::newRow("Ctrl+Shift+F set as favourite") << int(Qt::Key_F) << CtrlShift << 16
                                                       << "contacts.addFavorite" << QVariantMap();
    }
    void contactKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, action);
        QFETCH(QString, request);
        QFETCH(QVariantMap, args);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.clickContact(kJonas));
        TestSupport::simService()->clearRequests();
        press(shown.window, key, modifiers);
        QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        TestSupport::drainEvents();
        const QList<QVariantMap> triggers = requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().value(QStringLiteral("id")).toInt(), action);
        if (request.isEmpty())
            return;
        const QList<QVariantMap> made = requestsNamed(request);
        QCOMPARE(made.size(), 1);
        for (auto it = args.cbegin(); it != args.cend(); ++it)
            QCOMPARE(made.first().value(it.key()), it.value());
    }

    // Delete Contact asks once and removes the contact; with two contacts picked, Delete
    // Contacts asks once for both, and a No keeps them. The list's own plain Delete asks the
    // same once.
    void deleteContactKey_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("picked");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("Ctrl+Delete, one contact")
            << Ctrl << QStringList{kJonas} << "Yes"
            << "Are you sure you want to remove Jonas Brackwood from your contact list?";
        QTest::newRow("Ctrl+Delete, two contacts, kept")
            << Ctrl << QStringList{kJonas, kWim} << "No"
            << "Are you sure you want to remove the selected contacts from your contact list?";
        QTest::newRow("Delete in the list, one contact")
            << 0 << QStringList{kJonas} << "Yes"
            << "Are you sure you want to remove Jonas Brackwood from your contact list?";
    }
    void deleteContactKey()
    {
        QFETCH(int, modifiers);
        QFETCH(QStringList, picked);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.clickContact(picked.first()));
        for (const QString& name : picked.mid(1))
            QVERIFY(shown.clickContact(name, Qt::ControlModifier));
        TestSupport::simService()->clearRequests();
        TestSupport::EveryBoxAnswered answers(answer);
        press(shown.window, Qt::Key_Delete, modifiers);
        QTRY_VERIFY(!answers.asked.isEmpty());
        const int removed = answer == QLatin1String("Yes") ? picked.size() : 0;
        QTRY_COMPARE(requestsNamed(QStringLiteral("contacts.remove")).size(), removed);
        TestSupport::drainEvents();
        QCOMPARE(answers.asked, QStringList{question});
        QCOMPARE(requestsNamed(QStringLiteral("contacts.remove")).size(), removed);
    }

    // The Edit keys in the search field: the field does what the key says, once.
    void editKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::newRow("Ctrl+A select all") << int(Qt::Key_A) << "hugo" << false << "elsa" << "hugo" << "hugo"
                                           << "elsa";
        QTest::newRow("Ctrl+C copy") << int(Qt::Key_C) << "hugo" << true << "elsa" << "hugo" << "hugo" << "hugo";
        QTest::newRow("Ctrl+X cut") << int(Qt::Key_X) << "hugo" << true << "elsa" << "" << "" << "hugo";
        QTest::newRow("Ctrl+V paste") << int(Qt::Key_V) << "" << false << "elsa" << "elsa" << "" << "elsa";
    }
    void editKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(bool, selected);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(QString, selection);
        QFETCH(QString, clipboardAfter);
        TestSupport::ClipboardGuard clipboardGuard;
        TestSupport::ClipboardGuard::putText(clipboard);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.clickSearchField());
        QQuickItem* field = shown.searchField();
        for (const QChar c : typed)
            QTest::keyClick(shown.window, c.toLatin1());
        QTRY_COMPARE(field->property("text").toString(), typed);
        if (selected)
            QVERIFY(QMetaObject::invokeMethod(field, "selectAll"));
        press(shown.window, key, Ctrl);
        QTRY_COMPARE(field->property("text").toString(), text);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        TestSupport::drainEvents();
        QCOMPARE(field->property("text").toString(), text);
        QCOMPARE(field->property("selectedText").toString(), selection);
        QVERIFY(field->hasActiveFocus());
    }

    // The Calls menu's keys while a call runs: mute, and the volume one step up or down. ">" and
    // "<" come as the X11 key map hands them to the shortcuts, Shift taken by the character.
    void runningCallKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Focus>("focus");
        // The change of the output volume; 0 for the mute key.
        QTest::addColumn<int>("steps");
        QTest::newRow("Ctrl+Space mute") << int(Qt::Key_Space) << Focus::ContactList << 0;
        QTest::newRow("Ctrl+> volume up") << int(Qt::Key_Greater) << Focus::ContactList << 1;
        QTest::newRow("Ctrl+< volume down") << int(Qt::Key_Less) << Focus::SearchField << -1;
        QTest::newRow("Ctrl+Space mute, typing a message") << int(Qt::Key_Space) << Focus::ChatInput << 0;
    }
    void runningCallKeys()
    {
        QFETCH(int, key);
        QFETCH(Focus, focus);
        QFETCH(int, steps);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.focus(focus));
        QQuickItem* focused = shown.window->activeFocusItem();
        // The call goes on until the test lets time pass.
        TestSupport::ManualTime time;
        Zelq::Controllers::CommunicationSession* conversation =
            TestSupport::incomingCallSession(shown.fixture.session(), kElsa, CallBasePtr::Connected);
        QVERIFY(conversation);
        QVERIFY(conversation->getCall());
        Zelq::MediaEngine::IMediaHandlerAudio* audio = shown.fixture.session()->callController()->GetMediaHandlerAudio();
        QVERIFY(audio);
        // Somewhere between the limits, so that either step changes it.
        audio->setOutputVolume((Zelq::MediaEngine::IMediaHandlerAudio::s_MinVolume
                                + Zelq::MediaEngine::IMediaHandlerAudio::s_MaxVolume) / 2);
        const int volume = audio->getOutputVolume();
        QCOMPARE(shown.window->activeFocusItem(), focused);
        TestSupport::simService()->clearRequests();
        press(shown.window, key, Ctrl);
        if (steps == 0) {
            QTRY_COMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
            TestSupport::drainEvents();
            QCOMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
            QVERIFY(requestsNamed(QStringLiteral("call.unmute")).isEmpty());
            QVERIFY(shown.chatTextKept());
            return;
        }
        const int expected = volume + steps * Zelq::MediaEngine::IMediaHandlerAudio::s_VolumeStep;
        QTRY_COMPARE(audio->getOutputVolume(), expected);
        TestSupport::drainEvents();
        QCOMPARE(audio->getOutputVolume(), expected);
        QVERIFY(shown.chatTextKept());
    }

    // The Calls menu's answer keys while a call rings: with audio, or with video when the call
    // offers it and a camera is there.
    void ringingCallKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("request");
        QTest::newRow("Ctrl+7 answer") << int(Qt::Key_7) << Focus::ContactList << false << "call.acceptAudioOnly";
        QTest::newRow("Ctrl+7 answer, typing a message") << int(Qt::Key_7) << Focus::ChatInput << false
                                                         << "call.acceptAudioOnly";
        QTest::newRow("Ctrl+7 answer a video call with audio")
            << int(Qt::Key_7) << Focus::SearchField << true << "call.acceptAudioOnly";
        QTest::newRow("Ctrl+8 answer with video") << int(Qt::Key_8) << Focus::ContactList << true << "call.accept";
    }
    void ringingCallKeys()
    {
        QFETCH(int, key);
        QFETCH(Focus, focus);
        QFETCH(bool, video);
        QFETCH(QString, request);
        ShownMainWindow shown;
        TestSupport::PluggedCamera camera;
        QVERIFY(shown.show());
        QVERIFY(shown.focus(focus));
        // The call rings until the test lets time pass.
        TestSupport::ManualTime time;
        Zelq::MediaEngine::CallControllerBase* calls = shown.fixture.session()->callController();
        const QString id = TestSupport::simCalls().incomingCall(kHugo, {{QStringLiteral("video"), video}});
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        // The Calls menu offers the answer.
        Utils::Menu::MenuItem* answer = shown.window->getMenuBarHandler()->getMenuItem(
            key == Qt::Key_8 ? MB::ActionId::EAnswerIncomingCallWithVideo : MB::ActionId::EAnswerIncomingCallWithAudio);
        QVERIFY(answer);
        QTRY_VERIFY(answer->isVisible() && answer->isEnabled());
        TestSupport::simService()->clearRequests();
        press(shown.window, key, Ctrl);
        QTRY_COMPARE(requestsNamed(request).size(), 1);
        TestSupport::drainEvents();
        const QList<QVariantMap> answers = requestsNamed(request);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().value(QStringLiteral("id")).toString(), id);
        QCOMPARE(requestsNamed(QStringLiteral("call.accept")).size() + requestsNamed(QStringLiteral("call.acceptAudioOnly")).size(), 1);
        QVERIFY(shown.chatTextKept());
    }

    // The Availability menu's keys publish the chosen presence.
    void presenceKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("state");
        QTest::newRow("Ctrl+Shift+A available") << int(Qt::Key_A) << Focus::ContactList
                                                << int(Zelq::Presence::PresenceState::Available);
        QTest::newRow("Ctrl+Shift+Y away") << int(Qt::Key_Y) << Focus::SearchField
                                           << int(Zelq::Presence::PresenceState::Away);
        QTest::newRow("Ctrl+Shift+B busy") << int(Qt::Key_B) << Focus::ChatInput
                                           << int(Zelq::Presence::PresenceState::Busy);
    }
    void presenceKeys()
    {
        QFETCH(int, key);
        QFETCH(Focus, focus);
        QFETCH(int, state);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.focus(focus));
        TestSupport::simService()->clearRequests();
        press(shown.window, key, CtrlShift);
        QTRY_COMPARE(requestsNamed(QStringLiteral("presence.publish")).size(), 1);
        TestSupport::drainEvents();
        const QList<QVariantMap> published = requestsNamed(QStringLiteral("presence.publish"));
        QCOMPARE(published.size(), 1);
        QCOMPARE(published.first().value(QStringLiteral("state")).toInt(), state);
        QVERIFY(shown.chatTextKept());
    }

    // New Message (and, in the cloud edition, New Space) opens its creation tab.
    void newConversationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("mode");
        QTest::newRow("Ctrl+N new message") << int(Qt::Key_N) << Ctrl << Focus::ContactList << QString()
                                            << int(Models::CreationUiModes::NewMessage);
        QTest::newRow("Ctrl+Shift+N new space") << int(Qt::Key_N) << CtrlShift << Focus::SearchField << "pluvo"
                                                << int(Models::CreationUiModes::NewPluvoSpace);
    }
    void newConversationKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Focus, focus);
        QFETCH(QString, variant);
        QFETCH(int, mode);
        ShownMainWindow shown(fullAccount(), variant);
        QVERIFY(shown.show());
        QVERIFY(shown.focus(focus));
        Models::TabbedCommunicationsModel* tabs = tabsOf(shown.fixture);
        QCOMPARE(tabs->rowCount(), 0);
        press(shown.window, key, modifiers);
        QTRY_COMPARE(tabs->rowCount(), 1);
        auto* creation = qobject_cast<Utils::CreationUiData*>(tabs->getActiveTab());
        QVERIFY(creation);
        QCOMPARE(creation->getMode(), mode);
        TestSupport::drainEvents();
        QCOMPARE(tabs->rowCount(), 1);
    }

    // The header's new-item button opens the creation choice just below it; the mode chosen
    // there opens its creation tab and the choice goes away.
    void newItemButtonOpensTheChosenCreationTab_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("new message") << int(Models::CreationUiModes::NewMessage) << "New Message";
        QTest::newRow("new contact") << int(Models::CreationUiModes::NewContact) << "New Contact";
        QTest::newRow("new contact group") << int(Models::CreationUiModes::NewContactGroup) << "New Contact Group";
    }
    void newItemButtonOpensTheChosenCreationTab()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        TestSupport::QtWarningCollector warnings;
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QTRY_VERIFY(shown.window->isXmppConnected());
        Models::TabbedCommunicationsModel* tabs = tabsOf(shown.fixture);
        QCOMPARE(tabs->rowCount(), 0);
        QML::CreationViewSelection* choice = shown.window->getCreationViewSelection();
        QVERIFY(choice && !choice->isVisible());

        QQuickItem* button = named(shown.window, QStringLiteral("newItemButton"));
        QVERIFY(button && TestSupport::settledInPlace(button));
        QTest::mouseClick(shown.window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(button));
        QTRY_VERIFY(choice->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(choice));
        // Centred under the button, just below it.
        const QPoint below = shown.window->mapToGlobal(
            button->mapToScene(QPointF(button->width() / 2, button->height())).toPoint());
        QTRY_COMPARE(choice->position(), QPoint(below.x() - choice->width() / 2, below.y() + 6));

        QQuickItem* row = TestSupport::findVisualItem(qobject_cast<QQuickItem*>(choice->rootObject()),
                                                      QStringLiteral("mode") + QString::number(mode));
        QVERIFY(row);
        QCOMPARE(row->property("text").toString(), title);
        QTRY_VERIFY(row->isEnabled());
        QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier,
                          row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
        QTRY_COMPARE(tabs->rowCount(), 1);
        auto* creation = qobject_cast<Utils::CreationUiData*>(tabs->getActiveTab());
        QVERIFY(creation);
        QCOMPARE(creation->getMode(), mode);
        QCOMPARE(creation->getTitle(), title);
        QVERIFY(!choice->isVisible());
        TestSupport::drainEvents();
        QCOMPARE(tabs->rowCount(), 1);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // My Room, once chat is connected and the personal room ready, starts the room.
    void myRoomKey()
    {
        ShownMainWindow shown;
        QVERIFY(shown.show());
        // The personal room's readiness reaches the window as the application connects it.
        connect(shown.fixture.session()->myroomController(), &Zelq::MyRoom::Controller::myRoomReady, shown.window,
                &QML::MainWindow::onMyRoomReady);
        QTRY_VERIFY(shown.window->isXmppConnected());
        TestSupport::simSession().setMyRoomReady(true);
        QTRY_VERIFY(shown.window->isMyRoomReady());
        QVERIFY(shown.focus(Focus::ContactList));
        TestSupport::simService()->clearRequests();
        press(shown.window, Qt::Key_R, CtrlShift);
        QTRY_COMPARE(requestsNamed(QStringLiteral("myroom.start")).size(), 1);
        TestSupport::drainEvents();
        QCOMPARE(requestsNamed(QStringLiteral("myroom.start")).size(), 1);
    }

    // Always on Top puts the window above the others, and the entry shows it checked.
    void alwaysOnTopKey()
    {
        ShownMainWindow shown;
        QVERIFY(shown.show());
        QVERIFY(shown.focus(Focus::SearchField));
        QVERIFY(!shown.window->isAlwaysOnTop());
        press(shown.window, Qt::Key_T, Ctrl);
        QTRY_VERIFY(shown.window->isAlwaysOnTop());
        QVERIFY(shown.window->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(shown.window->getMenuBarHandler()->getMenuItem(MB::ActionId::EAlwaysOnTop)->isChecked());
    }

    // With conversations open as tabs, Close Tab closes the active one and the window stays;
    // Next and Previous Tab move to the tab beside it. A tab opens in front of the others and
    // becomes the active one.
    void tabKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<int>("left");
        // The conversation of the active tab afterwards; none when no tab is left.
        QTest::addColumn<QString>("active");
        QTest::newRow("Ctrl+W close tab") << int(Qt::Key_W) << Ctrl << Focus::ContactList << QStringList{kHugo}
                                          << 0 << QString();
        QTest::newRow("Ctrl+W close tab, from the search field")
            << int(Qt::Key_W) << Ctrl << Focus::SearchField << QStringList{kHugo, kElsa} << 1 << kHugo;
        QTest::newRow("Ctrl+W close tab, typing a message")
            << int(Qt::Key_W) << Ctrl << Focus::ChatInput << QStringList{kHugo} << 0 << QString();
        QTest::newRow("Ctrl+Tab next tab") << int(Qt::Key_Tab) << Ctrl << Focus::ChatInput
                                           << QStringList{kHugo, kElsa, kMara} << 3 << kElsa;
        QTest::newRow("Ctrl+Shift+Tab previous tab") << int(Qt::Key_Backtab) << CtrlShift << Focus::SearchField
                                                     << QStringList{kHugo, kElsa, kMara} << 3 << kHugo;
    }
    void tabKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Focus, focus);
        QFETCH(QStringList, opened);
        QFETCH(int, left);
        QFETCH(QString, active);
        ShownMainWindow shown;
        QVERIFY(shown.show());
        Models::TabbedCommunicationsModel* tabs = tabsOf(shown.fixture);
        QAbstractItemModelTester tester(tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString& jid : opened)
            QVERIFY(shown.openTab(jid));
        QTRY_COMPARE(tabs->rowCount(), opened.size());
        QCOMPARE(activeConversation(tabs), opened.last());
        QVERIFY(shown.focus(focus));
        press(shown.window, key, modifiers);
        QTRY_COMPARE(tabs->rowCount(), left);
        QTRY_COMPARE(activeConversation(tabs), active);
        TestSupport::drainEvents();
        QCOMPARE(tabs->rowCount(), left);
        QCOMPARE(activeConversation(tabs), active);
        QVERIFY(shown.window->isVisible());
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowShortcuts)
#include "tst_main_window_shortcuts.moc"
