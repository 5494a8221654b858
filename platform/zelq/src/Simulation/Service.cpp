#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QDateTime>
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

bool envFlag(const char* name) { return qEnvironmentVariable(name) == QLatin1String("1"); }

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

void Timing::apply(const QJsonObject& o)
{
    const struct
    {
        const char* name;
        int* field;
    } fields[] = {
        {"signInStep", &signInStep},
        {"sessionOpen", &sessionOpen},
        {"subSessionConnect", &subSessionConnect},
        {"callRemoteRinging", &callRemoteRinging},
        {"callRemoteAnswer", &callRemoteAnswer},
        {"callHoldAck", &callHoldAck},
        {"incomingCallTimeout", &incomingCallTimeout},
        {"serverRoundTrip", &serverRoundTrip},
        {"searchPartial", &searchPartial},
        {"searchFinal", &searchFinal},
        {"fileTransferTick", &fileTransferTick},
        {"shareStart", &shareStart},
        {"downloadTick", &downloadTick},
        {"presenceFanOut", &presenceFanOut},
    };
    for (const auto& f : fields) {
        const QJsonValue v = o.value(QLatin1String(f.name));
        if (v.isDouble())
            *f.field = v.toInt();
    }
}

Clock::Clock(QObject* parent) : QObject(parent) {}

QDateTime Clock::now() const { return m_Now.isValid() ? m_Now : QDateTime::currentDateTime(); }
void Clock::setNow(const QDateTime& now) { m_Now = now; }
double Clock::timeScale() const { return m_TimeScale; }
void Clock::setTimeScale(double scale) { m_TimeScale = scale < 0 ? 0 : scale; }

void Clock::schedule(int ms, QObject* receiver, std::function<void()> fn)
{
    if (ms < 0 || !receiver)
        return;
    const int scaled = qRound(ms * m_TimeScale);
    if (scaled <= 0)
        QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
    else
        QTimer::singleShot(scaled, receiver, std::move(fn));
}

Service::Service(QObject* parent) : QObject(parent), m_Clock(new Clock(this))
{
    initZelqResources();
    if (g_Instance)
        KWO_LOG(4) << "Zelq: a second simulated service replaces the first";
    g_Instance = this;
    load();
}

Service::~Service()
{
    if (g_Instance == this)
        g_Instance = nullptr;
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

    m_FailInitialize = envFlag("ZELQ_SIM_FAIL_INITIALIZE");
    m_UserAdmin = envFlag("ZELQ_SIM_USER_ADMIN");
    m_RunningElevated = false;
    m_ElevatedStartResult = envFlag("ZELQ_SIM_ELEVATED_START");
    setRunModeDefault(m_Seed.value(QStringLiteral("runModeDefault")).toInt(0));
}

QJsonObject Service::seed() const { return m_Seed; }
QString Service::variant() const { return m_Variant; }
int Service::runModeDefault() const { return m_RunModeDefault; }
Clock* Service::clock() const { return m_Clock; }
const Timing& Service::timing() const { return m_Timing; }
bool Service::isInitializeFailing() const { return m_FailInitialize; }
bool Service::isUserAdmin() const { return m_UserAdmin; }
bool Service::isRunningElevated() const { return m_RunningElevated; }
bool Service::elevatedStartResult() const { return m_ElevatedStartResult; }
Client* Service::client() const { return m_Client; }

void Service::recordRequest(const QString& what, const QVariantMap& args)
{
    m_Requests.append(QVariantMap{{QStringLiteral("what"), what},
                                  {QStringLiteral("args"), args},
                                  {QStringLiteral("time"), m_Clock->now()}});
    emit requestSeen(what, args);
}

void Service::registerClient(Client* client) { m_Client = client; }

void Service::reset()
{
    if (m_Client && m_Client->m_Session) {
        delete m_Client->m_Session.data();
        m_Client->m_SigningOut = false;
        m_Client->m_QuitAfterSignOut = false;
    }
    m_Requests.clear();
    load();
}

void Service::failInitialize() { m_FailInitialize = true; }

void Service::setRunModeDefault(int mode)
{
    if (mode < Setting::RunModeNormal || mode > Setting::RunModeOndrel) {
        KWO_LOG(4) << "Zelq: run mode " << mode << " out of range";
        return;
    }
    m_RunModeDefault = mode;
    Setting::Settings::setRunMode(Setting::RunMode(mode));
}

void Service::setUserAdmin(bool admin) { m_UserAdmin = admin; }
void Service::setRunningElevated(bool elevated) { m_RunningElevated = elevated; }
void Service::setElevatedStartResult(bool result) { m_ElevatedStartResult = result; }
void Service::setTimeScale(double scale) { m_Clock->setTimeScale(scale); }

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
    QMap<int, QVariant> values;
    const QJsonObject config = m_Seed.value(QStringLiteral("configuration")).toObject();
    for (auto it = config.begin(); it != config.end(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (isNumber)
            values.insert(key, it.value().toVariant());
    }
    m_Client->openSession(new Sessions::SessionManagerBase(m_Client),
                          new Configuration::Config(values, m_Client));
}

void Service::closeSession()
{
    if (!m_Client || !m_Client->m_Session) {
        KWO_LOG(4) << "Zelq: closeSession: no open session";
        return;
    }
    m_Client->finishSession();
}

QVariantList Service::requests() const { return m_Requests; }
void Service::clearRequests() { m_Requests.clear(); }

} // namespace Simulation
} // namespace Zelq
