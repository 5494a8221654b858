// The keys of a conversation's own window, pressed once on the running application's window with
// its menus closed: each does what choosing its entry does, where the user or the service sees it.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <clipboard_guard.h>
#include <event_drain.h>
#include <key_press.h>
#include <manual_time.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_camera.h>
#include <sim_requests.h>
#include <url_catcher.h>
#include <visual_items.h>

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_card_data.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using TestSupport::AppCallSession;
using TestSupport::requestsNamed;
using Session = Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;
namespace K = Zelq::Configuration;
namespace MB = Utils::MenuBar;
using Modes = Zelq::Utils::ContactCardModes;

namespace {

// The account of these cases: conversations in windows of their own, calls from this computer
// and another device, video calls, chats, files, the contact actions, the user's room, and
// contact cards whose title the user edits.
QMap<int, QVariant> account()
{
    return {{K::KWindowPolicy, QStringLiteral("always")},
            {K::KAudioCallsEnabled, true},
            {K::KOpenUiForAudioCall, true},
            {K::KOtherDeviceCalls, true},
            {K::KDefaultCallTypeChoice, true},
            {K::KChatEnabled, true},
            {K::KFileTransfer, true},
            {K::KContactListActions, true},
            {K::KMyRoomEnabled, true},
            {K::KDirectorySync, QStringLiteral("manual")},
            {K::KCardShowTitle, true},
            {K::KCardEditTitle, true}};
}

const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
// The contact card's title field.
const int kTitleField = 17;
const QString kElsa = QStringLiteral("elsa.nettlecombe@kestrov.invalid");

// What the user has typed in the chat input when the key goes down.
const QString kTyped = QStringLiteral("see you");

// Where the keyboard is when the key goes down: the chat input, with a few words typed, or
// where the window puts it when it opens.
enum class Focus { ChatInput, Window };

// What the conversation holds when the key goes down: a chat, a chat and a call going on, or a
// call going on after its chat ended.
enum class Talk { Chat, Call, CallWithoutChat };

const int Ctrl = Qt::ControlModifier;
const int CtrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
const int CtrlAlt = int(Qt::ControlModifier | Qt::AltModifier);

// A conversation with Hugo in its own window, shown and active, holding what the case asks.
// The simulated time stands still until the test moves it, so that calls ring and go on.
class ConversationWindow
{
public:
    explicit ConversationWindow(ZULKApplication* app) : app(app), fixture(app, account()) {}

    bool open(Talk talk)
    {
        if (!fixture.session())
            return false;
        if (TestSupport::simConversations().createConversation(kHugo, {{QStringLiteral("chat"), true}}).isEmpty())
            return false;
        QTest::qWaitFor([this] {
            conversation = fixture.session()->commsSessionController()->getSession(kHugo);
            return conversation && (window = fixture.comms()->getWindow(conversation)) != nullptr;
        });
        if (!window)
            return false;
        // Hugo calls, and the call, answered, joins his conversation.
        if (talk != Talk::Chat) {
            if (fixture.ring(kHugo) != conversation)
                return false;
            clock.advance(0);
            if (!fixture.answerFromActions(conversation))
                return false;
            clock.advance(TestSupport::simService()->timing().serverRoundTrip);
            if (!QTest::qWaitFor([this] {
                    return conversation->getCall() && conversation->getCall()->getCallState() == CallBasePtr::Connected;
                }))
                return false;
        }
        if (talk == Talk::CallWithoutChat) {
            conversation->closeChat();
            if (!QTest::qWaitFor([this] { return !conversation->chatActive(); }))
                return false;
        }
        window->show();
        return QTest::qWaitForWindowExposed(window) && activate();
    }

    bool activate()
    {
        window->requestActivate();
        return QTest::qWaitForWindowActive(window);
    }

    QQuickItem* root() const { return window ? window->contentItem() : nullptr; }

