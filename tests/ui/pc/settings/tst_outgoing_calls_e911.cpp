// The "Emergency Services" section of the Outgoing Calls page on the emergency-address seed:
// what it shows for each state the service reports, the reminder count and the dialog's
// choices it resets, and its button on the real window opening the address dialog.
#include "zulk_application.h"
#include <test_main.h>

#include <close_announcement.h>
#include <outgoing_calls_page.h>
#include <settings_page_selector.h>
#include <sim_requests.h>
#include <text_items.h>
#include <user_setting_guard.h>
#include <visual_items.h>

#include "Dialogs/redsky_e911_address_dialog.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <sim_part.h>

using namespace Utils::Settings;
using namespace Zelq::Configuration;
using TestSupport::simService;
using Id = SettingsItemTextId;

namespace {

const QString kRed = QStringLiteral("<font color=\"red\">%1</font>");
// The seed's registered location (platform/zelq/tests/seeds/e911.json).
const QString kSeedAddress =
    QStringLiteral("<b>Your E911 address</b><br>100 Harbour Road, Springfield, IL, US (Head office)");

Dialogs::RedskyE911AddressDialog* openDialog()
{
    Dialogs::RedskyE911AddressDialog* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialogs::RedskyE911AddressDialog*>(window))
            found = dialog;
    return found;
}

int openDialogs()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<Dialogs::RedskyE911AddressDialog*>(window) != nullptr;
    return count;
}

// The user settings the section and the dialog write, put back at the end.
struct E911Settings
{
    explicit E911Settings(Zelq::Sessions::SessionManagerBase* session)
        : accepted(session, Zelq::Setting::E911AddressAccepted)
        , hotspot(session, Zelq::Setting::E911Hotspot)
        , other(session, Zelq::Setting::E911OtherCountry)
        , reminders(session, Zelq::Setting::E911ReminderCount)
    {
        accepted.clear();
    }
    TestSupport::UserSettingGuard accepted;
    TestSupport::UserSettingGuard hotspot;
    TestSupport::UserSettingGuard other;
    TestSupport::UserSettingGuard reminders;
};

} // namespace

