#include "Utils/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/style_view.h"
#include "register_types.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <qt_warnings.h>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

// Loads each window's QML and fails on any warning.
class TestUtilsWindowsQml : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};
private slots:
    void initTestCase()
    {
        initResources();
        QML::registerTypes(); // the logger window imports Quorvane
    }
    void loggerWindowLoads();
    void styleViewLoads();
};

// The logger window reads its window's members, so it loads in its window on the shared engine.
void TestUtilsWindowsQml::loggerWindowLoads()
{
    TestSupport::QtWarningCollector warnings;
    {
        Utils::SharedQmlEngineHelper engine(nullptr);
        QML::QmlLoggerWindow* window = QML::QmlLoggerWindow::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->status(), QQuickView::Ready);
        QVERIFY(window->rootObject());
        QCoreApplication::processEvents();
        QML::QmlLoggerWindow::destroyInstance();
    }
    QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
}

// The style view reads its window's members, so it loads in its window.
void TestUtilsWindowsQml::styleViewLoads()
{
    TestSupport::QtWarningCollector warnings;
    {
        QML::StyleView view;
        QVERIFY(view.activate());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.status(), QQuickView::Ready);
        QVERIFY(view.rootObject());
        QCoreApplication::processEvents();
    }
    QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    TestUtilsWindowsQml test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_utils_windows_qml.moc"
