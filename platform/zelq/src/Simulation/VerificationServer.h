#pragma once

#include "Simulation/Part.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantList>

namespace Zelq {
namespace Simulation {

// The external emergency-address verification service of the account's domain
// ("e911.<domain>"): it opens a verification session for each session request, serves the
// session's page ("/page/<session>"), on which the user confirms the address or declines,
// and answers the status of each session. A seed may have the user complete the page on
// their own, timing().verificationPageDone after the session opens, unless answers are held;
// answer() concludes the newest open session as a script's user. The program reaches it
// through the core's network access, in-process.
class VerificationServer : public Part
{
    Q_OBJECT
public:
    // The status codes of a session: confirmed, still open, and one of the failures.
    static constexpr int Confirmed = 0;
    static constexpr int Pending = 2;

    struct Session
    {
        QString id;
        int status = Pending;
        int statusRequests = 0;
    };

    struct Data
    {
        QString host;
        QList<Session> sessions;
        int nextId = 1;
        bool answersHeld = false;
        // Session requests are refused with this HTTP status while it is not 0.
        int refusal = 0;
    };

    // One answer to the program: HTTP status, body and its content type.
    struct Reply
    {
        int httpStatus = 200;
        QByteArray body;
        QByteArray contentType = QByteArrayLiteral("application/json");
    };

    explicit VerificationServer(QObject* parent = nullptr) : Part(parent) {}
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }
    QVariantMap snapshot() const override;

    // Whether the address is this service's.
    bool serves(const QUrl& url) const;
    // A GET of the program: "/status/<session>" answers that session's status; "/page/<session>"
    // is the session's page, "/page/<session>/confirm" and "/page/<session>/decline" the user's
    // answers on it; any other path opens a session.
    Reply request(const QUrl& url);

public slots:
    // The user completes the page of the newest open session with this outcome (0 confirmed;
    // 1, 3, 5 or 30 failed).
    void answer(int status);
    // While held, sessions wait for answer() instead of confirming on their own.
    void holdAnswers(bool held);
    // Session requests are answered with this HTTP error status (0: served again).
    void refuseSessions(int httpStatus);

signals:
    void sessionOpened(const QString& id);
    void sessionAnswered(const QString& id, int status);

private:
    Reply page(const QString& path, const QString& user);
    Session* find(const QString& id);
    void conclude(const QString& id, int status);

    Data d;
};

} // namespace Simulation
} // namespace Zelq
