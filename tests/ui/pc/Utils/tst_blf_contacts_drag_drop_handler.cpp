/*
 * Tests which dragged calls a contact accepts and what happens after the drop. A simulated
 * conversation with the caller is brought into a chosen call state, and the caller's contact id,
 * written as text, serves as the dragged data; the target contact gets its line and work numbers
 * as properties. The acceptance rule is checked as a plain yes or no over a table, while drops are
 * judged by the message box they open and by the comms.transferCall requests recorded afterwards.
 */
#include "Utils/blf_contacts_drag_drop_handler.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QApplication>
#include <QTest>

#include <message_boxes.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;

namespace {
const QString kCaller = QStringLiteral("ben@kestrov.invalid");
const QString kTarget = QStringLiteral("carl@kestrov.invalid");
const int kConnected = 3;
const int kOnHold = 7;
} // namespace

class TestBlfContactsDragDropHandler : public QObject
{
    Q_OBJECT

    Zelq::Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }
    // The result is used without a null check, so both addresses must belong to contacts of the
    // signed-in account.
    Zelq::Contacts::IContact* contact(const QString& jid) const
    {
        return session()->contactsManager()->getContactByJid(jid).Ptr();
    }
    // A call with the caller's contact in that state; the id the drag carries.
    QString callInState(int state)
    {
        // The conversation has to exist before its call can be given a state and before
        // getSession() can find it.
        TestSupport::simConversations().createConversation(kCaller, {{"call", 0}, {"contact", kCaller}});
        TestSupport::simCalls().setCallState(kCaller, state);
        Zelq::Controllers::CommunicationSession* conversation =
            session()->commsSessionController()->getSession(kCaller);
        // An empty string reports failure to the tests, which check for it with QVERIFY; the macro
        // cannot stand here, because it returns without a value.
        if (!conversation || !conversation->getCall())
            return QString();
        // The client learns of the new state through the event loop, so the helper waits until its
        // own call object shows it and gives up after the default timeout.
        if (!QTest::qWaitFor([&] { return conversation->getCall()->getCallState() == state; }))
            return QString();
        return QString::number(contact(kCaller)->getId());
    }
    Zelq::Contacts::IContact* targetWith(const QString& lineNumber, const QString& workNumber)
    {
        Zelq::Contacts::IContact* target = contact(kTarget);
        // An empty string stands for a missing number. Both properties are written each time, so a
        // test does not depend on what the account holds for this contact.
        target->setProperty(Zelq::Contacts::Properties::BlfNumber, lineNumber);
        target->setProperty(Zelq::Contacts::Properties::WorkPhone, workNumber);
        return target;
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(KC_SEED); }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        simService()->clearRequests();
    }
    void cleanup()
    {
        // The tests count the open boxes, so one left over would spoil the next test; it is
        // removed while the session still exists.
        TestSupport::deleteMessageBoxes();
        m_SignedIn.reset();
    }

    void checkDropAllowed_data()
    {
        // This column holds a key, not the dragged text itself, because the contact ids are known
        // only once the test body has signed in and made the call.
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("transferAllowed");
        QTest::addColumn<QString>("lineNumber");
        QTest::addColumn<QString>("workNumber");
        QTest::addColumn<int>("callState");
        QTest::addColumn<bool>("allowed");

        QTest::newRow("connected call onto a line") << "call" << true << "2001" << "" << kConnected << true;
        QTest::newRow("held call onto a line") << "call" << true << "2001" << "" << kOnHold << true;
        // With the line number empty the work number alone makes the drop possible; the next row
        // empties both and the drop is refused.
        QTest::newRow("held call onto the default number") << "call" << true << "" << "+15550199" << kOnHold << true;
        QTest::newRow("held call onto a colleague without number") << "call" << true << "" << "" << kOnHold << false;
        QTest::newRow("ringing call") << "call" << true << "2001" << "" << 2 << false;
        QTest::newRow("transfer not allowed") << "call" << false << "2001" << "" << kConnected << false;
        QTest::newRow("two ids") << "two" << true << "2001" << "" << kConnected << false;
        // The text is a valid id, that of the target, but the test opened a conversation with the
        // caller only.
        QTest::newRow("no conversation") << "other" << true << "2001" << "" << kConnected << false;
        QTest::newRow("not a number") << "text" << true << "2001" << "" << kConnected << false;
    }
    void checkDropAllowed()
    {
        QFETCH(QString, dragged);
        QFETCH(bool, transferAllowed);
        QFETCH(QString, lineNumber);
        QFETCH(QString, workNumber);
        QFETCH(int, callState);
        QFETCH(bool, allowed);

        const QString callId = callInState(callState);
        QVERIFY(!callId.isEmpty());
        Zelq::Contacts::IContact* target = targetWith(lineNumber, workNumber);
        // With a caller id of 12 and a target id of 15, for instance, "call" gives "12", "two"
        // gives "12,15" and "other" gives "15".
        const QMap<QString, QString> texts{{"call", callId},
                                           {"two", callId + QLatin1Char(',') + QString::number(target->getId())},
                                           {"other", QString::number(target->getId())},
                                           {"text", QStringLiteral("x")}};
        Utils::BlfContactsDragDropHandler handler(session(), transferAllowed, nullptr);
        QCOMPARE(handler.checkDropAllowed(target, texts.value(dragged)), allowed);
    }

    // The question names both parties, offers Cancel (focused) and Transfer; Transfer hands
    // the call to the line's number, else to the default number.
    void transferAfterTheQuestion_data()
    {
        QTest::addColumn<QString>("lineNumber");
        QTest::addColumn<QString>("workNumber");
        QTest::addColumn<QString>("number");
        // Both numbers are present here, which shows that the line's number takes precedence over
        // the work number.
        QTest::newRow("line number") << "2001" << "+15550199" << "2001";
        QTest::newRow("default number") << "" << "+15550199" << "+15550199";
    }
    void transferAfterTheQuestion()
    {
        QFETCH(QString, lineNumber);
        QFETCH(QString, workNumber);
        QFETCH(QString, number);

        const QString callId = callInState(kOnHold);
        QVERIFY(!callId.isEmpty());
        Zelq::Contacts::IContact* target = targetWith(lineNumber, workNumber);
        Utils::BlfContactsDragDropHandler handler(session(), true, nullptr);
        handler.handleDrop(target, callId);

        // The box is already open when handleDrop() returns, so the drop does not block and the
        // test itself can press the button.
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        Dialogs::MessageWindow* question = TestSupport::messageBoxes().first();
        QCOMPARE(question->windowTitle(), QStringLiteral("Transfer"));
        QCOMPARE(question->text(), QStringLiteral("Do you want to transfer Ben Adams to Carl Moss?"));
        // Compared as a set, because the order of dialog buttons differs between platforms.
        QCOMPARE(TestSupport::buttonTexts(question).toSet(), (QSet<QString>{"Cancel", "Transfer"}));
        // focusWidget() names the child that holds the focus within the window, so the check does
        // not need the window to be active.
        QCOMPARE(question->focusWidget(), question->buttonBox()->button(QDialogButtonBox::Cancel));
        // Checked before the click, so the single request found afterwards must come from pressing
        // Transfer.
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.transferCall")).isEmpty());

        QVERIFY(TestSupport::clickButton(question, QStringLiteral("Transfer")));
        const QList<QVariantMap> transfers = TestSupport::requestsNamed(QStringLiteral("comms.transferCall"));
        QCOMPARE(transfers.size(), 1);
        QCOMPARE(transfers.first().value("number").toString(), number);
    }

    // A drop that may not transfer asks nothing.
    void refusedDropAsksNothing()
    {
        // State 2 is the ringing state that checkDropAllowed() refuses in the table. The target
        // has a line number, so the state is the only reason for refusal.
        const QString callId = callInState(2);
        QVERIFY(!callId.isEmpty());
        Utils::BlfContactsDragDropHandler handler(session(), true, nullptr);
        handler.handleDrop(targetWith("2001", QString()), callId);
        QVERIFY(TestSupport::messageBoxes().isEmpty());
    }

    // The call ending first closes the question; nothing is transferred.
    void questionClosesWithTheCall()
    {
        const QString callId = callInState(kConnected);
        QVERIFY(!callId.isEmpty());
        Utils::BlfContactsDragDropHandler handler(session(), true, nullptr);
        handler.handleDrop(targetWith("2001", QString()), callId);
        // Closing may delete the box, and QPointer then turns null instead of dangling; the wait
        // below accepts a deleted box as well as a hidden one.
        QPointer<Dialogs::MessageWindow> question = TestSupport::messageBoxes().value(0);
        QVERIFY(question);
        TestSupport::simCalls().remoteHangUp(kCaller);
        QTRY_VERIFY(!question || !question->isVisible());
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.transferCall")).isEmpty());
    }

private:
    std::unique_ptr<TestSupport::SimClient> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
};

QTEST_MAIN(TestBlfContactsDragDropHandler)
#include "tst_blf_contacts_drag_drop_handler.moc"
