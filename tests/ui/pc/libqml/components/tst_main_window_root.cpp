#include "libqml/components/main_window.h"

#include "Utils/selection_handler_base.h"
#include "Utils/web_tab_data.h"

#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModel>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <event_drain.h>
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
    void childComponentsLoadCleanly_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name :
             {"LeftPane", "MainHeader", "SearchResultContainer", "ActiveCommunicationsContainer", "ExecutiveSelector",
              "ContactListContainer", "HistoryContainer", "Dialpad", "ZeroStates", "OwnPopover", "CallMenu",
              "AdvancedPresence", "WebButtonView", "VestoView", "PageSelector", "ViewTabHelper", "Banner",
              "PluvoHomeMenu", "TabbedCommunications/TabbedCommunicationView"})
            QTest::newRow(name) << QStringLiteral("qrc:/windows/MainWindow/%1.qml").arg(QLatin1String(name));
        QTest::newRow("ActionsEnabler") << QStringLiteral("qrc:/modules/Quorvane/Utils/ActionsEnabler.qml");
    }
    // Each part of the root also loads on its own in the window's context.
    void childComponentsLoadCleanly()
    {
        QFETCH(QString, file);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        TestSupport::QtWarningCollector warnings;
        QQmlContext* context = QQmlEngine::contextForObject(window->getRootObject());
        QQmlComponent component(context->engine(), QUrl(file));
        std::unique_ptr<QObject> object(component.create(context));
        QVERIFY2(object, qPrintable(component.errorString()));
        if (auto* item = qobject_cast<QQuickItem*>(object.get()))
            item->setParentItem(qobject_cast<QQuickItem*>(window->getRootObject()));
        QCoreApplication::processEvents();
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Enter runs the default action only without Alt; released Delete and Backspace reach
    // the window.
    void contactListKeys()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{125, true}, {158, true}, {390, false}}, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = fixture.make();
        show(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
        auto* contacts = qobject_cast<Utils::SelectionHandlerBase*>(
            QQmlEngine::contextForObject(window->getRootObject())
                ->contextProperty("contactSelectionHandler")
                .value<QObject*>());
        QVERIFY(contacts && contacts->getModel()->rowCount() > 0);
        QAbstractItemModel* model = contacts->getModel();
        const QModelIndexList ines = model->match(model->index(0, 0), Qt::DisplayRole,
                                                  QStringLiteral("Ines Lindqvale"), 1, Qt::MatchExactly);
        QCOMPARE(ines.size(), 1);
        qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel())
            ->setActiveView(Models::LeftPaneButtonsModel::Contacts, 0);
        QVERIFY(QMetaObject::invokeMethod(window->getRootObject(), "setInitialFocus"));
        QQuickItem* list = child(window, "contactListContainer")->findChild<QQuickItem*>("contactList");
        QTRY_VERIFY(list->hasActiveFocus());
        // Selected after the view switch, which may reset the selection.
        contacts->select(ines.first().row(), Qt::NoModifier);
        Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();

        window->setAltPressed(true);
        QTest::keyClick(window, Qt::Key_Return);
        TestSupport::drainEvents();
        QCOMPARE(calls->callCount(), 0);
        window->setAltPressed(false);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(calls->callCount(), 1);

        // With a contact selected Delete asks before removing (a modal box); here only the
        // keys' way through the view is checked.
        contacts->clearSelection();
        QTest::keyClick(window, Qt::Key_Delete);
        QTest::keyClick(window, Qt::Key_Backspace);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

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
