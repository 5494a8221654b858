#pragma once

#include <Zelq/Simulation/Service.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace TestSupport {

// The arguments of every request named what ("object.member") the service saw, oldest first.
inline QList<QVariantMap> requestsNamed(const QString& what)
{
    QList<QVariantMap> found;
    Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
    if (!service)
        return found;
    for (const QVariant& request : service->requests()) {
        const QVariantMap map = request.toMap();
        if (map.value(QStringLiteral("what")).toString() == what)
            found << map.value(QStringLiteral("args")).toMap();
    }
    return found;
}

// The calls part's record of the call with that id (its parties, invited, conference …).
inline QVariantMap serverCall(const QString& id)
{
    Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
    if (!service)
        return {};
    return service->snapshot()[QStringLiteral("parts")].toMap()[QStringLiteral("calls")].toMap()
        [QStringLiteral("calls")].toMap()[id].toMap();
}

} // namespace TestSupport
