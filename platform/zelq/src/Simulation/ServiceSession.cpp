// The control object's operations on the signed-in session: optional objects, errors,
// forced sign-out, the local API and usage analytics.
#include <Zelq/Simulation/Service.h>

#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Controllers/OutlookCalendar.h>
#include <Zelq/Controllers/OutlookController.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Qorx/QorxCredentialsControl.h>
#include <Zelq/RegisterCallProtocol/RegisterCallProtocolHelper.h>
#include <Zelq/Services/Xmpp/XmppPresenceController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/Location/Handler.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QUuid>

namespace Zelq {
namespace Simulation {

namespace {
// Configuration 465: the contextual web-portal login exists.
const int kVestoConfigKey = 465;
} // namespace

void Service::attachSessionObjects(Sessions::SessionManagerBase* session)
{
    if (!session)
        return;
    const auto has = [this](const char* name) {
        return m_Features.contains(QString::fromLatin1(name));
    };
    session->m_Type = m_SessionType;
    session->m_QorxCredentialsControl = new Qorx::QorxCredentialsControl(session);
    if (!session->m_CallController)
        session->m_CallController = new MediaEngine::CallControllerBase(has("media"), session);
    const bool vestoConfigured =
        m_ConfigOverrides.value(kVestoConfigKey, m_Seed.value(QStringLiteral("configuration"))
                                                     .toObject()
                                                     .value(QString::number(kVestoConfigKey))
                                                     .toVariant())
            .toBool();
    if (has("vesto") || vestoConfigured)
        session->m_VestoLogin = new Sessions::VestoLogin(session);
    if (has("lync"))
        session->m_LyncController = new Controllers::LyncController(session);
    if (has("outlook")) {
        session->m_OutlookCalendar = new Controllers::OutlookCalendar(session);
        session->m_OutlookController = new Controllers::OutlookController(session);
    }
    if (has("callProtocol"))
        session->m_CallProtocolHelper = new RegisterCallProtocol::RegisterCallProtocolHelper(session);
    if (has("presence") || has("superPresence"))
        session->m_PresenceController = new Services::Xmpp::XmppPresenceController(
            has("superPresence") || m_Variant == QLatin1String("ucaas"), session);
    else if (has("otherPresence"))
        session->m_PresenceController = new Controllers::IPresenceController(session);
    if (has("location"))
        session->m_LocationHandler = new Utils::Location::Handler(session);
}

void Service::resetSessionObjects()
{
    m_SessionType = 1;
    m_UsernameLogin = true;
    m_SignInOutcome = QStringLiteral("success");
    m_SignInErrorKind = 0;
    if (m_Client) {
        if (LoginHandler* handler = m_Client->getLoginHandler())
            handler->setProperty("usePIVLogin", false);
    }
}

void Service::setSessionType(int type) { m_SessionType = type; }

void Service::setVestoAdvancedAuthentication(bool set, bool use)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (!session || !session->vestoLogin()) {
        KWO_LOG(4) << "Zelq: setVestoAdvancedAuthentication: no vesto login";
        return;
    }
    session->vestoLogin()->setAdvancedAuthentication(set, use);
}

void Service::forceLogout(bool expired)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (!session) {
        KWO_LOG(4) << "Zelq: forceLogout: no open session";
        return;
    }
    session->m_ForcedLogoutOrExpired = true;
    emit session->forceLogout(!expired);
}

void Service::failSession(int errorKind)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (!session) {
        KWO_LOG(4) << "Zelq: failSession: no open session";
        return;
    }
    m_Client->stopSession(session, Sessions::SessionManagerBase::Error(errorKind));
}

void Service::setSignInOutcome(const QString& outcome, int errorKind)
{
    if (outcome != QLatin1String("success") && outcome != QLatin1String("error")) {
        KWO_LOG(4) << "Zelq: setSignInOutcome: unknown outcome " << outcome;
        return;
    }
    m_SignInOutcome = outcome;
    m_SignInErrorKind = errorKind;
}

bool Service::signInSucceeds(int* errorKind) const
{
    *errorKind = m_SignInErrorKind;
    return m_SignInOutcome == QLatin1String("success");
}

void Service::setPivLogin(bool piv)
{
    if (m_Client && m_Client->getLoginHandler())
        m_Client->getLoginHandler()->setProperty("usePIVLogin", piv);
}

void Service::setUsernameLogin(bool usernameLogin) { m_UsernameLogin = usernameLogin; }

void Service::locationDetected(const QVariantMap& args)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    if (!session) {
        KWO_LOG(4) << "Zelq: locationDetected: no open session";
        return;
    }
    Utils::Location::Info info;
    info.description = args.value(QStringLiteral("description")).toString();
    info.address = args.value(QStringLiteral("address")).toString();
    info.country = args.value(QStringLiteral("country")).toString();
    const QString source = args.value(QStringLiteral("source")).toString();
    if (source == QLatin1String("own")) {
        auto* xmpp =
            qobject_cast<Services::Xmpp::XmppPresenceController*>(session->presenceController());
        if (!xmpp) {
            KWO_LOG(4) << "Zelq: locationDetected: no XMPP presence controller";
            return;
        }
        emit xmpp->ownLocationReceived(info);
        return;
    }
    if (!session->locationHandler()) {
        KWO_LOG(4) << "Zelq: locationDetected: no location handler";
        return;
    }
    if (source == QLatin1String("pubsub"))
        emit session->locationHandler()->pubsubLocationReceived(info);
    else
        emit session->locationHandler()->soapActionLocationReceived(info);
}







} // namespace Simulation
} // namespace Zelq
