#include "libqml/utils/register_types.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

QStringList g_Messages;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_Messages << message;
}

} // namespace

// Loads each window's QML and fails on any warning.
class TestUtilsWindowsQml : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initResources();
        QML::registerTypes(); // the logger window imports Quorvane
    }
    void load_data();
    void load();
};

void TestUtilsWindowsQml::load_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("QML logger") << "qrc:/windows/QmlLoggerWindow/QmlLoggerWindow.qml";
    QTest::newRow("style view") << "qrc:/windows/StyleView.qml";
}

void TestUtilsWindowsQml::load()
{
    QFETCH(QString, url);
    g_Messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        QQuickView view;
        view.setSource(QUrl(url));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.status(), QQuickView::Ready);
        QVERIFY(view.rootObject());
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    QVERIFY2(g_Messages.isEmpty(), qPrintable(g_Messages.join('\n')));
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
