/*
 * Takes a client from stored credentials through sign-in to an open session and back to signed
 * out, with a simulated service giving the answers. A form sign-in ends in SessionBuilder, a
 * meeting link in a manager created here; both share m_Session, so one excludes the other.
 * Sign-out, server closes and failures meet in finishSession, which also carries out a postponed
 * quit. The login handler holds the form's values and the login state, and delayed steps check
 * state again because it may have changed meanwhile. Initialize must have succeeded before
 * passwords are saved, since the paths it stores gate the later writes.
 */
#include <Zelq/Client.h>
#include <Zelq/Utils/JsonReader.h>

#include "NotSimulated.h"
#include "Simulation/Host.h"
#include "Simulation/Parts.h"
#include <Zelq/Simulation/Timing.h>
#include "Simulation/SessionBuilder.h"
#include "Simulation/SessionServer.h"
#include "Simulation/SignInServer.h"
#include "Simulation/UpdateServer.h"
#include "Utils/CredentialFiles.h"
#include "Utils/CredentialStore.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/NetworkProxy/ProxyInitializer.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/NativeEventObserver.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>
#include <Zelq/NetworkProxy/SessionProxyFactory.h>
#include <Kwo/Core/Logging/Logger.h>

#include <QAuthenticator>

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
    // Initialize parses this same text right after writing it, so the key must stay the "users" it
    // looks up there; the empty array yields no remembered names.
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                     {QStringLiteral("users"), QJsonArray()}})
        .toJson(QJsonDocument::Compact);
}

// Initialize seals this before writing it, so the database file is never created with plain
// content, even when it has no records.
QByteArray emptyRecordSet()
{
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                     {QStringLiteral("records"), QJsonArray()}})
        .toJson(QJsonDocument::Compact);
}

// Asks for the timing on each call instead of keeping a copy, so the delay is the one in force
// when a step is scheduled.
int signInStep() { return Simulation::timing().signInStep; }
using Simulation::later;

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
    // The two switches are kept as separate flags because turning advanced logging off has to fall
    // back to whatever basic logging says; applyLoggingLevel combines them.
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
    connect(this, &LoggingSignalsProvider::clearLogs, this,
            [] { Simulation::recordRequest(QStringLiteral("client.clearLogs")); });

    connect(m_LoginHandler, &LoginHandler::signin, this, &Client::startSignIn);
    followService();
    followSignInSettings();
}

