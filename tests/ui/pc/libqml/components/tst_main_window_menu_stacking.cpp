#include "libqml/components/communication_notification.h"
#include "libqml/components/main_window.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"
#include "Models/left_pane_buttons_model.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <main_window_fixture.h>
#include <main_window_root.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_contact_guard.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <window_context_menu.h>
#include <x11_stacking.h>

using TestSupport::MainWindowFixture;
using TestSupport::stackedAbove;
using Zelq::MediaEngine::CallBasePtr;
using View = Models::LeftPaneButtonsModel::ActiveViewType;

namespace {

const QMap<int, QVariant> kConfig{{Zelq::Configuration::KAudioCallsEnabled, true}, {154, false}};
// Sorted first in the demo account's contact list, so her row is on screen.
const QString kAaron = QStringLiteral("aaron.aabye@kestrov.invalid");
const QString kAaronName = QStringLiteral("Aaron Aabye");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");

QQuickWindow* windowOf(QObject* menu)
{
    return qobject_cast<QQuickWindow*>(menu);
}

// The menu's popup window made once and hidden again, before the main window comes forward:
// the order a session reaches after its first menu.
bool openAndCloseOnce(QML::MainWindow* window)
{
    TestSupport::MenuBarView bar(window);
    if (!bar.open({QStringLiteral("Window")}))
        return false;
    // As a user closes it: the menu hides and keeps its window.
    QTest::keyClick(window, Qt::Key_Escape);
    return QTest::qWaitFor([&bar] { return !bar.isOpen(); });
}

// The main window shown with its bar's drop-down made once and hidden again; null when a step
// fails.
QML::MainWindow* showWithDropDownMade(MainWindowFixture& fixture)
{
    QML::MainWindow* window = fixture.make();
    window->resize(452, 680);
    return TestSupport::showMainWindow(window) && openAndCloseOnce(window) ? window : nullptr;
}

// A call's conversation opening its tab brings the main window forward, over every window
// made before.
Zelq::Controllers::CommunicationSession* callComesForward(MainWindowFixture& fixture, QML::MainWindow* window,
                                                          QWindow* madeBefore)
{
    Zelq::Controllers::CommunicationSession* conversation = TestSupport::simulatedConversation(
        fixture.session(), kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected);
    if (!conversation)
        return nullptr;
    window->showAndActivate();
    if (!QTest::qWaitFor([&] { return stackedAbove(window, madeBefore); }))
        return nullptr;
    return conversation;
}

} // namespace

// Menus and toasts stand above the window they belong to, however often it came forward.
class TestMainWindowMenuStacking : public QObject
{
    Q_OBJECT

private slots:
    // The bar's drop-down and its sub-menu open above the window; one click on an entry acts.
    void menuBarDropDownAboveTheWindow()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kConfig);
        QML::MainWindow* window = showWithDropDownMade(fixture);
        QVERIFY(window);
        TestSupport::MenuBarView bar(window);
        QWindow* dropDown = windowOf(bar.dropDown());
        QVERIFY(dropDown);
        QVERIFY(callComesForward(fixture, window, dropDown));

        QVERIFY(TestSupport::clickItem(bar.barEntry(QStringLiteral("Window"))));
        QTRY_VERIFY(bar.isOpen());
        QTRY_VERIFY(stackedAbove(dropDown, window));
        QVERIFY(!window->isAlwaysOnTop());
        QVERIFY(bar.click(QStringLiteral("Always on Top")));
        QTRY_VERIFY(window->isAlwaysOnTop());
        QTRY_VERIFY(!bar.isOpen());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A contact's context menu, opened by a right click after the window came forward, lies
    // above it and acts on one click.
    void contextMenuAboveTheWindow()
    {
        MainWindowFixture fixture(kConfig);
        TestSupport::SimContactGuard aaron(kAaron, kAaronName);
        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        QVERIFY(TestSupport::clickItem(TestSupport::leftPaneButton(window, int(View::Contacts))));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = TestSupport::contactListRow(window->contentItem(), kAaronName)));
        QVERIFY(TestSupport::openContextMenu(row));
        QObject* menu = TestSupport::windowContextMenu(window);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("opened").toBool());
        QVERIFY(callComesForward(fixture, window, windowOf(menu)));

        QTRY_VERIFY((row = TestSupport::contactListRow(window->contentItem(), kAaronName)));
        TestSupport::simService()->clearRequests();
        QVERIFY(TestSupport::openContextMenu(row));
        QTRY_VERIFY(stackedAbove(windowOf(menu), window));
        QVERIFY(TestSupport::chooseFromContextMenu(window, QStringLiteral("View Profile")));
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("comms.showContactCard")).size(), 1);
        QTRY_VERIFY(!menu->property("opened").toBool());
    }

    // The call strip's "More" menu opens above the window, and one click on an entry acts on
    // the call's party.
    void callStripMenuAboveTheWindow()
    {
        MainWindowFixture fixture(kConfig);
        QML::MainWindow* window = showWithDropDownMade(fixture);
        QVERIFY(window);
        TestSupport::MenuBarView bar(window);
        QVERIFY(callComesForward(fixture, window, windowOf(bar.dropDown())));
        QObject* menu = TestSupport::windowContextMenu(window);
        QVERIFY(menu);
        QQuickItem* more = nullptr;
        const auto moreSettled = [&] {
            return (more = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("callControlMore")))
                && more->isVisible() && TestSupport::settledInPlace(more)
                && TestSupport::activeRowsSettled(window->contentItem());
        };
        QTRY_VERIFY(moreSettled());
        QVERIFY(TestSupport::clickItem(more));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("opened").toBool());
        // The window comes forward again, over the menu's hidden window.
        window->showAndActivate();
        QTRY_VERIFY(stackedAbove(window, windowOf(menu)));

        QTRY_VERIFY(moreSettled());
        TestSupport::simService()->clearRequests();
        QVERIFY(TestSupport::clickItem(more));
        QTRY_VERIFY(menu->property("opened").toBool());
        QTRY_VERIFY(stackedAbove(windowOf(menu), window));
        QVERIFY(TestSupport::chooseFromContextMenu(window, QStringLiteral("View Profile")));
        QTRY_COMPARE(TestSupport::requestsNamed(QStringLiteral("comms.showContactCard")).size(), 1);
    }

    // A toast on screen stays above the main window when that comes forward.
    void toastStaysAboveTheWindow()
    {
        MainWindowFixture fixture(kConfig);
        QML::MainWindow* window = fixture.make();
        window->resize(452, 680);
        QVERIFY(TestSupport::showMainWindow(window));
        Zelq::Controllers::CommunicationSession* conversation = TestSupport::simulatedConversation(
            fixture.session(), kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}});
        QVERIFY(conversation);
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        QVERIFY(uiData);
        NotificationManager toasts;
        toasts.setProviderFactory(fixture.factory());
        QPointer<QML::CommunicationNotification> toast =
            toasts.showNotification(uiData, QML::CommunicationNotification::ChatNotification);
        QVERIFY(toast);
        QTRY_VERIFY(toast->isExposed());
        QTRY_VERIFY(stackedAbove(toast, window));

        window->showAndActivate();
        QTRY_VERIFY(window->isActive());
        QTRY_VERIFY(stackedAbove(toast, window));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowMenuStacking)
#include "tst_main_window_menu_stacking.moc"
