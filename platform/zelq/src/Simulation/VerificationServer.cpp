/*
 * Answers the program's requests to a simulated address verification service without a network.
 * request() routes by path: status queries and page visits look up an existing session, and
 * anything else opens a new one and returns the addresses that lead back to the first two routes.
 * A session starts as Pending and gets its outcome through conclude(), whether that comes from the
 * page, the timer or answer(). conclude() accepts only the first outcome, so these three sources
 * can compete without overwriting each other. Sessions live in d until reset() and are found by
 * id.
 */
#include "Simulation/VerificationServer.h"

#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace Zelq {
namespace Simulation {

namespace {
const char kVerificationStatusPath[] = "/status/";
const char kVerificationPagePath[] = "/page/";
// The page the user completes; the service's own, shipped with the simulation.
const char kVerificationPage[] = ":/zelq/simulation/verification.html";
// The codes the user's answers on the page give: confirmed, and the address refused.
constexpr int kDeclined = 1;

QByteArray verificationJson(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

VerificationServer::Reply htmlReply(int httpStatus, const QByteArray& html)
{
    return {httpStatus, html, QByteArrayLiteral("text/html; charset=utf-8")};
}

// Heading and text are escaped here, so callers pass plain text. The template must hold no other
// percent sign followed by a digit, since arg() would take it for a place marker.
QByteArray answerPage(const QString& heading, const QString& text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Emergency Address "
                          "Verification</title><style>body{font-family:sans-serif;margin:32px 40px;color:#222;}"
                          "h1{font-size:22px;}p{font-size:15px;}</style></head><body><h1>%1</h1><p>%2</p>"
                          "</body></html>")
        .arg(heading.toHtmlEscaped(), text.toHtmlEscaped())
        .toUtf8();
}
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
    // The test for an empty host is needed because an https address without a host would otherwise
    // compare equal to it. Path and port play no part.
    return !d.host.isEmpty() && url.scheme() == QLatin1String("https")
        && url.host().compare(d.host, Qt::CaseInsensitive) == 0;
}

VerificationServer::Session* VerificationServer::find(const QString& id)
{
    // The result points into d.sessions, so it must not be kept across an append or a reset().
    for (Session& session : d.sessions)
        if (session.id == id)
            return &session;
    return nullptr;
}

VerificationServer::Reply VerificationServer::page(const QString& path, const QString& user)
{
    // "/page/s1/confirm" becomes "s1" and "confirm", while "/page/s1" leaves a single part, for
    // which value(1) below is empty and the page itself is served. More than two parts are
    // answered with 404.
    const QStringList parts = path.mid(int(qstrlen(kVerificationPagePath))).split(QLatin1Char('/'));
    Session* session = find(parts.value(0));
    if (!session || parts.size() > 2)
        return htmlReply(404, answerPage(QStringLiteral("Page not found"),
                                         QStringLiteral("This verification does not exist.")));
    const QString step = parts.value(1);
    if (step.isEmpty()) {
        QFile file(QString::fromLatin1(kVerificationPage));
        if (!file.open(QIODevice::ReadOnly))
            return htmlReply(500, answerPage(QStringLiteral("Server error"), QStringLiteral("No page.")));
        QString html = QString::fromUtf8(file.readAll());
        // The session id is filled in before the account, so a user text that happens to contain
        // the session marker is left as it is.
        html.replace(QStringLiteral("%SESSION%"), session->id);
        // The page names the account its address asks for, when it was told.
        html.replace(QStringLiteral("%ACCOUNT%"),
                     user.isEmpty() ? QString()
                                    : QStringLiteral("<p class=\"who\">Account: <span id=\"user\">%1</span></p>")
                                          .arg(user.toHtmlEscaped()));
        return htmlReply(200, html.toUtf8());
    }
    if (step != QLatin1String("confirm") && step != QLatin1String("decline"))
        return htmlReply(404, answerPage(QStringLiteral("Page not found"), QStringLiteral("Unknown step.")));
    // A second answer changes nothing and still gets a 200 page. The form itself, served above,
    // does not depend on the status.
    if (session->status != Pending)
        return htmlReply(200, answerPage(QStringLiteral("Already answered"),
                                         QStringLiteral("This verification has been answered already.")));
    const bool confirmed = step == QLatin1String("confirm");
    // The new status is stored and sessionAnswered emitted before the reply to the program is
    // built.
    conclude(session->id, confirmed ? Confirmed : kDeclined);
    return htmlReply(200, confirmed ? answerPage(QStringLiteral("Address confirmed"),
                                                 QStringLiteral("Thank you. Your emergency address is confirmed."))
                                    : answerPage(QStringLiteral("Address not confirmed"),
                                                 QStringLiteral("Your emergency address needs to be updated.")));
}

VerificationServer::Reply VerificationServer::request(const QUrl& url)
{
    const QString path = url.path();
    if (path.startsWith(QLatin1String(kVerificationPagePath))) {
        // Full decoding turns "%40" back into "@"; page() escapes the text again before putting it
        // into the HTML.
        return page(path, QUrlQuery(url).queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded));
    }
    if (path.startsWith(QLatin1String(kVerificationStatusPath))) {
        Session* session = find(path.mid(int(qstrlen(kVerificationStatusPath))));
        if (!session)
            return {404, verificationJson({{QStringLiteral("error"), QStringLiteral("unknown session")}})};
        // Counts only queries for a known session, and snapshot() reports the count.
        ++session->statusRequests;
        return {200, verificationJson({{QStringLiteral("statusCode"), session->status}})};
    }
    // Checked after the page and status routes, so sessions opened earlier can still be viewed,
    // answered and queried while new ones are refused.
    if (d.refusal != 0)
        return {d.refusal, verificationJson({{QStringLiteral("error"), QStringLiteral("refused")}})};
    Session session;
    // Ids run "s1", "s2" and so on, and start over after reset().
    session.id = QStringLiteral("s%1").arg(d.nextId++);
    d.sessions.append(session);
    const QString id = session.id;
    emit sessionOpened(id);
    // The callback captures the id and not a pointer, because later sessions may move the list's
    // storage. Holding is checked when the time is up, so it also covers sessions already open.
    // One that passes this moment while held is not confirmed later by itself; it waits for
    // answer() or its page.
    later(timing().verificationPageDone, this, [this, id] {
        if (!d.answersHeld)
            conclude(id, Confirmed);
    });
    QUrl status;
    status.setScheme(QStringLiteral("https"));
    status.setHost(d.host);
    // For session "s1" the paths become "/status/s1" and "/page/s1", the same prefixes request()
    // matches above.
    status.setPath(QLatin1String(kVerificationStatusPath) + id);
    QUrl pageUrl = status;
    pageUrl.setPath(QLatin1String(kVerificationPagePath) + id);
    return {200, verificationJson({{QStringLiteral("redirect_url"), pageUrl.toString()},
                       {QStringLiteral("status_url"), status.toString()},
                       {QStringLiteral("token"), QStringLiteral("verification-") + id}})};
}

void VerificationServer::conclude(const QString& id, int status)
{
    Session* session = find(id);
    // The first outcome wins: when the user has declined on the page, the later timed confirmation
    // ends here without a signal.
    if (!session || session->status != Pending)
        return;
    session->status = status;
    emit sessionAnswered(id, status);
}

void VerificationServer::answer(int status)
{
    // Searches from the newest session back and skips answered ones: with "s1" and "s2" open and
    // "s3" answered, "s2" gets the status.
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