// Wires the simulated servers' requests to this client. Without a service instance it returns
// before the first connection, and the client then reacts to its own calls alone.
void Client::followService()
{
    auto* service = Simulation::Service::instance();
    if (!service)
        return;
    service->registerClient(this);
    Simulation::SessionServer* sessions = Simulation::sessionServer();
    // A close asked for by the server skips the signing-out delay of cbActionSignout and ends the
    // session at once. The check matters because finishSession without a session would still reset
    // the login state and could emit a pending quit.
    connect(sessions, &Simulation::SessionServer::closeRequested, this, [this] {
        if (m_Session)
            finishSession();
        else
            KWO_LOG(4) << "Zelq: closeSession: no open session";
    });
    // The kind is cast straight to the error enum, so a sender has to use its values; ErrNone
    // stops the session without a sessionError. With no session the call below still runs, but
    // stopSession returns on the null pointer.
    connect(sessions, &Simulation::SessionServer::failureRequested, this, [this](int kind) {
        if (!m_Session)
            KWO_LOG(4) << "Zelq: failSession: no open session";
        stopSession(m_Session, Sessions::SessionManagerBase::Error(kind));
    });
    connect(sessions, &Simulation::SessionServer::passwordChangeNetworkFailed, this, &Client::pwdUpdateNetworkError);
    Simulation::SignInServer* signIn = Simulation::signInServer();
    connect(signIn, &Simulation::SignInServer::disclaimerRequired, this, &Client::showDisclaimerDialog);
    connect(signIn, &Simulation::SignInServer::configurationUpdateOffered, this,
            &Client::showConfigureUpdateDialog);
    // The credentials are fetched into local copies, so the changed days must be put back twice:
    // into the user's set, then into the manager. The signal comes last, so that a receiver asking
    // for the credentials finds the new number of days.
    connect(signIn, &Simulation::SignInServer::passwordExpiring, this, [this](int days, bool onlyNotify) {
        Utils::Credentials::CredentialsManager* manager = getCredentialsManager();
        Utils::Credentials::UserCredentials credentials;
        manager->getCurrentCredentials(credentials);
        Utils::Credentials::CredentialsData data = credentials.getCredentials(Utils::Credentials::Qorx);
        data.daysToExpiry = days;
        credentials.setCredentials(Utils::Credentials::Qorx, data);
        manager->updateCredentials(credentials);
        emit credentialsUpdateNeeded(days, onlyNotify);
    });
    // Once a proxy initializer exists its factory handles the request; before that the login
    // handler has to, because a proxy can ask for a sign-in before createProxyInitializer was
    // called.
    connect(signIn, &Simulation::SignInServer::proxyAuthRequired, this,
            [this](const QNetworkProxy& proxy, QAuthenticator* authenticator) {
                if (m_ProxyInitializer)
                    m_ProxyInitializer->getProxyFactory()->requestAuthentication(proxy, authenticator);
                else
                    m_LoginHandler->requestProxyAuthentication(proxy, authenticator);
            });
    connect(sessions, &Simulation::SessionServer::credentialTypesChanged, this, &Client::applyServerCredentials);
    connect(sessions, &Simulation::SessionServer::ldapCredentialsChanged, this, &Client::applyServerCredentials);
    Simulation::UpdateServer* updates = Simulation::updateServer();
    connect(updates, &Simulation::UpdateServer::versionAnnounced, this, [this](const QVariantMap& version) {
        // A key missing from the map gives an invalid QVariant, which reads as false. A map
        // holding just mandatory = true therefore announces (false, true, false, false, empty url,
        // false).
        auto flag = [&version](const char* key) { return version.value(QLatin1String(key)).toBool(); };
        emit newVersionFound(flag("alreadyDownloaded"), flag("mandatory"), flag("automatic"),
                             flag("byMenu"), version.value(QStringLiteral("url")).toUrl(),
                             flag("migration"));
    });
    connect(updates, &Simulation::UpdateServer::noUpdateAnnounced, this, &Client::noNewUpdate);
    connect(updates, &Simulation::UpdateServer::downloadProgressed, this, &Client::downloadInProgress);
    connect(updates, &Simulation::UpdateServer::downloadFailed, this, &Client::updateDownloadError);
    connect(updates, &Simulation::UpdateServer::updaterStartFailed, this, &Client::errorInStartingUpdater);
}

// Answers the login handler's signin signal. The form is read now and judged after signInStep, so
// edits made during the wait do not change what is sent. A refusal ends in Stopped, then the
// error, then SignedOut.
void Client::startSignIn()
{
    if (m_Session)
        return;
    emit sessionStateChange(nullptr, Sessions::SessionManagerBase::SigningIn);
    // What the user typed goes to the server now; the answer comes one step later.
    const QString user = m_LoginHandler->getUsername();
    const QString password = m_LoginHandler->getPassword();
    // A PIV sign-in may still count as a username login, so it is excluded explicitly. The flag
    // goes to the server and also decides whether anything is remembered: without a typed password
    // there is nothing to store.
    const bool passwordSignIn = m_LoginHandler->isUsernameLogin()
                                && !m_LoginHandler->property("usePIVLogin").toBool();
    // The form's options as the user left them: the sign-in window reloads automatic sign-in
    // from the settings on any settings change before the answer comes.
    SignInOptions options;
    options.remember = m_LoginHandler->property("rememberPassword").toBool();
    options.saveLogin = m_LoginHandler->property("saveLogin").toBool();
    options.autoLogin = m_LoginHandler->getAutoLogin();
    Simulation::recordRequest(QStringLiteral("client.signIn"), {{QStringLiteral("user"), user}});
    later(signInStep(), this, [this, user, password, passwordSignIn, options] {
        Simulation::SignInServer* server = Simulation::signInServer();
        // Drops the answer if the wait was overtaken: a meeting link may have set m_Session, or
        // the handler may have left SigningIn. Going on would open a second session or revive an
        // abandoned sign-in.
        if (m_Session || !server || m_LoginHandler->getLoginState() != LoginHandler::SigningIn)
            return;
        int errorKind = 0;
        if (server->answerSignIn(user, password, passwordSignIn, &errorKind)) {
            if (passwordSignIn)
                rememberSignIn(user, password, options);
            Simulation::SessionBuilder::open(this);
            return;
        }
        // The state change carries a null session because none was created. The handler returns to
        // SignedOut after the error signal, so receivers of the error still see the state of the
        // failed attempt.
        emit sessionStateChange(nullptr, Sessions::SessionManagerBase::Stopped);
        emit sessionError(nullptr, Sessions::SessionManagerBase::Authenticating,
                          Sessions::SessionManagerBase::Error(errorKind));
        m_LoginHandler->setLoginState(LoginHandler::SignedOut);
    });
}

