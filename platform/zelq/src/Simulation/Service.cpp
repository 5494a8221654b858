#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/ChatServer.h"
#include "Simulation/Host.h"
#include "Simulation/PeopleServer.h"
#include "Simulation/ServerCompletions.h"
#include "Simulation/RequestLog.h"

#include <Zelq/Utils/KeyStorage.h>
#include <Zelq/Simulation/Timing.h>

#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/NetworkProxy/ProxyInitializer.h>
#include <Zelq/NetworkProxy/SessionProxyFactory.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Services/CallCenterAgentHandler.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/Utils/NativeEventObserver.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAuthenticator>
#include <QDateTime>
#include <QNetworkProxy>
#include <QFile>
#include <QJsonDocument>
#include <QMetaObject>
#include <QTimer>

// Resources of a static library must be registered by hand.
static void initZelqResources() { Q_INIT_RESOURCE(zelq); }

namespace Zelq {
namespace Simulation {

namespace {

Service* g_Instance = nullptr;


QJsonObject readSeed(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

} // namespace

Service::Service(QObject* parent)
    : QObject(parent),
      m_Clock(new Clock(this)),
      m_Account(new AccountModel(this)),
      m_RequestLog(new RequestLog(this)),
      m_Host(new Host(this)),
      m_People(new PeopleServer(this)),
      m_ChatServer(new ChatServer(this)),
      m_ServerCompletions(new ServerCompletions(this))
{
    initZelqResources();
    if (g_Instance)
        KWO_LOG(4) << "Zelq: a second simulated service replaces the first";
    g_Instance = this;
    connect(m_RequestLog, &RequestLog::requestSeen, this, &Service::requestSeen);
    load();
}

AccountModel* Service::account() const { return m_Account; }
RequestLog* Service::requestLog() const { return m_RequestLog; }
Host* Service::host() const { return m_Host; }
PeopleServer* Service::people() const { return m_People; }
ChatServer* Service::chatServer() const { return m_ChatServer; }
ServerCompletions* Service::serverCompletions() const { return m_ServerCompletions; }

Service::~Service()
{
    qDeleteAll(m_ProxyAuthenticators);
    if (g_Instance == this)
        g_Instance = nullptr;
}

void Service::setAccessCodeBranded(bool branded) { m_AccessCodeBranded = branded; }
void Service::setLongLivedToken(bool token) { m_LongLivedToken = token; }
void Service::setLoginUiWaiting(bool waiting) { m_LoginUiWaiting = waiting; }



void Service::failBamDiscovery(bool isCodeIncorrect)
{
    if (m_Client)
        emit m_Client->getLoginHandler()->bamDiscoverFailed(isCodeIncorrect);
}

void Service::failLoginToken(int errorCode)
{
    if (m_Client)
        emit m_Client->getLoginHandler()->failedToFetchLoginToken(errorCode);
}

void Service::requireProxyAuth(const QString& host, int port)
{
    if (!m_Client)
        return;
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(port));
    auto* authenticator = new QAuthenticator;
    m_ProxyAuthenticators.append(authenticator);
    NetworkProxy::ProxyInitializer* initializer = m_Client->getProxyInitializer();
    if (initializer)
        emit initializer->getProxyFactory()->proxyAuthenticationRequired(proxy, authenticator);
    else
        emit m_Client->getLoginHandler()->requestProxyCredentials(proxy, authenticator);
}

void Service::requireDisclaimer()
{
    if (m_Client)
        emit m_Client->showDisclaimerDialog();
}

void Service::offerConfigurationUpdate()
{
    if (m_Client)
        emit m_Client->showConfigureUpdateDialog();
}

void Service::passwordExpiresIn(int days, bool onlyNotify)
{
    if (!m_Client)
        return;
    Utils::Credentials::CredentialsManager* manager = m_Client->getCredentialsManager();
    Utils::Credentials::UserCredentials credentials;
    manager->getCurrentCredentials(credentials);
    Utils::Credentials::CredentialsData data = credentials.getCredentials(Utils::Credentials::Qorx);
    data.daysToExpiry = days;
    credentials.setCredentials(Utils::Credentials::Qorx, data);
    manager->updateCredentials(credentials);
    emit m_Client->credentialsUpdateNeeded(days, onlyNotify);
}

Service* Service::instance() { return g_Instance; }

void Service::load()
{
    bool ok = false;
    const QString custom = qEnvironmentVariable("ZELQ_SIM_SEED");
    if (!custom.isEmpty()) {
        m_Seed = readSeed(custom, &ok);
        if (!ok)
            KWO_LOG(4) << "Zelq: seed " << custom << " unreadable; using the built-in seed";
    }
    if (!ok)
        m_Seed = readSeed(QStringLiteral(":/zelq/simulation/seed.json"), &ok);
    m_Account->load(m_Seed, custom.isEmpty() ? QStringLiteral("built-in seed") : custom);

    static const QStringList variants = {QStringLiteral("desktop"), QStringLiteral("ucaas"),
                                         QStringLiteral("pluvo"), QStringLiteral("ondrel"),
                                         QStringLiteral("tessaro")};
    QString variant = qEnvironmentVariable("ZELQ_SIM_VARIANT");
    if (variant.isEmpty())
        variant = m_Seed.value(QStringLiteral("variant")).toString(QStringLiteral("desktop"));
    if (!variants.contains(variant)) {
        KWO_LOG(4) << "Zelq: unknown variant " << variant << "; using desktop";
        variant = QStringLiteral("desktop");
    }
    m_Variant = variant;

    m_BrandingColors.clear();
    const QJsonObject brandingColors =
        m_Seed.value(QStringLiteral("branding")).toObject().value(QStringLiteral("colors")).toObject();
    for (auto it = brandingColors.begin(); it != brandingColors.end(); ++it)
        m_BrandingColors.insert(it.key(), it.value().toString());

    m_Timing = Timing();
    m_Timing.apply(m_Seed.value(QStringLiteral("timing")).toObject());
    double scale = 1.0;
    const QString scaleText = qEnvironmentVariable("ZELQ_SIM_TIMESCALE");
    if (!scaleText.isEmpty()) {
        bool valid = false;
        scale = scaleText.toDouble(&valid);
        if (!valid)
            scale = 1.0;
    }
    m_Clock->setTimeScale(scale);
    m_Clock->setNow(QDateTime());

    m_Host->reset(*m_Account);
    m_People->reset(*m_Account);
    m_ChatServer->reset(*m_Account);
    m_ServerCompletions->reset(*m_Account);
    // The meeting-only variant is installed as the meeting-only edition.
    setRunModeDefault(m_Variant == QLatin1String("ondrel")
                          ? int(Setting::RunModeOndrel)
                          : m_Seed.value(QStringLiteral("runModeDefault")).toInt(0));
}

QJsonObject Service::seed() const { return m_Seed; }
QString Service::variant() const { return m_Variant; }
int Service::runModeDefault() const { return m_RunModeDefault; }
Clock* Service::clock() const { return m_Clock; }
const Timing& Service::timing() const { return m_Timing; }
Client* Service::client() const { return m_Client; }

void Service::recordRequest(const QString& what, const QVariantMap& args)
{
    m_RequestLog->append(what, args);
}

void Service::registerClient(Client* client) { m_Client = client; }

void Service::reset()
{
    if (m_Client && m_Client->m_Session) {
        delete m_Client->m_Session.data();
        m_Client->m_SigningOut = false;
        m_Client->m_QuitAfterSignOut = false;
    }
    m_RequestLog->clear();
    m_AccessCodeBranded = false;
    m_LongLivedToken = false;
    m_LoginUiWaiting = false;
    Logging::ApacheLogger::clearCategoryLevels();
    m_ConfigOverrides.clear();
    m_Features.clear();
    m_CallCenterAssigned = false;
    m_UpdateAvailable = false;
    m_LastAnnouncedVersion.clear();
    resetLinks();
    resetSessionObjects();
    load();
}


void Service::setRunModeDefault(int mode)
{
    if (mode < Setting::RunModeNormal || mode > Setting::RunModeOndrel) {
        KWO_LOG(4) << "Zelq: run mode " << mode << " out of range";
        return;
    }
    m_RunModeDefault = mode;
    Setting::Settings::setRunMode(Setting::RunMode(mode));
}

void Service::setTimeScale(double scale) { m_Clock->setTimeScale(scale); }

void Service::setVariant(const QString& variant)
{
    static const QStringList variants = {QStringLiteral("desktop"), QStringLiteral("ucaas"),
                                         QStringLiteral("pluvo"), QStringLiteral("ondrel"),
                                         QStringLiteral("tessaro")};
    if (!variants.contains(variant)) {
        KWO_LOG(4) << "Zelq: unknown variant " << variant;
        return;
    }
    m_Variant = variant;
}

void Service::setOnTheFlyBrandingEnabled(bool enabled)
{
    Setting::Settings::setOnTheFlyBrandingEnabled(enabled);
}

void Service::setBrandingColors(const QMap<QString, QString>& colors) { m_BrandingColors = colors; }

QMap<QString, QString> Service::brandingColors() const { return m_BrandingColors; }

void Service::deliverBrandingColors()
{
    if (!Setting::Settings::isOnTheFlyBrandingEnabled() || m_BrandingColors.isEmpty())
        return;
    if (auto* parser = Utils::OnTheFlyBrandingParser::instance())
        emit parser->colorsParsed(m_BrandingColors);
}

void Service::openTestSession()
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: openTestSession: no client";
        return;
    }
    if (m_Client->m_Session) {
        KWO_LOG(4) << "Zelq: openTestSession: a session is already open";
        return;
    }
    const QMap<int, QVariant> values = sessionConfigurationValues();
    auto* session = new Sessions::SessionManagerBase(m_Client);
    auto* sessionConfig = new Configuration::Config(values, m_Client);
    session->m_Config = sessionConfig;
    const QString user =
        m_Seed.value(QStringLiteral("account")).toObject().value(QStringLiteral("user")).toString();
    session->m_UserLocalData = new Databases::UserLocalData(user, session);
    attachLinkObjects(session, user);
    session->m_LoginHandler = m_Client->getLoginHandler();
    attachSessionObjects(session);
    if (m_Features.contains(QStringLiteral("callCenter")))
        session->m_CallCenterAgentHandler =
            new Services::CallCenterAgentHandler(m_CallCenterAssigned, session);
    if (m_Features.contains(QStringLiteral("guest")))
        session->m_GuestHandler = new Services::Xmpp::XmppGuestHandler(session);
    m_Client->openSession(session, sessionConfig);
}

