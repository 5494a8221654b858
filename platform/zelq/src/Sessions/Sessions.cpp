/*
 * Builds the session manager, gives out its parts and keeps the account values that a server may
 * change while the session is open. The constructor makes the first parts, relays the share state
 * and subscribes to the simulated server; a server value is stored only if this is then the
 * client's current session. The getters read the shared Private struct without creating anything.
 * VestoLogin is implemented here too, with its cookie store in module state and its branding and
 * sign-in choices held per object.
 */
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include "ModuleState.h"
#include <Zelq/Sessions/VestoLogin.h>
#include <Zelq/Share/ApplicationIcons.h>
#include <Zelq/Share/ShareControllerBrix.h>
#include <Zelq/LoginHandler.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Utils/Path.h>

#include <QCryptographicHash>
#include <Zelq/Services/CallCenterAgentHandler.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>
#include <Zelq/Client.h>

#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

namespace Zelq {
namespace Sessions {

// Independent of the user, unlike getUserWebCachePath(), so it can be asked for when nobody is
// signed in.
QString SessionManagerBase::getAppWebCachePath()
{
    return Utils::Path::writableDataPath() + QStringLiteral("/WebCache");
}

QString SessionManagerBase::getUserWebCachePath() const
{
    // With no user data, or an empty name, the result is an empty string, which callers have to
    // test before using it as a folder.
    const QString user = d->m_UserLocalData ? d->m_UserLocalData->getUserName() : QString();
    if (user.isEmpty())
        return QString();
    // Hashed as the user's settings folder is, so that a user name never forms a path.
    const QByteArray hash = QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha256).toHex();
    return Utils::Path::writableDataPath() + QStringLiteral("/users/") + QString::fromLatin1(hash)
           + QStringLiteral("/WebCache");
}

SessionManagerBase::SessionManagerBase(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    // Only these five parts are made here. The other raw pointers in Private keep their null
    // default until something else sets them.
    d->m_ShareControllerBrix = new Share::ShareControllerBrix(this);
    d->m_ApplicationIcons = new Share::ApplicationIcons(this);
    d->m_Contacts = new Contacts::Contacts(this);
    d->m_VersionUpdateHandler = new VersionUpdateControl::VersionUpdateHandler(this);
    d->m_CommsSessionController = new Controllers::CommsSessionController(this);
    Share::ShareControllerBrix* share = d->m_ShareControllerBrix;
    // Passed on with the sharing state read at that moment, so listeners need not hold the share
    // controller.
    connect(share, &Share::ShareControllerBrix::shareOngoingChanged, this,
            [this, share] { emit shareStateChanged(share->isShareOngoing()); });
    // The account's values the server gives the open session; a session already closed
    // keeps its own.
    if (Simulation::SessionServer* server = Simulation::sessionServer()) {
        // Asked again at each server signal, not once here: the client cannot have made this its
        // current session while the constructor still runs. A parent that is not a Client, or
        // none, counts as not open, so the value is ignored.
        const auto isOpen = [this] {
            auto* client = qobject_cast<Client*>(this->parent());
            return client && client->currentSession() == this;
        };
        // With the session as context object, Qt drops the connection when the session is
        // destroyed, so the lambda cannot run on a deleted one.
        connect(server, &Simulation::SessionServer::callPickupCodeChanged, this, [this, isOpen](const QString& code) {
            if (isOpen())
                setCallPickupCode(code);
        });
        connect(server, &Simulation::SessionServer::numberPrefixesChanged, this,
                [this, isOpen](const QString& internationalPrefix, const QString& countryCode) {
                    if (isOpen())
                        setNumberPrefixes(internationalPrefix, countryCode);
                });
        connect(server, &Simulation::SessionServer::myRoomAudioInfoChanged, this,
                [this, isOpen](const QString& contact, const QString& info) {
                    if (isOpen())
                        setMyRoomAudioInfo(contact, info);
                });
    }
}
// Defined here because unique_ptr needs the full Private to delete it. Deleting Private does not
// delete the objects its raw pointers name.
SessionManagerBase::~SessionManagerBase() = default;

Share::ShareControllerBrix* SessionManagerBase::shareControllerBrix() const
{
    return d->m_ShareControllerBrix;
}

Share::ApplicationIcons* SessionManagerBase::getApplicationIcons() const { return d->m_ApplicationIcons; }

Utils::VoiceMailNumberHelper* SessionManagerBase::voiceMailNumberHelper() const
{
    return d->m_VoiceMailNumberHelper;
}

Presence::PresenceOnDemandHandler* SessionManagerBase::presenceOnDemandHandler() const
{
    return d->m_PresenceOnDemandHandler;
}

// Null once the Config has been deleted, as the member is a QPointer.
Configuration::Config* SessionManagerBase::config() const { return d->m_Config; }
VersionUpdateControl::VersionUpdateHandler* SessionManagerBase::getVersionUpdateHandler() const
{
    return d->m_VersionUpdateHandler;
}
bool SessionManagerBase::isUpgradeEnabledForNonAdmin() const { return d->m_UpgradeEnabledForNonAdmin; }
Databases::UserLocalData* SessionManagerBase::userLocalData() const { return d->m_UserLocalData; }

MediaEngine::CallControllerBase* SessionManagerBase::callController() const { return d->m_CallController; }

LoginHandler* SessionManagerBase::getLoginHandler() const { return d->m_LoginHandler; }

Utils::SharedPointer<Contacts::Contacts> SessionManagerBase::contactsManager() const
{
    return d->m_Contacts;
}

Services::Xmpp::XmppGuestHandler* SessionManagerBase::guestHandler() const
{
    return d->m_GuestHandler;
}

Services::CallCenterAgentHandler* SessionManagerBase::callCenterAgentHandler() const
{
    return d->m_CallCenterAgentHandler;
}

// Plain reads and writes of the session's data.
bool SessionManagerBase::isOnline() const { return d->m_Online; }
bool SessionManagerBase::isAutoReconfigureAvailable() const { return d->m_AutoReconfigureAvailable; }
bool SessionManagerBase::isXmppError() const { return d->m_XmppError; }
bool SessionManagerBase::isXmppAvailable() const { return d->m_XmppAvailable; }
Communications::ImSyncHandler* SessionManagerBase::getImSyncHandler() const { return d->m_ImSyncHandler; }
Services::Xmpp::XmppModeratedMyRoomHandler* SessionManagerBase::myRoomHandler() const { return d->m_ModeratedMyRoomHandler; }
Controllers::XmppChatController* SessionManagerBase::xmppChatController() const { return d->m_XmppChatController; }
SessionManagerBase::State SessionManagerBase::getState() const { return d->m_State; }
Services::VoicemailSettingsHandler* SessionManagerBase::getVoicemailSettingsHandler() const
{
    return d->m_VoicemailSettingsHandler;
}
Services::Xmpp::XmppModeratedMyRoomHandler* SessionManagerBase::getModeratedMyRoomHandler() const
{
    return d->m_ModeratedMyRoomHandler;
}
QPair<QString, QString> SessionManagerBase::getNumberPrefixes() const { return d->m_NumberPrefixes; }
// Replaces both values together and sends no signal, so a reader that keeps a copy has to ask
// again.
void SessionManagerBase::setNumberPrefixes(const QString& internationalPrefix, const QString& countryCode)
{
    d->m_NumberPrefixes = {internationalPrefix, countryCode};
}
void SessionManagerBase::setCallPickupCode(const QString& code)
{
    d->m_CallPickupCode = code;
    // Set even for an empty code, so that an empty value from the server still counts as given.
    d->m_CallPickupCodeSet = true;
}

VestoLogin::VestoLogin(QObject* parent) : QObject(parent) {}

// Kept in module state, not in the object, so whichever caller sets it last decides what
// cookieStore() returns.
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
    // Only a change of use is signalled. For example, (true, false) while use is already false
    // records the first value and returns silently.
    if (m_UseAdvancedAuthentication == use)
        return;
    m_UseAdvancedAuthentication = use;
    emit advancedAuthenticationChanged(use);
}

} // namespace Sessions
} // namespace Zelq
