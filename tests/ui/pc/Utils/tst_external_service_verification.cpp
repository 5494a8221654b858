// The emergency-address verification against a scripted HTTP service on this machine: the
// question, the token, the session and status requests, the page and the outcome.
#include "Dialogs/message_window.h"
#include "Utils/external_service_verification.h"

#include <log_capture.h>
#include <message_boxes.h>
#include <scripted_http_server.h>
#include <signed_in_session.h>
#include <test_sandbox.h>
#include <verification_page_windows.h>

#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Utils.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::ExternalServiceVerification;
using TestSupport::HttpAnswer;
using TestSupport::HttpRequestSeen;
using TestSupport::ScriptedHttpServer;
using Answers = QList<HttpAnswer>;

// QTest columns and QFETCH carry their values in QVariant, which needs this list type known to the
// meta-object system. The declaration has to stand at global scope, ahead of the first
// addColumn<Answers>().
Q_DECLARE_METATYPE(QList<TestSupport::HttpAnswer>)

namespace {

const QString kUser = QStringLiteral("alice@kestrov.invalid");
const QString kPassword = QStringLiteral("pw-S3cret!");
const QString kLoginToken = QStringLiteral("login-tok-7Q");
const QByteArray kSessionToken = "session-tok-93";

// The session reply pointing at the server's page and the given status address.
QByteArray sessionBody(const QString& page, const QString& status)
{
    // The addresses are pasted in without JSON escaping, so they must hold no quote or backslash.
    // Placeholders such as "$page" pass through unchanged, which lets outcomes() fill them in
    // later.
    return "{\"redirect_url\":\"" + page.toUtf8() + "\",\"status_url\":\"" + status.toUtf8()
           + "\",\"token\":\"" + kSessionToken + "\"}";
}

QByteArray statusBody(int code) { return "{\"statusCode\":" + QByteArray::number(code) + "}"; }

// Presses a box's button with the mouse.
bool pressButton(Dialogs::MessageWindow* box, const QString& text)
{
    // Callers may pass a dialog that is not there at the moment, as updateWhileRunning() does with
    // confirmDialog(). Returning false lets their QTRY loop ask again.
    if (!box)
        return false;
    for (QAbstractButton* button : box->buttonBox()->buttons()) {
        // Button texts may carry a mnemonic mark, so "&Yes" has to match "Yes". A button that is
        // not visible yet counts as not found, because a click on it would prove nothing.
        if (button->text().remove(QLatin1Char('&')) == text && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

} // namespace

// Runs the verification end to end. Each test scripts replies for "/session" and "/status", builds
// the verification through makeVerification(), and starts it with start(), which asks the question
// first, or update(), which goes straight to the session request. It then compares what the server
// received, which pages were opened and which outcome signals fired. The session, server, page
// recorder and verification are shared members, rebuilt for each data row, so a row's replies and
// request counts begin fresh.
class TestExternalServiceVerification : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SignedInSession> m_Session;
    std::unique_ptr<ScriptedHttpServer> m_Server;
    std::unique_ptr<TestSupport::VerificationPageWindows> m_Pages;
    std::unique_ptr<ExternalServiceVerification> m_Verification;

    // A verification of the signed-in session against the server's "/session".
    ExternalServiceVerification* makeVerification(const QString& url)
    {
        // The fixture keeps ownership; the returned pointer is valid until cleanup() or the next
        // call here, which destroys the previous verification.
        m_Verification = std::make_unique<ExternalServiceVerification>(m_Session->session(), nullptr);
        m_Verification->setUrl(url);
        m_Verification->setCredentials(kUser, kPassword);
        // With no pause between polls, rows that need several status requests finish well within
        // the QTRY timeouts.
        m_Verification->setPollInterval(0);
        return m_Verification.get();
    }

    // Both headers on every request the server saw.
    void checkHeaders()
    {
        // A failed check leaves just this helper, not the calling test, though the test is still
        // recorded as failed. The emptiness check keeps the loop from passing without having
        // looked at a request.
        const QList<HttpRequestSeen> seen = m_Server->requests();
        QVERIFY(!seen.isEmpty());
        for (const HttpRequestSeen& request : seen) {
            QCOMPARE(request.headers.value("user-agent"), Zelq::Utils::userAgent().toUtf8());
            QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
        }
    }

    // No secret and no reply body reached a log line.
    static void checkLogClean(const TestSupport::LogCapture& log)
    {
        // "statusCode" stands for a status reply's body and "lang=en" for the page address with
        // its query. The offending line is printed on failure, so the source of the leak can be
        // found.
        for (const QString& line : log.texts()) {
            QVERIFY2(!line.contains(kPassword), qPrintable(line));
            QVERIFY2(!line.contains(kLoginToken), qPrintable(line));
            QVERIFY2(!line.contains(QString::fromLatin1(kSessionToken)), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("statusCode")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("lang=en")), qPrintable(line));
        }
    }

private slots:
    void initTestCase()
    {
        // Requests to the local servers must go direct; a proxy would sit between the verification
        // and the ports being scripted.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        qRegisterMetaType<QList<HttpAnswer>>();
    }

    void init()
    {
        // QTest calls this before each data row, not once per test function, and skips the row if
        // a check here fails.
        m_Session = std::make_unique<TestSupport::SignedInSession>(TestSupport::SignedInSession::shippedSeed());
        QVERIFY(m_Session->isSignedIn());
        // Sets the token answer again each time, because pageQuery() replaces it with its own. The
        // second argument is the error flag, so false means the token is granted.
        TestSupport::simPortal().setLoginTokenAnswer(kLoginToken, false);
        m_Server = std::make_unique<ScriptedHttpServer>();
        QVERIFY(m_Server->isListening());
        m_Pages = std::make_unique<TestSupport::VerificationPageWindows>();
    }

    void cleanup()
    {
        // The order matters: the verification was given the session's pointer and may have a
        // request or page open, so it goes first and the session last. Boxes a failed test left
        // behind are removed in between, so they cannot be found by the next test.
        m_Verification.reset();
        m_Pages.reset();
        m_Server.reset();
        TestSupport::deleteMessageBoxes();
        m_Session.reset();
    }

    // Each run of replies ends in at most one outcome; undecided ones keep polling until
    // stopped. The page gets the user and the token after its own query, never the password.
    void outcomes_data()
    {
        QTest::addColumn<Answers>("session");
        // "$status" is the server's status address, "$other" one on a second server.
        QTest::addColumn<QString>("statusUrl");
        QTest::addColumn<Answers>("status");
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("pageOpened");
        // Undecided runs are stopped once this many status requests were seen.
        QTest::addColumn<int>("stopAfterPolls");
        QTest::addColumn<int>("sessionRequests");

        // The rows carry placeholders because QTest runs the data function before init(), when no
        // server and so no port exists yet. outcomes() swaps in the real addresses.
        const HttpAnswer session = HttpAnswer::json(sessionBody(QStringLiteral("$page"), QStringLiteral("$status")));
        auto status = [](int code) { return HttpAnswer::json(statusBody(code)); };
        // Read the tail of a row in column order: here 1 success, 0 failures, page opened, no stop
        // after polls, 1 session request.
        QTest::newRow("0 confirms") << Answers{session} << "$status" << Answers{status(0)} << 1 << 0 << true << 0 << 1;
        // These codes end the run as a failure at the first reply, unlike 2 and 31 in the rows
        // below, which leave it undecided.
        for (int code : {1, 3, 5, 30})
            QTest::addRow("%d fails", code) << Answers{session} << "$status" << Answers{status(code)} << 0 << 1
                                            << true << 0 << 1;
        QTest::newRow("2 then 0") << Answers{session} << "$status" << Answers{status(2), status(2), status(0)} << 1
                                  << 0 << true << 0 << 1;
        // One scripted reply serves at least three polls here. Neither signal may fire, so the
        // test itself has to end the run with stop().
        QTest::newRow("31 repeated, stopped") << Answers{session} << "$status" << Answers{status(31)} << 0 << 0
                                              << true << 3 << 1;
        // A missing code must count as undecided. Reading it with a default of 0 would turn an
        // empty object into a confirmed address; the text code in the next row guards the same
        // mistake.
        QTest::newRow("no code waits") << Answers{session} << "$status" << Answers{HttpAnswer::json("{}")} << 0 << 0
                                       << true << 3 << 1;
        QTest::newRow("text code waits") << Answers{session} << "$status"
                                         << Answers{HttpAnswer::json("{\"statusCode\":\"x\"}")} << 0 << 0 << true
                                         << 3 << 1;
        // Eight bytes into this body is the middle of the key, right after {"status, so the first
        // piece is not valid JSON by itself. The run must still succeed, which requires parsing
        // the complete reply. The extra spaces around the 0 must not matter either.
        HttpAnswer split = status(0);
        split.body = "{\"statusCode\":  0  }";
        split.splitAt = 8;
        QTest::newRow("0 in two pieces") << Answers{session} << "$status" << Answers{split} << 1 << 0 << true << 0
                                         << 1;
        // An unreadable session reply is reported as a failure and no page opens, whereas the HTTP
        // 500 in the next row ends the run with neither signal.
        QTest::newRow("session not JSON") << Answers{HttpAnswer::json("<html>busy</html>")} << "$status" << Answers{}
                                          << 0 << 1 << false << 0 << 1;
        QTest::newRow("session 500, empty") << Answers{HttpAnswer::json(QByteArray(), 500)} << "$status" << Answers{}
                                            << 0 << 0 << false << 0 << 1;
        // The page opens before the missing status address ends the run, so this row expects both
        // a page and a failure.
        QTest::newRow("empty status address")
            << Answers{HttpAnswer::json(sessionBody(QStringLiteral("$page"), QString()))} << "" << Answers{} << 0 << 1
            << true << 0 << 1;
        // The challenge is answered by a second session request that carries the credentials,
        // hence 2 requests in the last column.
        QTest::newRow("401 answered once") << Answers{HttpAnswer::basicChallenge(), session} << "$status"
                                           << Answers{status(0)} << 1 << 0 << true << 0 << 2;
        // A second challenge means the credentials were refused. The run gives up after that
        // request, without a third try and without an outcome signal.
        QTest::newRow("401 twice") << Answers{HttpAnswer::basicChallenge()} << "$status" << Answers{} << 0 << 0
                                   << false << 0 << 2;
        // The status address lies on a second server that demands credentials. They must not be
        // sent there; the run stays undecided and keeps polling until it is stopped after 2
        // requests.
        QTest::newRow("401 from another port") << Answers{session} << "$other" << Answers{} << 0 << 0 << true << 2
                                               << 1;
    }

    void outcomes()
    {
        QFETCH(Answers, session);
        QFETCH(QString, statusUrl);
        QFETCH(Answers, status);
        QFETCH(int, successes);
        QFETCH(int, failures);
        QFETCH(bool, pageOpened);
        QFETCH(int, stopAfterPolls);
        QFETCH(int, sessionRequests);

        // A separate server means a separate port, so its challenge comes from a different origin
        // than the session address. Rows without "$other" leave it unused.
        ScriptedHttpServer other;
        other.script(QStringLiteral("/status"), {HttpAnswer::basicChallenge()});
        const QString page = m_Server->url(QStringLiteral("/page?lang=en"));
        const QString statusAddress = statusUrl == QLatin1String("$other") ? other.url(QStringLiteral("/status"))
                                      : statusUrl.isEmpty()                 ? QString()
                                                                            : m_Server->url(QStringLiteral("/status"));
        // QFETCH made a local copy of the row, so filling in the addresses does not touch the data
        // table.
        for (HttpAnswer& answer : session) {
            answer.body.replace("$page", page.toUtf8());
            answer.body.replace("$status", statusAddress.toUtf8());
        }
        m_Server->script(QStringLiteral("/session"), session);
        m_Server->script(QStringLiteral("/status"), status);

        TestSupport::LogCapture log;
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        // The spies are attached before update() so that an outcome signalled early in the run is
        // counted too.
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        verification->update();

        // Waiting for the session requests first gives the later check for None its meaning: None
        // is also the state of a verification that has not begun.
        QTRY_COMPARE(m_Server->requests(QStringLiteral("/session")).size(), sessionRequests);
        if (stopAfterPolls > 0) {
            // Polls are counted on whichever server the row's status address points to. The
            // comparison is "at least", since without a poll interval further requests can arrive
            // before stop() takes effect.
            ScriptedHttpServer& polled = statusUrl == QLatin1String("$other") ? other : *m_Server;
            QTRY_VERIFY(polled.requests(QStringLiteral("/status")).size() >= stopAfterPolls);
            verification->stop();
            // The unanswered challenge never got the credentials.
            for (const HttpRequestSeen& request : polled.requests(QStringLiteral("/status")))
                QVERIFY(!request.headers.contains("authorization"));
        }
        QTRY_COMPARE(verification->state(), ExternalServiceVerification::None);
        // Waits on the sum, so an outcome of the wrong kind ends the wait as well and is then
        // named by the separate counts below. Rows that expect 0 pass here at once.
        QTRY_COMPARE(succeeded.count() + failed.count(), successes + failures);
        // The page goes with the outcome; a stopped run leaves it to its owner.
        if (successes + failures > 0)
            QTRY_VERIFY(!verification->browserWindow());
        // processEvents() alone does not carry out deleteLater() here, so deferred deletions are
        // flushed explicitly. Together the two calls give a late second signal the chance to
        // appear before the counts are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(succeeded.count(), successes);
        QCOMPARE(failed.count(), failures);
        // The recorder still reports a page after the verification has let go of it, which is why
        // the count and the address can be read once the run is over.
        QCOMPARE(m_Pages->count(), pageOpened ? 1 : 0);

        if (pageOpened) {
            const QUrlQuery query(m_Pages->url(0));
            QCOMPARE(m_Pages->url(0).adjusted(QUrl::RemoveQuery), QUrl(page).adjusted(QUrl::RemoveQuery));
            // Comparing the complete decoded list in order checks three things: the page's own
            // "lang=en" stays in front, user and token follow, and nothing else, such as the
            // password, was added.
            const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
            QCOMPARE(items, (QList<QPair<QString, QString>>{
                                {QStringLiteral("lang"), QStringLiteral("en")},
                                {QStringLiteral("user"), kUser},
                                {QStringLiteral("token"), kLoginToken}}));
        }
        const QList<HttpRequestSeen> sessionSeen = m_Server->requests(QStringLiteral("/session"));
        QCOMPARE(sessionSeen.size(), sessionRequests);
        // Credentials go out in reply to a challenge, not up front. In the row with one challenge
        // the first request has no authorization header and the second has Basic with the base64
        // of "user:password".
        QVERIFY(!sessionSeen.first().headers.contains("authorization"));
        if (sessionRequests == 2)
            QCOMPARE(sessionSeen.at(1).headers.value("authorization"),
                     "Basic " + (kUser + QLatin1Char(':') + kPassword).toUtf8().toBase64());
        checkHeaders();
        checkLogClean(log);
    }

    // Without a login token the page gets the user alone; with one, the user and the token.
    void pageQuery_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QStringList>("keys");
        // The token holds characters with a meaning in a query. Pasted in unescaped, "t+k&n=1"
        // would break into token "t+k" and an extra key "n", and the key list would no longer be
        // user, token.
        QTest::newRow("token") << "t+k&n=1" << false << QStringList{"user", "token"};
        QTest::newRow("empty token") << "" << false << QStringList{"user"};
        // The portal supplies a token text along with the error; the text must be dropped, so the
        // address has no token key at all.
        QTest::newRow("token refused") << "ignored" << true << QStringList{"user"};
    }

