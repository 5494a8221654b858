#include <Zelq/Client.h>

#include "NotSimulated.h"
#include "Simulation/Host.h"
#include "Simulation/Parts.h"
#include "Utils/CredentialFiles.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/NetworkProxy/ProxyInitializer.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/NativeEventObserver.h>

#include <QAction>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Zelq {

namespace {

// credentials.dat never holds a secret: user names, credential types and flags only.
QByteArray emptyCredentials()
{
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                     {QStringLiteral("users"), QJsonArray()}})
        .toJson(QJsonDocument::Compact);
}

QByteArray emptyRecordSet()
{
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                     {QStringLiteral("records"), QJsonArray()}})
        .toJson(QJsonDocument::Compact);
}

int signInStep()
{
    auto* service = Simulation::Service::instance();
    return service ? service->timing().signInStep : 0;
}

// Runs fn after ms on the simulation's clock, or queued when there is none.
void later(int ms, QObject* receiver, std::function<void()> fn)
{
    if (auto* service = Simulation::Service::instance())
        service->clock()->schedule(ms, receiver, std::move(fn));
    else
        QMetaObject::invokeMethod(receiver, std::move(fn), Qt::QueuedConnection);
}

} // namespace

Client::Client(QAction* signOut, QAction* quit, QObject* parent)
    : Utils::LoggingSignalsProvider(parent),
      m_LoginHandler(new LoginHandler(this)),
      m_NativeEventObserver(new Utils::NativeEventObserver(this))
{
    // The program asks the user first (active calls) and then reaches cbActionSignout /
    // cbActionQuit itself; acting on the bare trigger would skip that question.
    Q_UNUSED(signOut)
    Q_UNUSED(quit)

    Setting::Settings app(1);
    m_BasicLogging = app.value(Setting::BasicLogging, false).toBool();
    m_AdvancedLogging = app.value(Setting::AdvancedLogging, false).toBool();
    connect(this, &LoggingSignalsProvider::basicLoggingEnabled, this, [this](bool on) {
        m_BasicLogging = on;
        applyLoggingLevel();
    });
    connect(this, &LoggingSignalsProvider::advancedLoggingEnabled, this, [this](bool on) {
        m_AdvancedLogging = on;
        applyLoggingLevel();
    });
    // The application has already deleted the files and reopened the log as its switches say;
    // deleting again would lose the fresh log and could switch logging back on.
    connect(this, &LoggingSignalsProvider::clearLogs, this, [] {
        if (auto* service = Simulation::Service::instance())
            service->recordRequest(QStringLiteral("clearLogs"), {});
    });

    connect(m_LoginHandler, &LoginHandler::signin, this, &Client::startSignIn);

    if (auto* service = Simulation::Service::instance())
        service->registerClient(this);
}

void Client::startSignIn()
{
    if (m_Session)
        return;
    emit sessionStateChange(nullptr, Sessions::SessionManagerBase::SigningIn);
    later(signInStep(), this, [this] {
        auto* service = Simulation::Service::instance();
        if (m_Session || !service || m_LoginHandler->getLoginState() != LoginHandler::SigningIn)
            return;
        int errorKind = 0;
        if (service->signInSucceeds(&errorKind)) {
            service->openTestSession();
            return;
        }
        emit sessionStateChange(nullptr, Sessions::SessionManagerBase::Stopped);
        emit sessionError(nullptr, Sessions::SessionManagerBase::Authenticating,
                          Sessions::SessionManagerBase::Error(errorKind));
        m_LoginHandler->setLoginState(LoginHandler::SignedOut);
    });
}

void Client::stopSession(Sessions::SessionManagerBase* session,
                         Sessions::SessionManagerBase::Error error)
{
    if (!session || session != m_Session)
        return;
    emit sessionStateChange(session, Sessions::SessionManagerBase::Stopped);
    if (error != Sessions::SessionManagerBase::ErrNone)
        emit sessionError(session, Sessions::SessionManagerBase::Operating, error);
    finishSession();
}

Client::~Client()
{
    delete m_Session.data();
}

void Client::applyLoggingLevel()
{
    Logging::ApacheLogger::setLevel(m_AdvancedLogging ? 5000 : m_BasicLogging ? 20000 : 40000);
}