// Ends the current session with an optional error. A pointer that is null or no longer current is
// ignored, so a late failure of an old session cannot close its successor.
void Client::stopSession(Sessions::SessionManagerBase* session,
                         Sessions::SessionManagerBase::Error error)
{
    if (!session || session != m_Session)
        return;
    // Both signals go out before finishSession, while the session is still current and can be
    // looked up by receivers.
    emit sessionStateChange(session, Sessions::SessionManagerBase::Stopped);
    if (error != Sessions::SessionManagerBase::ErrNone)
        emit sessionError(session, Sessions::SessionManagerBase::Operating, error);
    finishSession();
}

Client::~Client()
{
    // Deleted directly, as the event loop may not run again to serve a deleteLater. Doing it here
    // also lets the session go while this object's members still exist; QObject would delete its
    // children after they are gone. No sessionClosed is emitted on this path, and deleting a null
    // pointer does nothing.
    delete m_Session.data();
}

void Client::applyLoggingLevel()
{
    // Advanced wins over basic: with both on the level is 5000, with basic alone 20000, with
    // neither 40000.
    Logging::ApacheLogger::setLevel(m_AdvancedLogging ? 5000 : m_BasicLogging ? 20000 : 40000);
}

// Opens or creates both credential files and then fills the login handler from them. The member
// paths are assigned after the last check that can fail, so a failed first call leaves them empty
// and nothing is saved later.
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
        // An existing file that cannot be read is an error and is not replaced by an empty one,
        // which would wipe the remembered users.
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
        // The unsealed text is used as a test here and then discarded; restoreSignIn loads the
        // records itself. A failed unseal is logged but does not fail the call, so the user can
        // still sign in by hand.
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

    // Cleared first so that a second Initialize replaces the names instead of appending them
    // again. Unusable JSON yields an empty array and thus no names, and entries without a name are
    // skipped.
    m_RememberedUsers.clear();
    const QJsonObject doc = Utils::JsonReader::read(credentials).object();
    for (const QJsonValue& user : doc.value(QStringLiteral("users")).toArray()) {
        const QString name = user.toObject().value(QStringLiteral("user")).toString();
        if (!name.isEmpty())
            m_RememberedUsers.append(name);
    }
    m_EncryptedDbPath = encryptedDbPath;
    m_CredentialsFilePath = credentialsFilePath;
    // Must follow the two assignments above, because it builds its CredentialStore from the member
    // paths.
    restoreSignIn();
    return true;
}

