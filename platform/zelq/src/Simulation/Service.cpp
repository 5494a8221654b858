/*
 * Owns the simulated server: the clock, the account model, the request log and the parts, all
 * children of the one Service that instance() hands out. load() is the centre: it reads a seed,
 * loads the account from it, sets timing and clock, then resets each part from the account. The
 * constructor, loadSeed() and reset() all go through it, and reset() first closes the session and
 * clears state kept outside this object. The other methods give access to the parts or pass
 * commands on to the part, clock or setting concerned.
 */
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/JsonReader.h>
#include <Zelq/Simulation/ScriptRunner.h>

#include "ModuleState.h"
#include "Simulation/CallServer.h"
#include "Simulation/ChatServer.h"
#include "Simulation/ShareServer.h"
#include "Simulation/ConversationServer.h"
#include "Simulation/Host.h"
#include "Simulation/MeetingServer.h"
#include "Simulation/PortalServer.h"
#include "Simulation/VerificationServer.h"
#include "Simulation/StatusServer.h"
#include "Simulation/PeopleServer.h"
#include "Simulation/SearchBackend.h"
#include "Simulation/ServerCompletions.h"
#include "Simulation/RequestLog.h"
#include "Simulation/SessionBuilder.h"
#include "Simulation/SessionServer.h"
#include "Simulation/SignInServer.h"
#include "Simulation/UpdateServer.h"

#include <Zelq/Client.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Clock.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QFile>
#include <QJsonDocument>

// Resources of a static library must be registered by hand.
static void initZelqResources() { Q_INIT_RESOURCE(zelq); }