bool Client::Initialize(const QString& encryptedDbPath, const QString& credentialsFilePath)
{
    Simulation::recordRequest(QStringLiteral("client.initialize"),
                              {{QStringLiteral("encryptedDbPath"), encryptedDbPath},
                               {QStringLiteral("credentialsFilePath"), credentialsFilePath}});
    if (Simulation::host() && Simulation::host()->data().initializeFailing) {
        KWO_LOG(4) << "Zelq: Client::Initialize failed (simulated)";
        return false;
    }
    if (encryptedDbPath.isEmpty() || credentialsFilePath.isEmpty()) {
        KWO_LOG(4) << "Zelq: Client::Initialize: empty credential file path";
        return false;
    }

    QByteArray credentials;
    if (QFileInfo::exists(credentialsFilePath)) {
        if (!Utils::CredentialFiles::readExistingPrivate(credentialsFilePath, &credentials)) {
            KWO_LOG(4) << "Zelq: Client::Initialize: cannot open " << credentialsFilePath;
            return false;
        }
    } else {
        credentials = emptyCredentials();
        if (!Utils::CredentialFiles::writePrivate(credentialsFilePath, credentials)) {
            KWO_LOG(4) << "Zelq: Client::Initialize: cannot create " << credentialsFilePath;
            return false;
        }
    }

    QByteArray sealed;
    if (QFileInfo::exists(encryptedDbPath)) {
        if (!Utils::CredentialFiles::readExistingPrivate(encryptedDbPath, &sealed)) {
            KWO_LOG(4) << "Zelq: Client::Initialize: cannot open " << encryptedDbPath;
            return false;
        }
        QByteArray plain;
        // A lost or replaced key only means nothing is remembered.
        if (!Utils::CredentialFiles::unseal(sealed, &plain))
            KWO_LOG(4) << "Zelq: Client::Initialize: stored credentials cannot be read; "
                          "nothing remembered";
    } else if (!Utils::CredentialFiles::seal(emptyRecordSet(), &sealed)
               || !Utils::CredentialFiles::writePrivate(encryptedDbPath, sealed)) {
        KWO_LOG(4) << "Zelq: Client::Initialize: cannot create " << encryptedDbPath;
        return false;
    }

    m_RememberedUsers.clear();
    const QJsonObject doc = QJsonDocument::fromJson(credentials).object();
    for (const QJsonValue& user : doc.value(QStringLiteral("users")).toArray()) {
        const QString name = user.toObject().value(QStringLiteral("user")).toString();
        if (!name.isEmpty())
            m_RememberedUsers.append(name);
    }
    return true;
}

LoginHandler* Client::getLoginHandler() { return m_LoginHandler; }
Sessions::SessionManagerBase* Client::currentSession() const { return m_Session; }
Configuration::Config* Client::getConfig() const { return m_Config; }
Utils::NativeEventObserver* Client::getNativeEventObserver() { return m_NativeEventObserver; }
NetworkProxy::ProxyInitializer* Client::getProxyInitializer() { return m_ProxyInitializer; }

Utils::Credentials::CredentialsManager* Client::getCredentialsManager()
{
    if (!m_CredentialsManager)
        m_CredentialsManager = new Utils::Credentials::CredentialsManager(this);
    return m_CredentialsManager;
}

Utils::Credentials::UserCredentials Client::getUserCredentials() const
{
    Utils::Credentials::UserCredentials credentials;
    if (m_CredentialsManager)
        m_CredentialsManager->getCurrentCredentials(credentials);
    return credentials;
}

void Client::createProxyInitializer()
{
    if (!m_ProxyInitializer)
        m_ProxyInitializer = new NetworkProxy::ProxyInitializer(this);
    later(signInStep(), this, [this] { emit proxyInitializerFinished(); });
}

