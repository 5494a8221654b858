#pragma once

#include "Simulation/Part.h"

#include <QString>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The meeting server of the meeting-only edition: its answers about the meeting of the open
// session, by the meeting's link. The session of that meeting follows the signals.
class MeetingServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        // The meeting last answered about (its link as given).
        QString url;
        // The meeting admitted the user, with this name and these connection details.
        bool joined = false;
        QString sessionName;
        QVariantMap details;
        // The own participant moderates.
        bool owner = false;
        // The meeting ended with this close code (Ondrel::CloseCode); unset while it runs.
        bool closed = false;
        int closeCode = 0;
        // The meeting's error code (OndrelSession::ErrorCode), 0 for none.
        int errorCode = 0;
        // One-off events (noteEvent by operation).
        QVariantMap events;
    };

    explicit MeetingServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    QVariantMap snapshot() const override;
    const Data& data() const { return d; }

public slots:
    // The meeting at url admits the user; opts: "sessionName" (default "Meeting"), "owner"
    // (the own participant moderates), "participants" (display texts besides "Me").
    void join(const QString& url, const QVariantMap& opts);
    // The own participant becomes a guest asked for a name.
    void requireGuestName(const QString& url);
    // The meeting ends with the close code.
    void close(const QString& url, int closeCode);
    void reportError(const QString& url, int errorCode);
    // The meeting refuses a command of its session.
    void refuseCommand(const QString& url, const QString& command, int code);

signals:
    void joined(const QString& url, const QString& sessionName, const QVariantMap& details, bool owner);
    void guestNameRequired(const QString& url);
    void closed(const QString& url, int closeCode);
    void errorReported(const QString& url, int errorCode);
    void commandRefused(const QString& url, const QString& command, int code);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