void Service::setConfigValue(int key, const QVariant& value)
{
    m_ConfigOverrides.insert(key, value);
}

void Service::enableFeature(const QString& name, bool enabled)
{
    static const QStringList known = {
        QStringLiteral("callCenter"), QStringLiteral("guest"), QStringLiteral("vesto"),
        QStringLiteral("lync"), QStringLiteral("outlook"), QStringLiteral("callProtocol"),
        QStringLiteral("presence"), QStringLiteral("otherPresence"),
        QStringLiteral("superPresence"), QStringLiteral("location"), QStringLiteral("media")};
    if (!known.contains(name)) {
        KWO_LOG(4) << "Zelq: enableFeature: unknown feature " << name;
        return;
    }
    m_Features.removeAll(name);
    if (enabled)
        m_Features.append(name);
}

void Service::setCallCenterServiceAssigned(bool assigned)
{
    m_CallCenterAssigned = assigned;
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (session && session->callCenterAgentHandler())
        session->callCenterAgentHandler()->setServiceAssigned(assigned);
}

void Service::setGuestFeatureActionsEnabled(bool enabled)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (!session || !session->guestHandler()) {
        KWO_LOG(4) << "Zelq: setGuestFeatureActionsEnabled: no guest handler";
        return;
    }
    emit session->guestHandler()->enableFeatureActions(enabled);
}

