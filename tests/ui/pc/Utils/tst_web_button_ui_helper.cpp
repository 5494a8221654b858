#include "Utils/web_button_ui_helper.h"

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <sim_requests.h>
#include <test_sandbox.h>
#include <url_opener_guard.h>

#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Services/WebButtonLink.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

using Zelq::Services::WebButtonHandler;

namespace {
// Configuration keys of the button's address and of its target. The rows below fix the target
// values: 0 is the system browser, 1 the main view and 2 a tab.
const int kUrl = 452;
const int kTarget = 456;
// How far the manual clock is moved to let the answer to a token request arrive.
const int kRoundTrip = 250;
} // namespace

// Stands in for the system browser while it lives.
class BrowserProbe : public QObject
{
    Q_OBJECT
public:
    // The handler is registered for one scheme and is found by the slot's name, so open must stay
    // a slot taking a QUrl. Links of other schemes do not come here. The registration holds for
    // the whole process, which is why the destructor takes it back.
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
        // Made once before the first test function, so that every session opened by a test begins
        // and ends while the simulator is alive.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(KC_SEED));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }

    void handleLink_data()
    {
        // The last four columns are the possible outcomes, and an empty one means that this way
        // must stay unused. A row therefore checks both where the link goes and where it does not.
        QTest::addColumn<QString>("configured");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("zulk");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("browser");
        // The own scheme leaves by zulkLinkClicked even though the target is the main view, so
        // getUrl stays empty. {lang} is filled from the language given to the handler:
        // "zulk:join/{lang}" becomes "zulk:join/en".
        QTest::newRow("own scheme in the main view")
            << "zulk:join/{lang}" << 1 << "zulk:join/en" << QString() << QString() << QString();
        QTest::newRow("page in the main view")
            << "https://portal.invalid/{lang}" << 1 << QString() << QString() << "https://portal.invalid/en" << QString();
        // {user} is replaced by the signed-in user's name in percent-encoded form, so the space in
        // it arrives as %20.
        QTest::newRow("tab") << "https://portal.invalid/t?u={user}" << 2 << QString()
                             << "https://portal.invalid/t?u=Alice%20Example" << QString() << QString();
        QTest::newRow("browser") << "https://portal.invalid/b" << 0 << QString() << QString() << QString()
                                 << "https://portal.invalid/b";
        // Without an address nothing is emitted or opened, whatever the target says.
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
        // The configuration has to be in place before the handler is built on the session's config
        // object.
        TestSupport::ConfiguredSession open({{kUrl, configured}, {kTarget, target}});
        Zelq::Sessions::SessionManagerBase* session = open.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 0);
        Utils::WebButtonUiHelper helper(&handler);
        BrowserProbe probe;
        // The spies are attached before the call because the results are compared straight after
        // it, with no wait in between.
        QSignalSpy zulkSpy(&helper, &Utils::WebButtonUiHelper::zulkLinkClicked);
        QSignalSpy tabSpy(&helper, &Utils::WebButtonUiHelper::openLinkInTab);
        QSignalSpy urlSpy(&helper, &Utils::WebButtonUiHelper::urlChanged);

