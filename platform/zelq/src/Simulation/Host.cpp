#include "Simulation/Host.h"

#include <Zelq/KJSmartCard.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/KeyStorage.h>

#include <QJsonArray>

namespace Zelq {
namespace Simulation {

namespace {
bool envFlag(const char* name) { return qEnvironmentVariable(name) == QLatin1String("1"); }
} // namespace

// The process-wide helpers exist before any service; they follow the host from here.
Host::Host(QObject* parent) : Part(parent)
{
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
    const bool wasAvailable = d.networkAvailable;
    const bool hadCard = d.smartCardState != 0;
    d = Data();
    d.initializeFailing = envFlag("ZELQ_SIM_FAIL_INITIALIZE");
    d.userAdmin = envFlag("ZELQ_SIM_USER_ADMIN");
    d.elevatedStartResult = envFlag("ZELQ_SIM_ELEVATED_START");
    m_SeedCertificates = account.section(QStringLiteral("smartCard"))
                             .toObject()
                             .value(QStringLiteral("certificates"))
                             .toArray()
                             .toVariantList();
    if (!wasAvailable)
        emit networkAvailableChanged(true);
    if (hadCard)
        emit smartCardChanged();
    emit analyticsEnabledChanged(false);
    emit analyticsPendingPostsChanged(0);
}

void Host::setUpdaterResult(bool started, int exitCode)
{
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
    d.sleeping = sleeping;
    emit sleepingChanged(sleeping);
}

void Host::setSmartCard(int state, const QVariantList& certificates, bool useSeed)
{
    const bool inserted = state == KJSmartCard::KJCARD_IN;
    const int newState = inserted ? int(KJSmartCard::KJCARD_IN) : int(KJSmartCard::KJCARD_OUT);
    const QVariantList listed =
        inserted ? (useSeed ? m_SeedCertificates : certificates) : QVariantList();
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
    noteEvent(d.events, QStringLiteral("highlightToCall"), {text, confirmationRequired});
    bool dialled = false;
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

QVariantMap Host::snapshot() const
{
    return {{QStringLiteral("networkAvailable"), d.networkAvailable},
            {QStringLiteral("soundOutputAvailable"), d.soundOutputAvailable},
            {QStringLiteral("events"), d.events}};
}

} // namespace Simulation
} // namespace Zelq
