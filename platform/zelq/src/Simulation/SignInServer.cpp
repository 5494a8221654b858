/*
 * Decides whether a sign-in succeeds and issues the proxy prompt. answerSignIn() looks first at
 * the outcome set by setSignInOutcome(), and only then compares the typed user and password with
 * the account. It changes no state, so a set outcome holds until it is replaced or reset()
 * restores success.
 */
#include "Simulation/SignInServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAuthenticator>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

SignInServer::SignInServer(QObject* parent) : Part(parent) {}

// The list owns the authenticators; reset() leaves them alone, so pointers already handed out stay
// valid across it.
SignInServer::~SignInServer() { qDeleteAll(m_ProxyAuthenticators); }

void SignInServer::reset(const AccountModel& account)
{
    d = Data();
    // Without a branding section these lookups yield an empty object, and no colours are set.
    const QJsonObject colors =
        account.section(QStringLiteral("branding")).toObject().value(QStringLiteral("colors")).toObject();
    for (auto it = colors.begin(); it != colors.end(); ++it)
        d.brandingColors.insert(it.key(), it.value().toString());
    // The login handler drops flags a test left behind.
    emit loginHandlerFlagsChanged();
}

bool SignInServer::answerSignIn(const QString& user, const QString& password, bool passwordSignIn,
                                int* errorKind) const
{
    *errorKind = Sessions::SessionManagerBase::ErrNone;
    if (d.outcome != QLatin1String("success")) {
        *errorKind = d.errorKind;
        return false;
    }
    AccountModel* model = account();
    // Other kinds of sign-in, or a missing account model, succeed without a credential check.
    if (!passwordSignIn || !model)
        return true;
    // " Anna " matches the user "anna"; the password is passed on as typed, spaces included.
    const bool userMatches = user.trimmed().compare(model->account().user, Qt::CaseInsensitive) == 0;
    // Both checks run, so the answer takes as long for a wrong user as for a wrong password.
    const bool passwordMatches = model->checkPassword(password);
    if (userMatches && passwordMatches)
        return true;
    *errorKind = Sessions::SessionManagerBase::ErrAuthentication;
    return false;
}

void SignInServer::setSignInOutcome(const QString& outcome, int errorKind)
{
    // An unknown name leaves the previous outcome and error kind in force.
    if (outcome != QLatin1String("success") && outcome != QLatin1String("error")) {
        KWO_LOG(4) << "Zelq: setSignInOutcome: unknown outcome " << outcome;
        return;
    }
    d.outcome = outcome;
    d.errorKind = errorKind;
}

void SignInServer::requireProxyAuth(const QString& host, int port)
{
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(port));
    auto* authenticator = new QAuthenticator;
    m_ProxyAuthenticators.append(authenticator);
    emit proxyAuthRequired(proxy, authenticator);
}

} // namespace Simulation
} // namespace Zelq
