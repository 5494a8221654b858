// The simulated emergency-address verification service, reached in-process through the core's
// network access: sessions, status replies and refusals as the program's requests see them.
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
