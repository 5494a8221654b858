/*
 * Builds the helpers of one session and keeps them in step with it. The constructor creates them
 * with the factory as parent and leaves the audio and presence helpers null when their
 * configuration or session object is lacking. After that, signals drive the work: the
 * call-settings handler's readiness decides the call-settings enabler, while connection, presence
 * and offline-mode changes recompute the availability menu. Action providers built by the base
 * class are connected back to this factory's slots.
 */
#include "Providers/factory.h"

#include "Providers/avatar_image_provider.h"
#include "Providers/flipped_image_provider.h"
#include "Providers/media_audio_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Providers/provider_configuration.h"
#include "Providers/scrape_preview_provider.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/default_apps.h"
#include "Utils/presence_helper.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Actions/CallServicesEnabler.h>
#include <Zelq/Actions/EmailEnabler.h>
#include <Zelq/Actions/Enabler.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Services/CallSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Share/ShareControllerBrix.h>

namespace Providers {

using namespace Zelq::Configuration;
using Zelq::Sessions::SessionManagerBase;

Factory::Factory(SessionManagerBase* session,
                 Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager, QObject* commsWindowMgr)
    : Zelq::Actions::ActionsProviderFactory(session, nullptr)
    , m_ContactsManager(contactsManager)
    , m_CommsWindowMgr(commsWindowMgr)
{
    m_ConfigXml = new ConfigXML(session, this);
    m_ProfilePictureHelper = new ProfilePictureHelper(session, this);
    m_CommsSessionUiHelper = new Utils::CommunicationSessionUiHelper(
        session, m_CommsWindowMgr.data(), getCallServicesEnabler(), this);

    // Either flag is enough for the audio helper: with audio calls off but the default call type
    // choice on, it is still created. Without a session, call controller or audio handler it stays
    // null.
    Zelq::MediaEngine::CallControllerBase* calls = session ? session->callController() : nullptr;
    if ((configFlag(session, KAudioCallsEnabled) || configFlag(session, KDefaultCallTypeChoice)) && calls
        && calls->GetMediaHandlerAudio())
        m_MediaAudioHelper = new MediaAudioHelper(calls->GetMediaHandlerAudio(), this);

    if (Zelq::Services::CallSettingsHandler* callSettings = session ? session->getCallSettingsHandler() : nullptr)
        CHECKED_CONNECT(callSettings, &Zelq::Services::CallSettingsHandler::servicesReady, this,
                        &Factory::onCallSettingsServicesReady);
    // onCallSettingsServicesReady uses this enabler without a null check, so it has to exist
    // before servicesReady is delivered.
    m_CallSettingsEnabler = new Utils::AggregationEnabler(this, true);

    if (configFlag(session, KPresenceEnabled))
        createPresenceHelper();

    // Queued, so the message window opens from the event loop after the controller has returned
    // from its emit.
    if (Zelq::Controllers::CommsSessionController* comms = session ? session->commsSessionController() : nullptr)
        CHECKED_CONNECT(comms, &Zelq::Controllers::CommsSessionController::groupCommunicationError, this,
                        &Factory::cbGroupCommunicationError, Qt::QueuedConnection);

    // The core's e-mail actions are offered only when a mail program is registered.
    if (Zelq::Actions::EmailEnabler* mail = getDefaultEmailAppEnabler())
        mail->setDefaultMailApp(Utils::DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")));
}

Factory::~Factory() = default;

void Factory::createPresenceHelper()
{
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own =
        m_ContactsManager ? m_ContactsManager->getContact(0) : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    // Without presence data no helper is made, but the connections further down still are;
    // updateAvailabilityMenuEnabled then stops at its own null check.
    Zelq::Presence::PresenceData* presence = own ? own->presence() : nullptr;
    if (presence) {
        m_PresenceHelper = new Utils::PresenceHelper(m_Session, presence, this);
        CHECKED_CONNECT(presence, &Zelq::Presence::PresenceData::initialPresenceReceivedChanged, this,
                        &Factory::updateAvailabilityMenuEnabled);
    }
    if (Zelq::Controllers::IPresenceController* controller = m_Session->presenceController())
        CHECKED_CONNECT(controller, &Zelq::Controllers::IPresenceController::offlineModeChanged, this,
                        &Factory::updateAvailabilityMenuEnabled);
    if (Zelq::Sessions::XmppSession* xmpp = m_Session->xmppSession()) {
        CHECKED_CONNECT(xmpp, &Zelq::Sessions::SubSession::stateChanged, this,
                        &Factory::updateAvailabilityMenuEnabled);
        // The signals report only later changes, so a state reached before they were connected has
        // to be read once here.
        updateAvailabilityMenuEnabled();
    }
}

Zelq::Actions::Provider* Factory::createActionsProvider(QObject* parent, bool flag, const Config* config)
{
    Zelq::Actions::Provider* provider = ActionsProviderFactory::createActionsProvider(parent, flag, config);
    if (!provider)
        return nullptr;
    // qOverload picks the signal variant with these two arguments. The extra parentheses keep the
    // comma between the template arguments from being read as a macro argument separator.
    CHECKED_CONNECT(provider,
                    (qOverload<Zelq::Actions::ActionData&, Zelq::Actions::Source&>(
                        &Zelq::Actions::Provider::actionTriggered)),
                    this, &Factory::onActionTriggered);
    CHECKED_CONNECT(provider, &Zelq::Actions::Provider::actionConfirmationRequired, this,
                    &Factory::onActionConfirmationRequired);
    return provider;
}

SessionManagerBase* Factory::getSessionManager() const { return m_Session; }

Utils::CommunicationsWindowManager* Factory::getCommsWindowManager() const
{
    // The guarded pointer turns null when the window manager is deleted, and the cast also gives
    // null for an object of another class, so callers must check the result.
    return qobject_cast<Utils::CommunicationsWindowManager*>(m_CommsWindowMgr.data());
}

QObject* Factory::createAvatarImageProvider()
{
    if (!m_Session)
        return nullptr;
    // The presence handler passed here is the one the session has now; the connection below tells
    // the provider when that changes. With the provider as receiver, the connection ends when it
    // is deleted.
    auto* provider = new AvatarImageProvider(m_Session->contactsManager(), m_Session->presenceOnDemandHandler(),
                                             nullptr);
    CHECKED_CONNECT(m_Session.data(), &SessionManagerBase::presenceOnDemandFeatureEnabled, provider,
                    &AvatarImageProvider::onPODHandlerChanged);
    return provider;
}

QObject* Factory::createFlippedImageProvider() { return FlippedImageProvider::instance(); }

ScrapePreviewProvider* Factory::createScrapePreviewProvider()
{
    if (!m_Session)
        return nullptr;
    auto* brix = qobject_cast<Zelq::Share::ShareControllerBrix*>(m_Session->shareControllerBrix());
    if (!brix)
        return nullptr;
    return new ScrapePreviewProvider(brix, m_Session->getApplicationIcons());
}

bool Factory::isWindowAlwaysOnTop() const
{
    Utils::CommunicationsWindowManager* manager = getCommsWindowManager();
    if (!manager) {
        KWO_LOG(4) << "m_CommsWindowMgr failed. Returning from failed assertion with return value";
        return false;
    }
    return manager->isWindowAlwaysOnTop();
}

void Factory::setWindowAlwaysOnTop(bool onTop)
{
    if (m_PresenceHelper)
        m_PresenceHelper->setAlwaysOnTop(onTop);
}

void Factory::showProfilePhotosTriggered(bool show)
{
    if (m_ProfilePictureHelper)
        m_ProfilePictureHelper->setShowProfilePictures(show);
}

// Recomputes the menu state from scratch, so the signals connected to it may arrive in any order.
// Online, the menu needs both a connection and the own contact's first presence: connected but
// with presence still pending gives (true && false) || false, so it is disabled. Offline mode
// enables it whatever the other two say.
void Factory::updateAvailabilityMenuEnabled()
{
    if (!m_Session || !m_Session->presenceController())
        return;
    const Zelq::Sessions::XmppSession* xmpp = m_Session->xmppSession();
    const bool connected = xmpp && xmpp->getState() == Zelq::Sessions::SubSession::Connected;
    const bool offline = m_Session->presenceController()->isOfflineMode();
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> own =
        m_ContactsManager ? m_ContactsManager->getContact(0) : Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>();
    const bool ready = own && own->presence() && own->presence()->initialPresenceReceived();
    if (!m_PresenceHelper)
        return;
    m_PresenceHelper->setAvailabilityMenuEnabled((connected && ready) || offline);
}

void Factory::onCallSettingsServicesReady()
{
    const Config* config = m_Session ? m_Session->config() : nullptr;
    // Without a configuration this is true, but services below then stays false, so the enabler
    // still gets false.
    const bool base = !config
                      || (configFlag(config, KCallSettings) && configFlag(config, KCallSettingsIncoming)
                          && configFlag(config, KCallSettingsOutgoing));
    auto* watcher = new Utils::SessionStateWatcherEnabler(m_Session, Utils::SessionStateWatcherEnabler::Qorx, this);
    bool services = false;
    // Only the call-settings handler reports its services ready, so it exists here.
    if (base && config) {
        // One enabled service is enough: with only KCallService4 set the result is true, with all
        // nine off it is false. The loop needs the keys from KCallService1 to KCallService9 to
        // have consecutive values.
        for (int key = KCallService1; key <= KCallService9; ++key)
            services = services || configFlag(config, Key(key));
    }
    m_CallSettingsEnabler->setEnabledBySender(base && services, this);
    watcher->connect(m_CallSettingsEnabler);
}

} // namespace Providers
