/*
 * Shows notification toasts through their real QML documents and checks their size, texts, buttons
 * and the signals that answers raise. The toasts come from the fixture's manager, except two that
 * are built directly to run without a conversation. A warning collector is set up before the
 * fixture and read after the fixture is gone, so a QML warning at load, use or teardown fails the
 * test that caused it. Tests that answer a toast hold it in a QPointer and wait for null, because
 * an answered toast destroys itself.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Models/Chat/message_model.h"
#include "Utils/communication_session_ui_helper.h"
#include "libqml/components/communication_notification.h"
#include "register_types.h"
#include "Utils/notification_manager.h"

#include <qt_warnings.h>
#include <sim_requests.h>
#include <toast_fixture.h>
#include <visual_items.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/CommsSessionParticipants.h>

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using QML::CommunicationNotification;
using Type = CommunicationNotification::NotificationType;
using Utils::CommunicationSessionUiData;

namespace {
const QString kAda = QStringLiteral("ada@kestrov.invalid");
const QString kRoom = QStringLiteral("room@conference.kestrov.invalid");
// Comes back as the "guest" value of the request that the room sends, so the contact on the toast
// and the simulated guest request must both use it.
const QString kGuestJid = QStringLiteral("gary@guest.invalid");
} // namespace

class TestCommunicationNotification : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;
    // Owns the manager and the conversations a test works with. It lives from init() to cleanup(),
    // so pointers taken from it must not be kept across tests.
    std::unique_ptr<TestSupport::ToastFixture> m_Fixture;
    // Outlives m_Fixture within each test, so warnings from tearing the fixture down are still
    // collected.
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

    // Borrowed from the fixture: valid only between init() and cleanup().
    NotificationManager* manager() const { return m_Fixture->manager(); }
    // Finds a named object in the toast: first among the visual items, then among the QObject
    // children of the root. A visual item of that name which is not a T gives null straight away,
    // without the second search.
    template <typename T = QQuickItem>
    static T* item(CommunicationNotification* toast, const char* name)
    {
        if (QQuickItem* shown = TestSupport::findVisualItem(toast->rootObject(), QLatin1String(name)))
            return qobject_cast<T*>(shown);
        // Non-visual objects are reached here. The self-ignore timer is no QQuickItem, so its test
        // asks for item<QObject>.
        return toast->rootObject()->findChild<T*>(QLatin1String(name));
    }
    // Clicks the centre of an item. A null target marks the test as failed but returns from this
    // helper only, so the caller's next lines still run.
    static void click(CommunicationNotification* toast, QQuickItem* target)
    {
        QVERIFY(target);
        // mouseClick wants window coordinates, hence the mapping. A 20 by 10 button whose corner
        // is at (100, 50) in the scene is clicked at (110, 55).
        QTest::mouseClick(toast, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    static void clickBody(CommunicationNotification* toast)
    {
        // A point near the lower left, measured from the bottom so that it follows the toast's
        // height: (40, 62) in a toast 72 high.
        QTest::mouseClick(toast, Qt::LeftButton, {}, QPoint(40, toast->height() - 10));
    }

private slots:
    // Runs once, before the first init(): the QML types must be registered before a toast document
    // that imports them loads.
    void initTestCase()
    {
        QML::registerTypes();
        // Held for the whole run, so every fixture is created and destroyed within the client's
        // lifetime.
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        // Must come before the fixture, or warnings raised while the fixture is built would go
        // unseen.
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        m_Fixture = std::make_unique<TestSupport::ToastFixture>();
    }
    void cleanup()
    {
        // The fixture goes first, so that what its destruction prints still counts.
        m_Fixture.reset();
        const QStringList warnings = m_Warnings->lines();
        // Reset before the check, because a failing QVERIFY2 returns at once and would leave this
        // collector in place until the next init() had already made a new one.
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Each kind loads its document without a warning, in a frameless stay-on-top tool window
    // of the document's size (a height of 0: as tall as its buttons need).
    void documentsLoad_data()
    {
        // The kind travels as an int, which needs no metatype registration, and is cast back with
        // Type(type).
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("size");
        QTest::newRow("call") << int(CommunicationNotification::CallNotification) << QSize(320, 0);
        QTest::newRow("chat") << int(CommunicationNotification::ChatNotification) << QSize(320, 72);
        QTest::newRow("file transfer") << int(CommunicationNotification::FiletransferNotification) << QSize(320, 72);
        QTest::newRow("guest") << int(CommunicationNotification::GuestNotification) << QSize(360, 100);
        QTest::newRow("share") << int(CommunicationNotification::ShareNotification) << QSize(320, 72);
    }
    void documentsLoad()
    {
        QFETCH(int, type);
        QFETCH(QSize, size);
        CommunicationSessionUiData* ada = m_Fixture->conversation(kAda);
        CommunicationNotification* toast = manager()->showNotification(ada, Type(type));
        QVERIFY(toast && toast->rootObject());
        QCOMPARE(toast->width(), size.width());
        // A zero height in the row means there is no fixed height to compare, so the buttons are
        // measured instead.
        if (size.height() > 0) {
            QCOMPARE(toast->height(), size.height());
        } else {
            QQuickItem* buttons = item(toast, "answerButtons");
            QVERIFY(buttons && buttons->height() > 0);
            // The buttons' rectangle in scene coordinates. contains() needs the whole of it inside
            // the window, so a toast one pixel too low for its buttons fails.
            const QRectF inToast = buttons->mapRectToScene(QRectF(0, 0, buttons->width(), buttons->height()));
            QVERIFY2(QRectF(0, 0, toast->width(), toast->height()).contains(inToast), "the buttons fit the toast");
        }
        // Qt::Tool (0xB) with FramelessWindowHint (0x800) and WindowStaysOnTopHint (0x40000). The
        // comparison is exact, so one extra flag fails too.
        QCOMPARE(int(toast->flags()), 0x4080B);
        QCOMPARE(toast->property("type").toInt(), type);
        // The document must see the conversation's own session object and the factory's shared
        // helper, compared here by address.
        QCOMPARE(toast->property("session").value<QObject*>(), ada->getSessionObject());
        QCOMPARE(toast->property("commsSessionUiHelper").value<QObject*>(),
                 static_cast<QObject*>(m_Fixture->factory()->getCommunicationSessionUiHelper()));
        QVERIFY(item(toast, "ignoreButton"));
    }

    void theSharedFrameAndThePersonalRoomToastLoad()
    {
        // Built without a session or the manager's showNotification(), so the test can load the
        // common frame document by its URL. It dies at the end of the scope, while the manager
        // still exists.
        CommunicationNotification frame(nullptr, CommunicationNotification::ChatNotification, nullptr, manager(), {}, {});
        QVERIFY(frame.loadQML(QStringLiteral("qrc:/windows/Notifications/CommunicationNotification.qml"), true));
        QCOMPARE(frame.size(), QSize(350, 100));
        // border is a grouped property: it is read as an object first, and its width from that
        // object.
        QCOMPARE(frame.rootObject()->property("border").value<QObject*>()->property("width").toInt(), 2);

        // Declared before the toast is requested, since the toast is handed its address. The title
        // is expected to come from DisplayName.
        Zelq::Contacts::IContact ines;
        ines.setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Ines Lindqvale"));
        CommunicationNotification* room = manager()->showMyRoomNotification(&ines);
        QVERIFY(room && room->rootObject());
        QCOMPARE(room->size(), QSize(320, 72));
        QCOMPARE(item(room, "title")->property("text").toString(), QStringLiteral("Ines Lindqvale"));
    }

    // The counter of an automatic answer shows below the buttons, whole.
    void theCallToastGrowsWithItsCounter()
    {
        CommunicationNotification* call = manager()->showNotification(m_Fixture->conversation(kAda), CommunicationNotification::CallNotification);
        QVERIFY(call);
        QVERIFY(QTest::qWaitForWindowExposed(call));
        QQuickItem* counter = item(call, "autoAnswerCounter");
        QQuickItem* buttons = item(call, "answerButtons");
        QVERIFY(counter && buttons && !counter->isVisible());
        const auto inScene = [](QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        // Stands in for the automatic answer's countdown: setting the root property is enough to
        // bring up the counter.
        call->rootObject()->setProperty("autoAnswerSeconds", 5);
        // Polled because the layout and the window height settle in the event loop. If the buttons
        // end at 90 and the counter fills 94 to 110, the window must have grown to at least 110.
        QTRY_VERIFY(counter->isVisible() && inScene(counter).top() >= inScene(buttons).bottom()
                    && inScene(counter).bottom() <= call->height());
    }

    // Answers go through the conversation state object, whose signals close the toast. (A
    // call answered from its toast closes it when the call opens: tst_call_toast_answers.)
    void answersReachTheConversationState_data()
    {
        QTest::addColumn<int>("type");
        // "body" is a marker for clickBody(), not an object name; the other values are looked up
        // with item().
        QTest::addColumn<QString>("control");
        // Kept as SIGNAL() text so that a row can choose the signal to spy on. An accepted share
        // is expected to raise the chat signal, as there is no separate row signal for it.
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("call responded with chat") << int(CommunicationNotification::CallNotification) << "answerAction3"
                                                  << QByteArray(SIGNAL(callNotificationAccepted()));
        QTest::newRow("call ignored") << int(CommunicationNotification::CallNotification) << "ignoreButton"
                                      << QByteArray(SIGNAL(callNotificationIgnored()));
        QTest::newRow("chat accepted") << int(CommunicationNotification::ChatNotification) << "body"
                                       << QByteArray(SIGNAL(chatNotificationAccepted()));
        QTest::newRow("chat ignored") << int(CommunicationNotification::ChatNotification) << "ignoreButton"
                                      << QByteArray(SIGNAL(chatNotificationIgnored()));
        QTest::newRow("share accepted") << int(CommunicationNotification::ShareNotification) << "body"
                                        << QByteArray(SIGNAL(chatNotificationAccepted()));
    }
    void answersReachTheConversationState()
    {
        QFETCH(int, type);
        QFETCH(QString, control);
        QFETCH(QByteArray, signal);
        CommunicationSessionUiData* ada = m_Fixture->conversation(kAda);
        QPointer<CommunicationNotification> toast = manager()->showNotification(ada, Type(type));
        QVERIFY(toast);
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));
        // The spy watches the conversation state and not the toast, which shows that the answer
        // got through to it.
        QSignalSpy answered(ada, signal.constData());
        if (control == QLatin1String("body"))
            clickBody(toast);
        else
            click(toast, item(toast, control.toLatin1().constData()));
        // Read without waiting: the signal must have been raised by the time the click returns,
        // whereas the toast's destruction may follow later.
        QCOMPARE(answered.count(), 1);
        QTRY_VERIFY(!toast);
    }

    void aChatToastWithoutConversationAnswersItself()
    {
        // Nothing here deletes this toast. It has no parent, so the test relies on the answer to
        // make it go.
        QPointer<CommunicationNotification> toast =
            new CommunicationNotification(nullptr, CommunicationNotification::ChatNotification, nullptr, manager(), {}, {});
        // The manager does not show this toast, so loading and showing are done by hand, in that
        // order.
        QVERIFY(toast->loadQml());
        toast->show();
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));
        // With no conversation to take the answer, the toast raises the signal itself.
        QSignalSpy accepted(toast.data(), &CommunicationNotification::chatNotificationAccepted);
        clickBody(toast);
        QCOMPARE(accepted.count(), 1);
        QTRY_VERIFY(!toast);
    }

    void thePersonalRoomToastHandsOverItsContact()
    {
        // Must outlive the toast: the accepted signal carries this contact's address, which is
        // compared below.
        Zelq::Contacts::IContact ines;
        QPointer<CommunicationNotification> toast = manager()->showMyRoomNotification(&ines);
        QVERIFY(toast);
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));
        QSignalSpy accepted(toast.data(), &CommunicationNotification::uCaaSMyRoomNotificationAccepted);
        clickBody(toast);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.first().first().value<QObject*>(), &ines);
        QTRY_VERIFY(!toast);
    }

    // The guest's name is shown as text, and the room learns the answer.
    void theGuestToastAnswersTheRoom_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("request");
        // 0 for both buttons: declining settles the request just as accepting does.
        QTest::addColumn<int>("pendingAfter");
        QTest::newRow("accept") << "acceptButton" << "comms.acceptGuestRequest" << 0;
        QTest::newRow("decline") << "declineButton" << "comms.rejectGuestRequest" << 0;
    }
    void theGuestToastAnswersTheRoom()
    {
        QFETCH(QString, button);
        QFETCH(QString, request);
        QFETCH(int, pendingAfter);
        CommunicationSessionUiData* room = m_Fixture->conversation(kRoom);
        auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(room->getSessionObject());
        TestSupport::simConversations().guestRequest(kRoom, kGuestJid);
        // Confirms that the request is pending beforehand; otherwise the final check for none
        // pending would prove nothing.
        QVERIFY(session->getParticipants()->hasPendingGuestParticipants());

        Zelq::Contacts::IContact guest;
        guest.setProperty(Zelq::Contacts::Properties::Jid, kGuestJid);
        // Markup and a placeholder in one name: the tags must come out escaped, and %1 must
        // survive the message's own text substitution. Only the outer bold tags in the expected
        // text belong to the message.
        guest.setProperty(Zelq::Contacts::Properties::DisplayName, QStringLiteral("Gary <b>%1</b>"));
        QPointer<CommunicationNotification> toast = manager()->showNotification(room, CommunicationNotification::GuestNotification);
        QVERIFY(toast);
        QSignalSpy changed(toast.data(), &CommunicationNotification::guestContactChanged);
        toast->setGuestContact(&guest, true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(item(toast, "message")->property("text").toString(),
                 QStringLiteral("<b>Gary &lt;b&gt;%1&lt;/b&gt;</b> requests to join your room."));
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));

        click(toast, item(toast, button.toLatin1().constData()));
        QTRY_VERIFY(!toast);
        // Exactly one request of the expected name must have gone out, naming this guest.
        const QList<QVariantMap> answers = TestSupport::requestsNamed(request);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().value("guest").toString(), kGuestJid);
        QCOMPARE(int(session->getParticipants()->hasPendingGuestParticipants()), pendingAfter);
    }

    // In single-click mode a one-to-one chat toast ignores itself after five seconds; the
    // test fires the timer instead of waiting.
    // The chat toast shows the newest row of the conversation's messages.
    void aChatToastPreviewsTheNewestMessage()
    {
        CommunicationSessionUiData* ada = m_Fixture->chatConversation(kAda);
        // The preview reads from this model, so it is set before the message arrives and the toast
        // is shown.
        ada->setMessageModel(new Models::Chat::MessageModel(ada->getSession()->getChat()->getMessageModel(), nullptr,
                                                            nullptr, nullptr, nullptr));
        TestSupport::simChat().incomingMessage(kAda, kAda, QStringLiteral("Lunch at noon?"));
        QPointer<CommunicationNotification> toast = manager()->showNotification(ada, Type::ChatNotification);
        QVERIFY(toast && toast->rootObject());
        QTRY_COMPARE(toast->rootObject()->property("preview").toString(), QStringLiteral("Lunch at noon?"));
    }

    void singleClickChatToastsIgnoreThemselves_data()
    {
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("state");
        QTest::addColumn<bool>("selfIgnoring");
        // Each later row differs from the first in a single column, so a failure points to the
        // condition that was missed.
        const uint group = Zelq::Controllers::CommunicationSession::Group;
        QTest::newRow("one-to-one chat") << true << int(CommunicationNotification::ChatNotification) << 0u << true;
        QTest::newRow("double-click mode") << false << int(CommunicationNotification::ChatNotification) << 0u << false;
        QTest::newRow("group chat") << true << int(CommunicationNotification::ChatNotification) << group << false;
        QTest::newRow("file transfer") << true << int(CommunicationNotification::FiletransferNotification) << 0u << false;
        QTest::newRow("share") << true << int(CommunicationNotification::ShareNotification) << 0u << false;
    }
    void singleClickChatToastsIgnoreThemselves()
    {
        QFETCH(bool, singleClick);
        QFETCH(int, type);
        QFETCH(uint, state);
        QFETCH(bool, selfIgnoring);
        // Set before the toast is shown, because the timer's running state is read right after
        // showNotification().
        manager()->setSingleClickMode(singleClick);
        CommunicationSessionUiData* ada = m_Fixture->conversation(kAda, state);
        QPointer<CommunicationNotification> toast = manager()->showNotification(ada, Type(type));
        QVERIFY(toast);
        QObject* timer = item<QObject>(toast, "selfIgnoreTimer");
        QVERIFY(timer);
        QCOMPARE(timer->property("interval").toInt(), 5000);
        QCOMPARE(timer->property("running").toBool(), selfIgnoring);
        // For the remaining rows an idle timer is the whole expectation; firing it by hand would
        // test nothing.
        if (!selfIgnoring)
            return;
        QSignalSpy ignored(ada, &CommunicationSessionUiData::chatNotificationIgnored);
        // Emits the timer's signal directly, so its handler runs now and not after 5000 ms.
        QVERIFY(QMetaObject::invokeMethod(timer, "triggered"));
        QCOMPARE(ignored.count(), 1);
        QTRY_VERIFY(!toast);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCommunicationNotification, ZULKApplication, Made)
#include "tst_communication_notification.moc"
