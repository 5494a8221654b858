#pragma once

#include "Simulation/Part.h"

#include <QRect>
#include <QString>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The server side of screen shares others show to the user. The conversations controller
// follows shareArrived.
class ShareServer : public Part
{
    Q_OBJECT
public:
    struct Data
    {
        int sharesStarted = 0;
        // The screen the user's own share shows; null while nothing is shared.
        QRect sharedScreen;
        // The user's own share runs.
        bool ownShareOngoing = false;
        // What the share server told the share of a conversation, per conversation JID
        // (lower case): noteEvent by operation.
        QVariantMap events;
        // What the server last said of each conversation's share and the user's part in it,
        // per conversation JID (lower case), every key of setShareRoles given.
        QVariantMap roles;
    };

    explicit ShareServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    QVariantMap snapshot() const override;

public slots:
    // The peer starts showing a screen (scripts: "shares.<op>"); after shareStart its
    // conversation (made when missing) has a share being viewed, with a first frame.
    void incomingShare(const QString& from);
    // The screen of the user's own running share, in desktop coordinates; a null rectangle
    // ends it.
    void setSharedScreen(const QRect& screen);
    // Only the share controller's ongoing-share report, leaving the shared screen alone.
    void setOwnShareOngoing(bool ongoing);
    // Events of the share of the conversation with that JID; the share itself follows them.
    // The content shown goes away.
    void destroyContent(const QString& conversation);
    // The share's room closes after that many idle seconds.
    void warnRoomClosing(const QString& conversation, uint seconds);
    // The share's room closes.
    void closeRoom(const QString& conversation);
    // The share was joined while the user was choosing what to share.
    void joinWhilePreparing(const QString& conversation);
    // Another participant takes over showing their screen.
    void changeSharer(const QString& conversation, const QString& oldSharer, const QString& newSharer);
    // The user's own share pauses.
    void pauseOwnShare(const QString& conversation);
    // The share's and the share handler's roles (keys as Service::setShareRoles; those left
    // out take their default).
    void setShareRoles(const QString& conversation, const QVariantMap& roles);
    // The share's connection to the share server (SubSession::State).
    void setShareConnectionState(const QString& conversation, int state);

signals:
    void shareArrived(const QString& from);
    void sharedScreenChanged(const QRect& screen);
    void ownShareOngoingChanged(bool ongoing);
    void contentDestroyed(const QString& conversation);
    void roomClosing(const QString& conversation, uint seconds);
    void roomClosed(const QString& conversation);
    void joinedWhilePreparing(const QString& conversation);
    void sharerChanged(const QString& conversation, const QString& oldSharer, const QString& newSharer);
    void ownSharePaused(const QString& conversation);
    void shareRolesChanged(const QString& conversation, const QVariantMap& roles);
    void shareConnectionStateChanged(const QString& conversation, int state);

private:
    void note(const QString& conversation, const QString& op, const QVariantList& args);

    Data d;
};

} // namespace Simulation
} // namespace Zelq