        // Without an argument the helper takes the button's own configured address and target, not
        // a link of its list.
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
        // Only the count of url changes is compared after the repeat: it stays at 1 for a page in
        // the main view and at 0 otherwise. The tab, own-scheme and browser results are not read
        // again, so this test sets no rule for them.
        QCOMPARE(urlSpy.count(), url.isEmpty() ? 0 : 1);
    }

    // Follows one token link from request to opening. The helper must keep the link back until the
    // answer with its own request id comes, then put the token in place of {token} and emit
    // openLinkInTab once.
    void linkWaitsForItsToken()
    {
        TestSupport::ConfiguredSession open(
            {{kUrl, QStringLiteral("https://portal.invalid/r?t={token}")}, {kTarget, 2}});
        // Created after the session has signed in: from here on the simulator's answers wait until
        // the test advances the clock, which makes the "nothing opened yet" checks below
        // dependable.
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
        // The answer arrives now. The handler emits loginTokenReceived, which the spy records and
        // which makes the helper open the link.
        time.advance(kRoundTrip);
        QCOMPARE(tokens.count(), 1);
        QCOMPARE(tabSpy.count(), 1);
        // The signal carries the request id first and the token second, so the expected address is
        // the fixed part followed by argument 1.
        QCOMPARE(tabSpy.at(0).at(0).toString(),
                 QStringLiteral("https://portal.invalid/r?t=") + tokens.at(0).at(1).toString());
        // Delivered once only.
        helper.onLoginTokenReceived(tokens.at(0).at(0).toInt(), QStringLiteral("t-again"));
        QCOMPARE(tabSpy.count(), 1);
    }

    // Where a link of the button's list opens, by its target and scheme.
    void linkRouting_data()
    {
        // The link and its target are the input; the other columns name the one place where it may
        // arrive. A row with all four empty expects the link to be dropped.
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("zulk");
        const QString page = QStringLiteral("https://portal.invalid/x");
        QTest::newRow("main view") << page << 1 << QString() << page << QString() << QString();
        // The choice of the embedded view compares the scheme with its case, so capitals send the
        // link to the opener. The expected text is in lower case because QUrl normalises the
        // scheme.
        QTest::newRow("main view, scheme in capitals") << "HTTPS://portal.invalid/x" << 1 << page << QString()
                                                       << QString() << QString();
        // Whatever the opener makes of such texts, they go to it, not to the embedded view.
        const auto opened = [](const char* text) { return QUrl(QLatin1String(text), QUrl::TolerantMode).toString(); };
        QTest::newRow("main view, no scheme") << "portal.invalid/x" << 1 << opened("portal.invalid/x") << QString()
                                              << QString() << QString();
        // QUrl cannot parse a text that begins with a colon and gives an empty string for it. The
        // browser column is thus empty although the opener is called, which linkRouting allows
        // for.
        QTest::newRow("main view, colon first") << ":portal.invalid" << 1 << opened(":portal.invalid")
                                                << QString() << QString() << QString();
        // A local file is accepted by the main view, while the same scheme is refused for the
        // browser target further down.
        QTest::newRow("main view, local file") << "file:///tmp/page.html" << 1 << QString()
                                               << "file:///tmp/page.html" << QString() << QString();
        QTest::newRow("main view, own scheme") << "zulk:join/1" << 1 << QString() << QString() << QString()
                                               << "zulk:join/1";
        QTest::newRow("browser") << page << 0 << page << QString() << QString() << QString();
        QTest::newRow("browser, mail") << "mailto:a@example.invalid" << 0 << "mailto:a@example.invalid"
                                       << QString() << QString() << QString();
        QTest::newRow("browser, file refused") << "file:///etc/passwd" << 0 << QString() << QString() << QString()
                                               << QString();
        // The refusal ignores case, unlike the choice of the embedded view: capitals do not get a
        // file link to the opener.
        QTest::newRow("browser, file in capitals refused") << "FILE:///etc/passwd" << 0 << QString() << QString()
                                                           << QString() << QString();
        QTest::newRow("browser, script refused") << "JavaScript:alert(1)" << 0 << QString() << QString()
                                                 << QString() << QString();
        QTest::newRow("tab") << page << 2 << QString() << QString() << page << QString();
        // A target other than 0, 1 and 2 opens nothing and does not fall back to one of them.
        QTest::newRow("unknown target") << page << 7 << QString() << QString() << QString() << QString();
        // Only the fixed part of the address is known here; linkRouting appends the token once it
        // has been received.
        QTest::newRow("main view after a token") << "https://portal.invalid/r?t={token}" << 1 << QString()
                                                 << "https://portal.invalid/r?t=" << QString() << QString();
    }
    void linkRouting()
    {
        QFETCH(QString, link);
        QFETCH(int, target);
        QFETCH(QString, browser);
        QFETCH(QString, url);
        QFETCH(QString, tab);
        QFETCH(QString, zulk);
        // The button's own address and target differ from those of most rows, so a result taken
        // from the configuration instead of the link would show.
        TestSupport::ConfiguredSession open({{kUrl, QStringLiteral("https://portal.invalid/button")}, {kTarget, 1}});
        Zelq::Sessions::SessionManagerBase* session = open.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 0);
        Utils::WebButtonUiHelper helper(&handler);
        TestSupport::UrlOpenerGuard opener;
        QSignalSpy tokens(&handler, &WebButtonHandler::loginTokenReceived);
        QSignalSpy zulkSpy(&helper, &Utils::WebButtonUiHelper::zulkLinkClicked);
        QSignalSpy tabSpy(&helper, &Utils::WebButtonUiHelper::openLinkInTab);
        Zelq::Services::WebButtonLink buttonLink(link, target);

        helper.handleLink(&buttonLink);
        // No manual clock is used here, so the answer comes by itself and the test waits for it.
        // The other links are settled when handleLink returns.
        if (helper.isLoginTokenRequired(link)) {
            QTRY_COMPARE(tokens.size(), 1);
            url += tokens.at(0).at(1).toString();
        }
        // The unresolved address is the link as given, with {token} still in it, and it is stored
        // even when the link is refused or its target is unknown.
        QCOMPARE(helper.getUnresolvedUrl(), link);
        // A text the opener cannot read as an address still goes to it, never to the view.
        const bool browsed = !browser.isEmpty() || link.startsWith(QLatin1Char(':'));
        // For the link that begins with a colon this expects a list holding one empty string,
        // which differs from an empty list: the opener was called once.
        QCOMPARE(opener.opened, browsed ? QStringList{browser} : QStringList());
        QCOMPARE(helper.getUrl(), url);
        QCOMPARE(tabSpy.size(), tab.isEmpty() ? 0 : 1);
        if (!tab.isEmpty())
            QCOMPARE(tabSpy.at(0).at(0).toString(), tab);
        QCOMPARE(zulkSpy.size(), zulk.isEmpty() ? 0 : 1);
        if (!zulk.isEmpty())
            QCOMPARE(zulkSpy.at(0).at(0).toString(), zulk);
    }

    // Two requests are open at once and are answered in reverse. Each answer must find its own
    // link by request id, and a tab opens when its answer comes, not in the order of the clicks.
    void tokenLinksOpenInTheOrderOfTheirAnswers()
    {
        TestSupport::ConfiguredSession open({{kUrl, QStringLiteral("https://portal.invalid/button")}, {kTarget, 2}});
        // The clock is never advanced in this test, so the simulator sends no answer of its own
        // and the two calls below are the only ones.
        TestSupport::ManualTime time;
        Zelq::Sessions::SessionManagerBase* session = open.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 0);
        Utils::WebButtonUiHelper helper(&handler);
        QSignalSpy tabSpy(&helper, &Utils::WebButtonUiHelper::openLinkInTab);
        Zelq::Services::WebButtonLink first(QStringLiteral("https://a.invalid/?t={token}"), 2);
        Zelq::Services::WebButtonLink second(QStringLiteral("https://b.invalid/?t={token}"), 2);
        helper.handleLink(&first);
        helper.handleLink(&second);
        // The ids are read from the requests the simulator recorded, in the order in which they
        // were made: index 0 belongs to the first link.
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("webButton.requestToken"));
        QCOMPARE(requests.size(), 2);
        QCOMPARE(tabSpy.size(), 0);

        helper.onLoginTokenReceived(requests.at(1).value(QStringLiteral("requestId")).toInt(), QStringLiteral("tb"));
        helper.onLoginTokenReceived(requests.at(0).value(QStringLiteral("requestId")).toInt(), QStringLiteral("ta"));
        QCOMPARE(tabSpy.size(), 2);
        QCOMPARE(tabSpy.at(0).at(0).toString(), QStringLiteral("https://b.invalid/?t=tb"));
        QCOMPARE(tabSpy.at(1).at(0).toString(), QStringLiteral("https://a.invalid/?t=ta"));
    }

    // Handling an address that is already current must emit neither change signal again; both
    // spies stay at 1 after two equal calls.
    void sameLinkTwiceChangesOnce()
    {
        TestSupport::ConfiguredSession open({{kUrl, QStringLiteral("https://portal.invalid/button")}, {kTarget, 1}});
        Zelq::Sessions::SessionManagerBase* session = open.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 0);
        Utils::WebButtonUiHelper helper(&handler);
        QSignalSpy unresolved(&helper, &Utils::WebButtonUiHelper::unresolvedUrlChanged);
        QSignalSpy urls(&helper, &Utils::WebButtonUiHelper::urlChanged);
        helper.handleLink(QStringLiteral("https://portal.invalid/same"), true);
        helper.handleLink(QStringLiteral("https://portal.invalid/same"), true);
        QCOMPARE(unresolved.size(), 1);
        QCOMPARE(urls.size(), 1);
        QCOMPARE(helper.getUrl(), QStringLiteral("https://portal.invalid/same"));
    }

    void schemes_data()
    {
        // The own scheme counts as locally allowed too, so zulk is never true where local is
        // false. Both tests are exact about case and need a scheme in front of the colon.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("zulk");
        QTest::newRow("https") << "https://a.invalid" << true << false;
        QTest::newRow("http") << "http://a.invalid" << true << false;
        QTest::newRow("file") << "file:///tmp/a" << true << false;
        QTest::newRow("own scheme") << "zulk:x" << true << true;
        QTest::newRow("own scheme in capitals") << "ZULK:x" << false << false;
        QTest::newRow("capitals") << "HTTPS://a.invalid" << false << false;
        QTest::newRow("mail") << "mailto:a@example.invalid" << false << false;
        QTest::newRow("no colon") << "a.invalid" << false << false;
        QTest::newRow("colon first") << ":https" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }
    void schemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, local);
        QFETCH(bool, zulk);
        // The scheme tests work on the text alone, so the helper must bear having no handler here.
        Utils::WebButtonUiHelper helper(nullptr);
        QCOMPARE(helper.delegatesLocallyAllowed(url), local);
        QCOMPARE(helper.isZulk(url), zulk);
    }

    void tooltips_data()
    {
        // Only the error codes 1 and 2 have a text of their own; 0 and unknown codes such as 3
        // share the default.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("configuration") << 1 << "Configuration error";
        QTest::newRow("content") << 2 << "Unable to load content";
        QTest::newRow("none") << 0 << "Web Link";
        QTest::newRow("other") << 3 << "Web Link";
    }
    void tooltips()
    {
        QFETCH(int, error);
        QFETCH(QString, tooltip);
        QCOMPARE(Utils::WebButtonUiHelper(nullptr).getTooltip(error), tooltip);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// Both Q_OBJECT classes are declared in this source, so their generated moc code has to be
// included at its end.
QTEST_MAIN(TestWebButtonUiHelper)
#include "tst_web_button_ui_helper.moc"
