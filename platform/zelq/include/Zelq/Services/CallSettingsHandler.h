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

signals:
    void servicesReady();

private:
    QMap<int, QPointer<CallSettingsObject>> m_Objects;
    bool m_Ready = false;
};

} // namespace Services
} // namespace Zelq
