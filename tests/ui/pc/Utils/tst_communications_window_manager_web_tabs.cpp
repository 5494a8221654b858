/*
 * Drives a CommunicationsWindowManager through opening, updating and closing web tabs and reads
 * the outcome back from its tabbed model. The webTabOpened signal is the link between the steps:
 * it carries the new tab's id, which the tests then pass to the model's getTab, to onUpdateWebTab
 * and to onCloseWebTab. Refused addresses and unknown ids must leave the open tabs as they were
 * and show up at most in the log. Each test builds its own manager, while one sandboxed client is
 * shared from initTestCase to cleanupTestCase.
 */
#include "Models/tabbed_communications_model.h"
#include "Utils/communications_window_manager.h"
#include "Utils/web_tab_data.h"

#include <log_capture.h>
#include <sandboxed_sim.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Models::TabbedCommunicationsModel;
using Utils::CommunicationsWindowManager;

namespace {
const QString kPortal = QStringLiteral("https://portal.example.test/start");

// A test function does not return to an event loop before its checks, so objects released with
// deleteLater would still be alive. Naming the DeferredDelete type makes Qt handle those events
// now; the null receiver means for every object.
void dropDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Opens a web tab as the local API does; null when none was opened.
Utils::WebTabData* openWebTab(CommunicationsWindowManager& manager, const QString& url)
{
    // The spy has to exist before the open call, because the id is taken from the signal.
    QSignalSpy opened(&manager, &CommunicationsWindowManager::webTabOpened);
    manager.onOpenWebTab(7, url, QStringLiteral("Portal"));
    // No signal means the address was refused, and two would leave it unclear which tab is meant.
    // Both give null, so callers check the result before using it.
    if (opened.count() != 1)
        return nullptr;
    const QUuid id = opened.first().at(1).toUuid();
    // Argument 1 of the signal is the tab's id. The cast also gives null when the model holds a
    // tab of another type under it.
    return qobject_cast<Utils::WebTabData*>(manager.getTabbedCommunicationsModel()->getTab(id));
}
} // namespace

class TestCommunicationsWindowManagerWebTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void openedTabIsUpdatedByItsId()
    {
        CommunicationsWindowManager manager(nullptr, {}, nullptr);
        TabbedCommunicationsModel* tabs = manager.getTabbedCommunicationsModel();
        // The tester follows the model's change signals from here on and turns a broken row
        // notification into a test failure.
        QAbstractItemModelTester tester(tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy opened(&manager, &CommunicationsWindowManager::webTabOpened);

        manager.onOpenWebTab(7, kPortal, QStringLiteral("Portal"));

        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).toInt(), 7);
        QCOMPARE(opened.first().at(2).toString(), kPortal);
        auto* tab = qobject_cast<Utils::WebTabData*>(tabs->getTab(opened.first().at(1).toUuid()));
        QVERIFY(tab);
        QCOMPARE(tabs->rowCount(), 1);
        QCOMPARE(tab->getTitle(), QStringLiteral("Portal"));
        // Attached after the open, so the count below covers the update alone.
        QSignalSpy urlChanged(tab, &Utils::WebTabData::urlChanged);

        manager.onUpdateWebTab(tab->getId(), QStringLiteral("https://portal.example.test/next"),
                               QStringLiteral("Next"));

        QCOMPARE(tab->getUrl(), QStringLiteral("https://portal.example.test/next"));
        QCOMPARE(tab->getTitle(), QStringLiteral("Next"));
        // One update that changes both address and title announces the address once.
        QCOMPARE(urlChanged.count(), 1);
    }

    void localAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        // Comparing the start of the text with a lower-case scheme would miss this row and the
        // mixed-case, blank-led and tab-split ones below.
        QTest::newRow("file, upper case") << QStringLiteral("FILE:///etc/passwd");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("script, mixed case") << QStringLiteral("JavaScript:alert(1)");
        QTest::newRow("script after blanks") << QStringLiteral("  javascript:alert(1)");
        QTest::newRow("script split by a tab") << QStringLiteral("java\tscript:alert(1)");
    }

    void localAddressesAreRefused()
    {
        QFETCH(QString, url);
        CommunicationsWindowManager manager(nullptr, {}, nullptr);
        TabbedCommunicationsModel* tabs = manager.getTabbedCommunicationsModel();
        QSignalSpy opened(&manager, &CommunicationsWindowManager::webTabOpened);
        // Capturing starts before the refused open, so the log checks at the end cover both the
        // open and the update.
        TestSupport::LogCapture log;

        manager.onOpenWebTab(7, url, QStringLiteral("Local"));
        QCOMPARE(opened.count(), 0);
        QCOMPARE(tabs->rowCount(), 0);

        Utils::WebTabData* tab = openWebTab(manager, kPortal);
        QVERIFY(tab);
        // A refused update is dropped as a whole: the title "Local" must not be taken over either,
        // though nothing is wrong with it.
        manager.onUpdateWebTab(tab->getId(), url, QStringLiteral("Local"));
        QCOMPARE(tab->getUrl(), kPortal);
        QCOMPARE(tab->getTitle(), QStringLiteral("Portal"));
        // The address itself stays out of the log.
        QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(QStringLiteral("alert(1)")));
        QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(QStringLiteral("/etc/passwd")));
    }

    void unknownTabIdOnlyLogs_data()
    {
        QTest::addColumn<bool>("close");
        QTest::newRow("update") << false;
        QTest::newRow("close") << true;
    }

    void unknownTabIdOnlyLogs()
    {
        QFETCH(bool, close);
        CommunicationsWindowManager manager(nullptr, {}, nullptr);
        Utils::WebTabData* tab = openWebTab(manager, kPortal);
        QVERIFY(tab);
        // A fresh random id, so it cannot be that of the open tab.
        const QUuid unknown = QUuid::createUuid();
        TestSupport::LogCapture log;

        if (close)
            manager.onCloseWebTab(unknown);
        else
            manager.onUpdateWebTab(unknown, QStringLiteral("https://other.example.test/"), QStringLiteral("Other"));

        QVERIFY(log.indexOf(QStringLiteral("No web tab found with id ") + unknown.toString(), 0, 2) >= 0);
        QCOMPARE(manager.getTabbedCommunicationsModel()->rowCount(), 1);
        QCOMPARE(tab->getUrl(), kPortal);
    }

    void closedWebTabIsRemovedAndDeleted()
    {
        CommunicationsWindowManager manager(nullptr, {}, nullptr);
        TabbedCommunicationsModel* tabs = manager.getTabbedCommunicationsModel();
        QAbstractItemModelTester tester(tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A QPointer turns null when its object is destroyed, which lets the test tell a tab that
        // was deleted from one that merely left the model.
        QPointer<Utils::WebTabData> tab = openWebTab(manager, kPortal);
        QVERIFY(tab);
        Utils::WebTabData* other = openWebTab(manager, QStringLiteral("https://other.example.test/"));
        QVERIFY(other);

        manager.onCloseWebTab(tab->getId());
        // The row is gone as soon as the close call returns, before the deferred delete is
        // handled.
        QCOMPARE(tabs->rowCount(), 1);
        dropDeferredDeletes();

        QVERIFY(!tab);
        // Closing the first tab must not disturb how the second is found by its id.
        QCOMPARE(tabs->getTab(other->getId()), other);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
};

QTEST_MAIN(TestCommunicationsWindowManagerWebTabs)

#include "tst_communications_window_manager_web_tabs.moc"
