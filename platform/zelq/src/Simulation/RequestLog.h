#pragma once

#include <Zelq/Simulation/Service.h>

#include <QVariantList>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// What the program asked of the "server", as {what, args, time} entries named
// "object.member" (for example "client.initialize", "call.accept").
class RequestLog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void append(const QString& what, const QVariantMap& args);
    QVariantList entries() const { return m_Entries; }
    void clear() { m_Entries.clear(); }

signals:
    void requestSeen(const QString& what, const QVariantMap& args);

private:
    QVariantList m_Entries;
};

} // namespace Simulation
} // namespace Zelq