    void pageQuery()
    {
        QFETCH(QString, token);
        QFETCH(bool, error);
        QFETCH(QStringList, keys);
        TestSupport::simPortal().setLoginTokenAnswer(token, error);
        m_Server->script(QStringLiteral("/session"),
                         {HttpAnswer::json(sessionBody(m_Server->url(QStringLiteral("/page")),
                                                       m_Server->url(QStringLiteral("/status"))))});
        // The held status request keeps the run undecided, so the page stays open while its
        // address, modality and cache path are examined.
        m_Server->script(QStringLiteral("/status"), {HttpAnswer::held()});
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        verification->update();
        QTRY_COMPARE(m_Pages->count(), 1);
        const QUrlQuery query(m_Pages->url(0));
        QStringList seen;
        for (const auto& item : query.queryItems())
            seen << item.first;
        QCOMPARE(seen, keys);
        QCOMPARE(query.queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded), kUser);
        if (keys.contains(QLatin1String("token")))
            QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), token);
        // The whole address is decoded before the search, so a percent-encoded password would be
        // found as well, wherever in the address it stood.
        QVERIFY(!QUrl::fromPercentEncoding(m_Pages->url(0).toEncoded()).contains(kPassword));
        QCOMPARE(m_Pages->window(0)->modality(), Qt::ApplicationModal);
        QCOMPARE(m_Pages->cachePath(0), m_Session->session()->getUserWebCachePath());
    }

    // The question comes first; No ends it without a request, Yes runs the verification.
    void question_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("sessionRequests");
        QTest::newRow("No") << "No" << 0;
        QTest::newRow("Yes") << "Yes" << 1;
    }

    void question()
    {
        QFETCH(QString, answer);
        QFETCH(int, sessionRequests);
        // A session reply that is not JSON makes a run fail right after its one request, so the
        // sessionRequests column also serves as the expected number of failures: 0 for No, 1 for
        // Yes.
        m_Server->script(QStringLiteral("/session"), {HttpAnswer::json("not json")});
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        verification->start();
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Address Verification")).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
        QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), (QStringList{"No", "Yes"}));
        bool pressed = false;
        // QTRY_VERIFY can evaluate its expression again after it has become true. The flag stops
        // that second evaluation from clicking a box that the first click may already have closed.
        QTRY_VERIFY(pressed || (pressed = pressButton(box, answer)));
        QTRY_VERIFY(!verification->confirmDialog());
        if (sessionRequests > 0)
            QVERIFY(failed.wait());
        // Gives a request wrongly started after No a chance to show up before the counts are read.
        QCoreApplication::processEvents();
        QCOMPARE(m_Server->requests(QStringLiteral("/session")).size(), sessionRequests);
        QCOMPARE(failed.count(), sessionRequests);
    }

    // The menu's update waits for the open question, and raises an open page instead of
    // starting again.
    void updateWhileRunning()
    {
        m_Server->script(QStringLiteral("/session"),
                         {HttpAnswer::json(sessionBody(m_Server->url(QStringLiteral("/page")),
                                                       m_Server->url(QStringLiteral("/status"))))});
        m_Server->script(QStringLiteral("/status"), {HttpAnswer::held()});
        TestSupport::LogCapture log;
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        verification->start();
        // The question is already open when start() returns, so the update() below reaches the
        // verification while it is still confirming.
        QVERIFY(verification->confirmDialog());
        verification->update();
        QVERIFY(log.endsWith(QStringLiteral("Trying to update while still confirming"), 4));
        bool pressed = false;
        // The dialog is fetched anew on each attempt instead of being kept in a pointer, and the
        // flag again prevents a second click.
        QTRY_VERIFY(pressed || (pressed = pressButton(verification->confirmDialog(), QStringLiteral("Yes"))));
        QTRY_COMPARE(m_Server->requests(QStringLiteral("/status")).size(), 1);
        QCOMPARE(m_Pages->count(), 1);

        // Now the page is open and a status request is pending. The unchanged page and session
        // counts show that this call started nothing new.
        verification->update();
        QCoreApplication::processEvents();
        QCOMPARE(m_Pages->count(), 1);
        QCOMPARE(m_Server->requests(QStringLiteral("/session")).size(), 1);
        QCOMPARE(verification->state(), ExternalServiceVerification::WaitingStatus);
    }

    // The menu's update while the session request still runs starts a fresh check: a new
    // session request, whose answer opens the page.
    void updateWhileSessionRequestRuns()
    {
        const QByteArray session =
            sessionBody(m_Server->url(QStringLiteral("/page")), m_Server->url(QStringLiteral("/status")));
        // The first session request never gets its answer, which keeps the run in FetchingSession;
        // the second receives the reply that leads to the page.
        m_Server->script(QStringLiteral("/session"), {HttpAnswer::held(), HttpAnswer::json(session)});
        m_Server->script(QStringLiteral("/status"), {HttpAnswer::held()});
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        verification->update();
        QTRY_COMPARE(m_Server->requests(QStringLiteral("/session")).size(), 1);
        QCOMPARE(verification->state(), ExternalServiceVerification::FetchingSession);
        verification->update();
        QTRY_COMPARE(m_Server->requests(QStringLiteral("/session")).size(), 2);
        QTRY_COMPARE(m_Server->requests(QStringLiteral("/status")).size(), 1);
        QCOMPARE(m_Pages->count(), 1);
        QCOMPARE(verification->state(), ExternalServiceVerification::WaitingStatus);
        // The session request given up for the new one must not be reported as a failure.
        QCOMPARE(failed.count(), 0);
    }

    // A finished notice that names no request is a failure.
    void finishedWithoutReply()
    {
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        // Calls the slot by name, so no network reply is the sender. The call is direct within
        // this thread, and the signal can be counted on the next line.
        QVERIFY(QMetaObject::invokeMethod(verification, "finished"));
        QCOMPARE(failed.count(), 1);
    }

    // Closing the page while polling ends the request and fails once; a stopping session
    // takes the page away without an outcome.
    void pageGoesWhilePolling_data()
    {
        QTest::addColumn<bool>("sessionStops");
        QTest::addColumn<int>("failures");
        QTest::newRow("user closes the page") << false << 1;
        QTest::newRow("session stops") << true << 0;
    }

    void pageGoesWhilePolling()
    {
        QFETCH(bool, sessionStops);
        QFETCH(int, failures);
        m_Server->script(QStringLiteral("/session"),
                         {HttpAnswer::json(sessionBody(m_Server->url(QStringLiteral("/page")),
                                                       m_Server->url(QStringLiteral("/status"))))});
        m_Server->script(QStringLiteral("/status"), {HttpAnswer::held()});
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        QSignalSpy succeeded(verification, &ExternalServiceVerification::verificationSuccessful);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        verification->update();
        QTRY_COMPARE(m_Server->requests(QStringLiteral("/status")).size(), 1);
        // The QPointer turns null when the window is destroyed, by this test or by the
        // verification, so the same wait covers both rows.
        QPointer<QWindow> page = m_Pages->window(0);
        QVERIFY(page);

        // Signing out must make the verification remove its page by itself; in the other row,
        // deleting the window plays the part of the user closing it.
        if (sessionStops)
            QVERIFY(m_Session->signOut());
        else
            delete page.data();
        QTRY_VERIFY(!page);
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), failures);
        QCOMPARE(succeeded.count(), 0);
        // Still the one held request: with a poll interval of 0, polling that went on after the
        // page was gone would have added more.
        QCOMPARE(m_Server->requests(QStringLiteral("/status")).size(), 1);
    }

    // An address that cannot carry the credentials is refused before any question.
    void refusedAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::newRow("empty") << "" << "Cannot start external service verification, because the configured URL is empty";
        QTest::newRow("http elsewhere") << "http://e911.example/s"
                                        << "Cannot start external service verification, because the configured URL is not https";
        // The loopback host does not help here: the exception for local addresses covers http and
        // no other scheme.
        QTest::newRow("ftp") << "ftp://127.0.0.1/s"
                             << "Cannot start external service verification, because the configured URL is not https";
    }

    void refusedAddress()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        TestSupport::LogCapture log;
        ExternalServiceVerification* verification = makeVerification(url);
        QSignalSpy failed(verification, &ExternalServiceVerification::verificationFailed);
        verification->start();
        verification->update();
        // One line from start() and one from update(): both entry points check the address, and
        // neither opens a question, sends a request or signals a failure.
        QCOMPARE(log.count(logged), 2);
        QVERIFY(!verification->confirmDialog());
        QVERIFY(TestSupport::messageBoxes().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(failed.count(), 0);
        QCOMPARE(m_Server->requests().size(), 0);
    }

    // The rule these rows pin down: https with any host name, or plain http when the host is this
    // machine.
    void secureServiceUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("secure");
        QTest::newRow("https") << "https://e911.example/s?x=1" << true;
        QTest::newRow("HTTPS") << "HTTPS://e911.example/s" << true;
        QTest::newRow("http") << "http://e911.example/s" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/s" << true;
        QTest::newRow("http loopback range") << "http://127.8.0.1/s" << true;
        QTest::newRow("http localhost") << "http://localhost/s" << true;
        QTest::newRow("http IPv6 loopback") << "http://[::1]:81/s" << true;
        QTest::newRow("http private") << "http://10.0.0.1/s" << false;
        // This is a DNS name that merely begins like a loopback address. Comparing the start of
        // the host text would accept it and let credentials travel in plain http.
        QTest::newRow("http lookalike") << "http://127.0.0.1.example/s" << false;
        // The scheme alone is not enough: three slashes leave the host empty, so there is no
        // server to speak to.
        QTest::newRow("no host") << "https:///s" << false;
        QTest::newRow("file") << "file:///tmp/x" << false;
        QTest::newRow("relative") << "e911.example/s" << false;
        QTest::newRow("empty") << "" << false;
    }

    void secureServiceUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, secure);
        QCOMPARE(ExternalServiceVerification::isSecureServiceUrl(url), secure);
    }

    // Without the token service nothing is requested.
    void noTokenRetriever()
    {
        TestSupport::simPortal().setTokenRetrieverAvailable(false);
        TestSupport::LogCapture log;
        ExternalServiceVerification* verification = makeVerification(m_Server->url(QStringLiteral("/session")));
        // The missing retriever is noticed before the session request, so the run ends in None
        // with just the logged assertion to show for it.
        verification->update();
        QVERIFY(log.contains(QStringLiteral("m_SessionManager->getTokenRetriever() failed. Returning from failed assertion"), 4));
        QCoreApplication::processEvents();
        QCOMPARE(m_Server->requests().size(), 0);
        QCOMPARE(verification->state(), ExternalServiceVerification::None);
    }
};

int main(int argc, char** argv)
{
    // Created before the application so that it is in place when Qt starts up, and destroyed after
    // it because locals go in reverse order.
    TestSupport::Sandbox sandbox;
    QApplication app(argc, argv);
    TestExternalServiceVerification test;
    // qExec() returns 0 when the tests pass, so its result serves directly as the exit code.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_external_service_verification.moc"
