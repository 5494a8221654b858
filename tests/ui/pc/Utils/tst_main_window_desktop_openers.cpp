// Entries of the running application's main window that hand something to the computer or ask
// the service, each pressed once as the user presses it: Help and Show Logs open a web page or
// a folder, Check for Updates asks the update server, Register Now registers the program for
// call links.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "libqml/components/auto_update_request_dialog.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Path.h>

#include <application_setting_guard.h>
#include <call_link_registry.h>
#include <desktop_openers_guard.h>
#include <log_capture.h>
#include <main_window_root.h>
#include <menu_bar_view.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <settings_page_selector.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <sim_state_guard.h>
#include <url_opener_guard.h>
#include <visual_items.h>

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QUrl>

#include <memory>

using TestSupport::AppCallSession;
using TestSupport::MenuBarView;
using TestSupport::simService;
using Utils::Settings::SettingsItemTextId;
using Utils::Settings::SettingsPageType;

namespace {
namespace Key = Zelq::Configuration;

const QString kHelpUrl = QStringLiteral("https://help.kestrov.invalid/client");

// The main window of a signed-in session, shown, with the software-update menu and updates
// allowed.
struct ShownMain
{
    explicit ShownMain(ZULKApplication* app)
        : app(app), fixture(app, {{Key::KAudioCallsEnabled, true}, {213, true}, {216, true}})
    {
        TestSupport::simSession().setUpgradeAllowed(true);
    }
    bool show() const { return TestSupport::showActiveMainWindow(app->mainWindow(), {1400, 900}); }
    QML::MainWindow* main() const { return app->mainWindow(); }

    ZULKApplication* app;
    AppCallSession fixture;
};

// The configured help address while it lives.
struct HelpAddress
{
    explicit HelpAddress(const QString& url) : m_Before(Zelq::Setting::Settings::KHelpFileUrl)
    {
        Zelq::Setting::Settings::KHelpFileUrl = url;
    }
    ~HelpAddress() { Zelq::Setting::Settings::KHelpFileUrl = m_Before; }
    HelpAddress(const HelpAddress&) = delete;
    HelpAddress& operator=(const HelpAddress&) = delete;

private:
    const QString m_Before;
};

// Presses the settings row's control once, on the settings page of the window.
bool pressSettingsRow(QML::MainWindow* window, int page, int row)
{
    QQuickItem* root = TestSupport::showSettingsPage(window, page);
    QQuickItem* control = nullptr;
    if (!root || !QTest::qWaitFor([&] { return (control = TestSupport::settingsRowControl(root, row)); }))
        return false;
    TestSupport::scrollIntoView(control);
    return QTest::qWaitFor([&] { return TestSupport::clickItem(control); });
}

QVariantMap updatesPart()
{
    return simService()->snapshot().value("parts").toMap().value("updates").toMap();
}

QList<QML::AutoUpdateRequestDialog*> updateWindows()
{
    QList<QML::AutoUpdateRequestDialog*> found;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* dialog = qobject_cast<QML::AutoUpdateRequestDialog*>(window); dialog && dialog->isVisible())
            found << dialog;
    return found;
}

} // namespace

