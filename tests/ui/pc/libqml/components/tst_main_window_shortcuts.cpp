#include "libqml/components/main_window.h"

#include <QQuickItem>
#include <QTest>

#include <main_window_fixture.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <visual_items.h>

using TestSupport::MainWindowFixture;
using Config = QList<QPair<int, QVariant>>;

namespace {

QQuickItem* item(QML::MainWindow* window, const QString& name)
{
    return TestSupport::findVisualItem(qobject_cast<QQuickItem*>(window->getRootObject()), name);
}

void showActive(QML::MainWindow* window)
{
    QVERIFY(window->activate());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

// The menu bar's keys pressed once on the main window, its menus closed.
class TestMainWindowShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void dialpadKey()
    {
        MainWindowFixture fixture({{125, true}});
        QML::MainWindow* window = fixture.make();
        showActive(window);
        QQuickItem* search = item(window, QStringLiteral("searchField"));
        QVERIFY(search);
        QTest::keyClick(window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QQuickItem* pad = nullptr;
        QTRY_VERIFY((pad = item(window, QStringLiteral("dialpad"))) && pad->isVisible());
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem()->objectName() == QStringLiteral("searchField"));
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        TestSupport::MenuBarView bar(window);
        QTRY_VERIFY2(bar.isShown(QStringLiteral("Sign Out")), qPrintable(bar.shownTexts().join("|") + QString::number(bar.isOpen())));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowShortcuts)
#include "tst_main_window_shortcuts.moc"
