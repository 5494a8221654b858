/*
 * Simulates a service that keeps a list of locations and one alert-all switch. m_Stored holds what
 * the server knows of each location, while the VHALocation objects hold what is shown and edited;
 * a successful save copies object to m_Stored, a restore goes the other way. Requests pass through
 * roundTrip, which records them, waits for the answer, and then either applies the change and
 * writes it to the account model or reports the failure. changeOnServer bypasses that path and
 * loads new values directly.
 */
#include <Zelq/Controllers/VarnholtAnywhereController.h>

#include <Zelq/Controllers/VHALocation.h>
#include <Zelq/Controllers/VHALocationList.h>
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
const QString kAnywhereKind = QStringLiteral("anywhere");
} // namespace

VarnholtAnywhereController::VarnholtAnywhereController(const QVariantMap& values, QObject* parent)
    : QObject(parent), m_List(new VHALocationList(this))
{
    load(values);
}

void VarnholtAnywhereController::changeOnServer(const QVariantMap& values)
{
    load(values);
    emit alertAllChanged(m_AlertAll);
    emit serviceStatusReady();
}

void VarnholtAnywhereController::load(const QVariantMap& values)
{
    m_AlertAll = values.value(QStringLiteral("alertAll")).toBool();
    // getLocations returns a copy, so the list may shrink inside the loop. The m_Stored entry goes
    // as well because the object lives on until deleteLater takes effect, and without an entry the
    // request methods ignore it.
    for (VHALocation* location : m_List->getLocations()) {
        m_Stored.remove(location);
        m_List->remove(location);
    }
    const QVariantList locations = values.value(QStringLiteral("locations")).toList();
    for (const QVariant& location : locations) {
        const QVariantMap row = location.toMap();
        Stored stored;
        stored.active = row.value(QStringLiteral("active")).toBool();
        stored.number = row.value(QStringLiteral("number")).toString();
        stored.description = row.value(QStringLiteral("description")).toString();
        stored.dontDivert = row.value(QStringLiteral("dontDivert")).toBool();
        stored.answerConfirmation = row.value(QStringLiteral("answerConfirmation")).toBool();
        stored.callControl = row.value(QStringLiteral("callControl")).toBool();
        m_List->append(makeLocation(stored));
    }
}

bool VarnholtAnywhereController::alertAll() const { return m_AlertAll; }

QAbstractItemModel* VarnholtAnywhereController::getLocations() const { return m_List; }

VarnholtAnywhereController::Stored VarnholtAnywhereController::valuesOf(const VHALocation* location)
{
    Stored stored;
    stored.active = location->getActive();
    stored.number = location->getPhoneNumber();
    stored.description = location->getDescription();
    stored.dontDivert = location->getUseDiversionInhibitor();
    stored.answerConfirmation = location->getAnswerConfirmationRequired();
    stored.callControl = location->getVarnholtCallControl();
    return stored;
}

// Overwrites unsaved edits with the server's values. The active flag goes through restoreActive
// because setActive would send a save for a listed location, and a failed save, which ends in
// restore, would then start another.
void VarnholtAnywhereController::restore(VHALocation* location) const
{
    const Stored stored = m_Stored.value(location);
    location->restoreActive(stored.active);
    location->setPhoneNumber(stored.number);
    location->setDescription(stored.description);
    location->setUseDiversionInhibitor(stored.dontDivert);
    location->setAnswerConfirmationRequired(stored.answerConfirmation);
    location->setVarnholtCallControl(stored.callControl);
}

VHALocation* VarnholtAnywhereController::makeLocation(const Stored& values)
{
    auto* location = new VHALocation(this);
    // The entry must exist before restore runs, as restore reads the values from it. The
    // controller stays the parent until append hands the location to the list.
    m_Stored.insert(location, values);
    restore(location);
    // Drops the entry however the object dies, so no dangling pointer stays behind as a key. The
    // pointer serves only for the lookup, since the location is already being destroyed.
    connect(location, &QObject::destroyed, this, [this, location] { m_Stored.remove(location); });
    return location;
}

void VarnholtAnywhereController::setAlertAll(bool alertAll)
{
    // A two-way binding echoes the confirmed or the pending value; neither is a request.
    if (m_AlertAllPending ? m_PendingAlertAll == alertAll : m_AlertAll == alertAll)
        return;
    // m_AlertAll stays unchanged until the answer. With false confirmed and true pending, a second
    // true returns above, while false goes out as a new request.
    m_AlertAllPending = true;
    m_PendingAlertAll = alertAll;
    roundTrip(QStringLiteral("setAlertAll"), {{QStringLiteral("alertAll"), alertAll}}, nullptr, [this, alertAll] {
        m_AlertAll = alertAll;
        emit alertAllChanged(m_AlertAll);
        emit operationSucceeded(nullptr);
    });
}

void VarnholtAnywhereController::fetchLocationDetails(VHALocation* location)
{
    if (!location || !m_Stored.contains(location))
        return;
    QPointer<VHALocation> guarded(location);
    roundTrip(QStringLiteral("fetchLocationDetails"), {{QStringLiteral("number"), location->getPhoneNumber()}},
              location, [this, guarded] {
                  if (!guarded)
                      return;
                  restore(guarded);
                  emit detailsReady(guarded);
              });
}

