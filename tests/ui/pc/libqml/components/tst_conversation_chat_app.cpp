// A chat started on the running application opens in a window of its own, where the user
// writes to the peer and reads the answer, as a new user meets it; a chat started with several
// contacts opens the group chat the server made for them.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <application_setting_guard.h>
#include <log_capture.h>
#include <participants_pane.h>
#include <qt_warnings.h>
#include <sim_contact_guard.h>
#include <sim_group_chats.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <window_context_menu.h>

#include "Models/left_pane_buttons_model.h"
#include "libqml/components/main_window.h"

#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Simulation/Service.h>

#include <QQuickItem>
#include <QTest>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
const QString kPeer = QStringLiteral("ines.lindqvale@kestrov.invalid");
// The account of the tests' seed, and two contacts sorted first in the contact list.
const QString kOwn = QStringLiteral("alice@kestrov.invalid");
const QString kAaron = QStringLiteral("aaron.aabye@kestrov.invalid");
const QString kAaronName = QStringLiteral("Aaron Aabye");
const QString kAbel = QStringLiteral("abel.aabye@kestrov.invalid");
const QString kAbelName = QStringLiteral("Abel Aabye");
// A room of the tests' seed that the user owns.
const QString kPlanning = QStringLiteral("product-planning@conference.kestrov.invalid");

// Reads characters 0 to length through getText, because the text property of a rich text item
// carries markup. A null item gives an empty string, so callers can pass a lookup's result
// unchecked and keep polling until the expected text appears.
QString plainTextOf(QQuickItem* textEdit)
{
    QString text;
    if (textEdit)
        QMetaObject::invokeMethod(textEdit, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, textEdit->property("length").toInt()));
    return text;
}

// The newest row of the history.
QQuickItem* lastRow(QQuickItem* ui)
{
    // A null ui or a history that is not there yet ends as a count of 0 and a null row.
    QQuickItem* list = ui ? findVisualItem(ui, QStringLiteral("history")) : nullptr;
    const int count = list ? list->property("count").toInt() : 0;
    QQuickItem* row = nullptr;
    // Indexes start at 0, so with three rows the newest is at index 2. The row also stays null
    // when the list has no item laid out for that index.
    if (count > 0)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, count - 1));
    return row;
}

// The window's conversation view once it is complete, with its chat input focused; null when
// either does not come.
QQuickItem* focusedConversation(QQuickWindow* window)
{
    QQuickItem* ui = nullptr;
    // The lambda captures ui by reference, so the item found by the last poll is still there after
    // the wait. The lookup is repeated on each poll because the view may appear only after the
    // window does.
    if (!QTest::qWaitFor([&] {
            ui = window->contentItem()->findChild<QQuickItem*>(QStringLiteral("communicationUi"));
            return ui && ui->property("usedInCommsWindow").toBool();
        }))
        return nullptr;
    QQuickItem* input = ui->findChild<QQuickItem*>(QStringLiteral("chatMessageInput"));
    QQuickItem* text = input ? input->findChild<QQuickItem*>(QStringLiteral("messageTextArea")) : nullptr;
    // The wait comes before the focus request because an item that is hidden or disabled does not
    // get active focus.
    if (!text || !QTest::qWaitFor([input] { return input->isVisible() && input->isEnabled(); }))
        return nullptr;
    // An item has active focus only while its window is active, and activation is asynchronous.
    // Both are therefore requested first, and the last line waits for the result.
    window->requestActivate();
    text->forceActiveFocus();
    return QTest::qWaitFor([text] { return text->hasActiveFocus(); }) ? ui : nullptr;
}

// The rows of the history that show the text, and the names over them.
QStringList namesOverRowsShowing(QQuickItem* ui, const QString& text)
{
    QQuickItem* list = ui ? findVisualItem(ui, QStringLiteral("history")) : nullptr;
    QStringList names;
    // The list is tested before its count is read, so a missing history gives an empty result. The
    // count is read again on each pass.
    for (int i = 0; list && i < list->property("count").toInt(); ++i) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
        if (row && plainTextOf(findVisualItem(row, QStringLiteral("messageText"))) == text) {
            QQuickItem* name = findVisualItem(row, QStringLiteral("nameLabel"));
            // A matching row without a name label still adds an empty string, so the result has
            // one entry per matching row. A text shown twice, once without a name, gives {"You",
            // ""} and not {"You"}.
            names << (name ? name->property("text").toString() : QString());
        }
    }
    return names;
}

// The conversation listed for that address.
Zelq::Controllers::CommunicationSession* listedConversation(Zelq::Sessions::SessionManagerBase* session,
                                                           const QString& jid)
{
    // Addresses are compared without regard to case, and the first match wins.
    for (Zelq::Controllers::CommunicationSession* listed : session->commsSessionController()->getSessions())
        if (listed->jid().compare(jid, Qt::CaseInsensitive) == 0)
            return listed;
    // Null means not listed yet; roomShowsTheUsersMessageOnce polls on it until the room turns up.
    return nullptr;
}

