// The program's own web requests, answered in-process where the simulated service runs the
// server.
#include <Zelq/Utils/NetworkAccess.h>

#include "Simulation/Parts.h"
#include "Simulation/VerificationServer.h"

#include <Zelq/Simulation/Timing.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <cstring>

namespace Zelq {
namespace Utils {
namespace NetworkAccessInternal {

// A reply whose status and body the simulated server gives, one round trip after the request.
class ServedReply : public QNetworkReply
{
public:
    ServedReply(const QNetworkRequest& request, QObject* parent) : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        // Unbuffered, so reads go straight to readData and m_Body stays the only buffer.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Delivers the whole answer at once. Status, headers and error are set before any signal, so a
    // slot on metaDataChanged or readyRead already sees them. Does nothing if the reply has been
    // aborted.
    void deliver(int httpStatus, const QByteArray& body, const QByteArray& contentType)
    {
        if (isFinished())
            return;
        m_Body = body;
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, httpStatus);
        setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        const bool failed = httpStatus >= 400;
        if (failed)
            setError(errorFor(httpStatus), QStringLiteral("HTTP status %1").arg(httpStatus));
        emit metaDataChanged();
        if (!m_Body.isEmpty())
            emit readyRead();
        if (failed)
            emit errorOccurred(error());
        // The flag is set before the signal, so slots on finished() find isFinished() true and
        // reads past the end return -1.
        setFinished(true);
        emit finished();
    }

    // Finishes the reply itself, which makes a later deliver() return at once; finished() is
    // therefore emitted once.
    void abort() override
    {
        if (isFinished())
            return;
        setError(OperationCanceledError, QStringLiteral("Operation canceled"));
        setFinished(true);
        emit errorOccurred(OperationCanceledError);
        emit finished();
    }

    bool isSequential() const override { return true; }
    // With a body of 10 bytes of which 4 are read, this gives 6 plus whatever the base class
    // holds.
    qint64 bytesAvailable() const override { return m_Body.size() - m_Read + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, m_Body.size() - m_Read);
        // Zero means nothing yet and -1 means the end, so the end is only reported once the reply
        // is finished.
        if (n <= 0)
            return isFinished() ? -1 : 0;
        std::memcpy(data, m_Body.constData() + m_Read, size_t(n));
        m_Read += n;
        return n;
    }

private:
    // Called for statuses from 400 up. For example, 503 maps to InternalServerError and 418 to
    // UnknownContentError.
    static NetworkError errorFor(int httpStatus)
    {
        switch (httpStatus) {
        case 401:
            return AuthenticationRequiredError;
        case 403:
            return ContentAccessDenied;
        case 404:
            return ContentNotFoundError;
        default:
            return httpStatus >= 500 ? InternalServerError : UnknownContentError;
        }
    }

    QByteArray m_Body;
    qint64 m_Read = 0;
};

// Splits requests between the simulated server and the real network; callers use it like any other
// access manager.
class ServedNetworkAccess : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override
    {
        Simulation::VerificationServer* server = Simulation::verification();
        // Only GET requests to addresses the server claims are answered here. All others take the
        // normal network path.
        if (op != GetOperation || !server || !server->serves(request.url()))
            return QNetworkAccessManager::createRequest(op, request, outgoingData);
        auto* reply = new ServedReply(request, this);
        // The server may be destroyed while the reply waits. The guarded pointer then turns null
        // and the reply ends with a 503 instead of touching a dead object.
        const QPointer<Simulation::VerificationServer> answering(server);
        Simulation::later(Simulation::timing().serverRoundTrip, reply, [reply, answering] {
            // An aborted request never reached the server.
            if (reply->isFinished())
                return;
            if (!answering) {
                reply->deliver(503, QByteArray(), QByteArrayLiteral("application/json"));
                return;
            }
            // The server is asked when the round trip is over, so the answer reflects its state at
            // that moment and not when the request was made.
            const Simulation::VerificationServer::Reply answer = answering->request(reply->url());
            reply->deliver(answer.httpStatus, answer.body, answer.contentType);
        });
        return reply;
    }
};

} // namespace NetworkAccessInternal

QNetworkAccessManager* createNetworkAccessManager(QObject* parent)
{
    return new NetworkAccessInternal::ServedNetworkAccess(parent);
}

// Applies the same address test as createRequest but knows nothing of the operation: true does not
// mean that a POST to this address stays in the process.
bool answersInProcess(const QUrl& url)
{
    const Simulation::VerificationServer* server = Simulation::verification();
    return server && server->serves(url);
}

} // namespace Utils
} // namespace Zelq
