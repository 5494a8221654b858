#include <Zelq/Sessions/SessionManagerBase.h>

#include "ModuleState.h"
#include <Zelq/Sessions/SessionModel.h>
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Share/ApplicationIcons.h>
#include <Zelq/Share/ShareControllerBrix.h>
#include <Zelq/LoginHandler.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Services/CallCenterAgentHandler.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>

namespace Zelq {
namespace Sessions {

QString SessionManagerBase::getAppWebCachePath()
{
    return Utils::Path::writableDataPath() + QStringLiteral("/WebCache");
}

SessionManagerBase::SessionManagerBase(QObject* parent)
    : QObject(parent)
    , m_ShareControllerBrix(new Share::ShareControllerBrix(this))
    , m_ApplicationIcons(new Share::ApplicationIcons(this))
    , m_Contacts(new Contacts::Contacts(this))
    , m_VersionUpdateHandler(new VersionUpdateControl::VersionUpdateHandler(this))
    , m_CommsSessionController(new Controllers::CommsSessionController(this))
{
}
SessionManagerBase::~SessionManagerBase() = default;

Share::ShareControllerBrix* SessionManagerBase::shareControllerBrix() const
{
    return m_ShareControllerBrix;
}

Share::ApplicationIcons* SessionManagerBase::getApplicationIcons() const { return m_ApplicationIcons; }

Utils::VoiceMailNumberHelper* SessionManagerBase::voiceMailNumberHelper() const
{
    return m_VoiceMailNumberHelper;
}

Presence::PresenceOnDemandHandler* SessionManagerBase::presenceOnDemandHandler() const
{
    return m_PresenceOnDemandHandler;
}

Configuration::Config* SessionManagerBase::config() const { return m_Config; }
VersionUpdateControl::VersionUpdateHandler* SessionManagerBase::getVersionUpdateHandler() const
{
    return m_VersionUpdateHandler;
}
Databases::UserLocalData* SessionManagerBase::userLocalData() const { return m_UserLocalData; }

MediaEngine::CallControllerBase* SessionManagerBase::callController() const { return m_CallController; }

LoginHandler* SessionManagerBase::getLoginHandler() const { return m_LoginHandler; }

Utils::SharedPointer<Contacts::Contacts> SessionManagerBase::contactsManager() const
{
    return m_Contacts;
}

Services::Xmpp::XmppGuestHandler* SessionManagerBase::guestHandler() const
{
    return m_GuestHandler;
}

Services::CallCenterAgentHandler* SessionManagerBase::callCenterAgentHandler() const
{
    return m_CallCenterAgentHandler;
}

SessionModel::SessionModel(QObject* parent) : QAbstractListModel(parent) {}

int SessionModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant SessionModel::data(const QModelIndex&, int) const { return QVariant(); }

VestoLogin::VestoLogin(QObject* parent) : QObject(parent) {}

void VestoLogin::setCookieStore(QWebEngineCookieStore* store) { Internal::moduleState().cookieStore = store; }
QWebEngineCookieStore* VestoLogin::cookieStore() { return Internal::moduleState().cookieStore; }

void VestoLogin::setBrandingData(const QString& fontFamily, const QVariantMap& colors)
{
    m_FontFamily = fontFamily;
    m_Colors = colors;
}

void VestoLogin::setAdvancedAuthentication(bool set, bool use)
{
    m_AdvancedAuthenticationSet = set;
    if (m_UseAdvancedAuthentication == use)
        return;
    m_UseAdvancedAuthentication = use;
    emit advancedAuthenticationChanged(use);
}

} // namespace Sessions
} // namespace Zelq
