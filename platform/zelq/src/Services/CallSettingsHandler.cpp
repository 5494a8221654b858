/*
 * Keeps at most one settings object per call service, found by its type number. The objects are
 * built from the account's services at the start and can be assigned, removed or changed later,
 * while fetches are handed on to them.
 */
#include <Zelq/Services/CallSettingsHandler.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Services {

CallSettingsHandler::CallSettingsHandler(const QVariantMap& services, QObject* parent)
    : QObject(parent)
{
    // The map key is the type number as text, so a key such as "3x" fails to convert and is
    // skipped, as is a service that is not assigned.
    for (auto it = services.cbegin(); it != services.cend(); ++it) {
        bool ok = false;
        const int type = it.key().toInt(&ok);
        const QVariantMap service = it.value().toMap();
        if (!ok || !service.value(QStringLiteral("assigned")).toBool())
            continue;
        QVariantMap values = service.value(QStringLiteral("values")).toMap();
        // The seed keeps "active" beside the values, but the settings object expects it among
        // them.
        values.insert(QStringLiteral("active"), service.value(QStringLiteral("active")));
        assignService(type, values);
    }
}

void CallSettingsHandler::assignService(int type, const QVariantMap& values)
{
    if (type < CallSettingsObject::DoNotDisturb || type > CallSettingsObject::AutomaticCallback)
        return;
    // The old object is deleted before its replacement is created, so pointers to it from
    // getCallSettingsObject are no longer valid.
    unassignService(type);
    if (type == CallSettingsObject::ForwardNoAnswer)
        m_Objects.insert(type, new CallForwardingNoAnswerObject(values, this));
    else
        m_Objects.insert(type, new CallSettingsObject(CallSettingsObject::Type(type), values, this));
}

void CallSettingsHandler::unassignService(int type)
{
    // For a type that is not assigned, take() gives a null pointer, and deleting that does
    // nothing.
    delete m_Objects.take(type).data();
}

void CallSettingsHandler::changeService(int type, const QVariantMap& values)
{
    if (CallSettingsObject* object = m_Objects.value(type))
        object->changeOnServer(values);
}

CallSettingsObject* CallSettingsHandler::getCallSettingsObject(CallSettingsObject::Type type) const
{
    return m_Objects.value(int(type));
}

void CallSettingsHandler::fetchAllServicesContents()
{
    for (const QPointer<CallSettingsObject>& object : m_Objects)
        if (object)
            object->fetch();
}

bool CallSettingsHandler::fetchServiceContent(CallSettingsObject::Type type)
{
    CallSettingsObject* object = getCallSettingsObject(type);
    if (!object)
        return false;
    object->fetch();
    return true;
}

// servicesReady is sent once; later calls have no effect.
void CallSettingsHandler::setReady()
{
    if (m_Ready)
        return;
    m_Ready = true;
    emit servicesReady();
}

} // namespace Services
} // namespace Zelq
