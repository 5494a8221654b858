#pragma once

#include <Zelq/Sessions/SubSession.h>

#include <QStringList>

namespace Zelq {
namespace Sessions {

// The connection to the server-side call services; knows the account's meeting bridges.
class QorxSession : public SubSession
{
    Q_OBJECT
public:
    explicit QorxSession(QObject* parent = nullptr);

    // The number dials a bridge of the kind; compared as digits only.
    bool isKnownDirectDialBridge(const QString& number) const;
    bool isKnownYrvBridge(const QString& number) const;

    // Simulation: the seed's "myRoom.bridges" ({"directDial": [...], "yrv": [...]}).
    void setKnownBridges(const QStringList& directDial, const QStringList& yrv);

private:
    QStringList m_DirectDial;
    QStringList m_Yrv;
};

} // namespace Sessions
} // namespace Zelq
