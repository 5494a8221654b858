/*
 * Checks the emergency address reminder of the error model: when its box appears, what its buttons
 * cost, and when it is held back. A case fixes the clock, clears the stored address and due time,
 * makes a model, and reports an error through setE911State(), which brings the box and the banner
 * row. Cancelling uses up a stored count, and a timer brings the box back until only adding an
 * address is left. Settings, clock and top-level windows are shared between cases, so guards
 * restore the first two and cleanup() closes the rest. The last case drives the address dialog by
 * itself, without the model.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Dialogs/message_window.h"
#include "Dialogs/redsky_e911_address_dialog.h"
#include "Models/error_info_model.h"

#include <configured_session.h>
#include <log_capture.h>
#include <message_boxes.h>
#include <pinned_now.h>
#include <user_setting_guard.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sim_part.h>

using Model = Models::ErrorInfoModel;
using Config = QMap<int, QVariant>;
using TestSupport::ConfiguredSession;
using TestSupport::UserSettingGuard;
namespace Key = Zelq::Configuration;
using Zelq::Setting::SettingKey;

namespace {

// Every top-level widget left by a case goes before the next one.
void closeWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    // Deletions put off by deleteLater() wait for an event loop, and none runs between the cases,
    // so they are delivered here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The interval is in minutes: 10 becomes the 600000 ms that the timer is checked for. The count is
// how often the user may cancel.
const Config kReminder{{Key::KE911Service, true}, {Key::KE911ReminderInterval, 10}, {Key::KE911ReminderCount, 2}};
// A fixed time, so that stored due times can be compared exactly, down to the millisecond.
const QDateTime kNow(QDate(2024, 5, 6), QTime(10, 0));

// The reminder's user settings restored afterwards, no address accepted and no reminder due,
// and the clock at kNow.
struct ReminderState
{
    // The guards take the old values first; only then does the body clear the address and the due
    // time. The cancel count is guarded but not cleared.
    explicit ReminderState(Zelq::Sessions::SessionManagerBase* session)
        : accepted(session, Zelq::Setting::E911AddressAccepted)
        , due(session, Zelq::Setting::E911NextReminder)
        , cancels(session, Zelq::Setting::E911ReminderCount)
    {
        accepted.clear();
        due.clear();
    }
    UserSettingGuard accepted;
    UserSettingGuard due;
    UserSettingGuard cancels;
    // The last member, so it is destroyed first, before the guards put the settings back.
    TestSupport::PinnedNow pinned{kNow};
};
} // namespace

// Each reminder case follows one order: fixture, setting guards, pinned clock, model. The model
// reads settings and clock as it is made, so whatever a case prepares for that moment comes before
// it.
class TestErrorInfoReminder : public QObject
{
    Q_OBJECT

    std::unique_ptr<Zelq::Client> m_Client;

    // Opens the settings afresh on the session's user data for each read or write, so the tests
    // see what the model has stored there.
    static Zelq::Setting::Settings user(ConfiguredSession& fixture)
    {
        return Zelq::Setting::Settings(0, fixture.session()->userLocalData());
    }
    // Takes the first QTimer below the model, so it relies on the reminder timer being the one
    // found first.
    static QTimer* reminderTimer(Model& model) { return model.findChild<QTimer*>(); }

private slots:
    void initTestCase() { m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr); }
    void cleanupTestCase() { m_Client.reset(); }
    // Also runs after a failed case, whose open boxes would otherwise remain for the next one.
    void cleanup() { closeWindows(); }

    // The model checks the emergency address as it is made only where the service has it:
    // without it there is no manager to ask, and nothing fails; with it an error already held
    // brings the reminder at once.
    void checkAtConstructionNeedsTheService_data()
    {
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("reminder");
        QTest::newRow("service off") << false << false;
        QTest::newRow("service on, error held") << true << true;
    }
    void checkAtConstructionNeedsTheService()
    {
        QFETCH(bool, service);
        ConfiguredSession fixture(service ? kReminder : Config{});
        // The manager exists exactly when the service is configured, which is what the constructor
        // has to respect.
        QCOMPARE(fixture.session()->redSkyManager() != nullptr, service);
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        // Set before the model exists, so only the check in its constructor can bring the
        // reminder.
        if (service)
            TestSupport::simStatus().setE911State(0, 2);
        TestSupport::LogCapture log;

        Model model(fixture.session());

        QTEST(model.e911ReminderBox() != nullptr, "reminder");
        // This text names the check for a missing session or manager. It must not turn up, with
        // the service off either.
        QCOMPARE(log.count(QStringLiteral("m_Session && m_RedskyE911Manager"), 4), 0);
    }

    void cancelsRunOutThenTheBoxInsists()
    {
        ConfiguredSession fixture(kReminder);
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        Model model(fixture.session());
        // A new model starts with the configured number of cancellations, and without an error it
        // shows no box.
        QCOMPARE(user(fixture).value(SettingKey(Zelq::Setting::E911ReminderCount)).toInt(), 2);
        QVERIFY(!model.e911ReminderBox());

        TestSupport::simStatus().setE911State(0, 2);
        // Runs with left at 2 and then 1. Each round finds a box with a Cancel button, uses it,
        // and fires the timer for the next box.
        for (int left = 2; left > 0; --left) {
            QPointer<Dialogs::MessageWindow> box = model.e911ReminderBox();
            QVERIFY(box);
            QCOMPARE(TestSupport::buttonTexts(box),
                     (QStringList{QStringLiteral("Add Address"), QStringLiteral("Cancel")}));
            QCOMPARE(box->windowFlags() & Qt::WindowStaysOnTopHint, Qt::WindowStaysOnTopHint);
            QVERIFY(model.isE911ReminderTimerActive());
            QCOMPARE(model.e911ReminderInterval(), 600000);
            // The due time is stored as text with milliseconds; from 10:00 it is
            // 06.05.2024.10:10:00.000.
            QCOMPARE(user(fixture).value(SettingKey(Zelq::Setting::E911NextReminder)).toString(),
                     kNow.addMSecs(600000).toString(QStringLiteral("dd.MM.yyyy.hh:mm:ss.zzz")));
            QVERIFY(TestSupport::clickButton(box, QStringLiteral("Cancel")));
            QCOMPARE(user(fixture).value(SettingKey(Zelq::Setting::E911ReminderCount)).toInt(), left - 1);
            // The box is deleted later and not at the click, so the deletion is delivered before
            // checking that it is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!box);
            // The reminder is due: the timer fires at once.
            reminderTimer(model)->start(0);
            QTRY_VERIFY(model.e911ReminderBox());
        }
        Dialogs::MessageWindow* box = model.e911ReminderBox();
        // Both cancellations are used up, so the box offers only the way to an address.
        QCOMPARE(TestSupport::buttonTexts(box), QStringList{QStringLiteral("Add Address")});
        // The mask includes the close button flag but the expected value does not: with no
        // cancellations left, the title bar may not offer a way out either.
        QCOMPARE(box->windowFlags() & (Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
                 Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
        // The banner row too, at the next reconciliation.
        TestSupport::simStatus().setE911State(0, 2);
        QCOMPARE(model.data(model.index(0)).toString(), QStringLiteral("E911 Service Error"));
    }

    void titleBarCloseCountsAsCancel()
    {
        ConfiguredSession fixture(kReminder);
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        Model model(fixture.session());
        TestSupport::simStatus().setE911State(0, 2);
        QPointer<Dialogs::MessageWindow> box = model.e911ReminderBox();
        QVERIFY(box);
        box->show();
        // Closing without a button takes the count from 2 to 1, just as Cancel does.
        box->close();
        QCOMPARE(user(fixture).value(SettingKey(Zelq::Setting::E911ReminderCount)).toInt(), 1);
    }

    void editWordingOnceAnAddressWasAccepted()
    {
        ConfiguredSession fixture(kReminder);
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        // Stored before the model is made. It changes the button from Add to Edit, and the
        // banner's description to the one about an address that could not be verified.
        accepted.set(true);
        Model model(fixture.session());
        TestSupport::simStatus().setE911State(0, 2);
        Dialogs::MessageWindow* box = model.e911ReminderBox();
        QVERIFY(box);
        QVERIFY(TestSupport::buttonTexts(box).contains(QStringLiteral("Edit Address")));
        const QString description = model.rowAt(0).description;
        QVERIFY(description.contains(QStringLiteral("Unable to verify your E911 address")));
        // The red sentence is a real font tag, so rich text renders it.
        QVERIFY(description.contains(QStringLiteral("<font color=\"red\">An incorrect")));
    }

    void addAddressOpensTheDialogAndHoldsRemindersBack()
    {
        // Without an interval there is no repeat, so a box seen later in this case can only come
        // from a new error report.
        ConfiguredSession fixture({{Key::KE911Service, true}, {Key::KE911ReminderCount, 1}});
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        Model model(fixture.session());
        TestSupport::simStatus().setE911State(0, 2);
        QPointer<Dialogs::MessageWindow> box = model.e911ReminderBox();
        QVERIFY(box);
        QVERIFY(!model.isE911ReminderTimerActive()); // interval 0: never repeats
        QVERIFY(TestSupport::clickButton(box, QStringLiteral("Add Address")));
        QVERIFY(Dialogs::RedskyE911AddressDialog::isDialogOpen());
        // The first box has to be really gone, or the check below might find it and not a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A fresh error while the address dialog is open must not put a reminder on top of it.
        TestSupport::simStatus().setE911State(0, 4);
        QVERIFY(!model.e911ReminderBox());
        closeWindows();
        QVERIFY(!Dialogs::RedskyE911AddressDialog::isDialogOpen());
    }

    void rowMoreHoldsRemindersBack()
    {
        ConfiguredSession fixture({{Key::KE911Service, true}, {Key::KE911ReminderCount, 2}});
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        Model model(fixture.session());
        TestSupport::simStatus().setE911State(0, 2);
        QCOMPARE(model.rowCount(), 1);
        // Closing the first reminder counts as a cancellation and takes the count from 2 to 1.
        closeWindows();
        model.showExtendedInfo(0);
        QPointer<Dialogs::MessageWindow> more = model.rowAt(0).messageWindow;
        QVERIFY(more);
        // The box opened from the row has the same buttons as a reminder, but is kept with the row
        // and not as the reminder box.
        QCOMPARE(TestSupport::buttonTexts(more),
                 (QStringList{QStringLiteral("Add Address"), QStringLiteral("Cancel")}));
        // The same error reported again is held back for as long as the row's box is open.
        TestSupport::simStatus().setE911State(0, 2);
        QVERIFY(!model.e911ReminderBox());
        // Closing the first reminder used one cancellation; cancelling "More" uses none.
        QVERIFY(TestSupport::clickButton(more, QStringLiteral("Cancel")));
        QCOMPARE(user(fixture).value(SettingKey(Zelq::Setting::E911ReminderCount)).toInt(), 1);
        // With that box closed, the next report brings a reminder again.
        TestSupport::simStatus().setE911State(0, 2);
        QVERIFY(model.e911ReminderBox());
    }

    // A located status (1 or 3) or no error code ends the error: its banner row goes and no
    // reminder shows; a stored due time is not written without a repeat interval.
    void locatedStatusOrNoErrorCodeClearsTheError_data()
    {
        // Each case starts from an error and then reports one of these pairs, changing either the
        // status or the code.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("errorCode");
        QTest::newRow("located") << 1 << 2;
        QTest::newRow("located, other status") << 3 << 2;
        QTest::newRow("no error code") << 2 << 0;
    }
    void locatedStatusOrNoErrorCodeClearsTheError()
    {
        QFETCH(int, status);
        QFETCH(int, errorCode);
        ConfiguredSession fixture({{Key::KE911Service, true}, {Key::KE911ReminderCount, 2}});
        ReminderState state(fixture.session());
        Model model(fixture.session());
        TestSupport::simStatus().setE911State(0, 2);
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(model.e911ReminderBox());
        // The configuration sets no interval, so showing the box stores no due time.
        QVERIFY(user(fixture).value(SettingKey(Zelq::Setting::E911NextReminder)).toString().isEmpty());
        // Closes the first reminder, so that a box found after the next report would have to be a
        // new one.
        closeWindows();

        TestSupport::simStatus().setE911State(status, errorCode);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.e911ReminderBox());
    }

    void pendingDueTimeAtStart_data()
    {
        // A due time 600 s ahead is waited for. One that is only 30 s ahead, or already past,
        // starts no timer.
        QTest::addColumn<int>("secondsAhead");
        QTest::addColumn<bool>("timerRuns");
        QTest::newRow("30 s ahead") << 30 << false;
        QTest::newRow("10 min ahead") << 600 << true;
        QTest::newRow("past") << -600 << false;
    }
    void pendingDueTimeAtStart()
    {
        QFETCH(int, secondsAhead);
        QFETCH(bool, timerRuns);
        ConfiguredSession fixture(kReminder);
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        // Written in the model's own text format and before the model is made, since the
        // constructor reads it.
        user(fixture).setValue(SettingKey(Zelq::Setting::E911NextReminder),
                               kNow.addSecs(secondsAhead).toString(QStringLiteral("dd.MM.yyyy.hh:mm:ss.zzz")));
        Model model(fixture.session());
        QCOMPARE(model.isE911ReminderTimerActive(), timerRuns);
        if (timerRuns) {
            // The timer is set to the time left: 600 s gives 600000 ms.
            QCOMPARE(model.e911ReminderInterval(), secondsAhead * 1000);
            // While that wait runs, a new error brings no box; the timer decides when the reminder
            // shows.
            TestSupport::simStatus().setE911State(0, 2);
            QVERIFY(!model.e911ReminderBox());
        }
    }

    void addressDialogRemembersAnAcceptedAddress()
    {
        ConfiguredSession fixture({{Key::KE911Service, true}});
        UserSettingGuard accepted(fixture.session(), Zelq::Setting::E911AddressAccepted);
        UserSettingGuard due(fixture.session(), Zelq::Setting::E911NextReminder);
        UserSettingGuard cancels(fixture.session(), Zelq::Setting::E911ReminderCount);
        accepted.clear();
        due.clear();
        TestSupport::PinnedNow pinned(kNow);
        // Made directly on the session's user data and manager, so neither a model nor a reminder
        // takes part.
        auto* dialog = new Dialogs::RedskyE911AddressDialog(fixture.session()->userLocalData(),
                                                             fixture.session()->redSkyManager(), false);
        QPointer<Dialogs::RedskyE911AddressDialog> guard(dialog);
        // Five of the six fields are filled in below; the sixth stays empty and must not stop the
        // address from being accepted.
        QCOMPARE(dialog->findChildren<QLineEdit*>().size(), 6);
        const QList<QPair<const char*, const char*>> typed{{"addressDescription", "Office"},
                                                             {"addressLine1", "100 Harbour Road"},
                                                             {"city", "Springfield"},
                                                             {"state", "IL"},
                                                             {"zipCode", "62701"}};
        // The fields are found by object name, so renaming one in the dialog breaks this lookup.
        for (const auto& field : typed)
            dialog->findChild<QLineEdit*>(QLatin1String(field.first))->setText(QLatin1String(field.second));
        dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        // Polls, because the setting is written only once the service has answered, which may be
        // after the click returns.
        QTRY_VERIFY(user(fixture).value(SettingKey(Zelq::Setting::E911AddressAccepted)).toBool());
        dialog->close();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestErrorInfoReminder, ZULKApplication, Made)

#include "tst_error_info_reminder.moc"
