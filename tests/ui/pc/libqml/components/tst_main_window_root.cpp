#include "libqml/components/main_window.h"

#include "Utils/web_tab_data.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <main_window_fixture.h>
#include <qt_warnings.h>

using TestSupport::MainWindowFixture;
using Config = QMap<int, QVariant>;

namespace {
// Configuration keys of the call-control buttons and the single-click prerequisites.
constexpr int kTransfer = 196;
constexpr int kConference = 197;
constexpr int kPark = 198;
constexpr int kXmpp = 390;
constexpr int kChat = 158;

QQuickItem* child(QML::MainWindow* window, const char* name)
{
    return window->getRootObject()->findChild<QQuickItem*>(QLatin1String(name));
}
} // namespace

class TestMainWindowRoot : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
    std::unique_ptr<TestSupport::SimClient> m_Client;

    // Activated, shown and laid out.
    static void show(QML::MainWindow* window)
    {
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(resources);
        m_Environment = std::make_unique<TestSupport::WindowEnvironment>();
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    void cleanupTestCase()
    {
        m_Client.reset();
        m_Environment.reset();
    }

    void everyViewLoadsCleanly_data()
    {
        QTest::addColumn<bool>("singleClick");
        QTest::newRow("double-click") << false;
        QTest::newRow("single-click") << true;
    }
    // Each view of the left pane shows without a QML warning, and the native window's calls
    // by name all find their function.
    void everyViewLoadsCleanly()
    {
        QFETCH(bool, singleClick);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{kXmpp, true}, {kChat, true}}, {}, true, QStringLiteral("desktop"));
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode), singleClick);
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->isSingleClickMode(), singleClick);
        show(window);
        QObject* root = window->getRootObject();
        QCOMPARE(child(window, "leftPane")->width(), 68.0);
        auto* buttons = qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
        QVERIFY(buttons->rowCount() > 0);
        for (int row = 0; row < buttons->rowCount(); ++row) {
            const QModelIndex index = buttons->index(row, 0);
            const auto type = Models::LeftPaneButtonsModel::ActiveViewType(
                index.data(Models::LeftPaneButtonsModel::ButtonTypeRole).toInt());
            buttons->setActiveView(type, index.data(Models::LeftPaneButtonsModel::ButtonIndexRole).toInt());
            QCOMPARE(child(window, "activeView")->state(), Models::LeftPaneButtonsModel::getViewName(type));
            const bool withHeader = QStringList{"pluvoHome", "contactsView", "directoryView", "chatHistoryView",
                                                "callHistoryView"}
                                        .contains(Models::LeftPaneButtonsModel::getViewName(type));
            QCOMPARE(child(window, "mainHeader")->height(), withHeader ? 62.0 : 0.0);
            QCoreApplication::processEvents();
        }
        for (const char* function : {"clearSearchField", "windowResized", "setSearchFieldFocused", "nextContact",
                                     "prevContact", "openSelection", "setInitialFocus", "activateVestoView"})
            QVERIFY2(QMetaObject::invokeMethod(root, function), function);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    void leftAreaMinimumWidthFollowsButtons_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<bool>("conference");
        QTest::addColumn<bool>("park");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << false << false << false << 320;
        QTest::newRow("transfer and conference") << true << true << false << 392;
        QTest::newRow("all three") << true << true << true << 428;
    }
    void leftAreaMinimumWidthFollowsButtons()
    {
        QFETCH(bool, transfer);
        QFETCH(bool, conference);
        QFETCH(bool, park);
        QFETCH(int, expected);
        MainWindowFixture fixture({{kTransfer, transfer}, {kConference, conference}, {kPark, park}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        QCOMPARE(window->getRootObject()->property("leftAreaMinimumWidth").toInt(), expected);
        QCOMPARE(window->minimumWidth(), expected);
    }

    // The first tab widens the window by the tab area and its handle; the last one closing
    // narrows it back to the left area and caps it again.
    void tabAreaWidensAndShrinksTheWindow()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        show(window);
        const int left = window->getLeftAreaWidth();
        const int comms = window->getCommunicationAreaWidth();
        QTRY_COMPARE(window->maximumWidth(), 452);
        Utils::WebTabData* tab = fixture.comms()->openTabWebView(QStringLiteral("https://example.invalid/"));
        QVERIFY(tab);
        QTRY_VERIFY(child(window, "tabArea")->isVisible());
        QTRY_COMPARE(window->width(), left + comms + 1);
        QTRY_COMPARE(window->maximumWidth(), 16777215);
        delete tab;
        QTRY_COMPARE(window->getTabbedCommunicationsModel()->rowCount(), 0);
        QTRY_VERIFY(!child(window, "tabArea")->isVisible());
        QTRY_COMPARE(window->width(), left);
        QTRY_COMPARE(window->maximumWidth(), 452);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The results fill the room while the search runs and collapse when it ends.
    void searchResultsCollapseWhenSearchEnds()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        show(window);
        QObject* search = QQmlEngine::contextForObject(window->getRootObject())
                              ->contextProperty("mainWindowSearchManager")
                              .value<QObject*>();
        QVERIFY(search);
        QQuickItem* results = child(window, "searchResults");
        search->setProperty("active", true);
        QTRY_VERIFY(results->height() > 0);
        QVERIFY(!child(window, "contentColumn")->isVisible());
        search->setProperty("active", false);
        QTRY_COMPARE(results->height(), 0.0);
        QVERIFY(child(window, "contentColumn")->isVisible());
    }

    void executiveSelectorNeedsTwoExecutives_data()
    {
        QTest::addColumn<bool>("executives");
        QTest::newRow("no executives model") << false;
        QTest::newRow("executives") << true;
    }
    // The selector takes room only with two executives or more.
    void executiveSelectorNeedsTwoExecutives()
    {
        QFETCH(bool, executives);
        MainWindowFixture fixture({{489, executives}});
        QML::MainWindow* window = fixture.make();
        show(window);
        QAbstractItemModel* model = window->getExecutivesModel();
        const int rows = model ? model->rowCount() : 0;
        if (executives)
            QVERIFY2(rows >= 2, "the simulated account has two executives");
        QQuickItem* selector = child(window, "executiveSelector");
        QCOMPARE(selector->height(), rows >= 2 ? 28.0 : 0.0);
        QCOMPARE(selector->isVisible(), rows >= 2);
    }
};

QTEST_MAIN(TestMainWindowRoot)
#include "tst_main_window_root.moc"
