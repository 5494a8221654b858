/*
 * Keeps the simultaneous ring switches and numbers in step with the simulated server. Setters,
 * additions and edits go through roundTrip, which logs the request and, once it is accepted,
 * applies the change, stores the whole state in the account model and signals it. m_Pending holds
 * switch values still under way, and m_InFlight counts open requests so that doneChanged can frame
 * the busy period. changeOnServer skips all this and loads new values directly, while
 * SimultaneousRingDetail sends its edits back here through saveDetail.
 */
#include <Zelq/Controllers/SimultaneousRingController.h>

#include <Zelq/Controllers/SimultaneousRingDetail.h>
#include <Zelq/Controllers/SimultaneousRingDetailList.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"
#include "Simulation/ServerCompletions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {

namespace {
// Serves both as the account model's section name and as the prefix of logged requests, as in
// "simultaneousRing.setActive".
const QString kSimRingKind = QStringLiteral("simultaneousRing");
// This key and the next are used in the stored section, in request arguments and in m_Pending, so
// those must keep the same spelling.
const QString kSimRingActive = QStringLiteral("active");
const QString kSimRingDoNotRing = QStringLiteral("doNotRing");
} // namespace

SimultaneousRingController::SimultaneousRingController(const QVariantMap& values, QObject* parent)
    : QObject(parent), m_List(new SimultaneousRingDetailList(this))
{
    load(values);
}

void SimultaneousRingController::changeOnServer(const QVariantMap& values)
{
    load(values);
    // The signals go out even when a value is unchanged. Nothing is written back to the account
    // model on this path.
    emit doNotRingChanged(m_DoNotRing);
    emit activeChanged(m_Active);
    emit serviceStatusReady();
}

void SimultaneousRingController::load(const QVariantMap& values)
{
    // The map is taken as the complete state, not as a patch: a missing switch reads as false and
    // missing locations leave the list empty.
    m_Active = values.value(kSimRingActive).toBool();
    m_DoNotRing = values.value(kSimRingDoNotRing).toBool();
    // getDetailList returns the list by value, so removing entries does not disturb this loop.
    for (SimultaneousRingDetail* detail : m_List->getDetailList())
        m_List->remove(detail);
    const QVariantList locations = values.value(QStringLiteral("locations")).toList();
    for (const QVariant& location : locations) {
        const QVariantMap row = location.toMap();
        // Rows beyond MaxNumbers are dropped without a signal.
        if (m_List->rowCount() >= MaxNumbers)
            break;
        // The last argument is the controller that receives the detail's edits, not its parent.
        // Ownership passes to the list in append.
        m_List->append(new SimultaneousRingDetail(row.value(QStringLiteral("number")).toString(),
                                                  row.value(QStringLiteral("answerConfirmation")).toBool(), this));
    }
}

bool SimultaneousRingController::getDoNotRing() const { return m_DoNotRing; }
bool SimultaneousRingController::getActive() const { return m_Active; }

bool SimultaneousRingController::isAnyPhoneNumberPresent() const
{
    // Counting rows would not do, because a cleared number stays listed as an empty row for a
    // while.
    for (const SimultaneousRingDetail* detail : m_List->getDetailList())
        if (!detail->getPhoneNumber().isEmpty())
            return true;
    return false;
}

QAbstractItemModel* SimultaneousRingController::getLocations() const { return m_List; }

void SimultaneousRingController::setDoNotRing(bool doNotRing)
{
    // A two-way binding echoes the confirmed or the pending value; neither is a request.
    if (m_Pending.contains(kSimRingDoNotRing) ? m_Pending.value(kSimRingDoNotRing).toBool() == doNotRing
                                              : doNotRing == m_DoNotRing)
        return;
    // If the confirmed value is false and true is pending, another true is ignored, but false goes
    // out as a new request and replaces the pending value.
    m_Pending.insert(kSimRingDoNotRing, doNotRing);
    roundTrip(QStringLiteral("setDoNotRing"), {{kSimRingDoNotRing, doNotRing}}, [this, doNotRing] {
        // This runs after the server has accepted, so until then getDoNotRing returns the old
        // value.
        m_DoNotRing = doNotRing;
        emit doNotRingChanged(m_DoNotRing);
    });
}

void SimultaneousRingController::setActive(bool active)
{
    // Compares with the pending value if there is one and with the confirmed value otherwise, as
    // setDoNotRing does.
    if (m_Pending.contains(kSimRingActive) ? m_Pending.value(kSimRingActive).toBool() == active : active == m_Active)
        return;
    m_Pending.insert(kSimRingActive, active);
    roundTrip(QStringLiteral("setActive"), {{kSimRingActive, active}}, [this, active] {
        m_Active = active;
        emit activeChanged(m_Active);
    });
}

