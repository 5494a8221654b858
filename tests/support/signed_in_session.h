#pragma once

#include "env_guard.h"
#include "sim_part.h"

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/KeyStorage.h>
#include <Zelq/Utils/Path.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

#ifndef KC_SOURCE_DIR
#error "signed_in_session.h needs KC_SOURCE_DIR, the source tree, defined by the test target"
#endif

namespace TestSupport {

// A signed-in simulated session made as the program makes it: KwoProvider, Client, Initialize
// with the credential files in a data folder of its own, then the sign-in window's path (the
// login handler's user name and password, beginSignin) until the session is open. The destructor
// undoes it in reverse and puts the environment back. Needs the application object; the
// clock must not be in manual mode while signIn() or signOut() wait.
class SignedInSession
{
public:
    // seed: the name of a file platform/zelq/tests/seeds/<seed>.json, or the path of a seed
    // file (shippedSeed() for the demo account); when empty or missing, the tests' account
    // (usedDefaultSeed() tells).
    explicit SignedInSession(const QString& seed = QString())
        : m_SeedPath(seedPath(seed)),
          m_DataHome("XDG_DATA_HOME", QFile::encodeName(m_Data.path())),
          m_SeedGuard("ZELQ_SIM_SEED", QFile::encodeName(m_SeedPath)),
          m_TimeScale("ZELQ_SIM_TIMESCALE", "0")
    {
        if (!seed.isEmpty() && usedDefaultSeed())
            qInfo("SignedInSession: no seed \"%s\"; using the tests' account", qPrintable(seed));
        Zelq::Utils::KeyStorage::ReleasePlatformResources();
        m_Provider = std::make_unique<Zelq::KwoProvider>();
        // A service that existed before reads this seed now.
        service()->reset();
        TestSupport::simSignIn().setSignInOutcome(QStringLiteral("success"));
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
        const QString data = Zelq::Utils::Path::writableDataPath();
        if (m_Client->Initialize(data + QStringLiteral("/credentials_encrypted.db"),
                                 data + QStringLiteral("/credentials.dat")))
            signIn();
    }

    ~SignedInSession()
    {
        if (Zelq::Simulation::Service* s = service()) {
            s->clock()->setManual(false);
            s->reset(); // deletes the session
        }
        m_Client.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Provider.reset(); // deletes the service when it made it
        Zelq::Utils::KeyStorage::ReleasePlatformResources();
    }

    SignedInSession(const SignedInSession&) = delete;
    SignedInSession& operator=(const SignedInSession&) = delete;

    Zelq::Sessions::SessionManagerBase* session() const { return m_Client->currentSession(); }
    Zelq::Client* client() const { return m_Client.get(); }
    Zelq::Simulation::Service* service() const { return Zelq::Simulation::Service::instance(); }
    bool isSignedIn() const { return session() != nullptr; }
    bool usedDefaultSeed() const { return m_SeedPath == defaultSeed(); }
    QString user() const
    {
        return service()->seed().value(QStringLiteral("account")).toObject().value(QStringLiteral("user")).toString();
    }
    QString password() const { return service()->seed().value(QStringLiteral("password")).toString(); }

    // The sign-in window's path with the seed's account; true once the session is open.
    bool signIn()
    {
        if (isSignedIn())
            return true;
        // sessionOpened's reference argument cannot be spied on without a warning; the login
        // state turns SignedIn in the same call.
        Zelq::LoginHandler* handler = m_Client->getLoginHandler();
        QSignalSpy states(handler, &Zelq::LoginHandler::loginStateChanged);
        handler->setUsername(user());
        handler->setPassword(password());
        handler->beginSignin();
        while (!isSignedIn() && states.wait(10000)) {
        }
        return isSignedIn();
    }

    // The program's sign-out; true once the session is closed and deleted.
    bool signOut()
    {
        if (!isSignedIn())
            return true;
        QSignalSpy states(m_Client->getLoginHandler(), &Zelq::LoginHandler::loginStateChanged);
        m_Client->cbActionSignout();
        while (isSignedIn() && states.wait(10000)) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !isSignedIn();
    }

    // The account the program ships and scripts/run shows.
    static QString shippedSeed()
    {
        return QStringLiteral(KC_SOURCE_DIR "/platform/zelq/resources/simulation/seed.json");
    }

private:
    static QString defaultSeed()
    {
        return QStringLiteral(KC_SOURCE_DIR "/platform/zelq/tests/seeds/desktop.json");
    }
    static QString seedPath(const QString& seed)
    {
        if (seed.isEmpty())
            return defaultSeed();
        if (QFileInfo(seed).isAbsolute())
            return QFile::exists(seed) ? seed : defaultSeed();
        const QString named = QStringLiteral(KC_SOURCE_DIR "/platform/zelq/tests/seeds/") + seed
                              + QStringLiteral(".json");
        return QFile::exists(named) ? named : defaultSeed();
    }

    const QString m_SeedPath;
    QTemporaryDir m_Data;
    EnvGuard m_DataHome;
    EnvGuard m_SeedGuard;
    EnvGuard m_TimeScale;
    std::unique_ptr<Zelq::KwoProvider> m_Provider;
    std::unique_ptr<Zelq::Client> m_Client;
};

} // namespace TestSupport