    // One click into the chat input, then a few words typed.
    bool clickChatInput()
    {
        QQuickItem* input = nullptr;
        if (!QTest::qWaitFor([&] {
                input = TestSupport::findVisualItem(root(), QStringLiteral("messageTextArea"));
                return input && input->isEnabled() && TestSupport::isShownWhole(input)
                       && TestSupport::settledInPlace(input);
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

    bool focus(Focus where) { return where == Focus::ChatInput ? clickChatInput() : activate(); }

    QString chatText() const
    {
        QString text;
        if (chatInput)
            QMetaObject::invokeMethod(chatInput, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                      Q_ARG(int, chatInput->property("length").toInt()));
        return text;
    }
    // The words typed are left alone by a menu's key.
    bool chatTextKept() const { return !chatInput || chatText() == kTyped; }

    Utils::Menu::MenuItem* barItem(int id) const
    {
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        return uiData ? qobject_cast<Utils::Menu::MenuItem*>(uiData->getMenuBarHandler()->getMenuItem(id)) : nullptr;
    }

    ZULKApplication* app;
    AppCallSession fixture;
    TestSupport::ManualTime clock;
    Session* conversation = nullptr;
    QPointer<QML::CommunicationsWindow> window;
    QPointer<QQuickItem> chatInput;
};

// The key pressed once on the window, after what the state's changes set going has run: the
// menus follow their entries on a later turn of the event loop, as a person's key comes.
void press(QWindow* window, int key, int modifiers)
{
    TestSupport::drainEvents();
    TestSupport::pressKeyOnce(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

// The text input of the card's field of that type below root, or null.
QQuickItem* cardFieldInput(QQuickItem* root, int fieldType)
{
    for (QQuickItem* field : TestSupport::itemsNamed(root, QStringLiteral("contactCardField")))
        if (field->property("fieldType").toInt() == fieldType)
            return TestSupport::findVisualItem(field, QStringLiteral("fieldInput"));
    return nullptr;
}

// The button of that name in the shown contact card's footer, or null.
QQuickItem* cardFooterButton(QQuickItem* root, const QString& name)
{
    for (QQuickItem* footer : TestSupport::itemsNamed(root, QStringLiteral("contactCardFooter")))
        if (footer->isVisible())
            return TestSupport::findVisualItem(footer, name);
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Focus)
Q_DECLARE_METATYPE(Talk)


class TestConversationWindowShortcuts : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private:
    // What the windows say while a case runs; a key that reaches a view's script in a broken
    // state shows here.
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

private slots:
    void init()
    {
        // The account as the seed has it: a case may delete Hugo or make him a favourite.
        TestSupport::simSession().closeSession();
        TestSupport::simService()->reset();
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
    }
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        const QStringList warnings = m_Warnings->lines();
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // Close ends the conversation and its window goes; the main window stays.
    void closeKey_data()
    {
        QTest::addColumn<Focus>("focus");
        QTest::newRow("typing a message") << Focus::ChatInput;
        QTest::newRow("the window just opened") << Focus::Window;
    }
    void closeKey()
    {
        QFETCH(Focus, focus);
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Chat));
        QVERIFY(shown.focus(focus));
        QPointer<Session> conversation = shown.conversation;
        press(shown.window, Qt::Key_W, Ctrl);
        QTRY_VERIFY(!shown.window);
        shown.clock.advance(0);
        QTRY_VERIFY(!conversation);
        QVERIFY(app->mainWindow());
    }

    // The application's keys: Sign Out and Quit reach the application's own action once, which
    // asks first while a call goes on; Help opens the help pages.
    void applicationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("question");
        QTest::newRow("Ctrl+Shift+O sign out") << int(Qt::Key_O) << CtrlShift << Focus::ChatInput
                                               << int(Providers::MenuActionId::ActionSignOut) << "Sign Out";
        QTest::newRow("Ctrl+Shift+Q quit") << int(Qt::Key_Q) << CtrlShift << Focus::Window
                                           << int(Providers::MenuActionId::ActionQuit) << "Exit";
        QTest::newRow("F1 help") << int(Qt::Key_F1) << 0 << Focus::ChatInput
                                 << int(Providers::MenuActionId::ActionHelp) << QString();
    }
    void applicationKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Focus, focus);
        QFETCH(int, action);
        QFETCH(QString, question);
        TestSupport::UrlHandlers browser({QStringLiteral("https")});
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Call));
        QVERIFY(shown.focus(focus));
        QSignalSpy triggered(app->getMenuActionProvider()->getAction(action), &QAction::triggered);
        press(shown.window, key, modifiers);
        QTRY_COMPARE(triggered.count(), 1);
        if (question.isEmpty()) {
            QTRY_COMPARE(browser.catcher.urls.size(), 1);
            QCOMPARE(browser.catcher.urls.first().host(), QUrl(Zelq::Setting::Settings::KHelpFileUrl).host());
        } else {
            QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, question).size(), 1);
        }
        TestSupport::drainEvents();
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), question.isEmpty() ? 0 : 1);
        QCOMPARE(browser.catcher.urls.size(), question.isEmpty() ? 1 : 0);
        QVERIFY(shown.chatTextKept());
    }

    // The Edit keys in the chat input: the input does what the key says, once.
    void editKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::newRow("Ctrl+A select all") << int(Qt::Key_A) << false << kTyped << "elsa";
        QTest::newRow("Ctrl+C copy") << int(Qt::Key_C) << true << kTyped << kTyped;
        QTest::newRow("Ctrl+X cut") << int(Qt::Key_X) << true << "" << kTyped;
        QTest::newRow("Ctrl+V paste") << int(Qt::Key_V) << false << kTyped + "elsa" << "elsa";
    }
    void editKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        QFETCH(QString, clipboardAfter);
        TestSupport::ClipboardGuard clipboard;
        TestSupport::ClipboardGuard::putText(QStringLiteral("elsa"));
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Chat));
        QVERIFY(shown.focus(Focus::ChatInput));
        if (selected)
            QVERIFY(QMetaObject::invokeMethod(shown.chatInput, "selectAll"));
        press(shown.window, key, Ctrl);
        QTRY_COMPARE(shown.chatText(), text);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        TestSupport::drainEvents();
        QCOMPARE(shown.chatText(), text);
        if (key == Qt::Key_A)
            QCOMPARE(shown.chatInput->property("selectedText").toString(), kTyped);
        QVERIFY(shown.chatInput->hasActiveFocus());
    }

    // The Calls menu's keys while the conversation's call goes on: mute, and the volume one step
    // up or down. ">" and "<" come as the X11 key map hands them to the shortcuts, Shift taken
    // by the character.
    void runningCallKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Focus>("focus");
        // The change of the output volume; 0 for the mute key.
        QTest::addColumn<int>("steps");
        QTest::newRow("Ctrl+Space mute, typing a message") << int(Qt::Key_Space) << Focus::ChatInput << 0;
        QTest::newRow("Ctrl+> volume up") << int(Qt::Key_Greater) << Focus::Window << 1;
        QTest::newRow("Ctrl+< volume down, typing a message") << int(Qt::Key_Less) << Focus::ChatInput << -1;
    }
    void runningCallKeys()
    {
        QFETCH(int, key);
        QFETCH(Focus, focus);
        QFETCH(int, steps);
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Call));
        using Audio = Zelq::MediaEngine::IMediaHandlerAudio;
        Audio* audio = shown.fixture.session()->callController()->GetMediaHandlerAudio();
        QVERIFY(audio);
        // Somewhere between the limits, so that either step changes it.
        audio->setOutputVolume((Audio::s_MinVolume + Audio::s_MaxVolume) / 2);
        const int volume = audio->getOutputVolume();
        QVERIFY(shown.focus(focus));
        TestSupport::simService()->clearRequests();
        press(shown.window, key, Ctrl);
        if (steps == 0) {
            QTRY_COMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
            TestSupport::drainEvents();
            QCOMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
            QVERIFY(requestsNamed(QStringLiteral("call.unmute")).isEmpty());
        } else {
            const int expected = volume + steps * Audio::s_VolumeStep;
            QTRY_COMPARE(audio->getOutputVolume(), expected);
            TestSupport::drainEvents();
            QCOMPARE(audio->getOutputVolume(), expected);
        }
        QVERIFY(shown.chatTextKept());
    }

    // While Elsa's call rings, the answer keys in Hugo's window answer her call: with audio, or
    // with video when the call offers it and a camera is there.
    void ringingCallKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Focus>("focus");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("request");
        QTest::newRow("Ctrl+7 answer, typing a message") << int(Qt::Key_7) << Focus::ChatInput << false
                                                         << "call.acceptAudioOnly";
        QTest::newRow("Ctrl+8 answer with video") << int(Qt::Key_8) << Focus::Window << true << "call.accept";
    }
    void ringingCallKeys()
    {
        QFETCH(int, key);
        QFETCH(Focus, focus);
        QFETCH(bool, video);
        QFETCH(QString, request);
        ConversationWindow shown(app);
        TestSupport::PluggedCamera camera;
        QVERIFY(shown.open(Talk::Chat));
        QString id;
        QVERIFY(shown.fixture.ring(kElsa, {{QStringLiteral("video"), video}}, &id));
        // Back in Hugo's window, as the user is, the Calls menu offers the answer.
        QVERIFY(shown.focus(focus));
        Utils::Menu::MenuItem* answer = shown.barItem(key == Qt::Key_8 ? MB::ActionId::EAnswerIncomingCallWithVideo
                                                                       : MB::ActionId::EAnswerIncomingCallWithAudio);
        QVERIFY(answer);
        QTRY_VERIFY(answer->isVisible() && answer->isEnabled());
        TestSupport::simService()->clearRequests();
        press(shown.window, key, Ctrl);
        QTRY_COMPARE(requestsNamed(request).size(), 1);
        TestSupport::drainEvents();
        const QList<QVariantMap> answers = requestsNamed(request);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().value(QStringLiteral("id")).toString(), id);
        QCOMPARE(requestsNamed(QStringLiteral("call.accept")).size()
                     + requestsNamed(QStringLiteral("call.acceptAudioOnly")).size(),
                 1);
    }

    // The conversation's keys of the Communication menu, on Hugo: each runs its action, as the
    // service sees. Send File asks the peer's client whether it takes files.
    void conversationKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Talk>("talk");
        QTest::addColumn<Focus>("focus");
        // The core action run; 0 for the menu bar's own Send File.
        QTest::addColumn<int>("action");
        // The request the action makes, with the arguments it carries; none for e-mail, whose
        // writing is the mail program's.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("Ctrl+Shift+S send file")
            << int(Qt::Key_S) << CtrlShift << Talk::Chat << Focus::ChatInput << 0 << "chat.requestFileTransfer"
            << QVariantMap{{"conversation", kHugo}};
        QTest::newRow("Ctrl+1 chat, its chat ended during the call")
            << int(Qt::Key_1) << Ctrl << Talk::CallWithoutChat << Focus::Window << 3 << "comms.createChat"
            << QVariantMap{{"contacts", 1}, {"group", false}};
        QTest::newRow("Ctrl+2 call") << int(Qt::Key_2) << Ctrl << Talk::Chat << Focus::ChatInput << 4
                                     << "comms.createCall" << QVariantMap{{"action", 4}, {"video", false}};
        QTest::newRow("Ctrl+2 end the call") << int(Qt::Key_2) << Ctrl << Talk::Call << Focus::Window << 4
                                             << "call.end" << QVariantMap();
        QTest::newRow("Ctrl+3 call from the other device") << int(Qt::Key_3) << Ctrl << Talk::Chat << Focus::Window
                                                           << 6 << "comms.createCall" << QVariantMap{{"action", 6}};
        QTest::newRow("Ctrl+4 video call") << int(Qt::Key_4) << Ctrl << Talk::Chat << Focus::ChatInput << 5
                                           << "comms.createCall" << QVariantMap{{"action", 5}, {"video", true}};
        QTest::newRow("Ctrl+5 join room") << int(Qt::Key_5) << Ctrl << Talk::Chat << Focus::ChatInput << 8
                                          << "comms.createMyRoomSession" << QVariantMap();
        QTest::newRow("Ctrl+Alt+5 invite to my room")
            << int(Qt::Key_5) << CtrlAlt << Talk::Chat << Focus::Window << 9 << "comms.inviteToMyRoom"
            << QVariantMap{{"contacts", QStringList{kHugo}}};
        QTest::newRow("Ctrl+6 e-mail") << int(Qt::Key_6) << Ctrl << Talk::Chat << Focus::ChatInput << 12 << ""
                                       << QVariantMap();
        QTest::newRow("Ctrl+I view profile") << int(Qt::Key_I) << Ctrl << Talk::Call << Focus::ChatInput << 18
                                             << "comms.showContactCard" << QVariantMap{{"fromSearch", false}};
        QTest::newRow("Ctrl+Shift+F set as favourite") << int(Qt::Key_F) << CtrlShift << Talk::Chat
                                                       << Focus::ChatInput << 16 << "contacts.addFavorite"
                                                       << QVariantMap();
    }
    void conversationKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Talk, talk);
        QFETCH(Focus, focus);
        QFETCH(int, action);
        QFETCH(QString, request);
        QFETCH(QVariantMap, args);
        ConversationWindow shown(app);
        QVERIFY(shown.open(talk));
        QVERIFY(shown.focus(focus));
        TestSupport::simService()->clearRequests();
        press(shown.window, key, modifiers);
        if (action) {
            QTRY_COMPARE(requestsNamed(QStringLiteral("action.trigger")).size(), 1);
        } else {
            QTRY_COMPARE(requestsNamed(request).size(), 1);
        }
        TestSupport::drainEvents();
        const QList<QVariantMap> triggers = requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggers.size(), action ? 1 : 0);
        if (action)
            QCOMPARE(triggers.first().value(QStringLiteral("id")).toInt(), action);
        if (!request.isEmpty()) {
            const QList<QVariantMap> made = requestsNamed(request);
            QCOMPARE(made.size(), 1);
            for (auto it = args.cbegin(); it != args.cend(); ++it)
                QCOMPARE(made.first().value(it.key()), it.value());
        }
        QVERIFY(shown.chatTextKept());
    }

    // Delete Contact asks once and removes Hugo.
    void deleteContactKey()
    {
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Chat));
        QVERIFY(shown.focus(Focus::ChatInput));
        TestSupport::simService()->clearRequests();
        TestSupport::EveryBoxAnswered answers(QStringLiteral("Yes"));
        press(shown.window, Qt::Key_Delete, Ctrl);
        QTRY_COMPARE(requestsNamed(QStringLiteral("contacts.remove")).size(), 1);
        TestSupport::drainEvents();
        QCOMPARE(answers.asked,
                 QStringList{QStringLiteral("Are you sure you want to remove Hugo Harrowby from your contact list?")});
        const QList<QVariantMap> removed = requestsNamed(QStringLiteral("contacts.remove"));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().value(QStringLiteral("jid")).toString(), kHugo);
    }

    // Save, while Hugo's card is being edited beside the chat, keeps what was typed and ends the
    // editing.
    void saveKey()
    {
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Chat));
        Utils::CommunicationSessionUiData* uiData = shown.fixture.comms()->getUiData(shown.conversation);
        auto* card = qobject_cast<Utils::ContactCardData*>(uiData->getContactCardData());
        QVERIFY(card);
        // The card beside the chat, then Edit pressed on it.
        uiData->setContactCardMode(Modes::ViewMode);
        QVERIFY(shown.activate());
        QQuickItem* edit = nullptr;
        QTRY_VERIFY((edit = cardFooterButton(shown.root(), QStringLiteral("editButton"))) && edit->isVisible());
        QVERIFY(TestSupport::clickItem(edit));
        QTRY_COMPARE(card->getMode(), int(Modes::EditMode));
        QQuickItem* title = nullptr;
        QTRY_VERIFY((title = cardFieldInput(shown.root(), kTitleField)) && title->isVisible());
        QVERIFY(TestSupport::clickItem(title));
        QTRY_VERIFY(title->hasActiveFocus());
        for (const QChar c : QStringLiteral("Director"))
            QTest::keyClick(shown.window, c.toLatin1());
        QTRY_COMPARE(title->property("text").toString(), QStringLiteral("Director"));
        press(shown.window, Qt::Key_S, Ctrl);
        QTRY_COMPARE(card->getMode(), int(Modes::ViewMode));
        Zelq::Contacts::ContactPtr hugo = shown.fixture.session()->contactsManager()->getContactByJid(kHugo);
        QVERIFY(hugo);
        QCOMPARE(hugo->getProperty(Zelq::Contacts::Properties::Title).toString(), QStringLiteral("Director"));
    }

    // Always on Top keeps the window above the others, and the entry shows it checked.
    void alwaysOnTopKey()
    {
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Chat));
        QVERIFY(shown.focus(Focus::ChatInput));
        QVERIFY(!shown.window->isAlwaysOnTop());
        press(shown.window, Qt::Key_T, Ctrl);
        QTRY_VERIFY(shown.window->isAlwaysOnTop());
        QVERIFY(shown.barItem(MB::ActionId::EAlwaysOnTop)->isChecked());
        QVERIFY(shown.chatTextKept());
    }

    // Show Main Window brings the hidden main window back.
    void showMainWindowKey()
    {
        ConversationWindow shown(app);
        QVERIFY(shown.open(Talk::Chat));
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->hide();
        QTRY_VERIFY(!main->isVisible());
        QVERIFY(shown.focus(Focus::Window));
        press(shown.window, Qt::Key_M, CtrlShift);
        QTRY_VERIFY(main->isVisible());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConversationWindowShortcuts, ZULKApplication, Initialized)
#include "tst_conversation_window_shortcuts.moc"
