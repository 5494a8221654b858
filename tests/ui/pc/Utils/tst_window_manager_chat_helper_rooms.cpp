#include "Dialogs/configure_room.h"
#include "Utils/window_manager_chat_helper.h"
#include "Widgets/Conference/xmpp_password_dialog.h"

#include <chat_alerting_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <message_boxes.h>
#include <sim_requests.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/XmppSession.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::ChatAlertingFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
const QString kRoom = QStringLiteral("planning@conference.example.test");
const QString kAdHocRoom = QStringLiteral("adhoc-ada@conference.example.test");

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
    ~DialogCleaner()
    {
        qDeleteAll(openWindows<Dialogs::ConfigureRoom>());
        qDeleteAll(openWindows<Widgets::Conference::XmppPasswordDialog>());
    }
};

void deliverDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

class TestWindowManagerChatHelperRooms : public QObject
{
    Q_OBJECT

    void openRoom(const QString& jid)
    {
        QVERIFY(!simService()->incomingChatInvitation(jid, {{QStringLiteral("kind"), QStringLiteral("group")}})
                     .isEmpty());
        m_Fixture->forgetArrival();
    }

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }
    void init() { m_Fixture = std::make_unique<ChatAlertingFixture>(); }
    void cleanup()
    {
        m_Fixture.reset();
        deliverDeletes();
    }

    // One dialog per room; the members arrive into it; after it closed they are only logged.
    void oneConfigurationDialogPerRoom()
    {
        DialogCleaner cleaner;
        openRoom(kRoom);
        Utils::WindowManagerChatHelper* helper = m_Fixture->manager().getChatHelper();

        simService()->roomConfiguration(kRoom, false);
        simService()->roomConfiguration(kRoom, false);

        QCOMPARE(openWindows<Dialogs::ConfigureRoom>().size(), 1);
        Dialogs::ConfigureRoom* dialog = helper->getConfigureRoomDialog(kRoom);
        QVERIFY(dialog);
        QVERIFY(!dialog->isCreateMode());
        QCOMPARE(requestsNamed(QStringLiteral("chat.requestRoomMembers")).size(), 1);
        QSignalSpy members(m_Fixture->session()->xmppChatController(),
                           &Zelq::Controllers::XmppChatController::memberListReceived);
        QVERIFY(members.wait());

        dialog->close();
        deliverDeletes();
        QVERIFY(openWindows<Dialogs::ConfigureRoom>().isEmpty());
        QVERIFY(!helper->getConfigureRoomDialog(kRoom));
        TestSupport::LogCapture logs;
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

        emit m_Fixture->session()->xmppChatController()->memberListReceived(kRoom, jids);
        QCOMPARE(dialog->memberList()->count(), 2);
        dialog->memberList()->item(1)->setSelected(true);
        dialog->removeButton()->click();

        const auto removed = requestsNamed(QStringLiteral("chat.removeParticipants"));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().value(QStringLiteral("jids")).toStringList(), QStringList{jids.at(1)});
        QCOMPARE(dialog->memberList()->count(), 1);
    }

    void createModeAcceptAndCancel_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("configured");
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("chatClosed");
        QTest::newRow("accepted") << true << 1 << 1 << 0;
        QTest::newRow("cancelled") << false << 0 << 0 << 1;
    }

    void createModeAcceptAndCancel()
    {
        QFETCH(bool, accept);
        DialogCleaner cleaner;
        openRoom(kRoom);
        QSignalSpy created(m_Fixture->manager().getChatHelper(), &Utils::WindowManagerChatHelper::projectRoomCreated);
        simService()->roomConfiguration(kRoom, true);
        Dialogs::ConfigureRoom* dialog = m_Fixture->manager().getChatHelper()->getConfigureRoomDialog(kRoom);
        QVERIFY(dialog);
        QVERIFY(dialog->isCreateMode());
        QVERIFY(requestsNamed(QStringLiteral("chat.requestRoomMembers")).isEmpty());
        QLineEdit* name = dialog->fieldEdit(QStringLiteral("muc#roomconfig_roomname"));
        QVERIFY(name);
        name->setText(QStringLiteral("Planning"));

        if (accept)
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        else
            dialog->close();

        const auto configured = requestsNamed(QStringLiteral("chat.roomConfigured"));
        QTEST(int(configured.size()), "configured");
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
        const QString own = Zelq::Services::Xmpp::XmppJidValidator::roomJid(
            m_Fixture->session()->xmppSession()->getOwnJid(), Zelq::Services::Xmpp::XmppJidValidator::MyRoom);
        QVERIFY(m_Fixture->session()->myroomController()->isMyRoomChat(own));
        openRoom(own);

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
        QVERIFY(openWindows<Dialogs::ConfigureRoom>().isEmpty());
    }

    // One reaction per join failure.
    void joinErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("prompts");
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
        simService()->incomingMessage(kRoom, QStringLiteral("bob@x.test"), QStringLiteral("hi"), {});

        simService()->failRoomJoin(kRoom, error);

        const auto prompt = openWindows<Widgets::Conference::XmppPasswordDialog>();
        QTEST(int(prompt.size()), "prompts");
        if (prompts)
            QCOMPARE(prompt.first()->messageLabel()->text(), text);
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
        QSignalSpy entered(m_Fixture->manager().getChatHelper(), &Utils::WindowManagerChatHelper::passwordEntered);
        simService()->failRoomJoin(kRoom, 1);
        const auto prompts = openWindows<Widgets::Conference::XmppPasswordDialog>();
        QCOMPARE(prompts.size(), 1);

        if (enter) {
            prompts.first()->passwordEdit()->setText(secret);
            prompts.first()->buttonBox()->button(QDialogButtonBox::Ok)->click();
        } else {
            prompts.first()->close();
        }

        QCOMPARE(entered.count(), enter ? 1 : 0);
        if (enter)
            QCOMPARE(entered.first(), (QVariantList{kRoom, secret}));
        QCOMPARE(requestsNamed(QStringLiteral("chat.passwordEntered")).size(), enter ? 1 : 0);
        QCOMPARE(requestsNamed(QStringLiteral("chat.passwordEnterCanceled")).size(), enter ? 0 : 1);
        for (const QVariant& request : simService()->requests())
            for (const QVariant& value : request.toMap().value(QStringLiteral("args")).toMap())
                QVERIFY2(!value.toString().contains(secret),
                         qPrintable(request.toMap().value(QStringLiteral("what")).toString()));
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
        if (trigger == "destroy") {
            simService()->failRoomDestruction();
            m_Fixture->session()->xmppChatController()->destroyRoom(kRoom);
        } else if (trigger == "configure") {
            simService()->forbidRoomConfiguration();
            simService()->roomConfiguration(kRoom, false);
        } else if (trigger == "addPeople") {
            simService()->failAddingContacts({QStringLiteral("Ada Lovelace"), QStringLiteral("Bob")});
        } else {
            simService()->failNextSend(kRoom);
            m_Fixture->conversation(kRoom)->getChat()->send(QStringLiteral("hello"), {}, QString());
        }

        QTRY_COMPARE(TestSupport::messageBoxes().size(), 1);
        QPointer<Dialogs::MessageWindow> box = TestSupport::messageBoxes().first();
        QTEST(box->windowTitle(), "title");
        QTEST(box->text(), "text");
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
    std::unique_ptr<ChatAlertingFixture> m_Fixture;
};

QTEST_MAIN(TestWindowManagerChatHelperRooms)
#include "tst_window_manager_chat_helper_rooms.moc"
