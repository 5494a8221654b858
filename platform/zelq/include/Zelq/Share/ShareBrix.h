#pragma once

#include <BrixClient/BrixClient.h>
#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Share {

// A conversation's screen share on the share server.
class ShareBrix : public ShareBase
{
    Q_OBJECT
public:
    explicit ShareBrix(QObject* parent = nullptr);

    // The user holds the floor: their screen is the one shown.
    bool isFloorHolder() const { return m_FloorHolder; }

    // Simulation: the share server drives these.
    // Emits isFloorHolderChanged when the value changes.
    void setFloorHolder(bool floorHolder);
    // The share fails: brixError, then it stops.
    void fail(BrixClient::BrixLIBERROR error, BrixClient::ErrorType type);
    // The share ends: state None, then shareStopped, once.
    void stop();

signals:
    void brixError(BrixClient::BrixLIBERROR error, BrixClient::ErrorType type);
    void isFloorHolderChanged();
    void shareStopped();

private:
    bool m_FloorHolder = false;
    bool m_Stopped = false;

    // The share's id on the share server.
public:
    QString getShareId() const;

private:
    mutable QString m_ShareId;
};

} // namespace Share
} // namespace Zelq
