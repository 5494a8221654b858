/*
 * Runs the toast list model, and the sorting proxy placed over it, with one client kept alive for
 * the whole run. Where only insertion, roles and purging matter, plain QObjects serve as toasts;
 * the ordering tests build CommunicationNotification objects, since the proxy compares their kind
 * and chat time. Rows can outlive their toasts, so the purge cases destroy objects first and then
 * ask for a removal. Expected guard messages are checked through a log capture opened just before
 * the calls that cause them.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Models/notifications_model.h"
#include "Models/sorted_notifications_model.h"
#include "libqml/components/communication_notification.h"

#include <log_capture.h>
#include <pinned_now.h>
#include <toast_fixture.h>

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>
#include <sim_part.h>

using QML::CommunicationNotification;
using Zelq::Models::NotificationsModel;
using Zelq::Models::SortedNotificationsModel;

namespace {
// One toast to add: its kind, and for chats the time of the chat's newest message (none:
// the chat has no messages, and the time of adding stands in).
struct ToastSpec
{
    QString name;
    int type;
    // Takes "hh:mm" for a time today, or the word "yesterday" for noon of the day before;
    // ordering() turns either into a date and time.
    QString messageTime;
};
using ToastSpecs = QList<ToastSpec>;
constexpr int kCall = CommunicationNotification::CallNotification;
constexpr int kChat = CommunicationNotification::ChatNotification;
constexpr int kFile = CommunicationNotification::FiletransferNotification;
constexpr int kGuest = CommunicationNotification::GuestNotification;
constexpr int kMyRoom = CommunicationNotification::MyRoomNotification;
constexpr int kShare = CommunicationNotification::ShareNotification;
} // namespace
// Needed so that a list of specs can be a column type of the test table and be fetched again with
// QFETCH.
Q_DECLARE_METATYPE(ToastSpecs)

class TestNotificationsModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;

    // Takes the abstract base so that it reads the source model and the proxy alike. The result is
    // null when the row yields no object, which the purge test relies on.
    static QObject* toastAt(const QAbstractItemModel& model, int row)
    {
        return model.index(row, 0).data(NotificationsModel::CommunicationNotificationRole).value<QObject*>();
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr); }
    void cleanupTestCase() { m_Client.reset(); }

    void rowsHoldTheToastAndTheTimeItCame()
    {
        NotificationsModel model;
        QObject first, second;
        // The stamp cannot be known exactly, so it is held between this reading of the clock and
        // another one taken after the additions.
        const QDateTime before = QDateTime::currentDateTime();
        model.addNotification(&first);
        model.addNotification(&second);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(toastAt(model, 0), &first);
        QCOMPARE(toastAt(model, 1), &second);
        // Role 291 yields the time of adding, yet roleNames() below lists 332 alone, so QML can
        // bind to the toast by name but not to this time.
        const QDateTime added = model.index(0).data(291).toDateTime();
        QVERIFY(added >= before && added <= QDateTime::currentDateTime());
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{332, "communicationNotification"}}));

        // Opened after the tester is built, because the tester queries standard roles while
        // checking the model and those reads could log lines of their own.
        TestSupport::LogCapture log;
        model.addNotification(nullptr);
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!model.index(0).data(Qt::DisplayRole).isValid());
        // The list has two rows, so row 5 does not exist; the read must give an invalid value and
        // not reach into the list.
        QVERIFY(!model.data(model.index(0).sibling(5, 0), 332).isValid());
        // One line for each refused call, in call order: the null toast, the role that is not
        // served, and the row out of range.
        QCOMPARE(log.texts(4), QStringList({"notification failed. Returning from failed assertion",
                                            "false failed. break with failed assertion",
                                            "row >= 0 && row < m_Notifications.count() failed. Returning from "
                                            "failed assertion with return value"}));
    }

    // A purge drops every row whose toast is gone; other than one such row is logged.
    void purgeDropsTheRowsOfDestroyedToasts_data()
    {
        QTest::addColumn<QList<int>>("destroyed");
        QTest::addColumn<QString>("logged");
        // An empty text means that no count message may appear, since exactly one dropped row is
        // the normal case.
        QTest::newRow("one") << QList<int>{1} << QString();
        QTest::newRow("none") << QList<int>{} << "Wrong removed notifications count = 0";
        QTest::newRow("two") << QList<int>{0, 2} << "Wrong removed notifications count = 2";
    }
    void purgeDropsTheRowsOfDestroyedToasts()
    {
        QFETCH(QList<int>, destroyed);
        QFETCH(QString, logged);
        NotificationsModel model;
        std::vector<std::unique_ptr<QObject>> toasts;
        for (int i = 0; i < 3; ++i) {
            toasts.push_back(std::make_unique<QObject>());
            model.addNotification(toasts.back().get());
        }
        // Attached before the toasts die, so that it follows the row removals and checks that they
        // are announced properly.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i : destroyed)
            toasts[i].reset();
        TestSupport::LogCapture log;
        // No toast is named here: the call sweeps out the rows whose objects no longer exist. With
        // toasts 0 and 2 destroyed, 3 - 2 = 1 row remains, and its toast must still be there.
        model.removeNotification(nullptr);
        QCOMPARE(model.rowCount(), 3 - destroyed.count());
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(toastAt(model, row));
        // Filtered to the count message, because the tester reads the model again on removals and
        // other lines may be logged meanwhile.
        QCOMPARE(log.texts(4).filter(QStringLiteral("Wrong removed")), logged.isEmpty() ? QStringList() : QStringList{logged});
    }

    // Placement order, from the bottom: calls newest first, then the kinds 2 to 5 newest
    // first, then chats by their chat's time, newest first.
    void ordering_data()
    {
        QTest::addColumn<ToastSpecs>("toasts");
        QTest::addColumn<QStringList>("order");
        // Both calls were added in the order 1, 2 and show as 2, 1. The chat was added first of
        // all and still ends last, so kind outranks age.
        QTest::newRow("kinds") << ToastSpecs{{"chat", kChat, {}},     {"file", kFile, {}},   {"call 1", kCall, {}},
                                             {"guest", kGuest, {}},   {"room", kMyRoom, {}}, {"share", kShare, {}},
                                             {"call 2", kCall, {}}}
                               << QStringList{"call 2", "call 1", "share", "room", "guest", "file", "chat"};
        // Message times differ from the order of adding here (10, 12, 11), so sorting by arrival
        // would give eleven, noon, ten and fail.
        QTest::newRow("chats by time")
            << ToastSpecs{{"ten", kChat, "10:00"}, {"noon", kChat, "12:00"}, {"eleven", kChat, "11:00"}}
            << QStringList{"noon", "eleven", "ten"};
        QTest::newRow("a call comes below chats")
            << ToastSpecs{{"ten", kChat, "10:00"}, {"noon", kChat, "12:00"}, {"call", kCall, {}}}
            << QStringList{"call", "noon", "ten"};
        QTest::newRow("a chat without messages goes by the time it came")
            << ToastSpecs{{"yesterday", kChat, "yesterday"}, {"fresh", kChat, {}}}
            << QStringList{"fresh", "yesterday"};
    }
    void ordering()
    {
        QFETCH(ToastSpecs, toasts);
        QFETCH(QStringList, order);
        TestSupport::ToastFixture fixture;
        NotificationsModel model;
        SortedNotificationsModel sorted;
        sorted.setSourceModel(&model);
        // Sorting is switched on while the model is still empty, so each toast has to find its
        // place as it is inserted.
        sorted.sort(0);
        std::vector<std::unique_ptr<CommunicationNotification>> made;
        QHash<QObject*, QString> names;
        // Read once, so that the message times within a case rest on the same day.
        const QDate today = QDate::currentDate();
        for (const ToastSpec& spec : toasts) {
            const QString jid = spec.name.simplified().replace(' ', '.') + QStringLiteral("@kestrov.invalid");
            Utils::CommunicationSessionUiData* uiData = fixture.chatConversation(jid);
            if (!spec.messageTime.isEmpty()) {
                const QDateTime time = spec.messageTime == QLatin1String("yesterday")
                                           ? QDateTime(today.addDays(-1), QTime(12, 0))
                                           : QDateTime(today, QTime::fromString(spec.messageTime, "hh:mm"));
                // Holds the clock at the message time only within this block. The toast is built
                // and added after it, so a chat's message time and its time of adding stay
                // distinct.
                TestSupport::PinnedNow sentAt(time);
                TestSupport::simChat().incomingMessage(jid, jid, QStringLiteral("hello"));
            }
            made.push_back(std::make_unique<CommunicationNotification>(
                uiData, CommunicationNotification::NotificationType(spec.type), nullptr, nullptr,
                Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>(), QSharedPointer<Zelq::PluvoConversation>()));
            // Lets the rows of the proxy be turned back into the names of the table.
            names.insert(made.back().get(), spec.name);
            model.addNotification(made.back().get());
        }
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList shown;
        for (int row = 0; row < sorted.rowCount(); ++row)
            shown << names.value(toastAt(sorted, row));
        QCOMPARE(shown, order);
    }

    // A row without a toast sorts after every toast, and the guard is logged.
    void aRowWithoutAToastGoesLast()
    {
        TestSupport::ToastFixture fixture;
        NotificationsModel model;
        SortedNotificationsModel sorted;
        sorted.setSourceModel(&model);
        sorted.sort(0);
        // The model accepts any QObject as a row, but the proxy finds no notification in this one
        // and cannot compare it.
        QObject notAToast;
        CommunicationNotification call(fixture.conversation("ada@kestrov.invalid"), CommunicationNotification::CallNotification,
                                       nullptr, nullptr, {}, {});
        CommunicationNotification file(fixture.conversation("bob@kestrov.invalid"),
                                       CommunicationNotification::FiletransferNotification, nullptr, nullptr, {}, {});
        TestSupport::LogCapture log;
        // Added first, so that placing the later toasts means comparing them with the row that has
        // none.
        model.addNotification(&notAToast);
        model.addNotification(&call);
        model.addNotification(&file);
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(toastAt(sorted, 0), &call);
        QCOMPARE(toastAt(sorted, 1), &file);
        QCOMPARE(toastAt(sorted, 2), &notAToast);
        // Only the presence of the message is checked, as the number of comparisons is up to the
        // sorting.
        QVERIFY(log.indexOf("lhsNotification && rhsNotification failed. Returning from failed assertion with return value") >= 0);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestNotificationsModel, ZULKApplication, Made)
#include "tst_notifications_model.moc"
