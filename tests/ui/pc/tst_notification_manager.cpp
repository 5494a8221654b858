/*
 * Drives NotificationManager with toasts on an offscreen display and checks which toasts it
 * admits, when they are deleted and where they are placed. A fresh ToastFixture supplies the
 * manager and the conversations for each test, which then follows the toasts through guarded
 * pointers, the manager's count and its sorted model. Closing and deleting are separate steps: a
 * closed toast lives on until the event loop deletes it, while removeNotifications() deletes at
 * once. Each test also fails if Qt issued warnings while it ran or while its fixture was torn
 * down.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Models/sorted_notifications_model.h"
#include "libqml/components/communication_notification.h"
#include "register_types.h"
#include "Utils/notification_manager.h"

#include <log_capture.h>
#include <qt_warnings.h>
#include <toast_fixture.h>

#include <Zelq/Contacts/IContact.h>

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using QML::CommunicationNotification;
using Type = CommunicationNotification::NotificationType;
using Toasts = QList<QPointer<CommunicationNotification>>;
using Heights = QList<int>;

namespace {
const QString kAda = QStringLiteral("ada@kestrov.invalid");
const QString kBob = QStringLiteral("bob@kestrov.invalid");
// The size of a toast that no test has resized; the expected positions below are worked out from
// it.
constexpr int kToastWidth = 320;
constexpr int kToastHeight = 72;

// Each index gives its own address and so its own conversation, which showToasts needs because a
// second toast of one kind in the same conversation is refused.
QString peer(int i) { return QStringLiteral("peer%1@kestrov.invalid").arg(i); }
} // namespace

class TestNotificationManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;
    std::unique_ptr<TestSupport::ToastFixture> m_Fixture;
    // Collects from before the fixture is built until after it is gone, so warnings from both ends
    // of its life count.
    std::unique_ptr<TestSupport::QtWarningCollector> m_Warnings;

    NotificationManager* manager() const { return m_Fixture->manager(); }

    // The toasts from the bottom of the screen up.
    Toasts sortedToasts() const
    {
        Toasts toasts;
        // The model hands out each toast as a QObject pointer under role 332. The list holds
        // QPointers, so an entry kept by a test turns null once its toast is deleted.
        QAbstractItemModel* sorted = manager()->getSortedModel();
        for (int row = 0; row < sorted->rowCount(); ++row)
            toasts << qobject_cast<CommunicationNotification*>(sorted->index(row, 0).data(332).value<QObject*>());
        return toasts;
    }
    // File-transfer toasts, one per conversation: of one kind, so the newest is lowest.
    Toasts showToasts(int count)
    {
        Toasts toasts;
        for (int i = 0; i < count; ++i)
            toasts << manager()->showNotification(m_Fixture->conversation(peer(i)), CommunicationNotification::FiletransferNotification);
        return toasts;
    }
    // Resizes the root item, not the window. The window follows later, so callers have to wait
    // before they compare its size or position.
    static void setHeight(CommunicationNotification* toast, int height)
    {
        toast->rootObject()->setHeight(height);
    }

private slots:
    // The types have to be registered before any QML that uses them is compiled. The client is
    // made once and lasts until cleanupTestCase, unlike the fixture, which is made anew for each
    // test.
    void initTestCase()
    {
        QML::registerTypes();
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
    }
    void cleanupTestCase() { m_Client.reset(); }
    void init()
    {
        m_Warnings = std::make_unique<TestSupport::QtWarningCollector>();
        m_Fixture = std::make_unique<TestSupport::ToastFixture>();
    }
    // The order matters: the fixture goes first while warnings are still being collected, then the
    // lines are copied out, then the collector goes. The check comes last because a failed
    // QVERIFY2 returns at once and would skip the steps after it.
    void cleanup()
    {
        m_Fixture.reset();
        const QStringList warnings = m_Warnings->lines();
        m_Warnings.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Guest toasts are left out because several may stand in one conversation. The type travels as
    // an int and is cast back in the test, so the enum needs no meta-type of its own.
    void secondToastOfAKindWaitsForTheFirstToGo_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("call") << int(CommunicationNotification::CallNotification);
        QTest::newRow("chat") << int(CommunicationNotification::ChatNotification);
        QTest::newRow("file transfer") << int(CommunicationNotification::FiletransferNotification);
        QTest::newRow("share") << int(CommunicationNotification::ShareNotification);
    }
    void secondToastOfAKindWaitsForTheFirstToGo()
    {
        QFETCH(int, type);
        Utils::CommunicationSessionUiData* ada = m_Fixture->conversation(kAda);
        QPointer<CommunicationNotification> first = manager()->showNotification(ada, Type(type));
        QVERIFY(first);
        QCOMPARE(first->getSession(), ada->getSessionObject());
        QVERIFY(!manager()->showNotification(ada, Type(type)));
        // canShowNotification has to agree with the refusal just seen, so that asking first and
        // simply trying give the same answer.
        QVERIFY(!manager()->canShowNotification(ada->getSessionObject(), Type(type)));
        QCOMPARE(manager()->getNotificationsCount(), 1);
        // Another kind, or another conversation, is no duplicate.
        const Type other = Type(type) == CommunicationNotification::CallNotification
                               ? CommunicationNotification::ChatNotification
                               : CommunicationNotification::CallNotification;
        QVERIFY(manager()->showNotification(ada, other));
        QVERIFY(manager()->showNotification(m_Fixture->conversation(kBob), Type(type)));

        first->close();
        QVERIFY(first); // closed, deleted later
        // A closed toast still blocks its successor until it is really deleted. There are three
        // toasts at this point, the first, the other kind and Bob's, so the count falls to 2 once
        // the first is gone.
        QVERIFY(!manager()->showNotification(ada, Type(type)));
        QTRY_VERIFY(!first);
        QCOMPARE(manager()->getNotificationsCount(), 2);
        QVERIFY(manager()->showNotification(ada, Type(type)));
    }

    void theCallToastIsCompiledOnceBeforeAnyCall()
    {
        manager()->prepareCallNotification();
        // The repeated call must not compile the file again; components are children of the
        // manager, so a second one would show up in the search below.
        manager()->prepareCallNotification();
        const QList<QQmlComponent*> prepared = manager()->findChildren<QQmlComponent*>();
        QCOMPARE(prepared.size(), 1);
        QCOMPARE(prepared.first()->url(), QUrl("qrc:/windows/Notifications/CallAnswerNotification.qml"));
        QTRY_COMPARE(prepared.first()->status(), QQmlComponent::Ready);
        // Then a toast of no call is made ahead, and stays hidden and out of the stack.
        QTRY_VERIFY(manager()->spareCallNotification());
        // The guarded pointer lets the end of the test prove that the spare is still the same
        // living object.
        QPointer<CommunicationNotification> spare = manager()->spareCallNotification();
        QVERIFY(spare->rootObject());
        QCOMPARE(spare->getSession(), nullptr);
        QVERIFY(!spare->isVisible());
        QCOMPARE(manager()->getNotificationsCount(), 0);
        // The predicate accepts everything, so finding nothing means that the spare is not among
        // the toasts the manager searches.
        QVERIFY(!manager()->getNotification([](CommunicationNotification*) { return true; }));

        Utils::CommunicationSessionUiData* ada = m_Fixture->conversation(kAda);
        CommunicationNotification* toast = manager()->showNotification(ada, CommunicationNotification::CallNotification);
        QVERIFY(toast);
        QVERIFY(toast != spare);
        QCOMPARE(toast->getSession(), ada->getSessionObject());
        QCOMPARE(manager()->getNotificationsCount(), 1);
        // Waiting until the real toast is on screen lets the event loop run, so the spare is
        // checked after the layout has had time to touch it.
        QTRY_VERIFY(toast->isExposed());
        QVERIFY(spare);
        QVERIFY(!spare->isVisible());
    }

    void guestToastsCoexistAndCloseOneByOne()
    {
        Utils::CommunicationSessionUiData* room = m_Fixture->conversation(kAda);
        Zelq::Contacts::IContact gary, gwen;
        QPointer<CommunicationNotification> forGary = manager()->showNotification(room, CommunicationNotification::GuestNotification);
        QPointer<CommunicationNotification> forGwen = manager()->showNotification(room, CommunicationNotification::GuestNotification);
        QVERIFY(forGary && forGwen && forGary != forGwen);
        // The contact is set only after the toast is shown, and it is what tells two guest toasts
        // of one conversation apart when one of them is to be closed.
        forGary->setGuestContact(&gary, true);
        forGwen->setGuestContact(&gwen, true);
        QVERIFY(manager()->canShowNotification(room->getSessionObject(), CommunicationNotification::GuestNotification));

        manager()->closeGuestNotification(room->getSessionObject(), &gwen);
        QTRY_VERIFY(!forGwen);
        QVERIFY(forGary);
        QCOMPARE(manager()->getNotificationsCount(), 1);
        // Another conversation's guest of the same contact is not closed.
        manager()->closeGuestNotification(m_Fixture->conversation(kBob)->getSessionObject(), &gary);
        // Runs pending deletions now. Without this the check below would pass even if Gary's toast
        // had been closed by mistake, because a closed toast is deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(forGary);
    }

    // These toasts have no session, so the contact takes its place as the key: a second one for
    // Ines is refused, one for Hugo is not, and Ines may have another once her first is deleted.
    void oneMyRoomToastPerContact()
    {
        Zelq::Contacts::IContact ines, hugo;
        QPointer<CommunicationNotification> first = manager()->showMyRoomNotification(&ines);
        QVERIFY(first);
        QVERIFY(!first->getSession());
        QCOMPARE(first->myRoomContact(), &ines);
        QVERIFY(manager()->hasMyRoomNotification(&ines));
        QVERIFY(!manager()->showMyRoomNotification(&ines));
        QVERIFY(manager()->showMyRoomNotification(&hugo));
        first->close();
        QTRY_VERIFY(!first);
        QVERIFY(!manager()->hasMyRoomNotification(&ines));
        QVERIFY(manager()->showMyRoomNotification(&ines));
    }

    void withoutFactoryNoConversationToast()
    {
        TestSupport::LogCapture log;
        // Without a factory the call has to fail softly: it returns null, logs the failed
        // assertion and leaves the count at 0.
        manager()->setProviderFactory(nullptr);
        QVERIFY(!manager()->showNotification(m_Fixture->conversation(kAda), CommunicationNotification::CallNotification));
        QVERIFY(log.indexOf("4|AppLogger|m_ProviderFactory failed. Returning from failed assertion with return value") >= 0);
        QCOMPARE(manager()->getNotificationsCount(), 0);
    }

    // Each answer, and the conversation's end, closes every toast of that conversation
    // and none of another's; a pass while they wait for deletion leaves them closed (Qt
    // warns when a closed toast is shown and drawn again).
    void answersCloseTheConversationsToasts_data()
    {
        // The first four triggers are names of methods on the conversation object; the last is
        // handled apart, by ending the conversation through the fixture.
        QTest::addColumn<QString>("trigger");
        for (const char* trigger : {"chatNotificationAccepted", "callNotificationAccepted", "chatNotificationIgnored",
                                    "callNotificationIgnored", "conversation ends"})
            QTest::newRow(trigger) << QString::fromLatin1(trigger);
    }
    void answersCloseTheConversationsToasts()
    {
        QFETCH(QString, trigger);
        Utils::CommunicationSessionUiData* ada = m_Fixture->conversation(kAda);
        Utils::CommunicationSessionUiData* bob = m_Fixture->conversation(kBob);
        Toasts adas{manager()->showNotification(ada, CommunicationNotification::CallNotification),
                    manager()->showNotification(ada, CommunicationNotification::ChatNotification),
                    manager()->showNotification(ada, CommunicationNotification::GuestNotification)};
        QPointer<CommunicationNotification> bobs = manager()->showNotification(bob, CommunicationNotification::CallNotification);
        QVERIFY(bobs);
        // The method is called by its name, and invokeMethod returns false for an unknown one, so
        // a renamed signal fails here instead of doing nothing.
        if (trigger == QLatin1String("conversation ends"))
            m_Fixture->endConversation(ada);
        else
            QVERIFY(QMetaObject::invokeMethod(ada, trigger.toLatin1().constData()));
        // Four toasts were shown, three for Ada and one for Bob. Bob's is of a kind Ada also has,
        // so closing by kind instead of by conversation would be noticed.
        QTRY_COMPARE(manager()->getNotificationsCount(), 1);
        for (const QPointer<CommunicationNotification>& toast : adas)
            QVERIFY(!toast);
        QVERIFY(bobs);
    }

    // The expected corners come from the screen's available area: no main window, so the
    // primary screen's.
    void placement_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<Heights>("heights");
        const Heights equal{72, 72, 72, 72, 72};
        const Heights mixed{90, 72, 110, 80, 72};
        // Gives 5 x 2 x 2 = 20 rows. The heights run from the lowest toast up and are cut to the
        // count: three mixed toasts get 90, 72 and 110.
        for (int count : {1, 2, 3, 4, 5})
            for (bool singleClick : {false, true})
                for (bool isMixed : {false, true})
                    QTest::addRow("%d toasts, %s, %s heights", count, singleClick ? "single-click" : "double-click",
                                  isMixed ? "mixed" : "equal")
                        << count << singleClick << (isMixed ? mixed : equal).mid(0, count);
    }
    void placement()
    {
        QFETCH(int, count);
        QFETCH(bool, singleClick);
        QFETCH(Heights, heights);
        // Set before any toast is shown, because a change of mode alone does not move toasts that
        // are already placed.
        manager()->setSingleClickMode(singleClick);
        const Toasts shown = showToasts(count);
        // Newest lowest: toast count-1-i sits in row i.
        for (int i = 0; i < count; ++i)
            setHeight(shown[count - 1 - i], heights[i]);
        QCOMPARE(sortedToasts(), Toasts(shown.crbegin(), shown.crend()));

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Toasts cascade only in double-click mode and from three upwards; otherwise they stack.
        // Stacked heights of 90 and 72 put the tops at bottom - 100 and bottom - 177. Cascaded
        // heights of 90, 72 and 110 put them at bottom - 100, bottom - 87 and bottom - 130, each 5
        // further left than the one before.
        const bool cascade = !singleClick && count >= 3;
        int top = area.bottom() - 5;
        for (int i = 0; i < count; ++i) {
            CommunicationNotification* toast = sortedToasts()[i];
            // The window follows its root's new height once the window system reports it.
            QTRY_COMPARE(toast->size(), QSize(kToastWidth, heights[i]));
            QPoint expected;
            if (cascade) {
                expected = QPoint(area.right() - 5 - 5 * i - kToastWidth, area.bottom() - 10 - 5 * i - heights[i]);
            } else {
                top -= heights[i] + 5;
                expected = QPoint(area.right() - 5 - kToastWidth, top);
            }
            QTRY_COMPARE(toast->position(), expected);
            // In a cascade only the three lowest are visible, yet the hidden ones are positioned
            // as well: with five toasts, rows 3 and 4 are placed but not shown.
            QCOMPARE(toast->isVisible(), !cascade || i < 3);
        }
        // The lowest toast's corner is the same in both modes.
        QCOMPARE(sortedToasts()[0]->position(),
                 QPoint(area.right() - 5 - kToastWidth, area.bottom() - 10 - heights[0]));
    }

    void theNextCascadedToastMovesInWhenOneCloses()
    {
        const Toasts shown = showToasts(4);
        const Toasts sorted = sortedToasts();
        QVERIFY(!sorted[3]->isVisible());
        QPointer<CommunicationNotification> lowest = sorted[0];
        lowest->close();
        QTRY_VERIFY(!lowest);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(sorted[3]->isVisible());
        // The former row 3 is now row 2, so its offsets are 5 + 5 * 2 = 15 from the right and 10 +
        // 5 * 2 = 20 from the bottom.
        QCOMPARE(sorted[3]->position(), QPoint(area.right() - 15 - kToastWidth, area.bottom() - 20 - kToastHeight));
        Q_UNUSED(shown);
    }

    void singleClickModeTakesEffectAtTheNextPass()
    {
        const Toasts shown = showToasts(3);
        const QPoint cascaded = sortedToasts()[2]->position();
        manager()->setSingleClickMode(true);
        // The setter leaves the toasts where they are; only the layout pass below applies the new
        // mode. The third toast's top then goes from bottom - 92 in the cascade to bottom - 236 in
        // the stack.
        QCOMPARE(sortedToasts()[2]->position(), cascaded);
        manager()->layoutChanged();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(sortedToasts()[2]->position(), QPoint(area.right() - 5 - kToastWidth, area.bottom() - 5 - 3 * (kToastHeight + 5)));
        Q_UNUSED(shown);
    }

    void aHeightChangeRelaysOut()
    {
        const Toasts shown = showToasts(2);
        // The signal marks a layout pass here even though the count stays at 2. The spy is made
        // after the toasts are shown, so it records only passes that follow the resize.
        QSignalSpy passes(manager(), &NotificationManager::notificationsCountChanged);
        setHeight(sortedToasts()[0], 100);
        QTRY_VERIFY(!passes.isEmpty());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Two toasts stack in either mode, so the upper one rests on the lower one's height: its
        // top goes from bottom - 159 to bottom - 187 when the lower toast grows from 72 to 100.
        QTRY_COMPARE(sortedToasts()[1]->position().y(), area.bottom() - 5 - (100 + 5) - (kToastHeight + 5));
        Q_UNUSED(shown);
    }

    void theFocusedWindowKeepsTheFocus()
    {
        QWindow focused;
        focused.resize(200, 100);
        focused.show();
        focused.requestActivate();
        // The window needs the focus before the toast appears, or keeping it would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&focused));
        QPointer<CommunicationNotification> toast =
            manager()->showNotification(m_Fixture->conversation(kAda), CommunicationNotification::CallNotification);
        QVERIFY(toast && toast->isVisible());
        // Lets a focus change caused by the toast arrive before the focus window is compared.
        QCoreApplication::processEvents();
        QTRY_COMPARE(QGuiApplication::focusWindow(), &focused);
    }

    void removeNotificationsDeletesEveryToastAtOnce()
    {
        Zelq::Contacts::IContact ines;
        Toasts shown = showToasts(4);
        shown << manager()->showMyRoomNotification(&ines);
        // Made after all five toasts are shown, so the expected count of 5 is one signal for each
        // toast removed: four file transfers and one without a conversation.
        QSignalSpy counts(manager(), &NotificationManager::notificationsCountChanged);
        manager()->removeNotifications();
        // No event loop turn: the deletion and the purge are synchronous.
        for (const QPointer<CommunicationNotification>& toast : shown)
            QVERIFY(!toast);
        QCOMPARE(manager()->getNotificationsCount(), 0);
        QCOMPARE(counts.count(), 5);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestNotificationManager, ZULKApplication, Made)
#include "tst_notification_manager.moc"
