// The configured web buttons: addresses, where they open, and their login tokens.
#include <Zelq/Services/WebButtonHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QSignalSpy>
#include <QTest>

#include <sim_requests.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>

using namespace Zelq;
using Services::WebButtonHandler;

// Checks WebButtonHandler against a simulated service whose data comes from one seed file. The
// simulation is created once before the first test and released after the last, while each test
// signs in afresh and builds its own handler on that session, with a button index choosing the
// configuration. The tests go from reading a button's configuration, through filling in its
// address, to requesting login tokens and matching the replies to their requests.
class TestWebButtonHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/mainwindow.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }

    void configuration_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("tab");
        // The address is expected with its placeholders intact: getConfigUrl() returns the
        // configured template, and resolveUrl() fills it in later.
        QTest::newRow("main view") << 0 << true << "https://portal.invalid/{lang}/home?user={user}" << true << false;
        QTest::newRow("not configured") << 1 << false << QString() << false << false;
        QTest::newRow("tab") << 2 << true << "https://portal.invalid/reports?t={token}" << false << true;
        // Valid indexes run from 0 to 3, so 4 lies just past the end and must give the same result
        // as an empty slot.
        QTest::newRow("outside the four") << 4 << false << QString() << false << false;
    }
    void configuration()
    {
        QFETCH(int, index);
        QFETCH(bool, ready);
        QFETCH(QString, url);
        QFETCH(bool, main);
        QFETCH(bool, tab);
        TestSupport::SignedIn signedIn;
        Sessions::SessionManagerBase* session = signedIn.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", index);
        QCOMPARE(handler.getReady(), ready);
        QCOMPARE(handler.getErrorValue(), ready ? WebButtonHandler::NoError : WebButtonHandler::NotConfigured);
        QCOMPARE(handler.getConfigUrl(), url);
        QCOMPARE(handler.getTargetMain(), main);
        QCOMPARE(handler.getTargetTab(), tab);
    }

    void notReadyWithoutASession()
    {
        TestSupport::SignedIn signedIn;
        Sessions::SessionManagerBase* session = signedIn.session();
        // Index 0 is ready when a session is given, so the null session and empty contacts manager
        // account for the different result here.
        WebButtonHandler handler(nullptr, session->config(), {}, "en", 0);
        QVERIFY(!handler.getReady());
    }

    void resolvesLanguageAndUser()
    {
        TestSupport::SignedIn signedIn;
        Sessions::SessionManagerBase* session = signedIn.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 0);
        // The handler was built with "en", so "de" in the final address shows that the later call
        // wins.
        handler.setActiveLanguage(QStringLiteral("de"));
        QString url = handler.getConfigUrl();
        // This template holds {lang} and {user} but no {token}, which is why an empty token is
        // enough below.
        QVERIFY(!handler.isLoginTokenRequired(url));
        handler.resolveUrl(url, QString());
        // The space in the user's name must come out percent-encoded as %20.
        QCOMPARE(url, QStringLiteral("https://portal.invalid/de/home?user=Alice%20Example"));
    }

    void loginToken()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        Sessions::SessionManagerBase* session = signedIn.session();
        WebButtonHandler handler(session, session->config(), session->contactsManager(), "en", 2);
        QVERIFY(handler.isLoginTokenRequired(handler.getConfigUrl()));
        QSignalSpy received(&handler, &WebButtonHandler::loginTokenReceived);
        const int first = handler.requestToken();
        const int second = handler.requestToken();
        QVERIFY(first != second);
        // Replies are asynchronous: nothing may arrive until the manual clock moves.
        QCOMPARE(received.count(), 0);
        time.advance(250);
        QCOMPARE(received.count(), 2);
        // The signal carries the request's number first and the token second; replies keep the
        // order of the requests.
        QCOMPARE(received.at(0).at(0).toInt(), first);
        QCOMPARE(received.at(1).at(0).toInt(), second);
        const QString token = received.at(0).at(1).toString();
        QVERIFY(!token.isEmpty());
        QVERIFY(token != received.at(1).at(1).toString());

        QString url = handler.getConfigUrl();
        handler.resolveUrl(url, token);
        QCOMPARE(url, QStringLiteral("https://portal.invalid/reports?t=") + token);
        // The server is asked, but the token never travels in the record.
        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("webButton.requestToken"));
        // The exact count also keeps the loop below from passing on an empty list.
        QCOMPARE(requests.size(), 2);
        for (const QVariantMap& request : requests) {
            // Iterating a QVariantMap this way yields its values, not its keys.
            for (const QVariant& value : request)
                QVERIFY(!value.toString().contains(token));
        }
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_GUILESS_MAIN(TestWebButtonHandler)
#include "tst_web_button_handler.moc"
