// The simulated emergency-address verification service, reached in-process through the core's
// network access: sessions, status replies, the session's page and the user's answers on it, and
// refusals as the program's requests see them.
#include "manual_time.h"
#include "sim_session.h"
#include "timing_guard.h"

#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/NetworkAccess.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::simService;

namespace {
// The test account's verification service and its session address.
const QUrl kSessionUrl(QStringLiteral("https://e911.kestrov.invalid/verification/session"));

struct Answer
{
    int httpStatus = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QJsonObject body;
};

// The service's round trip and the user's time on the page, as the first test sets them.
constexpr int kRoundTrip = 10;
constexpr int kPageDone = 1000;

// With a manual clock, the service's round trip is stepped through before the answer.
Answer get(QNetworkAccessManager* access, const QUrl& url, TestSupport::ManualTime* time = nullptr)
{
    std::unique_ptr<QNetworkReply> reply(access->get(QNetworkRequest(url)));
    if (time)
        time->advance(kRoundTrip);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(10000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
            QJsonDocument::fromJson(reply->readAll()).object()};
}

// A page: HTTP status, content type and text.
struct PageAnswer
{
    int httpStatus = 0;
    QString contentType;
    QString text;
};

PageAnswer getPage(QNetworkAccessManager* access, const QUrl& url, TestSupport::ManualTime* time)
{
    std::unique_ptr<QNetworkReply> reply(access->get(QNetworkRequest(url)));
    time->advance(kRoundTrip);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(10000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toString(), QString::fromUtf8(reply->readAll())};
}

QObject* part() { return simService()->part(QStringLiteral("verification")); }

QVariantList sessions()
{
    return simService()->snapshot().value("parts").toMap().value("verification").toMap().value("sessions").toList();
}
} // namespace

