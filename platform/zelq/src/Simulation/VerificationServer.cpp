#include "Simulation/VerificationServer.h"

#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

namespace {
const char kVerificationStatusPath[] = "/status/";
// The page the user completes; the service's own, shipped with the simulation.
const char kVerificationPage[] = "qrc:/zelq/simulation/verification.html";

QByteArray verificationJson(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }
} // namespace

void VerificationServer::reset(const AccountModel& account)
{
    d = Data();
    const QString user = account.account().user;
    const int at = user.indexOf(QLatin1Char('@'));
    if (at >= 0)
        d.host = QStringLiteral("e911.") + user.mid(at + 1).toLower();
}

bool VerificationServer::serves(const QUrl& url) const
{
    return !d.host.isEmpty() && url.scheme() == QLatin1String("https")
        && url.host().compare(d.host, Qt::CaseInsensitive) == 0;
}

VerificationServer::Session* VerificationServer::find(const QString& id)
{
    for (Session& session : d.sessions)
        if (session.id == id)
            return &session;
    return nullptr;
}

VerificationServer::Reply VerificationServer::request(const QUrl& url)
{
    const QString path = url.path();
    if (path.startsWith(QLatin1String(kVerificationStatusPath))) {
        Session* session = find(path.mid(int(qstrlen(kVerificationStatusPath))));
        if (!session)
            return {404, verificationJson({{QStringLiteral("error"), QStringLiteral("unknown session")}})};
        ++session->statusRequests;
        return {200, verificationJson({{QStringLiteral("statusCode"), session->status}})};
    }
    if (d.refusal != 0)
        return {d.refusal, verificationJson({{QStringLiteral("error"), QStringLiteral("refused")}})};
    Session session;
    session.id = QStringLiteral("s%1").arg(d.nextId++);
    d.sessions.append(session);
    const QString id = session.id;
    emit sessionOpened(id);
    later(timing().verificationPageDone, this, [this, id] {
        if (!d.answersHeld)
            conclude(id, Confirmed);
    });
    QUrl status;
    status.setScheme(QStringLiteral("https"));
    status.setHost(d.host);
    status.setPath(QLatin1String(kVerificationStatusPath) + id);
    return {200, verificationJson({{QStringLiteral("redirect_url"), QString::fromLatin1(kVerificationPage)},
                       {QStringLiteral("status_url"), status.toString()},
                       {QStringLiteral("token"), QStringLiteral("verification-") + id}})};
}

void VerificationServer::conclude(const QString& id, int status)
{
    Session* session = find(id);
    if (!session || session->status != Pending)
        return;
    session->status = status;
    emit sessionAnswered(id, status);
}

void VerificationServer::answer(int status)
{
    for (int i = d.sessions.size() - 1; i >= 0; --i) {
        if (d.sessions.at(i).status == Pending) {
            conclude(d.sessions.at(i).id, status);
            return;
        }
    }
    KWO_LOG(3) << "Zelq: verification.answer: no open verification session";
}

void VerificationServer::holdAnswers(bool held) { d.answersHeld = held; }

void VerificationServer::refuseSessions(int httpStatus) { d.refusal = httpStatus; }

QVariantMap VerificationServer::snapshot() const
{
    QVariantList sessions;
    for (const Session& session : d.sessions)
        sessions << QVariantMap{{QStringLiteral("id"), session.id},
                                {QStringLiteral("status"), session.status},
                                {QStringLiteral("statusRequests"), session.statusRequests}};
    return {{QStringLiteral("host"), d.host},
            {QStringLiteral("sessions"), sessions},
            {QStringLiteral("answersHeld"), d.answersHeld},
            {QStringLiteral("refusal"), d.refusal}};
}

} // namespace Simulation
} // namespace Zelq