// The location is created only once the server accepts, so a failure leaves nothing to undo.
// Fields other than number and active keep the defaults of Stored.
void VarnholtAnywhereController::addLocation(const QString& number, bool active)
{
    roundTrip(QStringLiteral("addLocation"), {{QStringLiteral("number"), number}, {QStringLiteral("active"), active}},
              nullptr, [this, number, active] {
                  Stored stored;
                  stored.number = number;
                  stored.active = active;
                  VHALocation* location = makeLocation(stored);
                  m_List->append(location);
                  emit newLocationAdded(location);
              });
}

void VarnholtAnywhereController::removeLocation(VHALocation* location)
{
    if (!location || !m_Stored.contains(location))
        return;
    QPointer<VHALocation> guarded(location);
    // Sends the number the server knows; the one in the object may be an unsaved edit.
    roundTrip(QStringLiteral("removeLocation"), {{QStringLiteral("number"), m_Stored.value(location).number}},
              location, [this, guarded] {
                  if (!guarded)
                      return;
                  m_Stored.remove(guarded);
                  m_List->remove(guarded);
                  // The list used deleteLater, so the pointer is still valid for directly
                  // connected receivers.
                  emit locationDeleted(guarded);
              });
}

void VarnholtAnywhereController::saveLocationDetails(VHALocation* location, bool, bool)
{
    if (!location || !m_Stored.contains(location))
        return;
    // A snapshot taken at request time: edits made while the answer is pending are neither sent
    // nor entered in m_Stored.
    const Stored values = valuesOf(location);
    QPointer<VHALocation> guarded(location);
    roundTrip(QStringLiteral("saveLocationDetails"),
              {{QStringLiteral("number"), values.number},
               {QStringLiteral("active"), values.active},
               {QStringLiteral("description"), values.description},
               {QStringLiteral("dontDivert"), values.dontDivert},
               {QStringLiteral("answerConfirmation"), values.answerConfirmation},
               {QStringLiteral("callControl"), values.callControl}},
              location, [this, guarded, values] {
                  if (!guarded)
                      return;
                  m_Stored.insert(guarded, values);
                  emit operationSucceeded(guarded);
              });
}

// On success each location loses its unsaved edits and returns to the stored values before
// serviceStatusReady is emitted.
void VarnholtAnywhereController::fetchServiceStatus()
{
    roundTrip(QStringLiteral("fetchServiceStatus"), {}, nullptr, [this] {
        for (VHALocation* location : m_List->getLocations())
            restore(location);
        emit alertAllChanged(m_AlertAll);
        emit serviceStatusReady();
    });
}

// Writes the state under the same keys that load reads. The values come from m_Stored, so unsaved
// edits stay out, and the existing section is the starting point, so other keys in it survive.
void VarnholtAnywhereController::keepOnServer() const
{
    Simulation::AccountModel* model = Simulation::account();
    if (!model)
        return;
    QJsonObject block = model->section(kAnywhereKind).toObject();
    block.insert(QStringLiteral("alertAll"), m_AlertAll);
    QJsonArray locations;
    for (const VHALocation* location : m_List->getLocations()) {
        const auto found = m_Stored.constFind(location);
        if (found == m_Stored.cend())
            continue;
        locations.append(QJsonObject{{QStringLiteral("number"), found->number},
                                     {QStringLiteral("description"), found->description},
                                     {QStringLiteral("active"), found->active},
                                     {QStringLiteral("dontDivert"), found->dontDivert},
                                     {QStringLiteral("answerConfirmation"), found->answerConfirmation},
                                     {QStringLiteral("callControl"), found->callControl}});
    }
    block.insert(QStringLiteral("locations"), locations);
    model->storeSection(kAnywhereKind, block);
}

void VarnholtAnywhereController::roundTrip(const QString& op, const QVariantMap& args, VHALocation* location,
                                           std::function<void()> apply)
{
    Simulation::recordRequest(kAnywhereKind + QLatin1Char('.') + op, args);
    // Only the first and last of overlapping requests change the done state: with two in flight
    // the count goes 0, 1, 2, 1, 0, and doneChanged fires on leaving 0 and on returning to it.
    if (m_InFlight++ == 0)
        emit doneChanged(false);
    QPointer<VHALocation> guarded(location);
    // Once guarded is null it can't tell a request without a location from one whose location has
    // died. Only the former still reports its failure.
    const bool hadLocation = location != nullptr;
    auto complete = [this, op, guarded, hadLocation, apply] {
        Simulation::ServerCompletions::Failure failure;
        if (Simulation::ServerCompletions* completions = Simulation::serverCompletions())
            failure = completions->takeFailure(kAnywhereKind, op);
        // Cleared on failure too, or a retry of the same value would be taken for an echo and
        // dropped.
        if (op == QLatin1String("setAlertAll"))
            m_AlertAllPending = false;
        if (failure.kind == 0) {
            // The order matters: apply updates m_AlertAll, m_Stored or the list, and keepOnServer
            // then writes them out.
            apply();
            keepOnServer();
        } else {
            // The location keeps what the server holds.
            if (guarded && op == QLatin1String("saveLocationDetails"))
                restore(guarded);
            if (!hadLocation || guarded)
                emit operationFailed(guarded, Qorx::QorxCallback::Error(failure.kind),
                                     Qorx::QorxErrorInfo(failure.code, failure.message));
        }
        // Counted down after the result signals, so a request started by one of their handlers
        // keeps the count above 0 and doneChanged(true) waits for it.
        if (--m_InFlight == 0)
            emit doneChanged(true);
    };
    if (Simulation::ServerCompletions* completions = Simulation::serverCompletions())
        completions->enqueue(this, complete);
    else
        Simulation::later(Simulation::timing().serverRoundTrip, this, complete);
}

} // namespace Controllers
} // namespace Zelq
