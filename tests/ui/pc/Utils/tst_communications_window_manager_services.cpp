/*
 * Checks how the communications window manager keeps its settings and web tabs, and how it places
 * the call to voice mail. The two tab cases build a manager without a session and read the outcome
 * back from its tabbed model, while a model tester watches the row changes. The voice mail cases
 * look at the "action.trigger" requests recorded by the simulated service instead. One simulation
 * is made before the first case and dropped after the last, so the service behind it is shared
 * between cases.
 */
#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/settings_tab_data.h"
#include "Utils/web_tab_data.h"

#include <configured_session.h>
#include <sim_requests.h>
#include <sandboxed_sim.h>
#include <test_sandbox.h>


#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Models::TabbedCommunicationsModel;
using Utils::CommunicationsWindowManager;
using ConfigValues = QMap<int, QVariant>;

namespace {
constexpr int kAudioCallsEnabled = 125;
constexpr int kDefaultCallTypeChoice = 132;
constexpr int kOtherDeviceCalls = 418;

// Objects released with deleteLater() wait for an event loop, and a test body runs none. Sending
// the posted deletes by hand lets a guard pointer be checked on the next line.
void dropDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

class TestCommunicationsWindowManagerServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Client = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Client.reset();
    }

    void settingsTabIsReused()
    {
        CommunicationsWindowManager manager(nullptr, {}, nullptr);
        TabbedCommunicationsModel* tabs = manager.getTabbedCommunicationsModel();
        QAbstractItemModelTester tester(tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Utils::WebTabData* web = manager.openTabWebView(QStringLiteral("https://portal.example.test/"));

        Utils::SettingsTabData* settings = manager.openTabSettings();
        QCOMPARE(manager.openTabSettings(), settings);

        // Two calls to openTabSettings() gave one tab, so there are two rows and not three. The
        // settings tab was opened last but sits at row 0, which pushes the web tab to row 1.
        QCOMPARE(tabs->rowCount(), 2);
        QCOMPARE(tabs->index(0, 0).data(TabbedCommunicationsModel::ItemTypeRole).toInt(),
                 int(TabbedCommunicationsModel::SettingsTab));
        QCOMPARE(tabs->index(1, 0).data(TabbedCommunicationsModel::WebTabDataRole).value<QObject*>(),
                 web);
        QCOMPARE(web->getUrl(), QStringLiteral("https://portal.example.test/"));

        // The guard turns null when the tab object dies, so it tells a real deletion from a mere
        // removal of the row. Opening the settings again afterwards must make a new tab, taking
        // the count from 1 back to 2.
        QPointer<Utils::SettingsTabData> guard(settings);
        emit settings->closeTab();
        dropDeferredDeletes();
        QVERIFY(!guard);
        QCOMPARE(tabs->rowCount(), 1);
        QVERIFY(manager.openTabSettings() != nullptr);
        QCOMPARE(tabs->rowCount(), 2);
    }

    void closedWebTabGoes()
    {
        CommunicationsWindowManager manager(nullptr, {}, nullptr);
        TabbedCommunicationsModel* tabs = manager.getTabbedCommunicationsModel();
        QAbstractItemModelTester tester(tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Utils::WebTabData* first = manager.openTabWebView(QStringLiteral("https://a.example.test/"));
        Utils::WebTabData* second = manager.openTabWebView(QStringLiteral("https://b.example.test/"));
        // A new web tab goes in front: the second one opened is at row 0.
        QCOMPARE(tabs->index(0, 0).data(TabbedCommunicationsModel::TabDataRole).value<QObject*>(), second);

        QPointer<Utils::WebTabData> guard(first);
        emit first->closeTab();
        dropDeferredDeletes();

        QVERIFY(!guard);
        // Two tabs were open and one was closed, so the other must survive.
        QCOMPARE(tabs->rowCount(), 1);
    }

    void voiceMailIsCalled_data()
    {
        QTest::addColumn<ConfigValues>("configuration");
        QTest::addColumn<int>("action");
        // The configuration decides which action dials. With 125 on and 132 off the expected
        // action id is 4; with 125 off and 418 on it is 6.
        QTest::newRow("audio calls") << ConfigValues{{kAudioCallsEnabled, true},
                                                     {kDefaultCallTypeChoice, false}}
                                     << 4;
        QTest::newRow("calls from another device")
            << ConfigValues{{kAudioCallsEnabled, false}, {kOtherDeviceCalls, true}} << 6;
    }

    void voiceMailIsCalled()
    {
        QFETCH(ConfigValues, configuration);
        QFETCH(int, action);
        TestSupport::ConfiguredSession fixture(configuration);
        Providers::Factory factory(fixture.session(), fixture.session()->contactsManager(), nullptr);
        // Declared after the session fixture and the factory it is initialized with, so it is
        // destroyed before both.
        CommunicationsWindowManager manager(nullptr, fixture.session()->contactsManager(), nullptr);
        QVERIFY(manager.Initialize(fixture.session(), &factory));
        QVERIFY(manager.getVoiceMailProvider());

        manager.checkVoiceMails();

        // Exactly one trigger is expected: a second one would mean that voice mail was called
        // twice.
        const QList<QVariantMap> triggers = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().value(QStringLiteral("id")).toInt(), action);
    }

    void voiceMailWithoutSessionDoesNothing()
    {
        CommunicationsWindowManager manager(nullptr, {}, nullptr);
        // The service is shared with the earlier cases, so it is reset before the call whose
        // requests are checked.
        simService()->reset();
        manager.checkVoiceMails();
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("action.trigger")).isEmpty());
    }

private:
    static Zelq::Simulation::Service* simService() { return TestSupport::simService(); }
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

QTEST_MAIN(TestCommunicationsWindowManagerServices)

#include "tst_communications_window_manager_services.moc"