class TestMainWindowDesktopOpeners : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        for (QML::AutoUpdateRequestDialog* dialog : updateWindows())
            delete dialog;
    }

    // Help › Help opens the help in the browser, and Show Logs of the Advanced page opens the
    // log folder; on a computer with no browser or file manager the user is told which
    // address could not be opened, and the failure is logged.
    void openedOrTold_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("openers");
        for (const char* entry : {"help", "logs"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(entry) + " opened")) << entry << true;
            QTest::newRow(qPrintable(QString::fromLatin1(entry) + " without openers")) << entry << false;
        }
    }
    void openedOrTold()
    {
        QFETCH(QString, entry);
        QFETCH(bool, openers);
        TestSupport::QtWarningCollector warnings;
        ShownMain f(app);
        QVERIFY(f.show());
        const HelpAddress help(kHelpUrl);
        TestSupport::UrlOpenerGuard opener;
        std::unique_ptr<TestSupport::NoDesktopOpeners> none;
        if (!openers)
            none = std::make_unique<TestSupport::NoDesktopOpeners>();
        TestSupport::LogCapture log;
        const int refusedBefore = TestSupport::NoDesktopOpeners::refused().size();

        const bool helpEntry = entry == QLatin1String("help");
        QString address;
        QString shown;
        if (helpEntry) {
            MenuBarView bar(f.main());
            QVERIFY(bar.choose({QStringLiteral("Help")}, QStringLiteral("Help")));
            address = kHelpUrl;
            shown = kHelpUrl;
        } else {
            QVERIFY(pressSettingsRow(f.main(), SettingsPageType::Advanced, SettingsItemTextId::OpenFolder));
            address = QUrl::fromLocalFile(Zelq::Utils::Path::logFolder()).toString();
            shown = QDir::toNativeSeparators(Zelq::Utils::Path::logFolder());
        }

        if (openers) {
            QTRY_COMPARE(opener.opened.size(), 1);
            QVERIFY2(opener.opened.first().startsWith(address), qPrintable(opener.opened.first()));
            QVERIFY(TestSupport::messageBoxes(TestSupport::AllBoxes, QStringLiteral("Unable to Open")).isEmpty());
        } else {
            QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Unable to Open")).size(), 1);
            const QString text =
                TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Unable to Open")).first()->getMessageLabel()->text();
            QVERIFY2(text.contains(shown), qPrintable(text));
            const QStringList refused = TestSupport::NoDesktopOpeners::refused().mid(refusedBefore);
            QCOMPARE(refused.size(), 1);
            QVERIFY2(refused.first().startsWith(address), qPrintable(refused.first()));
            QVERIFY(opener.opened.isEmpty());
            QVERIFY2(log.contains(QStringLiteral("Failed to open url ") + shown, 4), qPrintable(log.lines().join('\n')));
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // File › Check for Updates asks the update server, says so in the log, and shows its
    // answer: that the version is up to date, or the version it offers.
    void checkForUpdatesShowsTheAnswer_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("up to date") << false;
        QTest::newRow("new version") << true;
    }
    void checkForUpdatesShowsTheAnswer()
    {
        QFETCH(bool, offered);
        TestSupport::QtWarningCollector warnings;
        ShownMain f(app);
        QVERIFY(f.show());
        // What the update server offers, as it told the program before: its window is closed.
        if (offered)
            TestSupport::simUpdates().announceVersion(
                {{QStringLiteral("automatic"), true}, {QStringLiteral("url"), QStringLiteral("https://updates.kestrov.invalid/2")}});
        else
            TestSupport::simUpdates().noUpdate();
        QTRY_COMPARE(updateWindows().size(), 1);
        delete updateWindows().first();
        const int checksBefore = updatesPart().value("versionChecksByMenu").toInt();
        TestSupport::LogCapture log;

        MenuBarView bar(f.main());
        QVERIFY(bar.choose({QStringLiteral("File")}, QStringLiteral("Check for Updates...")));

        QTRY_COMPARE(updatesPart().value("versionChecksByMenu").toInt(), checksBefore + 1);
        QTRY_COMPARE(updateWindows().size(), 1);
        QML::AutoUpdateRequestDialog* shown = updateWindows().first();
        QCOMPARE(shown->property("updateAvailable").toBool(), offered);
        QCOMPARE(shown->property("triggeredByMenu").toBool(), offered);
        QVERIFY2(log.contains(QStringLiteral("checking for a new version")), qPrintable(log.lines().join('\n')));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Register Now of the Outgoing Calls page registers the program for call links, and the
    // section then says so; each step is logged.
    void registerNowRegistersForCallLinks()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::CallLinkRegistry registry;
        // Asked once at sign-in already: the first-run question stays away.
        const int registerToCall = int(Zelq::Setting::ApplicationKey::RegisterToCall);
        TestSupport::StoreSettingGuard asked(1, {registerToCall});
        asked.set(registerToCall, false);
        const TestSupport::SimFeatureGuard callProtocol(QStringLiteral("callProtocol"));
        ShownMain f(app);
        QVERIFY(f.show());
        TestSupport::LogCapture log;
        simService()->clearRequests();
        QVERIFY(pressSettingsRow(f.main(), SettingsPageType::OutgoingCalls, SettingsItemTextId::RegisterNow));

        QTRY_VERIFY(registry.hasHandlers());
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("callProtocol.repair")).size(), 1);
        QQuickItem* root = f.main()->contentItem();
        QQuickItem* help = nullptr;
        QTRY_VERIFY((help = TestSupport::findVisualItem(
                         root, QStringLiteral("settingsItem_%1").arg(SettingsItemTextId::RegisterCallHelpText)))
                    && help->isVisible()
                    && help->property("text").toString()
                           == QStringLiteral("Kestrov Connect is registered as a calling application."));
        QVERIFY2(log.contains(QStringLiteral("Registering as the calling application"), 2), qPrintable(log.lines().join('\n')));
        QVERIFY2(log.contains(QStringLiteral("Registered as the calling application"), 2), qPrintable(log.lines().join('\n')));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestMainWindowDesktopOpeners, ZULKApplication, Initialized)
#include "tst_main_window_desktop_openers.moc"