// Puts the remembered sign-in into the login handler. The options and address are set even when no
// user is remembered; name, password and login state then stay as they are.
void Client::restoreSignIn()
{
    const Utils::CredentialStore::Remembered remembered =
        Utils::CredentialStore(m_EncryptedDbPath, m_CredentialsFilePath).load();
    const Setting::Settings application(1);
    const bool remember = application.value(Setting::RememberPassword, false).toBool();
    m_LoginHandler->setProperty("usernames", remembered.users);
    m_LoginHandler->setProperty("rememberPassword", remember);
    m_LoginHandler->setProperty("saveLogin", application.value(Setting::SaveLogin, false).toBool());
    // Automatic sign-in needs a remembered password, so the setting alone is not enough:
    // AutoSignIn true with RememberPassword false gives false.
    m_LoginHandler->setAutoLogin(remember && application.value(Setting::AutoSignIn, false).toBool());
    if (!remembered.address.isEmpty())
        m_LoginHandler->setProperty("qorxAddress", remembered.address);
    if (remembered.users.isEmpty())
        return;
    // The last name in the list stands for the account to sign in with; rememberChangedPassword
    // relies on the same rule.
    m_LoginHandler->setUsername(remembered.users.last());
    if (remember)
        m_LoginHandler->setPassword(remembered.password);
    // The server is known from the last sign-in: straight to the credentials.
    if (m_LoginHandler->getLoginState() == LoginHandler::Initializing)
        m_LoginHandler->setLoginState(LoginHandler::SignedOut);
}

// Called after an accepted password sign-in. The options come by value because each setValue can
// trigger followSignInSettings, which writes back into the login handler while the remaining
// settings are still to be stored.
void Client::rememberSignIn(const QString& user, const QString& password, const SignInOptions& options)
{
    Setting::Settings application(1);
    application.setValue(Setting::RememberPassword, options.remember);
    application.setValue(Setting::SaveLogin, options.saveLogin);
    // Stored already combined: remember off with automatic sign-in ticked is written as false, so
    // the setting cannot ask for a sign-in that has no password.
    application.setValue(Setting::AutoSignIn, options.remember && options.autoLogin);
    // The options above are kept even without a successful Initialize; the account itself needs
    // the file paths.
    if (m_EncryptedDbPath.isEmpty())
        return;
    // The user and address are saved in either case. With remember off an empty password goes in,
    // so the save does not carry the typed one.
    Utils::CredentialStore(m_EncryptedDbPath, m_CredentialsFilePath)
        .save(user, m_LoginHandler->property("qorxAddress").toString(),
              options.remember ? password : QString());
}

LoginHandler* Client::getLoginHandler() { return m_LoginHandler; }
Sessions::SessionManagerBase* Client::currentSession() const { return m_Session; }
Configuration::Config* Client::getConfig() const { return m_Config; }
Utils::NativeEventObserver* Client::getNativeEventObserver() { return m_NativeEventObserver; }
// Null until createProxyInitializer has run, so callers have to check it.
NetworkProxy::ProxyInitializer* Client::getProxyInitializer() { return m_ProxyInitializer; }

// Creates the manager on first use, so the signal is connected exactly once. Turning password
// saving off later saves the current user again with an empty password; without paths or a user
// name there is no record to write.
Utils::Credentials::CredentialsManager* Client::getCredentialsManager()
{
    if (!m_CredentialsManager) {
        m_CredentialsManager = new Utils::Credentials::CredentialsManager(this);
        connect(m_CredentialsManager, &Utils::Credentials::CredentialsManager::savePasswordChanged,
                this, [this](bool save) {
                    if (!save && !m_EncryptedDbPath.isEmpty() && !m_LoginHandler->getUsername().isEmpty())
                        Utils::CredentialStore(m_EncryptedDbPath, m_CredentialsFilePath)
                            .save(m_LoginHandler->getUsername(),
                                  m_LoginHandler->property("qorxAddress").toString(), QString());
                });
    }
    return m_CredentialsManager;
}

// Being const, it does not create the manager: before the first getCredentialsManager call it
// returns default credentials.
Utils::Credentials::UserCredentials Client::getUserCredentials() const
{
    Utils::Credentials::UserCredentials credentials;
    if (m_CredentialsManager)
        m_CredentialsManager->getCurrentCredentials(credentials);
    return credentials;
}

// May be called repeatedly: the initializer is created once, but proxyInitializerFinished follows
// every call. The queued call lets the caller return, and connect if need be, before the signal
// arrives.
void Client::createProxyInitializer()
{
    if (!m_ProxyInitializer)
        m_ProxyInitializer = new NetworkProxy::ProxyInitializer(this);
    // Proxy settings come from the environment here: no network step stands behind this, so
    // it completes on the next pass of the event loop, not after a simulated delay.
    QMetaObject::invokeMethod(this, [this] { emit proxyInitializerFinished(); },
                              Qt::QueuedConnection);
}