class TestOutgoingCallsE911 : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    void initTestCase() { QVERIFY(simService()->loadSeed(QStringLiteral(KC_SEED))); }
    void cleanupTestCase() { simService()->reset(); }

    void sectionTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("button");
        const QString notFound = kRed.arg(QStringLiteral("Address not found, please provide the address ?"));
        const QString invalid = kRed.arg(QStringLiteral("Invalid address"));
        const QString country = kRed.arg(QStringLiteral("The address provided is for a country not supported."));
        for (bool accepted : {false, true}) {
            const QByteArray suffix = accepted ? ", accepted before" : "";
            const QString add = accepted ? QStringLiteral("Edit Address") : QStringLiteral("Add Address");
            for (int error : {0, 2, 4, 9})
                QTest::newRow(QByteArray("3, ") + QByteArray::number(error) + suffix)
                    << 3 << error << accepted << "" << kSeedAddress << "Edit Address";
            QTest::newRow("1, 0" + suffix) << 1 << 0 << accepted << "" << kSeedAddress << "Edit Address";
            for (int error : {2, 4, 9})
                QTest::newRow(QByteArray("1, ") + QByteArray::number(error) + suffix)
                    << 1 << error << accepted << "" << "" << add;
            QTest::newRow("2, 0" + suffix) << 2 << 0 << accepted << notFound << kSeedAddress << "Edit Address";
            QTest::newRow("2, 2" + suffix) << 2 << 2 << accepted << invalid << "" << add;
            QTest::newRow("2, 4" + suffix) << 2 << 4 << accepted << country << "" << add;
            QTest::newRow("2, 9" + suffix) << 2 << 9 << accepted << notFound << "" << add;
        }
    }
    // Status, address and button by the service's location state and error and whether an
    // address was accepted before; the rows read again on each report.
    void sectionTable()
    {
        QFETCH(int, state);
        QFETCH(int, error);
        QFETCH(bool, accepted);
        QFETCH(QString, status);
        QFETCH(QString, address);
        QFETCH(QString, button);
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}, {KE911Service, true}}, {});
        QVERIFY(page.session() && page.session()->redSkyManager());
        E911Settings settings(page.session());
        settings.accepted.set(accepted);
        QCOMPARE(page.descriptions(SettingsSectionType::EmergencyService).size(), 1);
        SettingsItem* column = page.section(SettingsSectionType::EmergencyService)->getItems().first();
        // The session brought the service's state: nothing to wait for.
        QVERIFY(!column->isWaiting());
        QCOMPARE(page.section(SettingsSectionType::EmergencyService)->getHeader(), QStringLiteral("Emergency Services"));
        QSignalSpy reread(page.item(Id::RedskyE911AddressVerificationStatus), &SettingsItem::descriptionChanged);
        TestSupport::simStatus().setE911State(state, error);
        QVERIFY(!column->isWaiting());
        QCOMPARE(reread.count(), 1);
        QStringList texts;
        for (SettingsItem* row : column->getChildItems())
            texts << row->getDescription();
        QCOMPARE(texts, (QStringList{"<b>E911 service</b>",
                                     "The E911 service provides your location information to the emergency services "
                                     "in the event you make an emergency call",
                                     status, address, button}));
    }

    // Without the service there is no section; a registered address shows as text whatever it
    // holds; "Unknown Location" for an address without a street.
    void sectionEdges()
    {
        {
            TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}}, {});
            QVERIFY(!page.section(SettingsSectionType::EmergencyService));
        }
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}, {KE911Service, true}}, {});
        E911Settings settings(page.session());
        Zelq::RedSkyEmergencyCallApi::LocationInfo marked;
        marked.description = QStringLiteral("<i>Desk</i>");
        marked.address = QStringLiteral("1 <b>Main</b> St");
        marked.city = QStringLiteral("A&B");
        marked.state = QStringLiteral("IL");
        marked.zip = QStringLiteral("62701");
        marked.country = QStringLiteral("US");
        TestSupport::simStatus().redSkyAnswer(QStringLiteral("VALID"));
        page.session()->redSkyManager()->setDeviceLocation(marked);
        SettingsItem* address = page.item(Id::RedskyE911Address);
        QTRY_COMPARE(address->getDescription(),
                     QStringLiteral("<b>Your E911 address</b><br>1 &lt;b&gt;Main&lt;/b&gt; St, A&amp;B, IL, US "
                                    "(&lt;i&gt;Desk&lt;/i&gt;)"));

        marked.address.clear();
        TestSupport::simStatus().redSkyAnswer(QStringLiteral("VALID"));
        page.session()->redSkyManager()->setDeviceLocation(marked);
        QTRY_COMPARE(address->getDescription(), QStringLiteral("<b>Your E911 address</b><br>Unknown Location"));
    }

    // Every location update puts the reminder count back to configuration value 519; the
    // application announcing its close (sign-out, exit) clears the dialog's hotspot and
    // other-country choices, and only that: the session's pages rebuilt leave them.
    void settingsWritten()
    {
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}, {KE911Service, true}, {KE911ReminderCount, 7}},
                                            {});
        E911Settings settings(page.session());
        settings.reminders.set(1);
        TestSupport::simStatus().setE911State(3, 0);
        QCOMPARE(settings.reminders.value().toInt(), 7);
        settings.reminders.set(0);
        TestSupport::simStatus().setE911State(2, 2);
        QCOMPARE(settings.reminders.value().toInt(), 0);

        settings.hotspot.set(true);
        settings.other.set(true);
        page.build();
        QCOMPARE(settings.hotspot.value().toBool(), true);
        QCOMPARE(settings.other.value().toBool(), true);
        TestSupport::announceClose(*app);
        QCOMPARE(settings.hotspot.value().toBool(), false);
        QCOMPARE(settings.other.value().toBool(), false);
    }

    // Opened when the service has reported nothing since sign-in: the section is not busy, it
    // shows what the service holds, and the first press of its button opens the dialog.
    void usableBeforeAnyReport()
    {
        // The service's state as the seed has it, set before the session takes it over.
        TestSupport::simStatus().setE911State(0, 0);
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}, {KE911Service, true}}, {});
        E911Settings settings(page.session());
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::OutgoingCalls);
        QVERIFY(root);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = TestSupport::settingsRowControl(root, Id::RedskyE911AddressButton)) != nullptr);
        TestSupport::scrollIntoView(button);
        QTRY_VERIFY(button->width() > 0 && button->isVisible());
        QQuickItem* column = button;
        while (column && !column->property("busy").isValid())
            column = column->parentItem();
        QVERIFY(column);
        QCOMPARE(column->property("busy").toBool(), false);
        QVERIFY(button->isEnabled());
        // Location state 0 without an error, and the seed's registered address.
        QCOMPARE(TestSupport::partState(QStringLiteral("status"), {QStringLiteral("e911LocationState")}).toInt(), 0);
        QVERIFY(TestSupport::findItemByText(root, QStringLiteral("Edit Address")));
        QCOMPARE(page.item(Id::RedskyE911Address)->getDescription(), kSeedAddress);
        QCOMPARE(page.item(Id::RedskyE911AddressVerificationStatus)->getDescription(),
                 kRed.arg(QStringLiteral("Address not found, please provide the address ?")));

        QString heading;
        // Runs inside the dialog's modal loop: records the heading and closes the dialog.
        QTimer inside;
        inside.setInterval(10);
        QObject::connect(&inside, &QTimer::timeout, this, [&] {
            QPointer<Dialogs::RedskyE911AddressDialog> dialog = openDialog();
            if (!dialog || !dialog->isVisible())
                return;
            inside.stop();
            if (auto* label = dialog->findChild<QLabel*>("heading"))
                heading = label->text();
            dialog->onAbortExecution();
        });
        inside.start();
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_COMPARE(heading, QStringLiteral("Edit Address"));
        QTRY_VERIFY(!Dialogs::RedskyE911AddressDialog::isDialogOpen());
        main->showContactList();
    }

    // On the real window: the button opens one modal dialog; a US address saved there is
    // accepted, and the section then shows it with "Edit Address".
    void buttonOpensTheDialog()
    {
        TestSupport::OutgoingCallsPage page(app, {{KAudioCallsEnabled, true}, {KE911Service, true}}, {});
        E911Settings settings(page.session());
        TestSupport::simStatus().setE911State(2, 2);
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        QQuickItem* root = TestSupport::showSettingsPage(main, SettingsPageType::OutgoingCalls);
        QVERIFY(root);
        QTRY_VERIFY(TestSupport::findItemByText(root, QStringLiteral("Emergency Services")));
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = TestSupport::settingsRowControl(root, Id::RedskyE911AddressButton)) != nullptr);
        TestSupport::scrollIntoView(button);
        QTRY_VERIFY(button->width() > 0 && button->isVisible());
        QTRY_VERIFY(TestSupport::findItemByText(root, QStringLiteral("Add Address")));

        bool shown = false;
        bool modal = false;
        int dialogsWhileOpen = 0;
        QStringList missingFields;
        QString statusAfterSave;
        // Runs inside the dialog's modal loop, once the dialog is there. It only records what
        // it sees and always closes the dialog: a check failing in here would leave the loop
        // running until the test's time is up.
        QTimer inside;
        inside.setInterval(10);
        QObject::connect(&inside, &QTimer::timeout, this, [&] {
            QPointer<Dialogs::RedskyE911AddressDialog> dialog = openDialog();
            if (!dialog || !dialog->isVisible())
                return;
            inside.stop();
            shown = true;
            dialogsWhileOpen = openDialogs();
            modal = dialog->windowModality() == Qt::ApplicationModal && Dialogs::RedskyE911AddressDialog::isDialogOpen();
            // A second press while the dialog is up opens no second one.
            TestSupport::clickItem(button);
            dialogsWhileOpen = qMax(dialogsWhileOpen, openDialogs());
            const QList<QPair<const char*, QString>> fields{{"addressDescription", QStringLiteral("Desk")},
                                                            {"addressLine1", QStringLiteral("5 Main St")},
                                                            {"city", QStringLiteral("Springfield")},
                                                            {"state", QStringLiteral("IL")},
                                                            {"zipCode", QStringLiteral("62704")}};
            for (const auto& field : fields) {
                if (auto* edit = dialog->findChild<QLineEdit*>(field.first))
                    edit->setText(field.second);
                else
                    missingFields << QString::fromLatin1(field.first);
            }
            auto* save = dialog->findChild<QPushButton*>("saveButton");
            auto* status = dialog->findChild<QLabel*>("statusText");
            if (!save || !status)
                missingFields << QStringLiteral("saveButton, statusText");
            if (!missingFields.isEmpty()) {
                dialog->onAbortExecution();
                return;
            }
            QTest::mouseClick(save, Qt::LeftButton);
            // The answer replaces the progress text.
            QTest::qWaitFor([&] {
                return !dialog || status->text() != QLatin1String("Your request is in progress, please wait...");
            });
            if (!dialog)
                return;
            statusAfterSave = status->text();
            dialog->onAbortExecution();
        });
        inside.start();
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_VERIFY(shown);
        QVERIFY(modal);
        QCOMPARE(missingFields, QStringList());
        QCOMPARE(dialogsWhileOpen, 1);
        QCOMPARE(statusAfterSave, QStringLiteral("Successfully saved."));
        QTRY_VERIFY(!Dialogs::RedskyE911AddressDialog::isDialogOpen());
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("redSky.setDeviceLocation")).size(), 1);
        QTRY_VERIFY(TestSupport::findItemByText(root, QStringLiteral("Edit Address")));
        QCOMPARE(page.item(Id::RedskyE911Address)->getDescription(),
                 QStringLiteral("<b>Your E911 address</b><br>5 Main St, Springfield, IL, US (Desk)"));
        main->showContactList();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestOutgoingCallsE911, ZULKApplication, Initialized)
#include "tst_outgoing_calls_e911.moc"