namespace Zelq {
namespace Simulation {

namespace {

// The service built last, not owned here; null once that one is destroyed.
Service* g_Instance = nullptr;

const QString kBuiltInSeed = QStringLiteral(":/zelq/simulation/seed.json");

// An unreadable file gives one log line and an empty object (the account model then
// falls back to the minimal account).
QJsonObject readSeed(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        KWO_LOG(4) << "Zelq: seed " << path << " cannot be read";
        return {};
    }
    Utils::JsonReader::Error error;
    const QJsonDocument doc = Utils::JsonReader::read(file.readAll(), &error);
    // Two tests, because a text such as [1, 2] is valid JSON and gives no error text but is still
    // no seed.
    if (!error.text.isEmpty() || !doc.isObject()) {
        KWO_LOG(4) << "Zelq: seed " << path << " is not a JSON object: " << error.text;
        return {};
    }
    return doc.object();
}

} // namespace

Service::Service(QObject* parent)
    : QObject(parent),
      m_Clock(new Clock(this)),
      m_Account(new AccountModel(this)),
      m_RequestLog(new RequestLog(this)),
      m_Host(new Host(this)),
      m_SignInServer(new SignInServer(this)),
      m_UpdateServer(new UpdateServer(this)),
      m_SessionServer(new SessionServer(this)),
      m_CallServer(new CallServer(this)),
      m_People(new PeopleServer(this)),
      m_ChatServer(new ChatServer(this)),
      m_ShareServer(new ShareServer(this)),
      m_ServerCompletions(new ServerCompletions(this)),
      m_SearchBackend(new SearchBackend(this)),
      m_StatusServer(new StatusServer(this)),
      m_ConversationServer(new ConversationServer(this)),
      m_PortalServer(new PortalServer(this)),
      m_VerificationServer(new VerificationServer(this)),
      m_MeetingServer(new MeetingServer(this))
{
    initZelqResources();
    if (g_Instance)
        KWO_LOG(4) << "Zelq: a second simulated service replaces the first";
    g_Instance = this;
    // Connected before load(), so that a request seen while loading is passed on too.
    connect(m_RequestLog, &RequestLog::requestSeen, this, &Service::requestSeen);
    load();
}

CallServer* Service::callServer() const { return m_CallServer; }
PeopleServer* Service::people() const { return m_People; }
ChatServer* Service::chatServer() const { return m_ChatServer; }
ShareServer* Service::shareServer() const { return m_ShareServer; }
ServerCompletions* Service::serverCompletions() const { return m_ServerCompletions; }
SearchBackend* Service::searchBackend() const { return m_SearchBackend; }
StatusServer* Service::statusServer() const { return m_StatusServer; }
ConversationServer* Service::conversationServer() const { return m_ConversationServer; }
PortalServer* Service::portalServer() const { return m_PortalServer; }
VerificationServer* Service::verificationServer() const { return m_VerificationServer; }
MeetingServer* Service::meetingServer() const { return m_MeetingServer; }
// A service that was replaced must leave the pointer alone, or destroying it would hide the newer
// one.
Service::~Service()
{
    if (g_Instance == this)
        g_Instance = nullptr;
}

Service* Service::instance() { return g_Instance; }

AccountModel* Service::account() const { return m_Account; }
RequestLog* Service::requestLog() const { return m_RequestLog; }
Host* Service::host() const { return m_Host; }
SignInServer* Service::signInServer() const { return m_SignInServer; }
UpdateServer* Service::updateServer() const { return m_UpdateServer; }
SessionServer* Service::sessionServer() const { return m_SessionServer; }
Clock* Service::clock() const { return m_Clock; }
const Timing& Service::timing() const { return m_State.timing; }
QJsonObject Service::seed() const { return m_State.seed; }
// Read from the session server's data instead of a copy, so the two cannot differ.
QString Service::variant() const { return m_SessionServer->data().variant; }
int Service::runModeDefault() const { return m_State.runModeDefault; }
Client* Service::client() const { return m_Client; }
// The client is stored before the script runner starts, since the runner is given this service and
// may ask it for client().
void Service::registerClient(Client* client)
{
    m_Client = client;
    ScriptRunner::startFromEnvironment(this);
}

// The last entry of the sign-in server's list, or null when the list is empty.
QAuthenticator* Service::lastProxyAuthenticator() const
{
    const QList<QAuthenticator*> all = m_SignInServer->proxyAuthenticators();
    return all.isEmpty() ? nullptr : all.last();
}

QList<QAuthenticator*> Service::proxyAuthenticators() const
{
    return m_SignInServer->proxyAuthenticators();
}

void Service::recordRequest(const QString& what, const QVariantMap& args)
{
    m_RequestLog->append(what, args);
}

void Service::applied(const char* op) { emit eventApplied(QString::fromLatin1(op)); }

// The seed (ZELQ_SIM_SEED, else the built-in one), the timing and every part's state.
void Service::load()
{
    // A path given to loadSeed() wins over the environment variable, which wins over the built-in
    // seed. The variable is read again at each load.
    const QString custom =
        m_SeedOverride.isEmpty() ? qEnvironmentVariable("ZELQ_SIM_SEED") : m_SeedOverride;
    // Built from defaults and assigned whole further down, so timing changed by setTiming() does
    // not outlive a load.
    State state;
    state.seed = readSeed(custom.isEmpty() ? kBuiltInSeed : custom);
    if (state.seed.isEmpty())
        state.seed = AccountModel::minimalSeed();
    m_Account->load(state.seed, custom.isEmpty() ? QStringLiteral("the built-in seed") : custom, custom.isEmpty());

    state.timing.apply(m_Account->timing());
    double scale = 1.0;
    const QString scaleText = qEnvironmentVariable("ZELQ_SIM_TIMESCALE");
    if (!scaleText.isEmpty()) {
        bool valid = false;
        scale = scaleText.toDouble(&valid);
        if (!valid)
            scale = 1.0;
    }
    // State and clock are set before the parts are reset, so a part that reads the timing or the
    // time in its reset() gets the new values.
    m_State = state;
    m_Clock->setTimeScale(scale);
    m_Clock->setNow(QDateTime());

    m_Host->reset(*m_Account);
    m_SignInServer->reset(*m_Account);
    m_UpdateServer->reset(*m_Account);
    // Has to come before the run mode is chosen at the end, because variant() reads this part's
    // data.
    m_SessionServer->reset(*m_Account);
    m_CallServer->reset(*m_Account);
    m_People->reset(*m_Account);
    m_ChatServer->reset(*m_Account);
    m_ShareServer->reset(*m_Account);
    m_ServerCompletions->reset(*m_Account);
    m_SearchBackend->reset(*m_Account);
    m_StatusServer->reset(*m_Account);
    m_ConversationServer->reset(*m_Account);
    m_PortalServer->reset(*m_Account);
    m_VerificationServer->reset(*m_Account);
    m_MeetingServer->reset(*m_Account);
    // The meeting-only variant is installed as the meeting-only edition.
    setRunModeDefault(variant() == QLatin1String("ondrel") ? int(Setting::RunModeOndrel)
                                                           : m_Account->runModeDefault());
}

// The order matters: the session is closed while the parts still hold the state it was built on,
// and load() comes last, when the settings of the previous run are gone.
void Service::reset()
{
    if (m_Client && m_Client->currentSession()) {
        // The normal path first, so the program sees sessionClosed; whatever is left of a
        // half-built session goes at once.
        m_SessionServer->closeSession();
        SessionBuilder::discard(m_Client);
    }
    m_Clock->setManual(false);
    m_Clock->clear();
    m_RequestLog->clear();
    // Without this, load() would read the path of an earlier loadSeed() again instead of going
    // back to the environment or the built-in seed.
    m_SeedOverride.clear();
    Internal::resetModuleState();
    Logging::ApacheLogger::clearCategoryLevels();
    load();
    applied("reset");
}

// Unlike reset(), this neither closes the session nor clears the request log. The path stays in
// force until reset() or another loadSeed(); an empty one selects the environment's seed or the
// built-in one.
bool Service::loadSeed(const QString& path)
{
    m_SeedOverride = path;
    load();
    applied("loadSeed");
    return !m_State.seed.isEmpty();
}

// The order is shared with the list in part(), which pairs the two by index: "calls" is at 4, and
// so is m_CallServer. Add a part at the same place in both.
QStringList Service::partNames()
{
    return {QStringLiteral("host"),    QStringLiteral("signIn"),        QStringLiteral("updates"),
            QStringLiteral("session"), QStringLiteral("calls"),         QStringLiteral("people"),
            QStringLiteral("chat"),    QStringLiteral("shares"),        QStringLiteral("completions"),
            QStringLiteral("search"),  QStringLiteral("status"),        QStringLiteral("conversations"),
            QStringLiteral("portal"),  QStringLiteral("verification"), QStringLiteral("meeting")};
}

QObject* Service::part(const QString& name) const
{
    const QList<Part*> parts = {m_Host,        m_SignInServer,      m_UpdateServer,  m_SessionServer,
                                m_CallServer,  m_People,            m_ChatServer,    m_ShareServer,
                                m_ServerCompletions, m_SearchBackend, m_StatusServer, m_ConversationServer,
                                m_PortalServer, m_VerificationServer, m_MeetingServer};
    const int index = partNames().indexOf(name);
    // An unknown name gives null.
    return index < 0 ? nullptr : parts.at(index);
}

// The account's snapshot with one more key, "parts", that maps part names to their state. A part
// with an empty state is left out.
QVariantMap Service::snapshot() const
{
    QVariantMap snapshot = m_Account->snapshot();
    // The parts' own state, by the names scripts use for them.
    QVariantMap parts;
    for (const QString& name : partNames()) {
        // The cast holds because the name comes from partNames(), so part() finds an entry, and
        // its entries are all Part objects.
        const QVariantMap state = static_cast<const Part*>(part(name))->snapshot();
        if (!state.isEmpty())
            parts.insert(name, state);
    }
    snapshot.insert(QStringLiteral("parts"), parts);
    return snapshot;
}
QVariantList Service::requests() const { return m_RequestLog->entries(); }
void Service::clearRequests() { m_RequestLog->clear(); }

// The mode is kept here for runModeDefault() and also handed to the settings. The range is tested
// before the cast to the enum, and a mode outside it leaves both as they were.
void Service::setRunModeDefault(int mode)
{
    if (mode < Setting::RunModeNormal || mode > Setting::RunModeOndrel) {
        KWO_LOG(4) << "Zelq: run mode " << mode << " out of range";
        return;
    }
    m_State.runModeDefault = mode;
    Setting::Settings::setRunMode(Setting::RunMode(mode));
}

void Service::setVariant(const QString& variant)
{
    if (!m_SessionServer->setVariant(variant))
        KWO_LOG(4) << "Zelq: unknown variant " << variant;
}

void Service::setOnTheFlyBrandingEnabled(bool enabled)
{
    Setting::Settings::setOnTheFlyBrandingEnabled(enabled);
}

// The level is kept by the logger, not in m_State, so it survives loadSeed(); reset() clears it.
void Service::setLogLevel(const QString& category, int level)
{
    Logging::ApacheLogger::setCategoryLevel(category, level);
}

// Lasts until the next load(), which sets the scale from the environment or to 1.0.
void Service::setTimeScale(double scale) { m_Clock->setTimeScale(scale); }

// Works on the timing in use, on top of what the seed gave, and lasts until the next load().
void Service::setTiming(const QVariantMap& intervals)
{
    m_State.timing.apply(QJsonObject::fromVariantMap(intervals));
}

// loadSeed() leaves this mode alone, while reset() switches it off.
void Service::setManualTime(bool manual) { m_Clock->setManual(manual); }
void Service::advance(int ms) { m_Clock->advance(ms); }
int Service::runPending() { return m_Clock->runPending(); }
// A time set here is given up at the next load(), which passes a null date instead.
void Service::setNow(const QDateTime& now) { m_Clock->setNow(now); }

} // namespace Simulation
} // namespace Zelq
