// The sign-in view's side of the handler: stored values and the simulated pre-sign-in steps.
#include <Zelq/LoginHandler.h>
#include <Zelq/Models/CertificateDataModel.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/Models/RegionsModel.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QTimer>

namespace Zelq {

// The seed's "regions": {"showHost": bool, "entries": [{"name", "host"}]}; entries without
// a host cannot be reached and are left out.
Models::RegionsModel* LoginHandler::getRegions()
{
    // The model is filled once, on the first call; later calls return the same object and do not
    // read the seed again.
    if (m_Regions)
        return m_Regions;
    m_Regions = new Models::RegionsModel(this);
    if (Simulation::AccountModel* account = Simulation::account()) {
        const QJsonObject seed = account->section(QStringLiteral("regions")).toObject();
        QVector<Models::RegionsModel::Region> regions;
        const QJsonArray entries = seed.value(QStringLiteral("entries")).toArray();
        for (const QJsonValue& value : entries) {
            const QJsonObject entry = value.toObject();
            // Trimmed before the test, so a host made of spaces counts as missing too.
            const QString host = entry.value(QStringLiteral("host")).toString().trimmed();
            if (host.isEmpty())
                continue;
            regions.append({entry.value(QStringLiteral("name")).toString(), host});
        }
        m_Regions->setRegions(regions, seed.value(QStringLiteral("showHost")).toBool());
    }
    return m_Regions;
}

void LoginHandler::followSmartCardReader()
{
    Simulation::Host* host = Simulation::host();
    if (!host)
        return;
    // The signal reports later changes only, so the card that is already inserted is applied by
    // the direct call that follows.
    connect(host, &Simulation::Host::smartCardChanged, this, &LoginHandler::applySmartCard);
    applySmartCard();
}

// Certificates first, so that a view shown for the inserted card finds them listed.
void LoginHandler::applySmartCard()
{
    Simulation::Host* host = Simulation::host();
    if (!host)
        return;
    QVector<QVariantMap> certificates;
    const QVariantList listed = host->data().smartCardCertificates;
    for (const QVariant& certificate : listed)
        certificates.append(certificate.toMap());
    // An empty list is still passed on when the model has rows, because that is how the
    // certificates of a removed card disappear. With nothing listed before or now, the model is
    // left alone.
    if (!certificates.isEmpty() || getCertificateDataModel()->rowCount() > 0)
        getCertificateDataModel()->setCertificates(certificates);
    // The host's signal also arrives when just the certificates changed, so the state is compared
    // before the view is told.
    if (m_PivSmartCardState != host->data().smartCardState) {
        m_PivSmartCardState = host->data().smartCardState;
        emit pivSmartCardStateChanged();
    }
}

Models::CertificateDataModel* LoginHandler::getCertificateDataModel()
{
    // Created on first use as a child of the handler, which then deletes it.
    if (!m_CertificateDataModel)
        m_CertificateDataModel = new Models::CertificateDataModel(this);
    return m_CertificateDataModel;
}

QObject* LoginHandler::getIdPListModelObject() { return getIdPListModel(); }
QObject* LoginHandler::getRegionsObject() { return getRegions(); }
QObject* LoginHandler::getCertificateDataModelObject() { return getCertificateDataModel(); }

QString LoginHandler::getUsername() const { return m_Username; }

void LoginHandler::setUsername(const QString& username)
{
    // Returning on an equal value lets a two-way binding with the view come to rest instead of
    // signalling back and forth.
    if (username == m_Username)
        return;
    m_Username = username;
    emit usernameChanged();
}

QString LoginHandler::getPassword() const { return m_Password; }

void LoginHandler::setPassword(const QString& password)
{
    if (password == m_Password)
        return;
    m_Password = password;
    emit passwordChanged();
}

bool LoginHandler::getAutoLogin() const { return m_AutoLogin; }

void LoginHandler::setAutoLogin(bool autoLogin)
{
    if (autoLogin == m_AutoLogin)
        return;
    m_AutoLogin = autoLogin;
    emit autoLoginChanged();
}

bool LoginHandler::hasLongLiveToken() const { return m_HasLongLiveToken; }

void LoginHandler::setHasLongLiveToken(bool has)
{
    if (has == m_HasLongLiveToken)
        return;
    m_HasLongLiveToken = has;
    emit hasLongLiveTokenChanged();
}

bool LoginHandler::hasDefaultDmUrl() const { return !Setting::Settings::KDefaultDmUrl.isEmpty(); }

// Clears the flag through the setter, so listeners are told if it was set.
void LoginHandler::clearLongLiveToken() { setHasLongLiveToken(false); }

int LoginHandler::indexOfLastSelectedCertificate() const
{
    if (!m_CertificateDataModel)
        return 0;
    // A negative index, for a certificate that is no longer listed, becomes 0, so the view falls
    // back to the first row.
    return qMax(0, m_CertificateDataModel->indexOfCertificate(m_CertificateId));
}

void LoginHandler::beginSignin()
{
    // The access code is stored and the state changed before signin() goes out, so its slots find
    // both in place.
    Setting::Settings::setAccessCode(m_AccessCode);
    setLoginState(SigningIn);
    emit signin();
}

void LoginHandler::signout()
{
    // SigningOut is set at once and SignedOut on a later turn of the event loop, so that listeners
    // can react to the step in between.
    setLoginState(SigningOut);
    QTimer::singleShot(0, this, [this]() {
        // If the state has moved on before the timer fires, for example to a new sign-in, it is
        // not overwritten.
        if (m_State == SigningOut)
            setLoginState(SignedOut);
    });
}

// This overload runs the simulated fetch below; the one taking a bool records the request and does
// not touch the state.
void LoginHandler::startBamDiscovery() { startFetchingIdPs(); }

void LoginHandler::startFetchingIdPs()
{
    // The simulated fetch brings no data: it shows the fetching state for one turn of the event
    // loop and then returns to SignedOut.
    setLoginState(FetchingPreLoginInfo);
    QTimer::singleShot(0, this, [this]() {
        if (m_State == FetchingPreLoginInfo)
            setLoginState(SignedOut);
    });
}

// Leaving FetchingPreLoginInfo is what cancels the fetch: its pending timer still fires, but finds
// another state and does nothing.
void LoginHandler::cancelPreLoginDiscovery() { setLoginState(Initializing); }

// A sign-in window made before the sign-in UI is set up (or while signing out or quitting)
// is not shown by its data refresh.
void LoginHandler::updateLoginData()
{
    // The flag is set by initLoginUi() and cleared by resetUiData() and onActionQuit().
    if (m_LoginUiInUse)
        emit loginDataUpdated(false);
}

} // namespace Zelq
