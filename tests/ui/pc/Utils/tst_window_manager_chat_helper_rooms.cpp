/*
 * Qt Test cases for the dialogs and message boxes that the chat helper raises for rooms:
 * configuration, password prompt, deletion question and errors. init() gives each test and data
 * row a fresh fixture, and cleanup() drops it and carries out pending deletions. Typically a test
 * opens a room by a simulated invitation and makes the simulation report a configuration, a failed
 * join or an error. It then finds the dialog among the application's top-level windows, works its
 * controls by object name and checks the recorded requests. A DialogCleaner at the top of a test
 * removes dialogs left open, also when a check fails half-way.
 */
#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Models/Chat/room_members_model.h"
#include "Utils/window_manager_chat_helper.h"
#include "Widgets/Conference/xmpp_password_dialog.h"

#include <chat_alerting_fixture.h>
#include <log_capture.h>
#include <marking_translator.h>
#include <main_window_fixture.h>
#include <message_boxes.h>
#include <sim_requests.h>
#include <user_setting_guard.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Simulation/AccountModel.h>

#include <QApplication>
#include <QJsonDocument>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QRadioButton>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ChatAlertingFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
const QString kRoom = QStringLiteral("planning@conference.example.test");
// Opened with the same options as kRoom in these tests, so it is the JID that sets it apart as an
// ad-hoc room.
const QString kAdHocRoom = QStringLiteral("adhoc-ada@conference.example.test");
// Rooms of the tests' account: the user owns the book club; the vault has a password.
const QString kBookClub = QStringLiteral("book-club@conference.kestrov.invalid");
const QString kVault = QStringLiteral("vault@conference.kestrov.invalid");
// Has to match the password the simulated account holds for the vault, or
// protectedRoomIsEnteredWithItsPassword() cannot enter.
const QString kVaultPassword = QStringLiteral("amber-lantern");

// Finds dialogs that the code under test opens without handing out a pointer. Hidden windows are
// found too, and a dialog scheduled for deletion is still listed until deliverDeletes() has run,
// so counts taken after a close need that call first.
template <typename T>
QList<T*> openWindows()
{
    QList<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<T*>(widget))
            found << window;
    return found;
}

// Every dialog of these kinds left open goes when the check ends.
struct DialogCleaner
{
    // Deletes at once rather than through deleteLater(), so nothing is left for an event loop. A
    // failed QVERIFY returns early from the test and still passes through here. Each call of
    // openWindows() builds its own list, which stays intact while the widgets disappear.
    ~DialogCleaner()
    {
        qDeleteAll(openWindows<Dialogs::ConfigureRoom>());
        qDeleteAll(openWindows<Widgets::Conference::XmppPasswordDialog>());
        qDeleteAll(openWindows<Dialogs::DeleteRoomDialog>());
    }
};

// Null for a null window, an unknown object name or a child of another type. Where a caller
// dereferences the result directly, it relies on the form having that part.
template <typename T>
T* part(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
}

