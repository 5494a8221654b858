/*
 * Plays a meeting service by recording each scripted answer in one Data value and then announcing
 * it with a signal. Every operation first stores the link it was given, so the recorded url is
 * that of the latest operation, whichever meeting was joined before. State is written before the
 * signal goes out, so a directly connected receiver that reads data() finds the new values.
 * One-off operations that change no lasting state are counted through noteEvent instead.
 */
#include "Simulation/MeetingServer.h"

#include <QStringList>
#include <QUrl>

namespace Zelq {
namespace Simulation {

namespace {
// Synthetic connection details of a joined meeting; opts "participants" lists display texts
// besides the own participant, "Me".
QVariantMap meetingDetails(const QString& url, const QVariantMap& opts)
{
    // The id is the last path segment, without query or fragment: a path of "/room/42" gives "42",
    // while a trailing slash gives an empty id.
    const QString id = QUrl(url).path().section(QLatin1Char('/'), -1);
    return {{QStringLiteral("mssUrl"), QStringLiteral("wss://mss.kestrov.invalid/meeting/") + id},
            {QStringLiteral("sipRequestUri"), QStringLiteral("sip:%1@meet.kestrov.invalid").arg(id)},
            {QStringLiteral("sipOutboundProxy"), QStringLiteral("sip:proxy.kestrov.invalid:5061;transport=tls")},
            {QStringLiteral("participantId"), QStringLiteral("p-1")},
            {QStringLiteral("authToken"), QStringLiteral("sim-meeting-token-") + id},
            {QStringLiteral("numbersUrl"), QStringLiteral("https://meet.kestrov.invalid/numbers/") + id},
            {QStringLiteral("pstnNumbers"), QStringList{QStringLiteral("+1 555 0100"), QStringLiteral("+44 20 7946 0100")}},
            {QStringLiteral("participants"), QStringList{QStringLiteral("Me")} + opts.value(QStringLiteral("participants")).toStringList()}};
}
} // namespace

MeetingServer::MeetingServer(QObject* parent) : Part(parent) {}

// Emits nothing, so receivers are not told that the meeting state was dropped.
void MeetingServer::reset(const AccountModel&) { d = Data(); }

QVariantMap MeetingServer::snapshot() const
{
    // The close code is a null value unless the meeting has ended, which keeps an ending with code
    // 0 distinct from no ending. The connection details are left out.
    return {{QStringLiteral("url"), d.url},
            {QStringLiteral("joined"), d.joined},
            {QStringLiteral("sessionName"), d.sessionName},
            {QStringLiteral("owner"), d.owner},
            {QStringLiteral("closeCode"), d.closed ? QVariant(d.closeCode) : QVariant()},
            {QStringLiteral("errorCode"), d.errorCode},
            {QStringLiteral("events"), d.events}};
}

void MeetingServer::join(const QString& url, const QVariantMap& opts)
{
    d.url = url;
    d.joined = true;
    // Only the flag is cleared: the old closeCode stays in Data, as does an earlier errorCode.
    d.closed = false;
    // The default applies only when the key is absent; an empty name that was passed in is kept.
    d.sessionName = opts.value(QStringLiteral("sessionName"), QStringLiteral("Meeting")).toString();
    d.details = meetingDetails(url, opts);
    d.owner = opts.value(QStringLiteral("owner")).toBool();
    emit joined(url, d.sessionName, d.details, d.owner);
}

void MeetingServer::requireGuestName(const QString& url)
{
    d.url = url;
    noteEvent(d.events, QStringLiteral("requireGuestName"), {url});
    emit guestNameRequired(url);
}

void MeetingServer::close(const QString& url, int closeCode)
{
    d.url = url;
    d.joined = false;
    d.closed = true;
    d.closeCode = closeCode;
    emit closed(url, closeCode);
}

void MeetingServer::reportError(const QString& url, int errorCode)
{
    d.url = url;
    d.errorCode = errorCode;
    emit errorReported(url, errorCode);
}

void MeetingServer::refuseCommand(const QString& url, const QString& command, int code)
{
    d.url = url;
    noteEvent(d.events, QStringLiteral("refuseCommand"), {command, code});
    emit commandRefused(url, command, code);
}

} // namespace Simulation
} // namespace Zelq