// A line typed into the focused input and sent with Return.
void sendLine(QQuickWindow* window, const QString& line)
{
    // The keys go to whatever has focus in the window, so focusedConversation has to succeed
    // first. Lines must stay within Latin-1: toLatin1 turns any other character into 0.
    for (const QChar c : line)
        QTest::keyClick(window, c.toLatin1());
    QTest::keyClick(window, Qt::Key_Return);
}
} // namespace

// Each test builds its own AppCallSession on the one shared application, acts through real key and
// mouse events or the simulated service, and then compares what the service recorded with what the
// window shows. Qt Test calls cleanup after each test, also after a failed one.
class TestConversationChatApp : public QObject
{
    Q_OBJECT

public:
    // Not assigned in this class. It must be set before the first test runs, since the tests use
    // it without a null check.
    ZULKApplication* app = nullptr;

private slots:
    // Runs after the test function has returned, when its local fixture and guards are already
    // destroyed.
    void cleanup()
    {
        // The group chats and messages a test made stay on the server otherwise.
        TestSupport::simSession().closeSession();
        simService()->reset();
    }

    void chatInItsOwnWindow()
    {
        // Declared ahead of the fixture so that warnings raised while the session is set up count
        // too.
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KChatEnabled, true}});
        QVERIFY(fixture.session());

        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, {{QStringLiteral("chat"), true}}).isEmpty());

        // Looked up without waiting: the conversation has to exist by the time createConversation
        // returns. Only its window is polled for.
        Zelq::Controllers::CommunicationSession* conversation =
            fixture.session()->commsSessionController()->getSession(kPeer);
        QVERIFY(conversation);
        QML::CommunicationsWindow* window = nullptr;
        QTRY_VERIFY((window = fixture.comms()->getWindow(conversation)));
        QTRY_VERIFY(window->isVisible());
        QQuickItem* ui = focusedConversation(window);
        QVERIFY(ui);
        // Drops what opening the conversation has recorded, so the count of chat.send below comes
        // from the typed line alone.
        simService()->clearRequests();

        sendLine(window, QStringLiteral("See you at noon"));

        // Compared once, without polling: the request must be recorded by the time the Return key
        // click has been handled.
        QCOMPARE(requestsNamed(QStringLiteral("chat.send")).size(), 1);
        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("See you at noon"));

        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("Noon it is"));

        // This wait must precede the label lookups. Until the answer is the newest row, lastRow
        // still gives the user's own line.
        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("Noon it is"));
        QQuickItem* name = findVisualItem(lastRow(ui), QStringLiteral("nameLabel"));
        QQuickItem* time = findVisualItem(lastRow(ui), QStringLiteral("timeLabel"));
        QVERIFY(name && name->isVisible());
        QVERIFY(time && time->isVisible());
        QVERIFY(!name->property("text").toString().isEmpty());
        QVERIFY(!time->property("text").toString().isEmpty());
        // Joining the lines makes a failure print the warnings themselves instead of just their
        // number.
        QCOMPARE(warnings.lines().join(QLatin1Char('\n')), QString());
    }

    // A message the user writes in a room: the room reflects it to everyone in it, the user
    // too, and the history shows it once, as the user's own.
    void roomShowsTheUsersMessageOnce()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::LogCapture log;
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KChatEnabled, true}});
        QVERIFY(fixture.session());
        QVERIFY(!simService()->roomInvitation(kPlanning, kPeer).isEmpty());
        Zelq::Controllers::CommunicationSession* room = nullptr;
        QTRY_VERIFY((room = listedConversation(fixture.session(), kPlanning)));
        // Unlike the one-to-one chat above, the room's chat is switched on and its window
        // requested explicitly here.
        room->setChatActive(true);
        fixture.comms()->showCommsUi(room, true);
        QML::CommunicationsWindow* window = nullptr;
        QTRY_VERIFY((window = fixture.comms()->getWindow(room)) && window->isVisible());
        QQuickItem* ui = focusedConversation(window);
        QVERIFY(ui);

        sendLine(window, QStringLiteral("Agenda attached"));

        // The reflection is awaited first, so the history is searched for a second copy only after
        // the room has sent the message back.
        QTRY_COMPARE(TestSupport::simReflectedMessages(kPlanning).size(), 1);
        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("Agenda attached"));
        // One comparison checks both the number of rows and the sender: a duplicate would add a
        // second entry, and a row under another name would differ from "You".
        QCOMPARE(namesOverRowsShowing(ui, QStringLiteral("Agenda attached")), QStringList{QStringLiteral("You")});
        QCOMPARE(warnings.lines().join(QLatin1Char('\n')), QString());
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }

    // Two contacts selected in the main window's contact list and Chat chosen from their menu:
    // the server makes a group chat of them and the user, its conversation opens in a window
    // of its own listing the three, and a message written there reaches the group chat on the
    // server.
    void chatWithTwoContactsOpensTheirGroupChat()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::LogCapture log;
        constexpr int qmlMenus = int(Zelq::Setting::ApplicationKey::QmlPopupMenus);
        TestSupport::ApplicationSettingGuard menus({qmlMenus});
        menus.set(qmlMenus, true);
        // Both contacts are created before the session and, as locals are destroyed in reverse
        // order, outlive it.
        TestSupport::SimContactGuard aaron(kAaron, kAaronName);
        TestSupport::SimContactGuard abel(kAbel, kAbelName);
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KChatEnabled, true}});
        QVERIFY(fixture.session());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        main->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QQuickItem* contactsButton =
            TestSupport::leftPaneButton(main, Models::LeftPaneButtonsModel::ActiveViewType::Contacts);
        QVERIFY(TestSupport::clickItem(contactsButton));

        QQuickItem* aaronRow = nullptr;
        QQuickItem* abelRow = nullptr;
        // Both rows must be found in the same attempt, so neither pointer is left over from an
        // earlier state of the list.
        QTRY_VERIFY((aaronRow = TestSupport::contactListRow(main->contentItem(), kAaronName))
                    && (abelRow = TestSupport::contactListRow(main->contentItem(), kAbelName)));
        QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(aaronRow));
        // Control adds Abel to the selection; a plain click would replace Aaron, and Chat would
        // then concern a single contact.
        QTest::mouseClick(main, Qt::LeftButton, Qt::ControlModifier, TestSupport::centreOf(abelRow));
        QVERIFY(TestSupport::openContextMenu(abelRow));
        QVERIFY(TestSupport::chooseFromContextMenu(main, QStringLiteral("Chat")));

        QTRY_COMPARE(TestSupport::simGroupChats().size(), 1);
        const QVariantMap made = TestSupport::simGroupChats().first().toMap();
        // The comparison depends on order: the contacts as selected, then the user. The
        // parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(made.value(QStringLiteral("members")).toStringList(), (QStringList{kAaron, kAbel, kOwn}));
        const QString room = made.value(QStringLiteral("id")).toString();
        Zelq::Controllers::CommunicationSession* conversation = nullptr;
        QTRY_VERIFY((conversation = fixture.session()->commsSessionController()->getChatSession(room)));
        // The state is a set of flags, so Group is tested as a bit and others may be set beside
        // it.
        QVERIFY(conversation->getState() & Zelq::Controllers::CommunicationSession::Group);
        QVERIFY(fixture.session()->commsSessionController()->getSessions().contains(conversation));
        QML::CommunicationsWindow* window = nullptr;
        QTRY_VERIFY((window = fixture.comms()->getWindow(conversation)) && window->isVisible());
        // Choosing Chat for two contacts must not leave a one-to-one conversation with either of
        // them beside the group.
        QVERIFY(!fixture.session()->commsSessionController()->getSession(kAaron));
        QVERIFY(!fixture.session()->commsSessionController()->getSession(kAbel));

        // The room lists the user and the two contacts.
        QTRY_COMPARE(TestSupport::participantsHeadings(window->contentItem()),
                     QStringList{QStringLiteral("Participants (3)")});
        // Read once the heading shows three. The order of the rows is not checked, and the list of
        // names is printed on failure.
        const QStringList listed = TestSupport::participantRowNames(window->contentItem());
        QVERIFY2(listed.contains(kAaronName) && listed.contains(kAbelName), qPrintable(listed.join(", ")));

        QQuickItem* ui = focusedConversation(window);
        QVERIFY(ui);
        sendLine(window, QStringLiteral("Hello both"));

        // The group chat is fetched afresh on each poll, because the map in made is a copy taken
        // before the message was sent and would never show it.
        QTRY_COMPARE(TestSupport::simGroupChats().first().toMap().value(QStringLiteral("messages")).toList().size(), 1);
        const QVariantMap sent =
            TestSupport::simGroupChats().first().toMap().value(QStringLiteral("messages")).toList().first().toMap();
        QCOMPARE(sent.value(QStringLiteral("text")).toString(), QStringLiteral("Hello both"));
        QCOMPARE(sent.value(QStringLiteral("from")).toString(), kOwn);
        QTRY_COMPARE(plainTextOf(findVisualItem(lastRow(ui), QStringLiteral("messageText"))),
                     QStringLiteral("Hello both"));
        // Checked again after sending: the message must change neither the number of participants
        // nor the number of headings.
        QCOMPARE(TestSupport::participantsHeadings(window->contentItem()), QStringList{QStringLiteral("Participants (3)")});
        QCOMPARE(warnings.lines().join(QLatin1Char('\n')), QString());
        QVERIFY2(log.failedGuards().isEmpty(), qPrintable(log.failedGuards().join('\n')));
    }
};

// The class is declared in this source file, so the moc output included below is needed for its
// slots to be found and run.
KC_OFFSCREEN_TEST_MAIN(TestConversationChatApp, ZULKApplication, Initialized)

#include "tst_conversation_chat_app.moc"
