/*
 * Holds the simulated server's state for a session and announces changes to whoever follows it.
 * Most setters store the new value in the shared data first and emit afterwards, so a follower
 * that reads back sees the current value. A reset replaces all of that data and fills it from the
 * account, while configuration and snapshot put together views of it on request.
 */
#include "Simulation/SessionServer.h"

#include <Zelq/Configuration/ConfigKey.h>

#include <QJsonArray>
#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QStringList>

namespace Zelq {
namespace Simulation {

namespace {
// Indexed by the Feature value, so the order must match the enum. The assert below checks only the
// number of names, not their order.
const char* const kFeatureNames[] = {"callCenter", "guest", "vesto", "lync", "outlook",
                                     "callProtocol", "presence", "otherPresence",
                                     "superPresence", "location", "media",
                                     "moderatedRoom", "crossLaunchRoom"};
static_assert(sizeof(kFeatureNames) / sizeof(kFeatureNames[0]) == size_t(Feature::Count),
              "one name per feature");
} // namespace

// Count is the end marker and has no name, so it gives a null string instead of reading past the
// table.
QString featureName(Feature feature)
{
    return feature == Feature::Count ? QString() : QString::fromLatin1(kFeatureNames[int(feature)]);
}

// Matches the exact spelling, including case. On false, the output is left untouched, so callers
// must check the result before using it.
bool featureFromName(const QString& name, Feature* feature)
{
    for (int i = 0; i < int(Feature::Count); ++i) {
        if (name == QLatin1String(kFeatureNames[i])) {
            *feature = Feature(i);
            return true;
        }
    }
    return false;
}

SessionServer::SessionServer(QObject* parent) : Part(parent) {}

// ZELQ_SIM_VARIANT overrides the seed's variant.
namespace {
// Mirrors a block of settings into the account, if there is one. An empty map is handed over as
// Undefined, not as an empty object.
void keepBlock(const QString& key, const QVariantMap& values)
{
    if (AccountModel* model = account())
        model->storeSection(key, values.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                                                  : QJsonValue(QJsonObject::fromVariantMap(values)));
}
} // namespace

void SessionServer::setSimultaneousRing(const QVariantMap& values)
{
    d.simultaneousRing = values;
    keepBlock(QStringLiteral("simultaneousRing"), values);
    emit simultaneousRingChangeRequested(values);
}

void SessionServer::setAnywhere(const QVariantMap& values)
{
    d.anywhere = values;
    keepBlock(QStringLiteral("anywhere"), values);
    emit anywhereChangeRequested(values);
}

// Emits no signals itself, so objects that already follow the server are not told of the new
// values from here.
void SessionServer::reset(const AccountModel& account)
{
    d = Data();
    QString variant = qEnvironmentVariable("ZELQ_SIM_VARIANT");
    // An empty environment value counts as unset. With "pluvo" there and "ucaas" in the account,
    // "pluvo" is used.
    if (variant.isEmpty())
        variant = account.variant();
    // A refused name changes nothing, so the variant keeps the default it got from the fresh Data.
    if (!setVariant(variant))
        KWO_LOG(4) << "Zelq: unknown variant " << variant << "; using desktop";
    // Services the account has from the start.
    for (const QJsonValue& name : account.section(QStringLiteral("features")).toArray())
        if (!switchFeature(name.toString(), true))
            KWO_LOG(4) << "Zelq: unknown feature " << name.toString();
}

bool SessionServer::setVariant(const QString& variant)
{
    static const QStringList variants = {QStringLiteral("desktop"), QStringLiteral("ucaas"),
                                         QStringLiteral("pluvo"), QStringLiteral("ondrel"),
                                         QStringLiteral("tessaro")};
    if (!variants.contains(variant))
        return false;
    d.variant = variant;
    return true;
}

// Starts from the account's values and lays the overrides on top. With 5=a in the account and
// overrides 5=b and 7=c, the result is 5=b and 7=c. Without an account only the overrides remain.
QMap<int, QVariant> SessionServer::configuration() const
{
    QMap<int, QVariant> values;
    if (AccountModel* model = account())
        values = model->configuration();
    for (auto it = d.configOverrides.cbegin(); it != d.configOverrides.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void SessionServer::enableFeature(const QString& name, bool enabled)
{
    if (!switchFeature(name, enabled))
        KWO_LOG(4) << "Zelq: enableFeature: unknown feature " << name;
}

// The result tells whether the name is known, not whether anything changed; the callers use it to
// log unknown names.
bool SessionServer::switchFeature(const QString& name, bool enabled)
{
    Feature feature;
    if (!featureFromName(name, &feature))
        return false;
    if (enabled)
        d.features.insert(feature);
    else
        d.features.remove(feature);
    return true;
}

void SessionServer::setCallCenterServiceAssigned(bool assigned)
{
    d.callCenterAssigned = assigned;
    emit callCenterAssignedChanged(assigned);
}

void SessionServer::setSubSessionEnabled(int type, bool enabled)
{
    // Removing first keeps at most one entry per type: disabling type 3 twice leaves one 3, and
    // enabling it leaves none.
    d.disabledSubSessions.removeAll(type);
    if (!enabled)
        d.disabledSubSessions.append(type);
    emit subSessionEnabledChanged(type, enabled);
}

void SessionServer::setVCard(const QString& jid, const QString& confChat)
{
    // Keys are lower-cased, so a lookup must lower-case the jid too. A second call for the same
    // jid replaces the first, and no signal is sent.
    d.vCards.insert(jid.toLower(), confChat);
}

void SessionServer::enablePresenceOnDemand()
{
    d.presenceOnDemand = true;
    emit presenceOnDemandRequested();
}

void SessionServer::setSfbWindowingModel(bool enabled)
{
    d.sfbWindowingModel = enabled;
    emit sfbWindowingModelChanged(enabled);
}

// The modes are stored as name then number under the lower-cased executive, but the signal carries
// the spelling given: "Anna" is kept as "anna" and announced as "Anna".
void SessionServer::setExecutiveModes(const QString& executive, int nameMode, int numberMode)
{
    d.executiveModes.insert(executive.toLower(), QVariantList{nameMode, numberMode});
    emit executiveModesChanged(executive, nameMode, numberMode);
}

void SessionServer::setExecutives(const QStringList& contacts)
{
    d.executives = contacts;
    // Tells an empty list that was set from one never set; the snapshot shows the latter as an
    // invalid value.
    d.executivesSet = true;
    emit executivesChanged(contacts);
}

void SessionServer::shutDownSession()
{
    // Noted before the signal, so the event is already recorded when followers act on the
    // shutdown.
    noteEvent(d.events, QStringLiteral("shutDownSession"), {});
    emit shutdownRequested();
}

// Followers receive the whole merged configuration, not just the values that changed.
void SessionServer::reloadConfiguration()
{
    noteEvent(d.events, QStringLiteral("reloadConfiguration"), {});
    emit configurationReloaded(configuration());
}

void SessionServer::setUpgradeAllowed(bool allowed)
{
    d.upgradeAllowed = allowed;
    emit upgradeAllowedChanged(allowed);
}

void SessionServer::setCredentialTypes(const QVariantList& types)
{
    d.credentialTypes.clear();
    // Entries that do not convert to a number become 0: 1, "2" and "x" give 1, 2 and 0.
    for (const QVariant& type : types)
        d.credentialTypes << type.toInt();
    emit credentialTypesChanged(d.credentialTypes);
}

void SessionServer::setLdapCredentials(const QString& user, const QString& password, bool inConfiguration)
{
    d.ldapSet = true;
    d.ldapUser = user;
    d.ldapPassword = password;
    // Set ahead of the credentials signal, so the directory setting comes first; otherwise the
    // configuration is left alone.
    if (inConfiguration)
        setConfigValue(Configuration::KDirectorySync, QStringLiteral("automatic-ldap"));
    emit ldapCredentialsChanged(user, password);
}

// Values with a "set" flag come out invalid until they have been set, which keeps them apart from
// empty ones. The LDAP user is included but the password is not.
QVariantMap SessionServer::snapshot() const
{
    return {{QStringLiteral("variant"), d.variant},
            {QStringLiteral("sessionType"), d.sessionType},
            {QStringLiteral("personalAssistantStatus"), d.personalAssistantStatus},
            {QStringLiteral("voiceMailEnabled"), d.voiceMailEnabled},
            {QStringLiteral("voiceMailNumber"), d.voiceMailNumber},
            {QStringLiteral("reconnecting"), d.reconnecting},
            {QStringLiteral("presenceOnDemand"), d.presenceOnDemand},
            {QStringLiteral("sfbWindowingModel"), d.sfbWindowingModel},
            {QStringLiteral("upgradeAllowed"), d.upgradeAllowed},
            {QStringLiteral("blfControllerReady"), d.blfControllerReady},
            {QStringLiteral("executiveModes"), d.executiveModes},
            {QStringLiteral("executives"), d.executivesSet ? QVariant(d.executives) : QVariant()},
            {QStringLiteral("events"), d.events},
            {QStringLiteral("ldapUser"), d.ldapSet ? QVariant(d.ldapUser) : QVariant()},
            {QStringLiteral("callPickupCode"), d.callPickupCodeSet ? QVariant(d.callPickupCode) : QVariant()},
            {QStringLiteral("numberPrefixes"), d.numberPrefixes},
            {QStringLiteral("myRoomAudioInfo"), d.myRoomAudioInfo}};
}

} // namespace Simulation
} // namespace Zelq
