#pragma once

#include "Simulation/Part.h"

#include <QRect>
#include <QString>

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
    };

    explicit ShareServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    // The peer starts showing a screen; it reaches the program after shareStart.
    void incomingShare(const QString& from);
    void setSharedScreen(const QRect& screen);

    void setOwnShareOngoing(bool ongoing);

signals:
    void shareArrived(const QString& from);
    void sharedScreenChanged(const QRect& screen);
    void ownShareOngoingChanged(bool ongoing);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
