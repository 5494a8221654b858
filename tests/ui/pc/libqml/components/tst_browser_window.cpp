// The browser window on a real web engine: a page of this machine, its title, its profile,
// and a page that fails to load.
#include <web_engine_test_main.h>
#include "libqml/components/browser_window.h"

#include <local_page_server.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>

#include <QApplication>
#include <QNetworkProxy>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngine/qtwebengineglobal.h>

#include <memory>

namespace {

const QByteArray kPage = "<html><head><title>Confirm your address</title></head><body>address</body></html>";

QObject* webView(const QML::BrowserWindow& window)
{
    return window.getRootObject() ? window.getRootObject()->findChild<QObject*>(QStringLiteral("webView")) : nullptr;
}

QQuickItem* item(const QML::BrowserWindow& window, const char* name)
{
    return window.getRootObject() ? window.getRootObject()->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
}

// An address on this machine where nothing listens.
QUrl closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
}

} // namespace

class TestBrowserWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        m_Environment = std::make_unique<TestSupport::WindowEnvironment>();
    }
    void cleanupTestCase() { m_Environment.reset(); }

    // The page's title is the window's; an empty folder keeps nothing on disk, a folder keeps
    // the profile's storage there.
    void showsThePage_data()
    {
        QTest::addColumn<bool>("withFolder");
        QTest::newRow("private profile") << false;
        QTest::newRow("stored profile") << true;
    }

    void showsThePage()
    {
        QFETCH(bool, withFolder);
        TestSupport::LocalPageServer server(kPage);
        QVERIFY(server.isListening());
        QTemporaryDir folder;
        const QString path = withFolder ? folder.path() : QString();
        TestSupport::QtWarningCollector warnings;

        QML::BrowserWindow window(path, QUrl(server.url(QStringLiteral("/page?user=alice"))));
        QVERIFY(window.getRootObject());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(window.title(), QStringLiteral("Confirm your address"), 30000);
        QVERIFY(window.minimumWidth() >= 400 && window.minimumHeight() >= 300);
        QObject* view = webView(window);
        QVERIFY(view);
        QCOMPARE(view->property("url").toUrl(), QUrl(server.url(QStringLiteral("/page?user=alice"))));
        auto* profile = view->property("profile").value<QObject*>();
        QVERIFY(profile);
        QCOMPARE(profile->property("offTheRecord").toBool(), !withFolder);
        if (withFolder)
            QCOMPARE(profile->property("persistentStoragePath").toString(), path);
        QTRY_VERIFY(item(window, "browserView")->isEnabled());
        QVERIFY(!item(window, "browserBusyIndicator")->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A page that cannot load leaves the view usable and the spinner hidden.
    void failedLoadLeavesTheViewEnabled()
    {
        TestSupport::QtWarningCollector warnings;
        QML::BrowserWindow window(QString(), closedPort());
        QQuickItem* view = item(window, "browserView");
        QVERIFY(view);
        QSignalSpy loading(view, SIGNAL(loadingChanged(bool)));
        window.show();
        // Started, then ended.
        QTRY_VERIFY_WITH_TIMEOUT(loading.size() >= 2, 30000);
        QCOMPARE(loading.first().first().toBool(), true);
        QCOMPARE(loading.last().first().toBool(), false);
        QVERIFY(view->isEnabled());
        QVERIFY(!item(window, "browserBusyIndicator")->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Closing the window deletes it, which is how its owner learns the page was closed.
    void closingDeletesTheWindow()
    {
        QPointer<QML::BrowserWindow> window = new QML::BrowserWindow(QString(), closedPort());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->close();
        QTRY_VERIFY(!window);
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

// The web engine must be set up before the application.
KC_WEB_ENGINE_TEST_MAIN(TestBrowserWindow)
#include "tst_browser_window.moc"