bool Client::signin(const QUrl& meetingUrl)
{
    if (m_Session) {
        KWO_LOG(4) << "Zelq: Client::signin: a session exists already";
        return false;
    }
    if (!meetingUrl.isValid()) {
        KWO_LOG(4) << "Zelq: Client::signin: invalid meeting link";
        return false;
    }
    using Sessions::OndrelSessionManager;
    auto* manager = new OndrelSessionManager(meetingUrl, this);
    m_Session = manager;
    connect(manager, &OndrelSessionManager::stopRequested, this,
            [this, manager](Sessions::SessionManagerBase::Error error) {
                later(signInStep(), manager, [this, manager, error] {
                    if (m_Session != manager)
                        return;
                    if (error != Sessions::SessionManagerBase::ErrNone)
                        emit sessionError(manager, manager->getState(), error);
                    finishSession();
                });
            });
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("meetingSignin"),
                               {{QStringLiteral("url"), meetingUrl}});
    // The meeting answers: it is being joined as a member until told otherwise. Then the
    // session opens and the meeting's call rings and connects, unless a test has already
    // taken the meeting in hand.
    later(signInStep(), manager, [this, manager, meetingUrl] {
        if (manager->ondSession())
            return;
        auto* meeting = new Sessions::OndrelSession;
        meeting->setState(Sessions::SubSession::Connecting);
        meeting->setOwnParticipant(new Sessions::OndrelParticipant(1));
        manager->setOndSession(meeting);
        later(Simulation::timing().sessionOpen, manager, [this, manager, meetingUrl] {
            auto* service = Simulation::Service::instance();
            if (!service || m_Session != manager
                || manager->getState() != Sessions::SessionManagerBase::Connecting)
                return;
            service->meetingJoin(meetingUrl.toString(),
                                 {{QStringLiteral("callProgress"), true}});
        });
    });
    return true;
}

void Client::openSession(Sessions::SessionManagerBase* session, Configuration::Config* config)
{
    if (m_Config && m_Config != config)
        m_Config->deleteLater();
    m_Config = config;
    m_Session = session;
    m_LoginHandler->setLoginState(LoginHandler::SignedIn);
    // The service hands out its branding colours with the sign-in.
    if (auto* service = Simulation::Service::instance())
        service->deliverBrandingColors();
    emit sessionOpened(*session);
}

void Client::finishSession()
{
    Sessions::SessionManagerBase* session = m_Session;
    m_SigningOut = false;
    if (session) {
        m_Session.clear();
        emit sessionClosed(*session);
        session->deleteLater();
    }
    m_LoginHandler->setLoginState(LoginHandler::SignedOut);
    if (m_QuitAfterSignOut) {
        m_QuitAfterSignOut = false;
        emit quit();
    }
}

void Client::cbActionSignout()
{
    if (!m_Session) {
        KWO_LOG(1) << "Client::cbActionSignout: not signed in";
        return;
    }
    if (m_SigningOut)
        return;
    m_SigningOut = true;
    m_LoginHandler->setLoginState(LoginHandler::SigningOut);
    later(signInStep(), this, [this] {
        if (m_SigningOut)
            finishSession();
    });
}

void Client::cbActionQuit()
{
    if (!m_Session) {
        emit quit();
        return;
    }
    m_QuitAfterSignOut = true;
    cbActionSignout();
}

void Client::maybeQuit()
{
    if (!m_Session)
        emit quit();
}

// The user's answers to an update reach the service; the simulation downloads nothing.
static void recordUpdateAnswer(const char* what)
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QString::fromLatin1(what), {});
}
void Client::updateTriggered() { recordUpdateAnswer("updateTriggered"); }
void Client::updateRejected() { recordUpdateAnswer("updateRejected"); }
void Client::updateVersionSkipped() { recordUpdateAnswer("updateVersionSkipped"); }
void Client::versionUpdateDialogClosed() { recordUpdateAnswer("versionUpdateDialogClosed"); }
void Client::disclaimerAccepted()
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("disclaimerAccepted"), {});
}

void Client::sendCredentials(const QString&, const QString&)
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("sendCredentials"), {});
}

void Client::pwdUpdateFailedOrCancelled()
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("pwdUpdateFailedOrCancelled"), {});
}

void Client::pwdUpdateSuccessful()
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("pwdUpdateSuccessful"), {});
}
void Client::disclaimerRejected() { emit closeApplication(); }

} // namespace Zelq
