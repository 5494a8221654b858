/*
 * Holds the state of the client's surroundings, such as network, sound output, sleep, smart card,
 * connectors, save dialogs and the opening of URLs, and tells the rest of the program when it
 * changes. Where an operation both stores and signals, it stores in d first, so a receiver that
 * reads the host sees the new value. Some operations keep nothing and only emit. Call requests
 * work the other way round: the receiver fills in a bool that is read as soon as the emit returns.
 * The seed certificates come from the account given to reset and stay outside d.
 */
#include "Simulation/Host.h"

#include <QUrl>

#include <Zelq/KJSmartCard.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/KeyStorage.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonArray>

namespace Zelq {
namespace Simulation {

namespace {
// Only the exact text "1" switches a flag on; an unset variable, "true" or "01" reads as false.
bool envFlag(const char* name) { return qEnvironmentVariable(name) == QLatin1String("1"); }
} // namespace

// The process-wide helpers exist before any service; they follow the host from here.
Host::Host(QObject* parent) : Part(parent)
{
    // Connecting sends nothing: the helpers keep their own values until reset or a setter emits.
    // Qt drops the connections when the host is destroyed, so a later host can connect without
    // doubled calls.
    auto& analytics = Utils::GoogleAnalyticsHelper::getInstance();
    connect(this, &Host::analyticsEnabledChanged, &analytics, &Utils::GoogleAnalyticsHelper::setEnabled);
    connect(this, &Host::analyticsPendingPostsChanged, &analytics,
            &Utils::GoogleAnalyticsHelper::setNumberOfPostRemainingToFinish);
    connect(this, &Host::analyticsPostFinished, &analytics, &Utils::GoogleAnalyticsHelper::finishPost);
    connect(this, &Host::keyGenerationFailed, Utils::KeyStorage::notifier(),
            &Utils::KeyStorage::reportKeyGenerationError);
}

// A separate process is driven through the environment: ZELQ_SIM_FAIL_INITIALIZE=1,
// ZELQ_SIM_USER_ADMIN=1, ZELQ_SIM_ELEVATED_START=1.
void Host::reset(const AccountModel& account)
{
    // Both old values must be read before d is replaced, as they decide below which signals are
    // due.
    const bool wasAvailable = d.networkAvailable;
    const bool hadCard = d.smartCardState != 0;
    d = Data();
    d.initializeFailing = envFlag("ZELQ_SIM_FAIL_INITIALIZE");
    d.userAdmin = envFlag("ZELQ_SIM_USER_ADMIN");
    d.elevatedStartResult = envFlag("ZELQ_SIM_ELEVATED_START");
    // A missing section or key ends as an empty list, not as an error. This only remembers the
    // certificates; no card is inserted until setSmartCard is called.
    m_SeedCertificates = account.section(QStringLiteral("smartCard"))
                             .toObject()
                             .value(QStringLiteral("certificates"))
                             .toArray()
                             .toVariantList();
    // The literal true has to match the default of networkAvailable in Data, which d has just
    // taken.
    if (!wasAvailable)
        emit networkAvailableChanged(true);
    if (hadCard)
        emit smartCardChanged();
    // Sent on every reset without a comparison, because the analytics helper is process-wide and
    // may still hold values from before the reset.
    emit analyticsEnabledChanged(false);
    emit analyticsPendingPostsChanged(0);
}

void Host::setUpdaterResult(bool started, int exitCode)
{
    // Stored without a signal; the values matter when they are next read.
    d.updaterStarts = started;
    d.updaterExitCode = exitCode;
}

void Host::setNetworkAvailable(bool available)
{
    if (d.networkAvailable == available)
        return;
    d.networkAvailable = available;
    emit networkAvailableChanged(available);
}

void Host::setDesktopVisible(bool visible) { emit desktopVisibleChanged(visible); }
void Host::clickNonClientArea(qint64 wid) { emit nonClientAreaClicked(wid); }

void Host::setSleeping(bool sleeping)
{
    // A repeated value is signalled again, unlike in setNetworkAvailable: two calls with true give
    // two signals.
    d.sleeping = sleeping;
    emit sleepingChanged(sleeping);
}

// The empty list is only a filler here, as the seed certificates are used. To insert a card
// without certificates, pass an empty list to the other overload.
void Host::setSmartCard(int state) { changeSmartCard(state, {}, true); }

void Host::setSmartCard(int state, const QVariantList& certificates) { changeSmartCard(state, certificates, false); }

// Only announces the connector. It does not enter the installed list, so setConnector and
// removeConnector cannot find it; installConnector is the one that lists it.
void Host::addConnector(const QString& name, const QString& vendor, const QString& description,
                        const QString& version)
{
    emit connectorAdded({{QStringLiteral("name"), name},
                         {QStringLiteral("vendor"), vendor},
                         {QStringLiteral("description"), description},
                         {QStringLiteral("version"), version}});
}

void Host::changeSmartCard(int state, const QVariantList& certificates, bool useSeed)
{
    // Any state other than KJCARD_IN is taken as KJCARD_OUT, and a card that is out lists no
    // certificates, whatever the caller passed.
    const bool inserted = state == KJSmartCard::KJCARD_IN;
    const int newState = inserted ? int(KJSmartCard::KJCARD_IN) : int(KJSmartCard::KJCARD_OUT);
    const QVariantList listed =
        inserted ? (useSeed ? m_SeedCertificates : certificates) : QVariantList();
    // State and certificates are compared together. A card that stays in but goes from one
    // certificate to two is a change and is signalled; a second removal in a row is not.
    if (newState == d.smartCardState && listed == d.smartCardCertificates)
        return;
    d.smartCardState = newState;
    d.smartCardCertificates = listed;
    emit smartCardChanged();
}

void Host::failKeyStorage(int keyType) { emit keyGenerationFailed(keyType); }

void Host::apiCommand(const QString& name, const QVariantList& args)
{
    emit apiCommandReceived(name, args);
}

void Host::setAnalyticsEnabled(bool enabled) { emit analyticsEnabledChanged(enabled); }

void Host::finishAnalyticsPost() { emit analyticsPostFinished(); }

void Host::setSoundOutputAvailable(bool available)
{
    if (d.soundOutputAvailable == available)
        return;
    d.soundOutputAvailable = available;
    emit soundOutputAvailableChanged(available);
}

bool Host::highlightToCall(const QString& text, bool confirmationRequired)
{
    // Noted before asking, so the request is recorded even when nobody dials.
    noteEvent(d.events, QStringLiteral("highlightToCall"), {text, confirmationRequired});
    bool dialled = false;
    // The receiver answers through the reference, so it must be connected directly; a queued call
    // could not answer before the return. Without a receiver the result stays false.
    emit highlightToCallRequested(text, confirmationRequired, dialled);
    return dialled;
}

bool Host::requestLyncCall(const QString& jid)
{
    noteEvent(d.events, QStringLiteral("requestLyncCall"), {jid});
    bool placed = false;
    emit lyncCallRequested(jid, placed);
    return placed;
}

void Host::installConnector(const QVariantMap& connector)
{
    const QString id = connector.value(QStringLiteral("id")).toString();
    if (id.isEmpty()) {
        KWO_LOG(4) << "Zelq: installConnector: no id";
        return;
    }
    // Ids must stay unique, since setConnector and removeConnector stop at the first match.
    // qAsConst keeps the loop from detaching the shared list.
    for (const QVariantMap& known : qAsConst(d.installedConnectors)) {
        if (known.value(QStringLiteral("id")).toString() == id) {
            KWO_LOG(4) << "Zelq: installConnector: " << id << " is installed already";
            return;
        }
    }
    d.installedConnectors.append(connector);
    emit connectorInstalled(connector);
}

void Host::setConnector(const QString& id, const QVariantMap& changes)
{
    for (QVariantMap& known : d.installedConnectors) {
        if (known.value(QStringLiteral("id")).toString() != id)
            continue;
        // Only these two keys are taken over. With "state" and "id" in the changes, the state is
        // updated and the id stays, which keeps ids unique. The signal follows even if neither key
        // is present.
        for (const char* key : {"connected", "state"})
            if (changes.contains(QLatin1String(key)))
                known.insert(QLatin1String(key), changes.value(QLatin1String(key)));
        emit installedConnectorChanged(id, known);
        return;
    }
    KWO_LOG(4) << "Zelq: setConnector: no connector " << id;
}

void Host::removeConnector(const QString& id)
{
    for (int i = 0; i < d.installedConnectors.size(); ++i) {
        if (d.installedConnectors.at(i).value(QStringLiteral("id")).toString() == id) {
            // Returning right after the removal means the index is not used again on the shortened
            // list.
            d.installedConnectors.removeAt(i);
            emit connectorRemoved(id);
            return;
        }
    }
    KWO_LOG(4) << "Zelq: removeConnector: no connector " << id;
}

QVariantMap Host::snapshot() const
{
    // Rebuilt as a QVariantList so that the snapshot holds plain variant types throughout.
    QVariantList connectors;
    for (const QVariantMap& connector : d.installedConnectors)
        connectors << connector;
    return {{QStringLiteral("networkAvailable"), d.networkAvailable},
            {QStringLiteral("soundOutputAvailable"), d.soundOutputAvailable},
            {QStringLiteral("events"), d.events},
            {QStringLiteral("installedConnectors"), connectors},
            {QStringLiteral("saveDialogs"), QVariantMap{{QStringLiteral("scripted"), d.saveDialogsScripted},
                                                        {QStringLiteral("path"), d.savePath},
                                                        {QStringLiteral("suggested"), d.saveDialogNames},
                                                        {QStringLiteral("folders"), d.saveDialogFolders}}},
            {QStringLiteral("desktopOpenersAvailable"), d.desktopOpenersAvailable},
            {QStringLiteral("refusedUrls"), d.refusedUrls}};
}

void Host::scriptSaveDialogs(bool scripted, const QString& path)
{
    d.saveDialogsScripted = scripted;
    // Switching the script off forgets the path but keeps the noted names and folders, so a
    // snapshot taken afterwards still shows what the dialogs suggested.
    d.savePath = scripted ? path : QString();
    // What the dialogs suggest is noted afresh for each script.
    if (scripted) {
        d.saveDialogNames.clear();
        d.saveDialogFolders.clear();
    }
}

std::optional<QString> Host::answerSaveDialog(const QString& suggestedName, const QString& folder)
{
    // No value means that no script answers and the caller must get its path another way. Any
    // value, even an empty path, is the script's answer.
    if (!d.saveDialogsScripted)
        return std::nullopt;
    // Names and folders grow together, so the same index in both lists belongs to the same dialog.
    d.saveDialogNames << suggestedName;
    d.saveDialogFolders << folder;
    return d.savePath;
}

void Host::setDesktopOpenersAvailable(bool available)
{
    // Noted even when the value does not change; only the signal depends on a change.
    noteEvent(d.events, QStringLiteral("setDesktopOpenersAvailable"), {available});
    if (d.desktopOpenersAvailable == available)
        return;
    d.desktopOpenersAvailable = available;
    emit desktopOpenersAvailableChanged(available);
}

bool Host::acceptsUrl(const QUrl& url)
{
    if (d.desktopOpenersAvailable)
        return true;
    // Asking has an effect: each refused call adds an entry, duplicates included, so ask once per
    // attempt to open. Accepted URLs are not recorded.
    d.refusedUrls << url.toString();
    return false;
}

} // namespace Simulation
} // namespace Zelq
