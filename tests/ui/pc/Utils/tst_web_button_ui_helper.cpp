#include "Utils/web_button_ui_helper.h"

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

using Zelq::Services::WebButtonHandler;

namespace {
const int kUrl = 452;
const int kTarget = 456;
const int kRoundTrip = 250;
} // namespace

// Stands in for the system browser while it lives.
class BrowserProbe : public QObject
{
    Q_OBJECT
public:
    BrowserProbe() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~BrowserProbe() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

class TestWebButtonUiHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(KC_SEED));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }

    void handleLink_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("zulk");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("browser");
        QTest::newRow("own scheme in the main view")
            << "zulk:join/{lang}" << 1 << "zulk:join/en" << QString() << QString() << QString();
        QTest::newRow("page in the main view")
            << "https://portal.invalid/{lang}" << 1 << QString() << QString() << "https://portal.invalid/en" << QString();
        QTest::newRow("tab") << "https://portal.invalid/t?u={user}" << 2 << QString()
                             << "https://portal.invalid/t?u=Alice%20Example" << QString() << QString();
        QTest::newRow("browser") << "https://portal.invalid/b" << 0 << QString() << QString() << QString()
                                 << "https://portal.invalid/b";
        QTest::newRow("no address") << QString() << 2 << QString() << QString() << QString() << QString();
    }
    void handleLink()
    {
        QFETCH(QString, configured);
        QFETCH(int, target);
        QFETCH(QString, zulk);
        QFETCH(QString, tab);
        QFETCH(QString, url);
        QFETCH(QString, browser);
        TestSupport::ConfiguredSession open({{kUrl, configured}, {kTarget, target}});
        Zelq::Sessions::SessionManagerBase* session = open.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 0);
        Utils::WebButtonUiHelper helper(&handler);
        BrowserProbe probe;
        QSignalSpy zulkSpy(&helper, &Utils::WebButtonUiHelper::zulkLinkClicked);
        QSignalSpy tabSpy(&helper, &Utils::WebButtonUiHelper::openLinkInTab);
        QSignalSpy urlSpy(&helper, &Utils::WebButtonUiHelper::urlChanged);

        helper.handleLink();
        QCOMPARE(zulkSpy.count(), zulk.isEmpty() ? 0 : 1);
        if (!zulk.isEmpty())
            QCOMPARE(zulkSpy.at(0).at(0).toString(), zulk);
        QCOMPARE(tabSpy.count(), tab.isEmpty() ? 0 : 1);
        if (!tab.isEmpty())
            QCOMPARE(tabSpy.at(0).at(0).toString(), tab);
        QCOMPARE(helper.getUrl(), url);
        QCOMPARE(urlSpy.count(), url.isEmpty() ? 0 : 1);
        QCOMPARE(probe.opened, browser.isEmpty() ? QStringList() : QStringList{browser});

        // The same page again changes nothing.
        helper.handleLink();
        QCOMPARE(urlSpy.count(), url.isEmpty() ? 0 : 1);
    }

    void linkWaitsForItsToken()
    {
        TestSupport::ConfiguredSession open(
            {{kUrl, QStringLiteral("https://portal.invalid/r?t={token}")}, {kTarget, 2}});
        TestSupport::ManualTime time;
        Zelq::Sessions::SessionManagerBase* session = open.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 0);
        Utils::WebButtonUiHelper helper(&handler);
        QSignalSpy tabSpy(&helper, &Utils::WebButtonUiHelper::openLinkInTab);
        QSignalSpy tokens(&handler, &WebButtonHandler::loginTokenReceived);
        helper.handleLink();
        QCOMPARE(tabSpy.count(), 0);
        // A token for a request the helper never made opens nothing.
        helper.onLoginTokenReceived(99, QStringLiteral("t-stray"));
        QCOMPARE(tabSpy.count(), 0);
        time.advance(kRoundTrip);
        QCOMPARE(tokens.count(), 1);
        QCOMPARE(tabSpy.count(), 1);
        QCOMPARE(tabSpy.at(0).at(0).toString(),
                 QStringLiteral("https://portal.invalid/r?t=") + tokens.at(0).at(1).toString());
        // Delivered once only.
        helper.onLoginTokenReceived(tokens.at(0).at(0).toInt(), QStringLiteral("t-again"));
        QCOMPARE(tabSpy.count(), 1);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_MAIN(TestWebButtonUiHelper)
#include "tst_web_button_ui_helper.moc"