// Starts a session from a meeting link, without the login form. True means the manager is in
// place, not that the meeting was joined; joining follows in two delayed steps, first the
// connecting meeting after signInStep, then the call after sessionOpen.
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
    Simulation::SessionBuilder::useMeetingConversations(manager);
    // Made current at once, not when the meeting answers, so a second link is refused and
    // startSignIn returns early during the wait.
    m_Session = manager;
    connect(manager, &OndrelSessionManager::stopRequested, this,
            [this, manager](Sessions::SessionManagerBase::Error error) {
                // The stop is carried out one step later, and by then another path may have ended
                // this session. Without the check, finishSession would close whichever session is
                // current.
                later(signInStep(), manager, [this, manager, error] {
                    if (m_Session != manager)
                        return;
                    if (error != Sessions::SessionManagerBase::ErrNone)
                        emit sessionError(manager, manager->getState(), error);
                    finishSession();
                });
            });
    Simulation::recordRequest(QStringLiteral("client.meetingSignin"));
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
        // The join goes ahead only if this manager is still current and still connecting; a stop
        // or a test that moved the state on during the delay must not be overruled.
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

// Brings the credentials manager in line with what the server offers now. It runs at each session
// opening and on both server change signals, and hands over the complete list, so a type the
// server withdrew disappears.
void Client::applyServerCredentials()
{
    Simulation::SessionServer* server = Simulation::sessionServer();
    if (!server)
        return;
    Utils::Credentials::CredentialsManager* manager = getCredentialsManager();
    QList<Utils::Credentials::Type> types;
    // A kind this client does not know has no row to show.
    for (int type : server->data().credentialTypes)
        if (type >= Utils::Credentials::Sip && type <= Utils::Credentials::Ldap)
            types << Utils::Credentials::Type(type);
    manager->setAvailableTypes(types);
    // The removal is needed as much as the setting: without it, LDAP credentials cleared on the
    // server would stay with the client.
    if (server->data().ldapSet)
        manager->setLdapCredentials({server->data().ldapUser, server->data().ldapPassword, 0});
    else
        manager->removeLdapCredentials();
}

// Makes a prepared session current and announces it. Credentials, configuration, login state and
// colours are all settled before sessionOpened, so its receivers can query the client straight
// away.
void Client::openSession(Sessions::SessionManagerBase* session, Configuration::Config* config)
{
    applyServerCredentials();
    // The previous configuration is released through deleteLater because receivers may still be
    // using it. Being handed the same object again must not delete it, hence the comparison.
    if (m_Config && m_Config != config)
        m_Config->deleteLater();
    m_Config = config;
    m_Session = session;
    m_LoginHandler->setLoginState(LoginHandler::SignedIn);
    // The service hands out its branding colours with the sign-in.
    Simulation::SignInServer* server = Simulation::signInServer();
    Utils::OnTheFlyBrandingParser* parser = Utils::OnTheFlyBrandingParser::instance();
    if (server && parser && Setting::Settings::isOnTheFlyBrandingEnabled()
        && !server->data().brandingColors.isEmpty())
        parser->parseColors(server->data().brandingColors);
    emit sessionOpened(*session);
}

// The common end of a session. It also works without one: the password, login state and pending
// quit are handled either way.
void Client::finishSession()
{
    Sessions::SessionManagerBase* session = m_Session;
    // Reset before any signal, so the delayed step of cbActionSignout finds nothing to do if the
    // session ended by another route during its wait.
    m_SigningOut = false;
    if (session) {
        // sessionStopping goes out while the session is still current, sessionClosed after
        // m_Session is cleared, so currentSession returns null in the latter's receivers. The
        // object stays valid for them because deleteLater waits for the event loop.
        emit session->sessionStopping();
        m_Session.clear();
        emit sessionClosed(*session);
        session->deleteLater();
    }
    // A password not to be remembered does not outlive the session.
    if (!m_LoginHandler->property("rememberPassword").toBool())
        m_LoginHandler->setPassword(QString());
    m_LoginHandler->setLoginState(LoginHandler::SignedOut);
    if (m_QuitAfterSignOut) {
        // Cleared before the signal, so a quit that is not carried through does not repeat itself
        // after the next sign-out.
        m_QuitAfterSignOut = false;
        emit quit();
    }
}