class TestVerificationService : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SimClient> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init() { simService()->reset(); }

    // A session request opens a session and names its page and status address; the status
    // stays open until the user completes the page: on its own once the user's time on the
    // page has passed, or with the held answer given.
    void sessionAnsweredByStatus_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("completed on its own") << false << -1 << QList<int>{2, 0, 0};
        QTest::newRow("held, then confirmed") << true << 0 << QList<int>{2, 2, 0};
        QTest::newRow("held, then failed") << true << 30 << QList<int>{2, 2, 30};
    }
    void sessionAnsweredByStatus()
    {
        QFETCH(bool, held);
        QFETCH(int, answer);
        QFETCH(QList<int>, codes);
        TestSupport::TimingGuard roundTrip(&Zelq::Simulation::Timing::serverRoundTrip, "serverRoundTrip", kRoundTrip);
        TestSupport::TimingGuard pageDone(&Zelq::Simulation::Timing::verificationPageDone, "verificationPageDone",
                                          kPageDone);
        TestSupport::ManualTime time;
        QVERIFY(QMetaObject::invokeMethod(part(), "holdAnswers", Q_ARG(bool, held)));
        std::unique_ptr<QNetworkAccessManager> access(Zelq::Utils::createNetworkAccessManager(nullptr));
        const Answer session = get(access.get(), kSessionUrl, &time);
        QCOMPARE(session.httpStatus, 200);
        QCOMPARE(session.error, QNetworkReply::NoError);
        const QUrl status(session.body.value("status_url").toString());
        QCOMPARE(status, QUrl(QStringLiteral("https://e911.kestrov.invalid/status/s1")));
        QVERIFY(!session.body.value("redirect_url").toString().isEmpty());
        QCOMPARE(sessions().size(), 1);
        QList<int> seen;
        for (int i = 0; i < codes.size(); ++i) {
            if (i == 1)
                time.advance(kPageDone);
            if (held && i == codes.size() - 1)
                QVERIFY(QMetaObject::invokeMethod(part(), "answer", Q_ARG(int, answer)));
            const Answer reply = get(access.get(), status, &time);
            QCOMPARE(reply.httpStatus, 200);
            seen << reply.body.value("statusCode").toInt(-1);
        }
        QCOMPARE(seen, codes);
        QCOMPARE(sessions().first().toMap().value("statusRequests").toInt(), codes.size());
    }

    // The session's page names the user of its address, as text, and offers both answers; the
    // user's answer there concludes the session, once; nothing concludes it meanwhile.
    void pageAnswers_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("heading");
        QTest::newRow("confirmed") << "confirm" << 0 << "<h1>Address confirmed</h1>";
        QTest::newRow("declined") << "decline" << 1 << "<h1>Address not confirmed</h1>";
    }
    void pageAnswers()
    {
        QFETCH(QString, step);
        QFETCH(int, status);
        QFETCH(QString, heading);
        TestSupport::TimingGuard roundTrip(&Zelq::Simulation::Timing::serverRoundTrip, "serverRoundTrip", kRoundTrip);
        TestSupport::ManualTime time;
        std::unique_ptr<QNetworkAccessManager> access(Zelq::Utils::createNetworkAccessManager(nullptr));
        const Answer session = get(access.get(), kSessionUrl, &time);
        const QUrl pageAddress(session.body.value("redirect_url").toString());
        QCOMPARE(pageAddress, QUrl(QStringLiteral("https://e911.kestrov.invalid/page/s1")));
        // Ten minutes on the page decide nothing.
        time.advance(600000);
        QCOMPARE(sessions().first().toMap().value("status").toInt(), 2);

        QUrl withUser = pageAddress;
        withUser.setQuery(QStringLiteral("user=%3Cb%3Ealice%3C%2Fb%3E"));
        const PageAnswer page = getPage(access.get(), withUser, &time);
        QCOMPARE(page.httpStatus, 200);
        QVERIFY(page.contentType.startsWith(QLatin1String("text/html")));
        QVERIFY(page.text.contains(QLatin1String("<title>Emergency Address Verification</title>")));
        QVERIFY(page.text.contains(QLatin1String("&lt;b&gt;alice&lt;/b&gt;")));
        QVERIFY(page.text.contains(QLatin1String("href=\"/page/s1/confirm\"")));
        QVERIFY(page.text.contains(QLatin1String("href=\"/page/s1/decline\"")));
        QCOMPARE(sessions().first().toMap().value("status").toInt(), 2);

        const PageAnswer answer = getPage(access.get(), pageAddress.resolved(QUrl("/page/s1/" + step)), &time);
        QCOMPARE(answer.httpStatus, 200);
        QVERIFY2(answer.text.contains(heading), qPrintable(answer.text));
        QCOMPARE(sessions().first().toMap().value("status").toInt(), status);
        const Answer reported = get(access.get(), QUrl(QStringLiteral("https://e911.kestrov.invalid/status/s1")), &time);
        QCOMPARE(reported.body.value("statusCode").toInt(-1), status);
        // A second answer changes nothing; an unknown session has no page.
        const QString other = step == QLatin1String("confirm") ? QStringLiteral("decline") : QStringLiteral("confirm");
        QVERIFY(getPage(access.get(), pageAddress.resolved(QUrl("/page/s1/" + other)), &time)
                    .text.contains(QLatin1String("Already answered")));
        QCOMPARE(sessions().first().toMap().value("status").toInt(), status);
        QCOMPARE(getPage(access.get(), QUrl(QStringLiteral("https://e911.kestrov.invalid/page/s9")), &time).httpStatus,
                 404);
    }

    // Refused session requests and unknown sessions reach the program as HTTP errors.
    void refusalsAndUnknownSessions()
    {
        std::unique_ptr<QNetworkAccessManager> access(Zelq::Utils::createNetworkAccessManager(nullptr));
        QVERIFY(QMetaObject::invokeMethod(part(), "refuseSessions", Q_ARG(int, 503)));
        const Answer refused = get(access.get(), kSessionUrl);
        QCOMPARE(refused.httpStatus, 503);
        QCOMPARE(refused.error, QNetworkReply::InternalServerError);
        QVERIFY(sessions().isEmpty());
        const Answer unknown = get(access.get(), QUrl(QStringLiteral("https://e911.kestrov.invalid/status/s9")));
        QCOMPARE(unknown.httpStatus, 404);
        QCOMPARE(unknown.error, QNetworkReply::ContentNotFoundError);
    }

    // A request aborted before the service answered finishes once, as cancelled, and never
    // reaches the service.
    void abortedRequestFinishesOnce()
    {
        std::unique_ptr<QNetworkAccessManager> access(Zelq::Utils::createNetworkAccessManager(nullptr));
        std::unique_ptr<QNetworkReply> reply(access->get(QNetworkRequest(kSessionUrl)));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QSignalSpy readable(reply.get(), &QIODevice::readyRead);
        reply->abort();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        // A second request, answered, shows the service has done its step for both.
        QCOMPARE(get(access.get(), kSessionUrl).httpStatus, 200);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(readable.count(), 0);
        QCOMPARE(sessions().size(), 1);
    }
};

QTEST_MAIN(TestVerificationService)

#include "tst_verification_service.moc"
