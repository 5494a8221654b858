#pragma once

#include <Zelq/Services/CallSettingsObject.h>

#include <QMap>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Services {

// The account's server-held call services; a service that is not assigned has no object.
class CallSettingsHandler : public QObject
{
    Q_OBJECT
public:
    // services: type -> {"assigned", "active", "values"} as the account holds them.
    CallSettingsHandler(const QVariantMap& services, QObject* parent = nullptr);

    bool isReady() const { return m_Ready; }
    // Null when the service is not assigned (or was withdrawn).
    CallSettingsObject* getCallSettingsObject(CallSettingsObject::Type type) const;

public slots:
    void fetchAllServicesContents();
    bool fetchServiceContent(Zelq::Services::CallSettingsObject::Type type);
    // The server delivered the list of services; servicesReady once.
    void setReady();
    // The account gains a service (replacing an object of that type) or loses it: the
    // object is deleted, and its destroyed() tells whoever shows it.
    void assignService(int type, const QVariantMap& values);
    void unassignService(int type);
    // The server changed an assigned service: its object keeps its identity and reports the
    // new values. Nothing happens for a service that is not assigned.
    void changeService(int type, const QVariantMap& values);

signals:
    void servicesReady();

private:
    QMap<int, QPointer<CallSettingsObject>> m_Objects;
    bool m_Ready = false;
};

} // namespace Services
} // namespace Zelq