// A failed QVERIFY returns from this helper only: a null button marks the test as failed, but the
// caller carries on. The click lands near the left edge, where a check box has its indicator in a
// left-to-right layout; for a height of 24 the point is (4, 12).
void click(QAbstractButton* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// The only prompt open, or null.
Widgets::Conference::XmppPasswordDialog* onlyPrompt()
{
    const auto prompts = openWindows<Widgets::Conference::XmppPasswordDialog>();
    // Two open prompts give null as well, so waiting for a prompt with this also waits for an
    // older one to be gone.
    return prompts.size() == 1 ? prompts.first() : nullptr;
}

// Reads the simulation's own state rather than the recorded requests, so it shows whether a room
// was really entered and not just asked for. Missing keys lead to an empty list.
QStringList enteredRooms()
{
    return TestSupport::simService()
        ->snapshot()
        .value(QStringLiteral("parts"))
        .toMap()
        .value(QStringLiteral("chat"))
        .toMap()
        .value(QStringLiteral("enteredRooms"))
        .toStringList();
}

// deleteLater() only posts an event. Asking for this event type by name carries out the pending
// deletions of all objects at once, after which QPointers to them are null and openWindows() no
// longer lists them.
void deliverDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

// Unlike a fixture local to a test, m_Fixture is shared by the helper functions and the slots of
// this class; it exists from init() to cleanup().
class TestWindowManagerChatHelperRooms : public QObject
{
    Q_OBJECT

    void openRoom(const QString& jid)
    {
        // Not a slot, so Qt Test does not run it as a test. A failure here returns to the calling
        // test, which continues.
        QVERIFY(!simService()->incomingChatInvitation(jid, {{QStringLiteral("kind"), QStringLiteral("group")}})
                     .isEmpty());
        // Clears the alerts raised by the invitation, so the test starts from the open room alone.
        m_Fixture->forgetArrival();
    }

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }
    void init() { m_Fixture = std::make_unique<ChatAlertingFixture>(); }
    void cleanup()
    {
        // The fixture goes first, since its destruction may schedule further deletions. They are
        // then carried out before the next test builds its own fixture.
        m_Fixture.reset();
        deliverDeletes();
    }

    // One dialog per room; the members arrive into it; after it closed they are only logged.
    void oneConfigurationDialogPerRoom()
    {
        DialogCleaner cleaner;
        openRoom(kRoom);
        Utils::WindowManagerChatHelper* helper = m_Fixture->manager().getChatHelper();

        // Reported twice on purpose: the second report for the same room must neither open another
        // dialog nor ask for the members again, so both counts below stay at 1.
        simService()->roomConfiguration(kRoom, false);
        simService()->roomConfiguration(kRoom, false);

        QCOMPARE(openWindows<Dialogs::ConfigureRoom>().size(), 1);
        Dialogs::ConfigureRoom* dialog = helper->getConfigureRoomDialog(kRoom);
        QVERIFY(dialog);
        QVERIFY(!dialog->isCreateMode());
        QCOMPARE(requestsNamed(QStringLiteral("chat.requestRoomMembers")).size(), 1);
        // The request is already out when the spy is made. The reply arrives through the event
        // loop, so the spy is still in time to see it.
        QSignalSpy members(m_Fixture->session()->xmppChatController(),
                           &Zelq::Controllers::XmppChatController::memberListReceived);
        QVERIFY(members.wait());

        // Closing leads to a deferred deletion. Only once that is delivered is the window gone and
        // does the helper return null for the room.
        dialog->close();
        deliverDeletes();
        QVERIFY(openWindows<Dialogs::ConfigureRoom>().isEmpty());
        QVERIFY(!helper->getConfigureRoomDialog(kRoom));
        TestSupport::LogCapture logs;
        // Emitted by hand to play a reply that comes too late: with no dialog left for the room,
        // it must end in a single log line.
        emit m_Fixture->session()->xmppChatController()->memberListReceived(kRoom, {QStringLiteral("bob@x.test")});
        QCOMPARE(logs.texts(3).filter(QStringLiteral("Received member list for room without config window: ") + kRoom)
                     .size(),
                 1);
    }

    void membersFillTheDialogAndCanBeRemoved()
    {
        DialogCleaner cleaner;
        openRoom(kRoom);
        simService()->roomConfiguration(kRoom, false);
        Dialogs::ConfigureRoom* dialog = m_Fixture->manager().getChatHelper()->getConfigureRoomDialog(kRoom);
        QVERIFY(dialog);
        const QStringList jids{QStringLiteral("bob@x.test"), QStringLiteral("eve@x.test")};

        // Hands the dialog two known members straight from the controller's signal; the rows are
        // there as soon as the emit returns.
        emit m_Fixture->session()->xmppChatController()->memberListReceived(kRoom, jids);
        QCOMPARE(dialog->membersModel()->rowCount(), 2);
        // Shown from the event loop.
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* list = part<QListView>(dialog, "membersList");
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list->viewport(), Qt::Key_Space);
        click(part<QPushButton>(dialog, "removeButton"));

        const auto removed = requestsNamed(QStringLiteral("chat.removeParticipants"));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().value(QStringLiteral("jids")).toStringList(), QStringList{jids.at(1)});
        QCOMPARE(dialog->membersModel()->rowCount(), 1);
    }

    // The user's own room, edited: its members arrive from the server, named by the contacts.
    void editedRoomListsItsMembersByName()
    {
        DialogCleaner cleaner;
        openRoom(kBookClub);
        simService()->roomConfiguration(kBookClub, false);
        Dialogs::ConfigureRoom* dialog = m_Fixture->manager().getChatHelper()->getConfigureRoomDialog(kBookClub);
        QVERIFY(dialog);
        // Attached before the wait for the rows, so the model's signals and indexes are checked
        // while the members come in. A broken rule is reported as a test failure.
        QAbstractItemModelTester tester(dialog->membersModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(part<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Book club"));
        QVERIFY(part<QRadioButton>(dialog, "privateRoomButton")->isChecked());
        QTRY_COMPARE(dialog->membersModel()->rowCount(), 6);
        QStringList names;
        // The names are compared as a list, so the order of the rows is checked along with the
        // texts.
        for (int row = 0; row < 6; ++row)
            names << dialog->membersModel()->index(row, 0).data().toString();
        // The user is no contact of their own: shown by the JID.
        QCOMPARE(names, (QStringList{"alice@kestrov.invalid", "Jonas Lindqvale", "Dorian Brackwood", "Quinn Elstow",
                                     "Tilda Orlwyn", "Greta Thornquist"}));
    }

    // Create waits while the chat connection is down.
    void createFollowsTheXmppConnection()
    {
        DialogCleaner cleaner;
        openRoom(kRoom);
        simService()->roomConfiguration(kRoom, true);
        Dialogs::ConfigureRoom* dialog = m_Fixture->manager().getChatHelper()->getConfigureRoomDialog(kRoom);
        QVERIFY(dialog);
        auto* create = part<QPushButton>(dialog, "createButton");
        // A name is typed first so that from here on only the connection can switch the button
        // off.
        QTest::keyClicks(part<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Planning"));
        QVERIFY(create->isEnabled());
        // Each pass goes back to state 3, the one in which Create is enabled, before it enters the
        // state under test. So 2, 4, 5 and 0 are each reached from an enabled button, and none
        // passes merely because the button was still disabled. A failure prints the state.
        for (int state : {2, 4, 5, 0}) {
            TestSupport::simSession().setSubSessionState(1, 3);
            TestSupport::simSession().setSubSessionState(1, state);
            QVERIFY2(!create->isEnabled(), qPrintable(QString::number(state)));
        }
        TestSupport::simSession().setSubSessionState(1, 3);
        QVERIFY(create->isEnabled());
    }

    void createModeAcceptAndCancel_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("configured");
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("chatClosed");
        // Accepting sends one configuration, announces one new room and leaves the chat open.
        // Cancelling does neither and closes the chat, as the room was never set up.
        QTest::newRow("accepted") << true << 1 << 1 << 0;
        QTest::newRow("cancelled") << false << 0 << 0 << 1;
    }

    void createModeAcceptAndCancel()
    {
        QFETCH(bool, accept);
        DialogCleaner cleaner;
        openRoom(kRoom);
        QSignalSpy created(m_Fixture->manager().getChatHelper(), &Utils::WindowManagerChatHelper::projectRoomCreated);
        // The true flag reports a room that is being created; the edit tests pass false.
        simService()->roomConfiguration(kRoom, true);
        Dialogs::ConfigureRoom* dialog = m_Fixture->manager().getChatHelper()->getConfigureRoomDialog(kRoom);
        QVERIFY(dialog);
        QVERIFY(dialog->isCreateMode());
        // Only an existing room has its members fetched: in oneConfigurationDialogPerRoom() the
        // same request is expected once.
        QVERIFY(requestsNamed(QStringLiteral("chat.requestRoomMembers")).isEmpty());
        QLineEdit* name = part<QLineEdit>(dialog, "nameEdit");
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("Planning"));

        if (accept)
            click(part<QPushButton>(dialog, "createButton"));
        else
            click(part<QPushButton>(dialog, "cancelButton"));

        // Read right after the click with no wait, so the buttons must do their work
        // synchronously.
        const auto configured = requestsNamed(QStringLiteral("chat.roomConfigured"));
        QTEST(int(configured.size()), "configured");
        // first() is valid here because the QTEST above leaves the test unless the accepted row
        // has its one request.
        if (accept)
            QCOMPARE(configured.first().value(QStringLiteral("muc#roomconfig_roomname")).toString(),
                     QStringLiteral("Planning"));
        QTEST(int(created.count()), "created");
        QTEST(int(requestsNamed(QStringLiteral("chat.close")).size()), "chatClosed");
    }

    void ownPersonalRoomCannotBeConfigured()
    {
        TestSupport::MessageBoxCleaner boxes;
        DialogCleaner cleaner;
        // The address is built from the user's JID in the same way the application names a
        // personal room.
        const QString own = Zelq::Services::Xmpp::XmppJidValidator::roomJid(
            m_Fixture->session()->xmppSession()->getOwnJid(), Zelq::Services::Xmpp::XmppJidValidator::MyRoom);
        // A precondition of the test: if the controller did not take this address for the user's
        // own room, the report below would lead to an ordinary configuration dialog.
        QVERIFY(m_Fixture->session()->myroomController()->isMyRoomChat(own));
        openRoom(own);

        // The report that opens a dialog for kRoom must here end in one message box and a closed
        // chat.
        simService()->roomConfiguration(own, false);

        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        QCOMPARE(TestSupport::messageBoxes().first()->windowTitle(), QStringLiteral("Unable to Join"));
        QCOMPARE(TestSupport::messageBoxes().first()->text(),
                 QStringLiteral("It seems the room you have selected has not been configured. We are sorry for the "
                                "inconvenience."));
        QCOMPARE(requestsNamed(QStringLiteral("chat.close")).size(), 1);
        QVERIFY(openWindows<Dialogs::ConfigureRoom>().isEmpty());
    }

    void adHocRoomGetsNoDialog()
    {
        DialogCleaner cleaner;
        openRoom(kAdHocRoom);
        simService()->roomConfiguration(kAdHocRoom, false);
        // No wait is needed to trust the absence: for kRoom the dialog exists at this very point,
        // as soon as roomConfiguration() has returned.
        QVERIFY(openWindows<Dialogs::ConfigureRoom>().isEmpty());
    }

    // One reaction per join failure.
    void joinErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("prompts");
        // Used in two ways: as the prompt's error line where a prompt is expected, and as the
        // title of the message box where none is. An empty text stands for no reaction at all.
        QTest::addColumn<QString>("text");
        QTest::newRow("0: nothing") << 0 << 0 << QString();
        QTest::newRow("1: password required") << 1 << 1 << "A password is required to enter this room";
        QTest::newRow("2: incorrect password") << 2 << 1 << "Incorrect password";
        QTest::newRow("3: members only") << 3 << 0 << "Private Room";
        QTest::newRow("4: banned") << 4 << 0 << "Error joining room";
    }

    void joinErrors()
    {
        QFETCH(int, error);
        QFETCH(int, prompts);
        QFETCH(QString, text);
        TestSupport::MessageBoxCleaner boxes;
        DialogCleaner cleaner;
        openRoom(kRoom);
        // The toast's connection as well as the chat model's: still one reaction.
        TestSupport::simChat().incomingMessage(kRoom, QStringLiteral("bob@x.test"), QStringLiteral("hi"), {});

        simService()->failRoomJoin(kRoom, error);

        const auto prompt = openWindows<Widgets::Conference::XmppPasswordDialog>();
        QTEST(int(prompt.size()), "prompts");
        if (prompts)
            QCOMPARE(part<QLabel>(prompt.first(), "errorLabel")->text(), text);
        // Reads as (text.isEmpty() || prompts) ? 0 : 1. Error 3 has a text and no prompt, so one
        // box is expected; error 1 has a prompt and error 0 has no text, so both expect none.
        const int expectedBoxes = text.isEmpty() || prompts ? 0 : 1;
        QCOMPARE(TestSupport::messageBoxes().size(), expectedBoxes);
        if (expectedBoxes)
            QCOMPARE(TestSupport::messageBoxes().first()->windowTitle(), text);
    }

    void passwordPrompt_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("entered") << true;
        QTest::newRow("cancelled") << false;
    }

    // The password reaches the group-chat controller and is never written to its requests.
    void passwordPrompt()
    {
        QFETCH(bool, enter);
        DialogCleaner cleaner;
        openRoom(kRoom);
        const QString secret = QStringLiteral("s3cret-Room");
        // The signal is the one place where the password is expected in plain text; the loop at
        // the end searches the requests for it.
        QSignalSpy entered(m_Fixture->manager().getChatHelper(), &Utils::WindowManagerChatHelper::passwordEntered);
        simService()->failRoomJoin(kRoom, 1);
        const auto prompts = openWindows<Widgets::Conference::XmppPasswordDialog>();
        QCOMPARE(prompts.size(), 1);

        if (enter) {
            QTest::keyClicks(part<QLineEdit>(prompts.first(), "passwordEdit"), secret);
            click(part<QPushButton>(prompts.first(), "okButton"));
        } else {
            // Closing the window without an answer counts as cancelling and must be reported as
            // such, so the join is not left waiting for a password.
            prompts.first()->close();
        }

        QCOMPARE(entered.count(), enter ? 1 : 0);
        if (enter)
            QCOMPARE(entered.first(), (QVariantList{kRoom, secret}));
        QCOMPARE(requestsNamed(QStringLiteral("chat.passwordEntered")).size(), enter ? 1 : 0);
        QCOMPARE(requestsNamed(QStringLiteral("chat.passwordEnterCanceled")).size(), enter ? 0 : 1);
        // Looks at the value of each argument of each recorded request. Range-based iteration over
        // a QVariantMap yields its values, not its keys. A failure prints only the name of the
        // request.
        for (const QVariant& request : simService()->requests())
            for (const QVariant& value : request.toMap().value(QStringLiteral("args")).toMap())
                QVERIFY2(!value.toString().contains(secret),
                         qPrintable(request.toMap().value(QStringLiteral("what")).toString()));
    }

    // Delete asks first; the check box decides whether the next deletion asks again.
    void deletingARoom_data()
    {
        // The two choices are independent, so the rows cover all four combinations.
        QTest::addColumn<bool>("keepAsking");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Delete, keep asking") << true << true;
        QTest::newRow("Delete, stop asking") << false << true;
        QTest::newRow("Cancel, keep asking") << true << false;
        QTest::newRow("Cancel, stop asking") << false << false;
    }

    void deletingARoom()
    {
        QFETCH(bool, keepAsking);
        QFETCH(bool, confirm);
        DialogCleaner cleaner;
        TestSupport::UserSettingGuard ask(m_Fixture->session(), Zelq::Setting::AskBeforeDeletingRoom);
        // Starts with no stored answer, so the first deletion has to ask whatever the setting held
        // before.
        ask.clear();
        Utils::WindowManagerChatHelper* helper = m_Fixture->manager().getChatHelper();
        // The room must exist at the start, or its absence at the end would prove nothing.
        QVERIFY(simService()->account()->room(kBookClub));

        helper->deleteRoom(kBookClub, QStringLiteral("Book club"));

        const auto asked = openWindows<Dialogs::DeleteRoomDialog>();
        QCOMPARE(asked.size(), 1);
        QPointer<Dialogs::DeleteRoomDialog> dialog = asked.first();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete Room?"));
        QCOMPARE(part<QLabel>(dialog, "label")->text(), QStringLiteral("Are you sure you want to delete Book club?"));
        // Opening the question must not destroy anything yet.
        QVERIFY(requestsNamed(QStringLiteral("chat.destroyRoom")).isEmpty());
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The box starts ticked, so a single click clears it; to keep asking it is left alone.
        if (!keepAsking)
            click(part<QCheckBox>(dialog, "alwaysAskCheckBox"));
        click(part<QPushButton>(dialog, confirm ? "yesButton" : "noButton"));

        // The check box is stored for Cancel as well as for Delete: it answers whether to ask
        // again, not whether to delete.
        QCOMPARE(ask.value(), QVariant(keepAsking));
        const auto destroyed = requestsNamed(QStringLiteral("chat.destroyRoom"));
        QCOMPARE(destroyed.size(), confirm ? 1 : 0);
        if (confirm)
            QCOMPARE(destroyed.first().value(QStringLiteral("room")).toString(), kBookClub);
        // Both sides are conditions: the room is gone exactly when the deletion was confirmed.
        QCOMPARE(simService()->account()->room(kBookClub) == nullptr, confirm);
        // The answered dialog has to be destroyed before the second deletion. Otherwise
        // openWindows() would still list it below, and a row that stops asking would find 1 dialog
        // where it expects 0.
        deliverDeletes();
        QVERIFY(!dialog);

        // The next deletion of another room.
        helper->deleteRoom(kVault, QStringLiteral("Vault"));
        QCOMPARE(openWindows<Dialogs::DeleteRoomDialog>().size(), keepAsking ? 1 : 0);
        // Without the question the vault is destroyed at once. This holds also for "Cancel, stop
        // asking", where the first room was spared.
        QCOMPARE(simService()->account()->room(kVault) == nullptr, !keepAsking);
    }

    // Closed by its frame, or after the session went: nothing stored, nothing destroyed.
    void deletionDialogWithoutAnAnswer()
    {
        DialogCleaner cleaner;
        TestSupport::UserSettingGuard ask(m_Fixture->session(), Zelq::Setting::AskBeforeDeletingRoom);
        ask.clear();
        m_Fixture->manager().getChatHelper()->deleteRoom(kBookClub, QStringLiteral("Book club"));
        // value(0) gives null for an empty list where first() must not be called, so a missing
        // dialog is reported by the next check.
        QPointer<Dialogs::DeleteRoomDialog> dialog = openWindows<Dialogs::DeleteRoomDialog>().value(0);
        QVERIFY(dialog);
        dialog->close();
        // An invalid QVariant means that nothing was stored, which differs from a stored false.
        QVERIFY(!ask.value().isValid());
        QVERIFY(requestsNamed(QStringLiteral("chat.destroyRoom")).isEmpty());

        // Built without a session, as a dialog would be left after its session went. Null is
        // passed for both of the last arguments.
        auto* orphan = new Dialogs::DeleteRoomDialog(kBookClub, QStringLiteral("Book club"), nullptr, nullptr);
        QSignalSpy accepted(orphan, &Dialogs::DeleteRoomDialog::accepted);
        orphan->show();
        QVERIFY(QTest::qWaitForWindowExposed(orphan));
        // Clearing the box and then choosing Delete is the answer that would otherwise store the
        // setting and destroy the room. The dialog must still close as accepted and leave both
        // undone.
        click(part<QCheckBox>(orphan, "alwaysAskCheckBox"));
        click(part<QPushButton>(orphan, "yesButton"));
        QCOMPARE(accepted.count(), 1);
        QVERIFY(!ask.value().isValid());
    }

    // The prompt names an ad-hoc room "Group Chat", any other by its JID, and says why it asks.
    void passwordPromptTexts_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("error");
        QTest::newRow("ad-hoc room, required") << kAdHocRoom << 1 << "Group Chat"
                                               << "A password is required to enter this room";
        QTest::newRow("named room, incorrect") << kRoom << 2 << kRoom << "Incorrect password";
        // A reason without a text of its own leaves the error line empty; the title does not
        // depend on the reason.
        QTest::newRow("named room, other reason") << kRoom << 3 << kRoom << "";
    }

    void passwordPromptTexts()
    {
        QFETCH(QString, room);
        QFETCH(int, reason);
        DialogCleaner cleaner;
        // Read without showing the dialog, so title, error line and echo mode must be set by the
        // constructor.
        auto* prompt = new Widgets::Conference::XmppPasswordDialog(room, reason, false);
        QTEST(prompt->windowTitle(), "title");
        QTEST(part<QLabel>(prompt, "errorLabel")->text(), "error");
        QCOMPARE(part<QLineEdit>(prompt, "passwordEdit")->echoMode(), QLineEdit::Password);
        QVERIFY(prompt->minimumWidth() >= 250);
    }

    // OK and Return do nothing while the field is empty; typing enables OK, clearing disables it.
    void passwordPromptWaitsForAPassword()
    {
        DialogCleaner cleaner;
        auto* prompt = new Widgets::Conference::XmppPasswordDialog(kRoom, 1, false);
        QSignalSpy entered(prompt, &Widgets::Conference::XmppPasswordDialog::passwordEntered);
        prompt->show();
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        auto* edit = part<QLineEdit>(prompt, "passwordEdit");
        auto* ok = part<QPushButton>(prompt, "okButton");
        QVERIFY(!ok->isEnabled());
        // Return goes to the field and not to the button, so this checks a second way to accept; a
        // disabled OK alone would not show that it is blocked.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(entered.count(), 0);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QVERIFY(ok->isEnabled());
        // Back to empty after text was typed: the button must follow the present content, not the
        // fact that something was once entered.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(entered.count(), 0);
        QVERIFY(prompt->isVisible());

        QTest::keyClicks(edit, QStringLiteral("x"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(entered.count(), 1);
        // Nothing of the typed text stays in the widget.
        QVERIFY(edit->text().isEmpty());
    }

    // The room with a password refuses the join; a wrong password is asked again, the right one
    // enters; no log line and no request holds what was typed.
    void protectedRoomIsEnteredWithItsPassword()
    {
        DialogCleaner cleaner;
        // Capturing starts before the room is opened, so the search at the end covers the whole
        // exchange.
        TestSupport::LogCapture logs;
        const QString wrong = QStringLiteral("brass-lantern");
        openRoom(kVault);
        // failRoomJoin() is not used here: the simulated room itself refuses the join, and the
        // prompt is waited for.
        QTRY_VERIFY(onlyPrompt());
        QCOMPARE(part<QLabel>(onlyPrompt(), "errorLabel")->text(),
                 QStringLiteral("A password is required to enter this room"));
        QCOMPARE(onlyPrompt()->windowTitle(), kVault);

        QPointer<Widgets::Conference::XmppPasswordDialog> first = onlyPrompt();
        QTest::keyClicks(part<QLineEdit>(first, "passwordEdit"), wrong);
        click(part<QPushButton>(first, "okButton"));
        // Carries out the deletion of the answered prompt now. onlyPrompt() gives null while two
        // are open, so the wait below would otherwise depend on when the first one goes.
        deliverDeletes();
        QVERIFY(!first);
        QTRY_VERIFY(onlyPrompt());
        QCOMPARE(part<QLabel>(onlyPrompt(), "errorLabel")->text(), QStringLiteral("Incorrect password"));
        // The wrong password must not have entered the room in spite of the request it sent.
        QVERIFY(enteredRooms().isEmpty());

        // Made before the right password is typed, so the signal cannot be missed. The string form
        // of SIGNAL is matched by name at run time.
        QSignalSpy entered(m_Fixture->conversation(kVault)->getChat(), SIGNAL(roomEntered()));
        QPointer<Widgets::Conference::XmppPasswordDialog> second = onlyPrompt();
        QTest::keyClicks(part<QLineEdit>(second, "passwordEdit"), kVaultPassword);
        // Return is used this time and the OK button was used for the first try, so both ways of
        // answering reach the room.
        QTest::keyClick(part<QLineEdit>(second, "passwordEdit"), Qt::Key_Return);
        QVERIFY(entered.wait());
        QCOMPARE(enteredRooms(), QStringList{kVault});
        deliverDeletes();
        QVERIFY(openWindows<Widgets::Conference::XmppPasswordDialog>().isEmpty());
        // One request for each try, the wrong one included.
        QCOMPARE(requestsNamed(QStringLiteral("chat.passwordEntered")).size(), 2);

        for (const QString& line : logs.lines()) {
            QVERIFY2(!line.contains(wrong), qPrintable(line));
            QVERIFY2(!line.contains(kVaultPassword), qPrintable(line));
        }
        // The whole request is turned into text, nested values and names included, which searches
        // deeper than the check of the arguments in passwordPrompt().
        for (const QVariant& request : simService()->requests()) {
            const QString text = QString::fromUtf8(QJsonDocument::fromVariant(request).toJson());
            QVERIFY2(!text.contains(wrong) && !text.contains(kVaultPassword), qPrintable(text));
        }
    }

    // A language change: each dialog translates its form and its own texts again; the password
    // prompt only its error line.
    void dialogsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("dialog");
        // The translation context handed to the marking translator. A dialog's form and its class
        // have separate contexts, so each has a row of its own. The expected "T:" shows a text
        // that was translated again.
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("text");
        QTest::newRow("room form") << "configure" << QByteArray("ConfigureRoomDialog") << "createButton" << "T:Create";
        QTest::newRow("room title") << "configure" << QByteArray("Dialogs::ConfigureRoom") << "" << "T:Create Room";
        QTest::newRow("deletion form") << "delete" << QByteArray("ConfirmRoomDeletion") << "yesButton" << "T:Delete";
        QTest::newRow("deletion question") << "delete" << QByteArray("Dialogs::DeleteRoomDialog") << "label"
                                           << "T:Are you sure you want to delete Book club?";
        QTest::newRow("password error") << "password" << QByteArray("Widgets::Conference::XmppPasswordDialog")
                                        << "errorLabel" << "T:A password is required to enter this room";
        // The exception: this label keeps its plain text while its context is being translated.
        QTest::newRow("password form") << "password" << QByteArray("ChatroomPassword") << "label" << "Password";
    }

    void dialogsFollowTheLanguage()
    {
        QFETCH(QString, dialog);
        QFETCH(QByteArray, context);
        QFETCH(QString, child);
        DialogCleaner cleaner;
        QWidget* made = nullptr;
        if (dialog == "configure")
            made = new Dialogs::ConfigureRoom(kRoom, {}, true, 0, {}, nullptr);
        else if (dialog == "delete")
            made = new Dialogs::DeleteRoomDialog(kBookClub, QStringLiteral("Book club"), nullptr, nullptr);
        else
            made = new Widgets::Conference::XmppPasswordDialog(kRoom, 1, false);
        QPointer<QWidget> window = made;
        // Reads the text as it is at the time of the call, because the test needs it before,
        // during and after the translation. An empty child name stands for the window title; any
        // other name is looked for as a label first and then as a button.
        const auto shown = [&] {
            if (child.isEmpty())
                return window->windowTitle();
            auto* label = window->findChild<QLabel*>(child);
            return label ? label->text() : window->findChild<QAbstractButton*>(child)->text();
        };
        const QString before = shown();
        {
            // Lives only in this block, so that leaving it takes the translator away again and the
            // original text can be checked.
            TestSupport::MarkingTranslator translator(context);
            // Top-level windows learn of a new translator through posted events. Delivering them
            // here makes the new text readable without running the event loop; the same is needed
            // after the block for the way back.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            QTEST(shown(), "text");
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(shown(), before);
        // Deleted before the cleaner runs, which then no longer finds it. If a check has returned
        // earlier, the cleaner does it instead.
        delete window.data();
    }

    void errorBoxes_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("room destruction")
            << "destroy" << "Error Deleting Room"
            << "You are not the owner of this room. Only the owner can delete the room.";
        QTest::newRow("room configuration")
            << "configure" << "Error Editing Room"
            << "You are not the owner of this room. Only the owner can edit the room.";
        // The names that could not be added are expected one to a line, in the order in which the
        // test passes them.
        QTest::newRow("people without IM address")
            << "addPeople" << "Error adding people"
            << "Unable to add the following people to the session because they have no IM address:\nAda Lovelace\nBob"
           ;
        QTest::newRow("message not sent")
            << "send" << "Error Sending Message"
            << "Your message could not be sent due to a network issue. Because of this some chat messages might not "
               "be visible in the history.";
    }

    void errorBoxes()
    {
        QFETCH(QString, trigger);
        TestSupport::MessageBoxCleaner boxes;
        openRoom(kRoom);
        // Each branch first arms the simulation to refuse and then does what is refused, except
        // for adding people, where the simulation reports the failure directly. Arming has to come
        // first, because it applies to what follows.
        if (trigger == "destroy") {
            TestSupport::simChat().failNextRoomDestruction();
            m_Fixture->session()->xmppChatController()->destroyRoom(kRoom);
        } else if (trigger == "configure") {
            simService()->forbidRoomConfiguration();
            simService()->roomConfiguration(kRoom, false);
        } else if (trigger == "addPeople") {
            simService()->failAddingContacts({QStringLiteral("Ada Lovelace"), QStringLiteral("Bob")});
        } else {
            TestSupport::simChat().failNextSend(kRoom);
            m_Fixture->conversation(kRoom)->getChat()->send(QStringLiteral("hello"), {}, QString());
        }

        // Waits because a failure may be reported from the event loop. The exact count also
        // catches an error shown twice.
        QTRY_COMPARE(TestSupport::messageBoxes().size(), 1);
        QPointer<Dialogs::MessageWindow> box = TestSupport::messageBoxes().first();
        QTEST(box->windowTitle(), "title");
        QTEST(box->text(), "text");
    }

private:
    // Declared before the fixture, so if both are still set when the object is destroyed, the
    // fixture goes first.
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
    std::unique_ptr<ChatAlertingFixture> m_Fixture;
};

QTEST_MAIN(TestWindowManagerChatHelperRooms)
#include "tst_window_manager_chat_helper_rooms.moc"
