/*
 * Starts, signs in, signs out and ends the program's core several times over on one data folder,
 * so a later start meets the files an earlier one left. SignInDataFolder has to be made first and
 * outlive the starts, since each SignInStart takes its paths from the environment set there. The
 * starts share the one simulated service, which is reset at both ends of a start. Signing in is a
 * separate step, so a test can look at the handler after Initialize and before signIn().
 */
#pragma once

#include "env_guard.h"
#include "sim_part.h"

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/KeyStorage.h>
#include <Zelq/Utils/Path.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#ifndef KC_SOURCE_DIR
#error "sign_in_restart.h needs KC_SOURCE_DIR, the source tree, defined by the test target"
#endif

namespace TestSupport {

// A data folder of its own that outlives the program starts made on it.
class SignInDataFolder
{
public:
    // The guards are built in the order they are declared, after m_Data, whose path the first one
    // needs.
    SignInDataFolder()
        : m_DataHome("XDG_DATA_HOME", QFile::encodeName(m_Data.path())),
          m_Seed("ZELQ_SIM_SEED", KC_SOURCE_DIR "/platform/zelq/tests/seeds/desktop.json"),
          m_TimeScale("ZELQ_SIM_TIMESCALE", "0")
    {
    }

    QString path() const { return m_Data.path(); }

    // Every file below the folder that holds the text.
    QStringList filesContaining(const QByteArray& text) const
    {
        // Compares raw bytes, so text stored encrypted or in another encoding is not found. Hidden
        // files are searched too, and a file that cannot be opened is left out.
        QStringList found;
        QDirIterator it(m_Data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                found << file.fileName();
        }
        return found;
    }

private:
    QTemporaryDir m_Data;
    EnvGuard m_DataHome;
    EnvGuard m_Seed;
    EnvGuard m_TimeScale;
};

// One start of the program's core on the current data folder: provider, client, Initialize.
// The destructor ends the start as a quit would.
class SignInStart
{
public:
    SignInStart()
    {
        Zelq::Utils::KeyStorage::ReleasePlatformResources();
        m_Provider = std::make_unique<Zelq::KwoProvider>();
        // Comes after the provider is made, because service() is used here without a null check.
        service()->reset();
        TestSupport::simSignIn().setSignInOutcome(QStringLiteral("success"));
        m_Client = std::make_unique<Zelq::Client>(nullptr, nullptr);
        // The file names are the same at each start, which is how a later one finds the
        // credentials of an earlier one.
        const QString data = Zelq::Utils::Path::writableDataPath();
        m_Initialized = m_Client->Initialize(data + QStringLiteral("/credentials_encrypted.db"),
                                             data + QStringLiteral("/credentials.dat"));
    }
    ~SignInStart()
    {
        if (Zelq::Simulation::Service* s = service())
            s->reset();
        m_Client.reset();
        // Objects left to deleteLater() by the client are deleted here, while the provider still
        // exists, without waiting for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Provider.reset();
        Zelq::Utils::KeyStorage::ReleasePlatformResources();
    }
    SignInStart(const SignInStart&) = delete;
    SignInStart& operator=(const SignInStart&) = delete;

    bool initialized() const { return m_Initialized; }
    Zelq::Client* client() const { return m_Client.get(); }
    Zelq::LoginHandler* handler() const { return m_Client->getLoginHandler(); }
    Zelq::Simulation::Service* service() const { return Zelq::Simulation::Service::instance(); }
    bool isSignedIn() const { return m_Client->currentSession() != nullptr; }

    // beginSignin with what the handler holds; true once a session is open, false once the
    // attempt has ended without one.
    bool signIn()
    {
        QSignalSpy states(handler(), &Zelq::LoginHandler::loginStateChanged);
        handler()->beginSignin();
        // The 10 seconds apply to each state change and not to the whole attempt: three changes 4
        // seconds apart take 12 seconds and do not time out. The state is checked before waiting,
        // so an attempt that ended inside beginSignin() returns at once.
        while (!isSignedIn() && handler()->getLoginState() != Zelq::LoginHandler::SignedOut
               && states.wait(10000)) {
        }
        return isSignedIn();
    }

    // Gives false when the session is still open after 10 seconds without a state change.
    bool signOut()
    {
        QSignalSpy states(handler(), &Zelq::LoginHandler::loginStateChanged);
        m_Client->cbActionSignout();
        while (isSignedIn() && states.wait(10000)) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !isSignedIn();
    }

private:
    std::unique_ptr<Zelq::KwoProvider> m_Provider;
    std::unique_ptr<Zelq::Client> m_Client;
    bool m_Initialized = false;
};

} // namespace TestSupport