// Signs out after a simulated delay. m_SigningOut makes a repeated request harmless and also tells
// the delayed step whether the sign-out is still pending.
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

// Quits at once when signed out, otherwise after the sign-out. If a sign-out is already running,
// cbActionSignout returns early, but the flag set before it makes the pending finishSession emit
// quit.
void Client::cbActionQuit()
{
    if (!m_Session) {
        emit quit();
        return;
    }
    m_QuitAfterSignOut = true;
    cbActionSignout();
}

// Unlike cbActionQuit this leaves an open session alone and remembers nothing for later.
void Client::maybeQuit()
{
    if (!m_Session)
        emit quit();
}

// The user's answers reach the service; going ahead with an update starts the updater on the
// downloaded version (once it is downloaded).
void Client::updateTriggered()
{
    Simulation::recordRequest(QStringLiteral("client.updateTriggered"));
    if (Simulation::UpdateServer* updates = Simulation::updateServer())
        updates->startUpdater();
}
void Client::updateRejected() { Simulation::recordRequest(QStringLiteral("client.updateRejected")); }
void Client::updateVersionSkipped()
{
    Simulation::recordRequest(QStringLiteral("client.updateVersionSkipped"));
}
void Client::versionUpdateDialogClosed()
{
    Simulation::recordRequest(QStringLiteral("client.versionUpdateDialogClosed"));
}
void Client::disclaimerAccepted() { Simulation::recordRequest(QStringLiteral("client.disclaimerAccepted")); }
void Client::sendCredentials(const QString& oldPassword, const QString& newPassword)
{
    // Passwords stay out of the request log.
    Simulation::recordRequest(QStringLiteral("client.sendCredentials"),
                              {{QStringLiteral("currentGiven"), !oldPassword.isEmpty()}});
    // The delayed step checks this guarded pointer before touching the client, so it does nothing
    // if the client was destroyed during the round trip.
    QPointer<Client> self(this);
    Simulation::later(Simulation::timing().serverRoundTrip, this, [self, newPassword] {
        Simulation::SessionServer* server = Simulation::sessionServer();
        if (!self || !server)
            return;
        int code = 0;
        QString text;
        // The server's verdict alone decides. On success the store is updated before the result is
        // announced; on refusal the code and text filled in here go out with it.
        const bool success = server->answerPasswordChange(&code, &text);
        if (success)
            self->rememberChangedPassword(newPassword);
        emit self->passwordChangeResult(success, success ? Qorx::QorxErrorInfo() : Qorx::QorxErrorInfo(code, text));
    });
}
// Replaces the stored password after a successful change. The store is loaded first to keep the
// saved address, and the last remembered user counts as the account; with no user there is nothing
// to update.
void Client::rememberChangedPassword(const QString& password)
{
    // Only a password the user chose to remember replaces the sealed one.
    if (m_EncryptedDbPath.isEmpty() || !Setting::Settings(1).value(Setting::RememberPassword, false).toBool())
        return;
    const Utils::CredentialStore store(m_EncryptedDbPath, m_CredentialsFilePath);
    const Utils::CredentialStore::Remembered remembered = store.load();
    if (remembered.users.isEmpty())
        return;
    store.save(remembered.users.last(), remembered.address, password);
}
void Client::pwdUpdateFailedOrCancelled(bool storeTimeStamp)
{
    Simulation::recordRequest(QStringLiteral("client.pwdUpdateFailedOrCancelled"),
                              {{QStringLiteral("storeTimeStamp"), storeTimeStamp}});
}
void Client::pwdUpdateSuccessful() { Simulation::recordRequest(QStringLiteral("client.pwdUpdateSuccessful")); }
void Client::disclaimerRejected() { emit closeApplication(); }

} // namespace Zelq
