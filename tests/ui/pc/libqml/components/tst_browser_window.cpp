// The browser window on a real web engine: a page of this machine, its title, its profile,
// a page that fails to load, and a page of a server answered in-process.
#include <web_engine_test_main.h>
#include "libqml/components/browser_window.h"

#include <local_page_server.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <sim_part.h>

#include <Zelq/Utils/NetworkAccess.h>

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QNetworkProxy>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QGuiApplication>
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

    // The emergency-address verification service answers in-process, out of the web engine's
    // reach: the window shows its page all the same, titled by the page, sized to the page and
    // centred on its screen, and one press of an answer on the page tells the service, whose
    // answer the window then shows.
    void inProcessPageAnswersTheService_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("heading");
        QTest::newRow("confirmed") << "confirm" << 0 << "Address confirmed";
        QTest::newRow("declined") << "decline" << 1 << "Address not confirmed";
    }
    void inProcessPageAnswersTheService()
    {
        QFETCH(QString, link);
        QFETCH(int, status);
        QFETCH(QString, heading);
        const QString host = TestSupport::partState(QStringLiteral("verification"), {QStringLiteral("host")}).toString();
        QVERIFY(!host.isEmpty());
        std::unique_ptr<QNetworkAccessManager> access(Zelq::Utils::createNetworkAccessManager(nullptr));
        std::unique_ptr<QNetworkReply> reply(
            access->get(QNetworkRequest(QUrl(QStringLiteral("https://%1/verification/session").arg(host)))));
        QSignalSpy answered(reply.get(), &QNetworkReply::finished);
        QVERIFY(answered.wait());
        const QJsonObject session = QJsonDocument::fromJson(reply->readAll()).object();
        QUrl page(session.value(QStringLiteral("redirect_url")).toString());
        QVERIFY(page.isValid() && page.host() == host);
        page.setQuery(QStringLiteral("user=alice%40kestrov.invalid"));
        const auto sessionStatus = [] {
            const QVariantList sessions =
                TestSupport::partState(QStringLiteral("verification"), {QStringLiteral("sessions")}).toList();
            return sessions.isEmpty() ? -1 : sessions.last().toMap().value(QStringLiteral("status")).toInt();
        };
        QCOMPARE(sessionStatus(), 2);
        TestSupport::QtWarningCollector warnings;

        QML::BrowserWindow window(QString(), page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(window.title(), QStringLiteral("Emergency Address Verification"), 30000);
        QVERIFY(!item(window, "webEmptyState")->isVisible());
        // The page is taller than the window opened: the window takes its size, centred. The
        // offscreen screen (800 x 600) leaves it no room to grow: checked on the display runs.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            const QRect screen = window.screen()->availableGeometry();
            QTRY_VERIFY_WITH_TIMEOUT(window.height() > 600, 30000);
            QTRY_VERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1
                        && qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
        }

        // Where the page draws the answer, as the page itself reports it through its title.
        QObject* view = webView(window);
        QVERIFY(view);
        QVERIFY(QMetaObject::invokeMethod(
            view, "runJavaScript",
            Q_ARG(QString, QStringLiteral("var r = document.getElementById('%1').getBoundingClientRect();"
                                          "document.title = 'at ' + Math.round(r.left + r.width / 2) + ' '"
                                          " + Math.round(r.top + r.height / 2);")
                               .arg(link))));
        QTRY_VERIFY_WITH_TIMEOUT(window.title().startsWith(QLatin1String("at ")), 30000);
        const QStringList at = window.title().split(QLatin1Char(' '));
        QCOMPARE(at.size(), 3);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(at.at(1).toInt(), at.at(2).toInt()));
        QTRY_COMPARE_WITH_TIMEOUT(sessionStatus(), status, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(window.title(), QStringLiteral("Emergency Address Verification"), 30000);
        QVERIFY(QMetaObject::invokeMethod(
            view, "runJavaScript", Q_ARG(QString, QStringLiteral("document.title = document.querySelector('h1').textContent;"))));
        QTRY_COMPARE_WITH_TIMEOUT(window.title(), heading, 30000);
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
