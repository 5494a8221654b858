/*
 * Drives the main window and its QML root through a simulated client, and checks layout, focus,
 * keys, search and colours from outside. A test sets its configuration in a MainWindowFixture, has
 * it make the window, shows it, then acts through models, context objects, named QML functions or
 * real key and mouse events. Results are read back from QML items found by objectName, from the
 * C++ models, or from the requests the simulation recorded. Settings have to be in place before
 * make(), and key tests first wait until the window is active. Outcomes that arrive late are
 * polled with the QTRY macros, while things that must not happen are checked after draining
 * events.
 */
#include "libqml/components/main_window.h"

#include "Utils/selection_handler_base.h"
#include "Utils/web_tab_data.h"
#include "libqml/utils/style.h"

#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModel>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QApplication>
#include <QtWebEngine/qtwebengineglobal.h>

#include <event_drain.h>
#include <main_window_fixture.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <search_groups.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <user_setting_guard.h>

#include <QQuickWindow>

using TestSupport::MainWindowFixture;
using TestSupport::UserSettingGuard;
using Config = QMap<int, QVariant>;

namespace {
// Configuration keys of the call-control buttons and the single-click prerequisites.
constexpr int kTransfer = 196;
constexpr int kConference = 197;
constexpr int kPark = 198;
constexpr int kXmpp = 390;
constexpr int kChat = 158;
// Both tests that type into the search field turn this on; typedSearchListsTheDirectoryEntry adds
// the directory key below, which is why it expects two searches.
constexpr int kSearchSources = 227;
constexpr int kEnterpriseDirectory = 188;

// Searches the QObject tree below the root, so it finds only items that have a QObject parent
// there. Items that exist only in the visual tree, such as split handles, need findItem instead.
// Returns null when no item has that objectName, so the names used here must match those in the
// QML.
QQuickItem* child(QML::MainWindow* window, const char* name)
{
    return window->getRootObject()->findChild<QQuickItem*>(QLatin1String(name));
}

// Asks the same style object that the QML uses, so a test compares a colour with its named style
// entry and no colour value is written down here. If getColor cannot be called by name, the result
// stays an invalid QColor.
QColor styleColor(QML::MainWindow* window, const char* name)
{
    QObject* style =
        QQmlEngine::contextForObject(window->getRootObject())->contextProperty("newZulkStyle").value<QObject*>();
    QColor color;
    QMetaObject::invokeMethod(style, "getColor", Q_RETURN_ARG(QColor, color), Q_ARG(QString, QLatin1String(name)));
    return color;
}

// Depth-first search of the visual tree, starting with the item itself, that returns the first
// match or null. Visibility plays no part, so a hidden item is found too and callers check
// isVisible() themselves.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* inner : item->childItems()) {
        if (QQuickItem* found = findItem(inner, name))
            return found;
    }
    return nullptr;
}

// Gives null when the name is unset in the root's context or does not hold a QObject.
QObject* contextObject(QML::MainWindow* window, const char* name)
{
    return QQmlEngine::contextForObject(window->getRootObject())->contextProperty(QLatin1String(name)).value<QObject*>();
}

// Switches the view through the model instead of a click, and passes 0 as the button index.
// everyViewLoadsCleanly passes each row's own index instead.
void setView(QML::MainWindow* window, Models::LeftPaneButtonsModel::ActiveViewType view)
{
    qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel())->setActiveView(view, 0);
}
} // namespace

