#pragma once

#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Qorx/QorxErrorInfo.h>

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QAbstractItemModel;

namespace Zelq {
namespace Controllers {

class SimultaneousRingDetail;
class SimultaneousRingDetailList;

// The server's simultaneous-ring service: whether it is on, whether it skips ringing while the
// user is on a call, and up to ten ring numbers. Every change is one server round trip: a
// success ends in serviceStatusReady(), a failure in operationFailed() alone. Failures are
// scripted per operation under the object kind "simultaneousRing".
class SimultaneousRingController : public QObject
{
    Q_OBJECT
public:
    static const int MaxNumbers = 10;

    // values: "active", "doNotRing", "locations" (each "number", "answerConfirmation").
    explicit SimultaneousRingController(const QVariantMap& values, QObject* parent = nullptr);

    bool getDoNotRing() const;
    bool getActive() const;
    bool isAnyPhoneNumberPresent() const;
    // A SimultaneousRingDetailList.
    QAbstractItemModel* getLocations() const;
    bool getDone() const { return m_InFlight == 0; }

public slots:
    void setDoNotRing(bool doNotRing);
    void setActive(bool active);
    // Appends a ring number.
    void addNewLocation(const QString& number, bool active);
    void fetchServiceStatus();
    // The server changed the service on its own (the constructor's values): taken at once and
    // reported, with no request.
    void changeOnServer(const QVariantMap& values);

signals:
    void doneChanged(bool done);
    void doNotRingChanged(bool doNotRing);
    void activeChanged(bool active);
    void serviceStatusReady();
    void operationFailed(Zelq::Qorx::QorxCallback::Error error, Zelq::Qorx::QorxErrorInfo info);

private:
    friend class SimultaneousRingDetail;
    void load(const QVariantMap& values);
    // The account keeps the confirmed state for the sessions opened later.
    void keepOnServer() const;
    // A detail's edit: an empty number removes the detail.
    void saveDetail(SimultaneousRingDetail* detail, const QString& number, bool active);
    // Runs apply after the round trip unless the server refuses op; then reports.
    void roundTrip(const QString& op, const QVariantMap& args, std::function<void()> apply);

    bool m_Active = false;
    bool m_DoNotRing = false;
    SimultaneousRingDetailList* m_List = nullptr;
    int m_InFlight = 0;
    // Values on their way, so that an echo of the same value makes no second request.
    QVariantMap m_Pending;
};

} // namespace Controllers
} // namespace Zelq