void SimultaneousRingController::addNewLocation(const QString& number, bool active)
{
    // The row appears only on success. The limit on numbers is checked when the request completes,
    // since other additions may finish first.
    roundTrip(QStringLiteral("addNewLocation"), {{QStringLiteral("number"), number}, {kSimRingActive, active}},
              [this, number, active] {
                  m_List->append(new SimultaneousRingDetail(number, active, this));
              });
}

void SimultaneousRingController::fetchServiceStatus()
{
    roundTrip(QStringLiteral("fetchServiceStatus"), {}, [this] {
        // The server has dropped the numbers that were cleared.
        for (SimultaneousRingDetail* detail : m_List->getDetailList())
            if (detail->getPhoneNumber().isEmpty())
                m_List->remove(detail);
        // These signals repeat the values already held, so that listeners can refresh themselves.
        emit doNotRingChanged(m_DoNotRing);
        emit activeChanged(m_Active);
    });
}

void SimultaneousRingController::saveDetail(SimultaneousRingDetail* detail, const QString& number, bool active)
{
    if (number == detail->getPhoneNumber() && active == detail->getActive())
        return;
    // The detail may be removed and destroyed while the request is under way, for instance when
    // load rebuilds the list. The guard is then null and the answer changes no detail.
    QPointer<SimultaneousRingDetail> guarded(detail);
    roundTrip(QStringLiteral("setDetail"),
              {{QStringLiteral("number"), number}, {kSimRingActive, active},
               {QStringLiteral("row"), m_List->getDetailList().indexOf(detail)}},
              [this, guarded, number, active] {
                  // A cleared number stays listed, empty, until the status is read again.
                  if (guarded)
                      guarded->confirm(number, active);
              });
}

void SimultaneousRingController::keepOnServer() const
{
    Simulation::AccountModel* model = Simulation::account();
    if (!model)
        return;
    // Starting from the stored section preserves its other entries. Just the two switches and the
    // locations are replaced.
    QJsonObject block = model->section(kSimRingKind).toObject();
    block.insert(kSimRingActive, m_Active);
    block.insert(kSimRingDoNotRing, m_DoNotRing);
    QJsonArray locations;
    // The server keeps no cleared number.
    for (const SimultaneousRingDetail* detail : m_List->getDetailList())
        if (!detail->getPhoneNumber().isEmpty())
            locations.append(QJsonObject{{QStringLiteral("number"), detail->getPhoneNumber()},
                                         {QStringLiteral("answerConfirmation"), detail->getActive()}});
    // The rows use the same key names that load reads.
    block.insert(QStringLiteral("locations"), locations);
    model->storeSection(kSimRingKind, block);
}

void SimultaneousRingController::roundTrip(const QString& op, const QVariantMap& args, std::function<void()> apply)
{
    Simulation::recordRequest(kSimRingKind + QLatin1Char('.') + op, args);
    // Overlapping requests share one busy period: two at once emit doneChanged(false) for the
    // first and doneChanged(true) when the last has finished.
    if (m_InFlight++ == 0)
        emit doneChanged(false);
    // Everything is captured by value, because this runs after roundTrip has returned and its
    // arguments are gone.
    auto complete = [this, op, args, apply] {
        // A kind of 0 means success. A failure taken from the completions object comes before the
        // check on the number of rows.
        Simulation::ServerCompletions::Failure failure;
        if (Simulation::ServerCompletions* completions = Simulation::serverCompletions())
            failure = completions->takeFailure(kSimRingKind, op);
        // A refused add of an eleventh number is the server's own verdict.
        if (failure.kind == 0 && op == QLatin1String("addNewLocation") && m_List->rowCount() >= MaxNumbers)
            failure = {kSimRingKind, op, Qorx::QorxCallback::ErrServer, 400, QStringLiteral("Too many numbers")};
        for (const QString& key : {kSimRingActive, kSimRingDoNotRing})
            if (args.contains(key) && m_Pending.value(key) == args.value(key))
                m_Pending.remove(key);
        if (failure.kind == 0) {
            // apply must run before keepOnServer, which stores the members and rows that apply has
            // just changed.
            apply();
            keepOnServer();
            emit serviceStatusReady();
        } else {
            emit operationFailed(Qorx::QorxCallback::Error(failure.kind), Qorx::QorxErrorInfo(failure.code, failure.message));
        }
        // Counted down after the result signals. If a slot starts another request from one of
        // them, the count goes from 1 to 2 and back to 1, so doneChanged(true) waits for that
        // request too.
        if (--m_InFlight == 0)
            emit doneChanged(true);
    };
    // With a completions object the timing of the answer is left to it; otherwise the configured
    // round-trip delay applies.
    if (Simulation::ServerCompletions* completions = Simulation::serverCompletions())
        completions->enqueue(this, complete);
    else
        Simulation::later(Simulation::timing().serverRoundTrip, this, complete);
}

} // namespace Controllers
} // namespace Zelq
