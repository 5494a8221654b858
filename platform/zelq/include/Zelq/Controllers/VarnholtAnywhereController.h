#pragma once

#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Qorx/QorxErrorInfo.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QAbstractItemModel;

namespace Zelq {
namespace Controllers {

class VHALocation;
class VHALocationList;

// The server's anywhere service: the user's other phones (locations) and whether
// click-to-dial alerts all of them. Every operation is one server round trip, scripted
// per operation under the object kind "anywhere": addLocation answers with newLocationAdded,
// removeLocation with locationDeleted, fetchLocationDetails with detailsReady,
// fetchServiceStatus with serviceStatusReady, the others with operationSucceeded; a failure
// with operationFailed alone.
class VarnholtAnywhereController : public QObject
{
    Q_OBJECT
public:
    // values: "alertAll", "locations" (each "number", "description", "active",
    // "answerConfirmation", "callControl", "dontDivert").
    explicit VarnholtAnywhereController(const QVariantMap& values, QObject* parent = nullptr);

    bool alertAll() const;
    // A VHALocationList.
    QAbstractItemModel* getLocations() const;
    bool getDone() const { return m_InFlight == 0; }

public slots:
    void setAlertAll(bool alertAll);
    void fetchLocationDetails(Zelq::Controllers::VHALocation* location);
    void addLocation(const QString& number, bool active);
    void removeLocation(Zelq::Controllers::VHALocation* location);
    // Stores the location's current values on the server.
    void saveLocationDetails(Zelq::Controllers::VHALocation* location, bool, bool);
    void fetchServiceStatus();
    // The server changed the service on its own (the constructor's values): taken at once and
    // reported, with no request.
    void changeOnServer(const QVariantMap& values);

signals:
    void doneChanged(bool done);
    void alertAllChanged(bool alertAll);
    void serviceStatusReady();
    void newLocationAdded(Zelq::Controllers::VHALocation* location);
    void locationDeleted(Zelq::Controllers::VHALocation* location);
    void detailsReady(Zelq::Controllers::VHALocation* location);
    void operationSucceeded(Zelq::Controllers::VHALocation* location);
    void operationFailed(Zelq::Controllers::VHALocation* location, Zelq::Qorx::QorxCallback::Error error,
                         Zelq::Qorx::QorxErrorInfo info);

private:
    // A location's values as the server holds them.
    struct Stored
    {
        bool active = false;
        QString number;
        QString description;
        bool dontDivert = false;
        bool answerConfirmation = false;
        bool callControl = false;
    };
    void load(const QVariantMap& values);
    // The account keeps what the server holds for the sessions opened later.
    void keepOnServer() const;
    static Stored valuesOf(const VHALocation* location);
    // Puts the server's values back into the location (its own signals announce them).
    void restore(VHALocation* location) const;
    VHALocation* makeLocation(const Stored& values);
    // Runs apply after the round trip unless the server refuses op (location: the one the
    // failure names, or null); reports a failure itself.
    void roundTrip(const QString& op, const QVariantMap& args, VHALocation* location,
                   std::function<void()> apply);

    bool m_AlertAll = false;
    VHALocationList* m_List = nullptr;
    QHash<const VHALocation*, Stored> m_Stored;
    int m_InFlight = 0;
    bool m_AlertAllPending = false;
    bool m_PendingAlertAll = false;
};

} // namespace Controllers
} // namespace Zelq