// QTest runs the private slots as tests in their order here, with initTestCase first and
// cleanupTestCase last. A slot that has a partner ending in _data runs once for each row the
// partner adds. Each test builds its own fixture and window, so just the two members below are
// shared between tests.
class TestMainWindowRoot : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
    // Lives from initTestCase to cleanupTestCase, so requests recorded in one test may still be
    // there in the next. Tests that count requests from a known start clear them first.
    std::unique_ptr<TestSupport::SimClient> m_Client;

    // Activated, shown and laid out.
    static void show(QML::MainWindow* window)
    {
        QVERIFY(window->activate());
        window->show();
        // Sizes, visibility and clicks mean little before the window system has exposed the
        // window, so a test goes on only after that.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void initTestCase()
    {
        // An explicit call registers compiled-in resources even when they come from a static
        // library, where the linker could drop their automatic registration. It has to precede the
        // first load of a qrc file that they hold.
        Q_INIT_RESOURCE(resources);
        m_Environment = std::make_unique<TestSupport::WindowEnvironment>();
        m_Client = std::make_unique<TestSupport::SimClient>();
    }
    void cleanupTestCase()
    {
        // Released in the reverse order of creation, so the environment is still there while the
        // client goes down.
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
        // Installed before the fixture, so warnings raised while the root itself loads count as
        // well as those from the view switches.
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{kXmpp, true}, {kChat, true}}, {}, true, QStringLiteral("desktop"));
        // Written before make(), so that the window already starts in the mode. The comparison
        // after make() confirms that the value arrived.
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode), singleClick);
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->isSingleClickMode(), singleClick);
        show(window);
        QObject* root = window->getRootObject();
        QCOMPARE(child(window, "leftPane")->width(), 68.0);
        auto* buttons = qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
        QVERIFY(buttons->rowCount() > 0);
        // Goes through the buttons that the model offers under this configuration, so a view whose
        // button is missing is not visited. Type and index both come from the row, and the QML
        // state must then equal the view's name.
        for (int row = 0; row < buttons->rowCount(); ++row) {
            const QModelIndex index = buttons->index(row, 0);
            const auto type = Models::LeftPaneButtonsModel::ActiveViewType(
                index.data(Models::LeftPaneButtonsModel::ButtonTypeRole).toInt());
            buttons->setActiveView(type, index.data(Models::LeftPaneButtonsModel::ButtonIndexRole).toInt());
            QCOMPARE(child(window, "activeView")->state(), Models::LeftPaneButtonsModel::getViewName(type));
            // The views in this list keep a header 62 high and the others shrink it to 0. A new
            // view with a header has to be added here, or the height check below fails for it.
            const bool withHeader = QStringList{"pluvoHome", "contactsView", "directoryView", "chatHistoryView",
                                                "callHistoryView"}
                                        .contains(Models::LeftPaneButtonsModel::getViewName(type));
            QCOMPARE(child(window, "mainHeader")->height(), withHeader ? 62.0 : 0.0);
            // Lets work queued by the switch run before the next one, so that its warnings are
            // raised while this view is still shown.
            QCoreApplication::processEvents();
        }
        // Calls by name are not checked by the compiler, and invokeMethod returns false when no
        // function of that name takes zero arguments. The name serves as the failure message, so a
        // renamed QML function is reported directly.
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
        // The rows fit a base of 320 plus 36 for each button: two buttons give 320 + 72 = 392,
        // three give 320 + 108 = 428.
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
        // The width is worked out in QML and has to reach the native window as its minimum too. No
        // tab is open, so the left area's minimum is the whole window's. Activation is enough for
        // this, and the window is never shown.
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
        // Both widths are read before the tab opens, since they are the yardstick for the window's
        // size afterwards.
        const int left = window->getLeftAreaWidth();
        const int comms = window->getCommunicationAreaWidth();
        // With no tab open the window may not grow beyond 452. Waiting for this first makes the
        // later change of the limit a real change.
        QTRY_COMPARE(window->maximumWidth(), 452);
        // Names under .invalid never resolve, so opening the tab does not depend on a network or a
        // server.
        Utils::WebTabData* tab = fixture.comms()->openTabWebView(QStringLiteral("https://example.invalid/"));
        QVERIFY(tab);
        QTRY_VERIFY(child(window, "tabArea")->isVisible());
        // The extra 1 is the width of the split handle, which the colours test checks on its own.
        QTRY_COMPARE(window->width(), left + comms + 1);
        // 16777215 is 2^24 - 1, Qt's largest window size, and so means that the cap is lifted.
        QTRY_COMPARE(window->maximumWidth(), 16777215);
        // Deleting the tab's data object is what closes the tab here. The model has to drop the
        // row by itself, and the waits below then follow the change outwards: row count,
        // visibility, width and finally the cap.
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
        // The row name is also the path below the main window's folder, so a failing row names its
        // file. Names with a slash, such as Search/SearchBar, lie in a subfolder.
        for (const char* name :
             {"LeftPane", "MainHeader", "SearchResultContainer", "ActiveCommunicationsContainer", "ExecutiveSelector",
              "ContactListContainer", "HistoryContainer", "Dialpad", "ZeroStates", "OwnPopover", "CallMenu", "CallMenuItem", "CallSubMenu",
              "AdvancedPresence", "WebButtonView", "Vesto/VestoView", "ViewTabHelper", "Banner",
              "PluvoHomeMenu", "TabbedCommunications/TabbedCommunicationView", "TabbedCommunications/CommunicationTabBar",
              "TabbedCommunications/CommunicationTabButton", "TabbedCommunications/WebTabView", "History/HistoryList",
              "Search/SearchMessageDelegate", "Search/SearchBar", "Search/SearchTabs", "Search/SearchGroupDelegate",
              "Search/SearchRecentSearchDelegate"})
            QTest::newRow(name) << QStringLiteral("qrc:/windows/MainWindow/%1.qml").arg(QLatin1String(name));
        for (const char* name : {"PageSelector", "SettingsContainer"})
            QTest::newRow(name) << QStringLiteral("qrc:/modules/Quorvane/Controls/Settings/%1.qml").arg(QLatin1String(name));
        QTest::newRow("ActionsEnabler") << QStringLiteral("qrc:/modules/Quorvane/Utils/ActionsEnabler.qml");
        QTest::newRow("MyRoomEnabler") << QStringLiteral("qrc:/modules/Quorvane/Utils/MyRoomEnabler.qml");
        QTest::newRow("ShareEnabler") << QStringLiteral("qrc:/modules/Quorvane/Utils/ShareEnabler.qml");
    }
    // Each part of the root also loads on its own in the window's context.
    void childComponentsLoadCleanly()
    {
        QFETCH(QString, file);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        // Installed only after the window has been activated, so that warnings counted here belong
        // to the single component and not to the root.
        TestSupport::QtWarningCollector warnings;
        // The root's own context gives the component the same engine and context properties as it
        // has inside the window.
        QQmlContext* context = QQmlEngine::contextForObject(window->getRootObject());
        QQmlComponent component(context->engine(), QUrl(file));
        // The caller owns what create() returns. Being declared last, the object is destroyed
        // before the component and before the fixture's window. A null result means a load error,
        // and the check below prints its text.
        std::unique_ptr<QObject> object(component.create(context));
        QVERIFY2(object, qPrintable(component.errorString()));
        // Gives an item a place in the window's scene, as bindings to its parent or window may
        // need one. This sets the visual parent only, so ownership stays with the unique_ptr. A
        // part that is not an item is simply left out of the scene.
        if (auto* item = qobject_cast<QQuickItem*>(object.get()))
            item->setParentItem(qobject_cast<QQuickItem*>(window->getRootObject()));
        // Gives work that was queued during creation a chance to run and warn before the lines are
        // checked.
        QCoreApplication::processEvents();
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Enter runs the default action only without Alt; released Delete and Backspace reach
    // the window.
    void contactListKeys()
    {
        TestSupport::QtWarningCollector warnings;
        // 158 and 390 are kChat and kXmpp from above, here with chat on and the other off.
        MainWindowFixture fixture({{125, true}, {158, true}, {390, false}}, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = fixture.make();
        show(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Return is judged by the number of calls, so the action chosen here must be one that
        // places a call.
        window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
        auto* contacts = qobject_cast<Utils::SelectionHandlerBase*>(
            QQmlEngine::contextForObject(window->getRootObject())
                ->contextProperty("contactSelectionHandler")
                .value<QObject*>());
        QVERIFY(contacts && contacts->getModel()->rowCount() > 0);
        QAbstractItemModel* model = contacts->getModel();
        // Looks the contact up by its display name, so the test does not depend on the sort order.
        // The search stops at the first exact hit, and a size of 0 means that the contact is not
        // in the list.
        const QModelIndexList ines = model->match(model->index(0, 0), Qt::DisplayRole,
                                                  QStringLiteral("Ines Lindqvale"), 1, Qt::MatchExactly);
        QCOMPARE(ines.size(), 1);
        qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel())
            ->setActiveView(Models::LeftPaneButtonsModel::Contacts, 0);
        QVERIFY(QMetaObject::invokeMethod(window->getRootObject(), "setInitialFocus"));
        // Several containers hold a list with the objectName contactList, as
        // initialFocusFollowsTheView shows, so the search starts at the wanted container and not
        // at the root.
        QQuickItem* list = child(window, "contactListContainer")->findChild<QQuickItem*>("contactList");
        QTRY_VERIFY(list->hasActiveFocus());
        // Selected after the view switch, which may reset the selection.
        contacts->select(ines.first().row(), Qt::NoModifier);
        Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();

        // The Alt state is told to the window directly, and the key click itself carries no
        // modifier. A call that must not come cannot be waited for, so events are drained before
        // the zero count is trusted. The second Return, without Alt, then proves that the
        // selection and the action would have led to a call.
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

    // Delete in the contact list and the menus' Ctrl+Delete each ask once whether to delete
    // the selected contact: the list's own key does not act again on the release of a key a
    // window shortcut took.
    void deleteKeysAskOnce_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Delete") << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Delete") << int(Qt::ControlModifier);
    }
    void deleteKeysAskOnce()
    {
        QFETCH(int, modifiers);
        TestSupport::MessageBoxCleaner cleaner;
        MainWindowFixture fixture({{125, true}, {158, true}, {390, false}}, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = fixture.make();
        show(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* contacts = qobject_cast<Utils::SelectionHandlerBase*>(
            QQmlEngine::contextForObject(window->getRootObject())
                ->contextProperty("contactSelectionHandler")
                .value<QObject*>());
        // Selection, view and focus are set up as in contactListKeys: the list has the focus and
        // one known contact is selected when the key arrives.
        QVERIFY(contacts);
        qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel())
            ->setActiveView(Models::LeftPaneButtonsModel::Contacts, 0);
        QVERIFY(QMetaObject::invokeMethod(window->getRootObject(), "setInitialFocus"));
        QQuickItem* list = child(window, "contactListContainer")->findChild<QQuickItem*>("contactList");
        QTRY_VERIFY(list->hasActiveFocus());
        QAbstractItemModel* model = contacts->getModel();
        const QModelIndexList ines = model->match(model->index(0, 0), Qt::DisplayRole,
                                                  QStringLiteral("Ines Lindqvale"), 1, Qt::MatchExactly);
        QCOMPARE(ines.size(), 1);
        contacts->select(ines.first().row(), Qt::NoModifier);

        // The box is modal, so whatever answers it has to be in place before the key press.
        // Answering No leaves the contact where it is, which the request check at the end
        // confirms.
        TestSupport::EveryBoxAnswered boxes(QStringLiteral("No"));
        QTest::keyClick(window, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
        // The wait ends with the first box. A second one would come later, so events are drained
        // and the whole list of titles is compared; two boxes would give two entries and fail.
        QTRY_COMPARE(boxes.titles.size(), 1);
        TestSupport::drainEvents();
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Confirm Deletion")});
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("contacts.remove")).isEmpty());
    }

    // Only the active property of the search manager is switched and no text is typed, so this
    // covers the swap between results and content column apart from any real search.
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
        // The height is polled because the results need not collapse at once. When it has reached
        // 0, the content column must already be back, so that check does not wait.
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
        // The model may be null while the setting is off, and that counts as zero executives.
        const int rows = model ? model->rowCount() : 0;
        if (executives)
            QVERIFY2(rows >= 2, "the simulated account has two executives");
        QQuickItem* selector = child(window, "executiveSelector");
        // Two rows give a height of 28, while none or one would give 0 and a hidden selector.
        // searchResultsTakeTheRoomLeft counts on the same 28.
        QCOMPARE(selector->height(), rows >= 2 ? 28.0 : 0.0);
        QCOMPARE(selector->isVisible(), rows >= 2);
    }

    // A press on an executive makes calls go out on her behalf, and she is shown chosen; Tab
    // reaches each executive and Space chooses her.
    void executiveSelectorChooses()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{489, true}});
        QML::MainWindow* window = fixture.make();
        show(window);
        QAbstractItemModel* model = window->getExecutivesModel();
        QVERIFY(model && model->rowCount() >= 2);
        // Turns a row into its contact, or null if the role holds no object of that interface. The
        // tests below compare ids, names and the window's chosen contact with it.
        auto executive = [model](int row) {
            return qobject_cast<Zelq::Contacts::IContact*>(
                model->index(row, 0).data(Zelq::Contacts::ContactListModel::ContactRole).value<QObject*>());
        };
        QVERIFY(executive(0) && executive(1));
        QList<QQuickItem*> chips;
        // Rebuilds the list of chips on each call, because the wait below calls it again until the
        // delegates exist. The order of childItems() need not be the order on screen, so the chips
        // are sorted by x; chip n then stands for model row n, which the text comparison confirms.
        // The lambda is held in a std::function so that it can call itself.
        auto collect = [&] {
            chips.clear();
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                if (item->objectName() == QLatin1String("executive"))
                    chips << item;
                for (QQuickItem* inner : item->childItems())
                    walk(inner);
            };
            walk(child(window, "executiveSelector"));
            std::sort(chips.begin(), chips.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
            return chips.size();
        };
        QTRY_COMPARE(collect(), model->rowCount());
        for (int row = 0; row < chips.size(); ++row)
            QCOMPARE(chips.at(row)->property("text").toString(), executive(row)->getDisplayName());

        auto chosen = [](QQuickItem* chip) { return chip->property("checked").toBool(); };
        // Starts the count at zero, so the sizes 1 and 2 below refer only to the press and the
        // Space key of this test.
        Zelq::Simulation::Service::instance()->clearRequests();
        QVERIFY(TestSupport::clickItem(chips.at(1)));
        QList<QVariantMap> set = TestSupport::requestsNamed(QStringLiteral("executive.setExecutiveCallContact"));
        QCOMPARE(set.size(), 1);
        QCOMPARE(set.first().value(QStringLiteral("contactId")).toInt(), executive(1)->getId());
        QCOMPARE(window->getExecutiveCallContact(), executive(1));
        QTRY_VERIFY(chosen(chips.at(1)));
        QVERIFY(!chosen(chips.at(0)));

        // The number of Tab stops before the chip is not fixed, so Tab is pressed until the focus
        // arrives. The limit of 80 ends the loop if it never does, and the next check then fails.
        for (int presses = 0; presses < 80 && !chips.at(0)->hasActiveFocus(); ++presses)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(chips.at(0)->hasActiveFocus());
        QVERIFY(findItem(chips.at(0), QStringLiteral("focusRing"))->isVisible());
        QTest::keyClick(window, Qt::Key_Space);
        // The recorded requests add up since the clearing: one from the press and one from Space
        // make 2, and the last one must name the first executive.
        set = TestSupport::requestsNamed(QStringLiteral("executive.setExecutiveCallContact"));
        QCOMPARE(set.size(), 2);
        QCOMPARE(set.last().value(QStringLiteral("contactId")).toInt(), executive(0)->getId());
        QTRY_VERIFY(chosen(chips.at(0)));
        QVERIFY(!chosen(chips.at(1)));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The window's colour and the split handle come from the style.
    void colours()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        show(window);
        QCOMPARE(window->getRootObject()->property("color").value<QColor>(), styleColor(window, "MainBackground"));
        // Handles are items of the split view without a QObject parent.
        QQuickItem* handle = findItem(child(window, "mainSplitView"), QStringLiteral("splitHandle"));
        QVERIFY(handle);
        // This is the 1 that tabAreaWidensAndShrinksTheWindow adds to the two area widths.
        QCOMPARE(handle->width(), 1.0);
        QCOMPARE(handle->property("color").value<QColor>(), styleColor(window, "PrimarySeparator"));
    }

    void searchResultsTakeTheRoomLeft_data()
    {
        QTest::addColumn<bool>("executives");
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<int>("view");
        QTest::newRow("contacts") << false << false << int(Models::LeftPaneButtonsModel::Contacts);
        QTest::newRow("contacts, executives") << true << false << int(Models::LeftPaneButtonsModel::Contacts);
        QTest::newRow("single-click, no menu bar") << false << true << int(Models::LeftPaneButtonsModel::Contacts);
        QTest::newRow("dial pad, no header") << true << false << int(Models::LeftPaneButtonsModel::Dialpad);
    }
    // While the search runs its results fill the window below the strips above them.
    void searchResultsTakeTheRoomLeft()
    {
        QFETCH(bool, executives);
        QFETCH(bool, singleClick);
        QFETCH(int, view);
        MainWindowFixture fixture({{489, executives}, {kXmpp, true}, {kChat, true}}, {}, true,
                                  QStringLiteral("desktop"));
        // The mode is set between making the fixture, which supplies the session, and making the
        // window, which must start in it.
        UserSettingGuard mode(fixture.session(), Zelq::Setting::SingleClickMode);
        mode.set(singleClick);
        QML::MainWindow* window = fixture.make();
        show(window);
        setView(window, Models::LeftPaneButtonsModel::ActiveViewType(view));
        QObject* search = contextObject(window, "mainWindowSearchManager");
        search->setProperty("active", true);
        const bool header = view == Models::LeftPaneButtonsModel::Contacts;
        // Adds up what lies above the results. With contacts and executives the fixed part is 22 +
        // 62 + 28 = 112; in the dial pad row it is 22 + 0 + 28 = 50. The notification, error and
        // call strips are measured instead, since they take whatever height they have at that
        // moment.
        const int strips = 22 + (header ? 62 : 0) + (executives ? 28 : 0)
                         + int(child(window, "networkNotification")->height() + child(window, "errorInfo")->height()
                               + child(window, "activeCommunications")->height());
        // In single-click mode there is no menu bar to subtract. Otherwise its height is read from
        // the root.
        const int menuBar = singleClick ? 0 : window->getRootObject()->property("menuBarHeight").toInt();
        QQuickItem* results = child(window, "searchResults");
        QTRY_COMPARE(int(results->height()), window->height() - strips - menuBar);
        QVERIFY(!child(window, "contentColumn")->isVisible());
        search->setProperty("active", false);
        QTRY_COMPARE(results->height(), 0.0);
    }

    // Typed into the window's search field, a name is searched in the directory and its
    // entry is listed under the directory's group.
    void typedSearchListsTheDirectoryEntry()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{kSearchSources, true}, {kEnterpriseDirectory, true}});
        QML::MainWindow* window = fixture.make();
        show(window);
        // Keys go to the active window.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Only the current page searches: the Contacts page, over the contact list.
        setView(window, Models::LeftPaneButtonsModel::Contacts);
        // Requests sent while the window started are dropped, so that only searches caused by the
        // typing are counted.
        TestSupport::simService()->clearRequests();
        QQuickItem* field = child(window, "searchField");
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        for (char key : QByteArray("Nils"))
            QTest::keyClick(window, key);

        // Searched once the typing pauses, with the wildcard appended, by each source of the
        // Contacts page: the server and the corporate directory. Keys that come slowly (a
        // loaded machine) may have a part searched first; the whole name is searched once.
        const auto wholeNameSearches = [] {
            // A search for the whole name has length 5, the four letters of Nils and the wildcard.
            // A partial search for Nil would have length 4 and is not counted.
            int count = 0;
            for (const QVariantMap& sent : TestSupport::requestsNamed(QStringLiteral("search.search")))
                count += sent.value("textLength").toInt() == 5;
            return count;
        };
        QTRY_COMPARE(wholeNameSearches(), 2);
        // The list inside the result area, and the rows its delegates show.
        QObject* results = child(window, "searchResults")->findChild<QObject*>(QStringLiteral("searchResults"));
        // The list has the same objectName as the area around it. findChild looks only at
        // descendants and never at the object it is called on, so it returns the inner one.
        QVERIFY(results);
        // Reads the model property anew at each use, since it may be set or replaced while the
        // search runs. The result is null as long as there is no item model, which the wait below
        // tests first.
        const auto list = [results] { return qobject_cast<QAbstractItemModel*>(results->property("model").value<QObject*>()); };
        QTRY_VERIFY(list() && TestSupport::rowsOfGroup(list(), QStringLiteral("Directory")).contains(QStringLiteral("Nils Jorvane")));
        QStringList texts;
        // Collects the text of all rows, whatever their group, to show that a person whose name
        // does not match is listed nowhere.
        for (int row = 0; row < list()->rowCount(); ++row)
            texts << list()->index(row, 0).data().toString();
        QVERIFY(!texts.contains(QStringLiteral("Nora Lind")));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    void fileHitShowsItsThumbnail_data()
    {
        // An invalid state means that the hit carries no fileState at all, which is the case of a
        // file already on the service. Just the second row adds the key, with the value 4.
        QTest::addColumn<QVariant>("state");
        QTest::addColumn<bool>("pictured");
        QTest::newRow("file on the service") << QVariant() << true;
        QTest::newRow("upload not finished") << QVariant(4) << false;
    }
    // On the Files page a hit shows its file's picture in place of an avatar once its
    // transfer is complete.
    void fileHitShowsItsThumbnail()
    {
        QFETCH(QVariant, state);
        QFETCH(bool, pictured);
        // Declared before the fixture, so the folder is removed only after the window that loads
        // the picture from it is gone.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString picture = folder.filePath(QStringLiteral("plan.png"));
        // A real image is written because the test waits until the thumbnail reports it as loaded,
        // which needs a file that can be decoded.
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));
        QVariantMap hit{{"chatType", 5},
                        {"conversationContext", QStringLiteral("space-7")},
                        {"messageContext", QStringLiteral("msg-7")},
                        {"text", QStringLiteral("plan.png")},
                        {"timeStamp", QStringLiteral("2026-03-02T09:30:00Z")},
                        {"fileName", QStringLiteral("plan.png")},
                        {"fileSize", 2048},
                        {"filePreview", QUrl::fromLocalFile(picture).toString()}};
        if (state.isValid())
            hit.insert(QStringLiteral("fileState"), state);

        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{kSearchSources, true}}, {}, true, QStringLiteral("pluvo"));
        // The answer is prepared before the window exists, so the first search already finds it.
        TestSupport::simSearch().setSearchResults(12, QStringLiteral("plan"), {}, {hit});
        QML::MainWindow* window = fixture.make();
        show(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        setView(window, Models::LeftPaneButtonsModel::Contacts);
        QQuickItem* field = child(window, "searchField");
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        for (char key : QByteArray("plan"))
            QTest::keyClick(window, key);

        // The Files tab, pressed once, searches the text there.
        QQuickItem* tabs = child(window, "searchTabs");
        // Finds a tab by the ending of its image name, because its number need not be the same for
        // each set of pages. Numbers 0 to 9 are tried and missing ones skipped; null means that no
        // tab has that ending.
        const auto pageTab = [tabs](const QString& kind) -> QQuickItem* {
            for (int index = 0; index < 10; ++index) {
                QQuickItem* tab = findItem(tabs, QStringLiteral("searchTab%1").arg(index));
                if (tab && tab->property("imageBase").toString().endsWith(kind))
                    return tab;
            }
            return nullptr;
        };
        // The tab must also have a width, because the click below aims at its centre and would
        // have no area to hit before the layout is done.
        QTRY_VERIFY(tabs->isVisible() && pageTab(QStringLiteral("_files")) && pageTab(QStringLiteral("_files"))->width() > 0);
        QQuickItem* filesTab = pageTab(QStringLiteral("_files"));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          filesTab->mapToScene(QPointF(filesTab->width() / 2, filesTab->height() / 2)).toPoint());

        QQuickItem* results = child(window, "searchResults");
        QQuickItem* thumbnail = nullptr;
        // The assignment is inside the condition so that each retry searches again, as the
        // delegate may be created only when the results arrive. After the wait, thumbnail points
        // to the visible item.
        QTRY_VERIFY((thumbnail = findItem(results, QStringLiteral("messageThumbnail"))) && thumbnail->isVisible());
        QQuickItem* shown = findItem(thumbnail, QStringLiteral("thumbnailPicture"));
        QVERIFY(shown);
        if (pictured) {
            QTRY_VERIFY(thumbnail->property("thumbnailLoaded").toBool());
            QCOMPARE(shown->property("source").toUrl(), QUrl::fromLocalFile(picture));
        } else {
            // The hit has a preview address in both rows, so an empty source here shows that the
            // unfinished upload alone holds the picture back.
            QCOMPARE(shown->property("source").toUrl(), QUrl());
        }
        // Finished or not, the file keeps its thumbnail area with a width, and no avatar is shown
        // in its place.
        QVERIFY(thumbnail->width() > 0);
        QVERIFY(!findItem(results, QStringLiteral("messageAvatar"))->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    void bannerNeedsAnAddress_data()
    {
        QTest::addColumn<Config>("configuration");
        QTest::addColumn<bool>("portalEnabled");
        QTest::addColumn<int>("expected");
        const QString address = QStringLiteral("https://banner.example.invalid/");
        QTest::newRow("no banner") << Config{} << false << 0;
        // In this group 424 switches the banner on, 425 holds its address and 426 its height, so
        // 60 is expected. The portal rows below use 468, 470 and 471 in the same way and expect 56
        // only while the portal is enabled.
        QTest::newRow("banner") << Config{{424, true}, {425, address}, {426, 60}} << false << 60;
        QTest::newRow("banner without address") << Config{{424, true}, {425, QString()}, {426, 60}} << false << 0;
        QTest::newRow("banner of no height") << Config{{424, true}, {425, address}, {426, 0}} << false << 0;
        QTest::newRow("portal banner, portal off") << Config{{468, true}, {470, address}, {471, 56}} << false << 0;
        QTest::newRow("portal banner, portal on") << Config{{468, true}, {470, address}, {471, 56}} << true << 56;
    }
    // The banner takes its configured height only with an address, and the portal's only
    // while the portal is on.
    void bannerNeedsAnAddress()
    {
        // The alias Config is needed here: the comma in QMap<int, QVariant> would split the
        // macro's arguments.
        QFETCH(Config, configuration);
        QFETCH(bool, portalEnabled);
        QFETCH(int, expected);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(configuration);
        QML::MainWindow* window = fixture.make();
        show(window);
        // Called after the window is shown, so a portal banner has to react to the change while
        // the window is up. Rows without a portal banner make the call too, with false.
        QVERIFY(QMetaObject::invokeMethod(window, "setVestoEnabled", Q_ARG(bool, portalEnabled)));
        QQuickItem* banner = child(window, "banner");
        // A banner that is due is waited for. A height of 0 may hold from the start, so waiting
        // for it would prove nothing; the drain below gives an unwanted banner time to appear
        // before the final comparison.
        if (expected > 0)
            QTRY_COMPARE(int(banner->height()), expected);
        TestSupport::drainEvents();
        QCOMPARE(int(banner->height()), expected);
        // A banner that is not due must not be loaded at all; a height of 0 alone would not pass.
        QCOMPARE(banner->property("status").toInt() == 1 /* Loader.Ready */, expected > 0);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The advanced presence panel shows centred over a half-opaque cover; a press beside it
    // closes it.
    void presencePanelCoversTheWindow()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        show(window);
        QQuickItem* cover = child(window, "presenceCover");
        QQuickItem* panel = child(window, "advancedPresence");
        QVERIFY(!cover->isVisible() && !panel->isVisible());
        QVERIFY(child(window, "mainSplitView")->isEnabled());
        window->setShowVidizaPresenceDialog(true);
        QTRY_VERIFY(cover->isVisible() && panel->isVisible());
        QCOMPARE(cover->opacity(), 0.5);
        QCOMPARE(cover->property("color").value<QColor>(), styleColor(window, "HoverBackground"));
        QQuickItem* split = child(window, "mainSplitView");
        // Cover and split view may have different parents, so both rectangles are mapped to the
        // scene before they are compared.
        QCOMPARE(cover->mapRectToScene(cover->boundingRect()), split->mapRectToScene(split->boundingRect()));
        // A disabled item and its children get no mouse or key input, so the content under the
        // cover cannot be used while the panel is open.
        QVERIFY(!split->isEnabled());
        const QPointF centre = panel->mapToScene(QPointF(panel->width() / 2, panel->height() / 2));
        // The panel is centred on the whole window and not on the split view.
        QCOMPARE(centre, QPointF(window->width() / 2.0, window->height() / 2.0));

        // Clicks 5 to the left of the panel's edge, at half its height. For example, a panel 200
        // wide in a window 400 wide has its centre at 200 and its edge at 100, so the click lands
        // at 95, on the cover.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          (centre - QPointF(panel->width() / 2 + 5, 0)).toPoint());
        QTRY_VERIFY(!window->isShowVidizaPresenceDialog());
        QVERIFY(!cover->isVisible());
    }

    void callMenuOpensTowardsTheRoom_data()
    {
        QTest::addColumn<double>("rowShare");
        QTest::addColumn<bool>("below");
        QTest::newRow("upper half") << 0.2 << true;
        QTest::newRow("lower half") << 0.8 << false;
    }
    // The call menu opens below its button row in the window's upper half, above it otherwise,
    // no higher than the room on that side.
    void callMenuOpensTowardsTheRoom()
    {
        QFETCH(double, rowShare);
        QFETCH(bool, below);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        show(window);
        QQuickItem* menu = child(window, "callMenu");
        // The row's position is set directly, without hovering over a real row. In a window 600
        // high, a share of 0.2 puts it at 120 with 480 of room below, and 0.8 puts it at 480 with
        // 480 of room above.
        const double rowY = window->height() * rowShare;
        menu->setProperty("buttonY", rowY);
        const int room = below ? window->height() - int(rowY) : int(rowY);
        QCOMPARE(menu->property("maxHeight").toInt(), room);
        // Opening downwards, the menu's top edge sits on the row position. Opening upwards, its
        // bottom edge does, so y depends on the menu's own height.
        if (below)
            QCOMPARE(menu->y(), rowY);
        else
            QCOMPARE(menu->y() + menu->height(), rowY);
    }

    void initialFocusFollowsTheView_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("container");
        // Contacts and directory share one container, while chats and calls each have their own.
        // In each case the focus has to end on the inner list, not on the container.
        QTest::newRow("contacts") << int(Models::LeftPaneButtonsModel::Contacts) << "contactListContainer";
        QTest::newRow("directory") << int(Models::LeftPaneButtonsModel::Directory) << "contactListContainer";
        QTest::newRow("chats") << int(Models::LeftPaneButtonsModel::ChatHistory) << "chatListContainer";
        QTest::newRow("calls") << int(Models::LeftPaneButtonsModel::CallHistory) << "historyList";
    }
    void initialFocusFollowsTheView()
    {
        QFETCH(int, view);
        QFETCH(QString, container);
        MainWindowFixture fixture({{kXmpp, true}, {kChat, true}, {125, true}});
        QML::MainWindow* window = fixture.make();
        show(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        setView(window, Models::LeftPaneButtonsModel::ActiveViewType(view));
        // Away from the lists first, so that only the call below can bring the focus back.
        child(window, "mainHeader")->forceActiveFocus();
        QVERIFY(QMetaObject::invokeMethod(window->getRootObject(), "setInitialFocus"));
        // The view switch may still be under way, so the list's focus is polled in the next step
        // and not expected at once.
        QQuickItem* list = child(window, qPrintable(container))->findChild<QQuickItem*>("contactList");
        QTRY_VERIFY(list->hasActiveFocus());
    }

    // The content column takes the focus and tab focus on a view change and gives up tab
    // focus a moment after losing the focus.
    void contentColumnTabFocus()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        show(window);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem* column = child(window, "contentColumn");
        setView(window, Models::LeftPaneButtonsModel::Dialpad);
        // Focus follows the view change by itself here; setInitialFocus is not called.
        QTRY_VERIFY(column->hasActiveFocus());
        QVERIFY(column->activeFocusOnTab());
        child(window, "mainHeader")->forceActiveFocus();
        // Checked without waiting on purpose: right after the focus has left, the column must
        // still accept Tab. Only the next line waits for that to end.
        QVERIFY(column->activeFocusOnTab());
        QTRY_VERIFY(!column->activeFocusOnTab());
        // A further view change has to bring back both the tab focus and the focus itself, so the
        // loss above is not final.
        setView(window, Models::LeftPaneButtonsModel::Contacts);
        QTRY_VERIFY(column->activeFocusOnTab());
        QTRY_VERIFY(column->hasActiveFocus());
    }

    // Single-click mode: the dial pad and the empty state of the tab area follow the ready
    // view and the tab count; the last tab closing clears the selections; a view switch
    // brings the list's entry back without calling it.
    void singleClickCoordination()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{kXmpp, true}, {kChat, true}, {125, true}}, {}, true, QStringLiteral("desktop"));
        UserSettingGuard mode(fixture.session(), Zelq::Setting::SingleClickMode);
        mode.set(true);
        QML::MainWindow* window = fixture.make();
        show(window);
        QVERIFY(window->isSingleClickMode());
        QQuickItem* dialpad = child(window, "tabDialpad");
        QQuickItem* empty = child(window, "tabEmptyState");
        auto* contacts = qobject_cast<Utils::SelectionHandlerBase*>(contextObject(window, "contactSelectionHandler"));
        Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();

        // No tab is open yet, so at each step exactly one of the two is expected. Contacts shows
        // the empty state, the call history shows the dial pad, and the dial pad's own view shows
        // the empty state again.
        setView(window, Models::LeftPaneButtonsModel::Contacts);
        QTRY_VERIFY(empty->isVisible());
        QVERIFY(!dialpad->isVisible());
        // The empty state shows the style's logo.
        const QList<QQuickItem*> logo = empty->childItems();
        QCOMPARE(logo.size(), 1);
        QCOMPARE(logo.first()->property("source").toUrl(), QUrl(QML::Style::instance()->logoSource()));
        // Two empty addresses would also compare equal above, so this makes sure that there is a
        // logo at all.
        QVERIFY(!logo.first()->property("source").toUrl().isEmpty());
        setView(window, Models::LeftPaneButtonsModel::CallHistory);
        QTRY_VERIFY(dialpad->isVisible());
        QVERIFY(!empty->isVisible());
        setView(window, Models::LeftPaneButtonsModel::Dialpad);
        QTRY_VERIFY(!dialpad->isVisible());
        QVERIFY(empty->isVisible());

        // A selected contact comes back after a view switch, and nobody is called.
        setView(window, Models::LeftPaneButtonsModel::Contacts);
        // Two rows are needed because nextContact is called twice: the first call selects row 0,
        // the second row 1, and 1 is the index that must come back later.
        QVERIFY(contacts->getModel()->rowCount() > 1);
        QVERIFY(QMetaObject::invokeMethod(window->getRootObject(), "nextContact"));
        QVERIFY(QMetaObject::invokeMethod(window->getRootObject(), "nextContact"));
        QTRY_COMPARE(contacts->getCurrentIndex(), 1);
        setView(window, Models::LeftPaneButtonsModel::ChatHistory);
        // The selection is cleared by hand while another view is shown, so what reappears after
        // switching back can only come from the remembered entry.
        contacts->clearSelection();
        QVERIFY(contacts->getSelection().isEmpty());
        setView(window, Models::LeftPaneButtonsModel::Contacts);
        QTRY_COMPARE(contacts->getSelection().size(), 1);
        QCOMPARE(contacts->getCurrentIndex(), 1);
        // In this mode a selection could start a call, so late events are let through before the
        // zero count is checked.
        TestSupport::drainEvents();
        QCOMPARE(calls->callCount(), 0);

        // A tab hides the empty state; the last one closing clears the selections and the
        // remembered entries.
        Utils::WebTabData* tab = fixture.comms()->openTabWebView(QStringLiteral("https://example.invalid/"));
        QTRY_VERIFY(!empty->isVisible());
        delete tab;
        QTRY_VERIFY(empty->isVisible());
        QVERIFY(!dialpad->isVisible());
        QVERIFY(contacts->getSelection().isEmpty());
        // -1 means that no entry is remembered, so a later view switch has nothing to bring back.
        QCOMPARE(child(window, "contactListContainer")->property("rememberedIndex").toInt(), -1);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

// The portal view runs a web engine, which must be set up before the application.
int main(int argc, char** argv)
{
    // A web tab shows its page: the engine runs here as root, without its sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Lets the web engine and Qt Quick share graphics resources. Qt reads this attribute when the
    // application object is created, so setting it later would have no effect.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    // Assumes 96 DPI whatever the screen reports, so that text sizes, and with them the fixed
    // pixel values in the tests, do not vary between machines.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Created after the application and destroyed before it, since its members and the windows of
    // its tests need a running application.
    TestMainWindowRoot test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_main_window_root.moc"