void Service::generateGuestInvitation(const QString& room)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (!session || !session->guestHandler()) {
        KWO_LOG(4) << "Zelq: generateGuestInvitation: no guest handler";
        return;
    }
    session->guestHandler()->generateInvitation(room);
}

// The seed's numbered configuration values with the tests' overrides on top.
QMap<int, QVariant> Service::sessionConfigurationValues() const
{
    QMap<int, QVariant> values;
    const QJsonObject config = m_Seed.value(QStringLiteral("configuration")).toObject();
    for (auto it = config.begin(); it != config.end(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (isNumber)
            values.insert(key, it.value().toVariant());
    }
    for (auto it = m_ConfigOverrides.cbegin(); it != m_ConfigOverrides.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void Service::closeSession()
{
    if (!m_Client || !m_Client->m_Session) {
        KWO_LOG(4) << "Zelq: closeSession: no open session";
        return;
    }
    m_Client->finishSession();
}



QVariantList Service::requests() const { return m_RequestLog->entries(); }
void Service::clearRequests() { m_RequestLog->clear(); }

void Service::setLogLevel(const QString& category, int level)
{
    Logging::ApacheLogger::setCategoryLevel(category, level);
}

bool Service::isUpdateAvailable() const { return m_UpdateAvailable; }
QVariantMap Service::lastAnnouncedVersion() const { return m_LastAnnouncedVersion; }

void Service::announceVersion(const QVariantMap& version)
{
    m_UpdateAvailable = true;
    m_LastAnnouncedVersion = version;
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: announceVersion: no client";
        return;
    }
    auto flag = [&version](const char* key) { return version.value(QLatin1String(key)).toBool(); };
    emit m_Client->newVersionFound(flag("alreadyDownloaded"), flag("mandatory"), flag("automatic"),
                                   flag("byMenu"), version.value(QStringLiteral("url")).toUrl(),
                                   flag("migration"));
}

void Service::noUpdate()
{
    m_UpdateAvailable = false;
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: noUpdate: no client";
        return;
    }
    emit m_Client->noNewUpdate();
}

void Service::downloadProgress(qint64 done, qint64 total)
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: downloadProgress: no client";
        return;
    }
    emit m_Client->downloadInProgress(done, total);
}

void Service::failDownload(bool mandatory)
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: failDownload: no client";
        return;
    }
    emit m_Client->updateDownloadError(mandatory);
}

} // namespace Simulation
} // namespace Zelq
