/*
 * Copies the session's configuration into plain members once, during construction, and starts
 * loading a banner if one is configured. The constructor runs readConfiguration(), which calls
 * makeBannerLoader() on the way, and then hooks up voicemail separately. Later configuration
 * changes do not reach the copied members; voicemail alone is kept current, through a signal.
 */
#include "Providers/provider_configuration.h"

#include "Utils/connect_check.h"
#include "Utils/url_loader.h"
#include "Utils/vesto_url_loader.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/VoiceMailNumberHelper.h>

namespace Providers {

using namespace Zelq::Configuration;

namespace {
int transferType(const QString& text)
{
    // Only the exact lower-case texts count.
    if (text == QLatin1String("talk-first"))
        return QML::ConfigXML::TalkFirstCT;
    if (text == QLatin1String("blind"))
        return QML::ConfigXML::BlindCT;
    if (text == QLatin1String("full"))
        return QML::ConfigXML::FullCT;
    // Anything else ends here, including an empty value or "Blind" with a capital.
    return QML::ConfigXML::NoCT;
}
} // namespace

ConfigXML::ConfigXML(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QML::ConfigXML(parent)
{
    // Without a session the members keep their initial values and no voicemail signal is
    // connected.
    if (!session)
        return;
    readConfiguration(session);
    if (Zelq::Utils::VoiceMailNumberHelper* voiceMail = session->voiceMailNumberHelper()) {
        // The signal only reports later changes, so the current state has to be fetched once here.
        setVoiceMailEnabled(voiceMail->isVoiceMailEnabled());
        CHECKED_CONNECT(voiceMail, &Zelq::Utils::VoiceMailNumberHelper::voiceMailEnabledChanged, this,
                        &ConfigXML::setVoiceMailEnabled);
    }
}

void ConfigXML::readConfiguration(Zelq::Sessions::SessionManagerBase* session)
{
    const Config* config = session->config();
    // Leaves the defaults in place and makes no banner loader; the constructor still goes on to
    // set up voicemail.
    if (!config)
        return;
    const auto number = [config](int key) { return config->value(key).toInt(); };

    m_PlayingFileIntoCall = configFlag(config, KPlayingFileIntoCall);
    m_CallTransferType = transferType(config->value(KCallTransferType).toString());
    m_OfflineMsgIndicatorEnabled = configFlag(config, KOfflineMessageIndicator);
    m_ConferenceBridgeAutoDetect = configFlag(config, KConferenceBridgeAutoDetect);
    m_RoomsUseYRV = configFlag(config, KRoomsUseYrv);
    m_ConferenceModeratorControls = configFlag(config, KConferenceModeratorControls);
    m_PresenceEnabled = configFlag(config, KPresenceEnabled);
    m_LocationEnabled = configFlag(config, KLocationEnabled);
    m_ProjectRoomsEnabled = configFlag(config, KProjectRoomsEnabled);
    m_MyRoomEnabled = configFlag(config, KMyRoomEnabled);
    m_CrossLaunchRoomEnabled = configFlag(config, KCrossLaunchRoom);
    m_VisualVoiceMailEnabled = configFlag(config, KVisualVoiceMail);
    makeBannerLoader(session);
    // This flag is read from the contact list actions key, so that key decides what xmppEnabled()
    // reports.
    m_XmppEnabled = configFlag(config, KContactListActions);
    m_ChatEnabled = configFlag(config, KChatEnabled);
    // True only if chat, audio calls, presence and sharing are all off; audio calls alone make it
    // false. It reads the configuration directly because the audio and share members are not
    // assigned until further down.
    m_IsQorxOnly = !configFlag(config, KChatEnabled) && !configFlag(config, KAudioCallsEnabled)
                   && !configFlag(config, KPresenceEnabled) && !configFlag(config, KShareEnabled);
    m_ChatImSyncEnabled = configFlag(config, KChatImSync);
    m_AudioCallsEnabled = configFlag(config, KAudioCallsEnabled);
    m_TransferButtonEnabled = configFlag(config, KTransferButton);
    m_ConferenceButtonEnabled = configFlag(config, KConferenceButton);
    m_CallParkButtonEnabled = configFlag(config, KCallParkButton);
    m_MessageRetentionTimeDays = number(KMessageRetentionDays);
    // Uses the member set above, so this line must stay after the m_ChatEnabled assignment. Group
    // messaging configured on while chat is off still gives false.
    m_GroupMessagingEnabled = m_ChatEnabled && configFlag(config, KGroupMessaging);
    m_NumberOfRingsRangeMax = number(KNumberOfRingsMax);
    m_NumberOfRingsRangeMin = number(KNumberOfRingsMin);
    m_ContactsNameReplaceKeywords = config->value(KContactNameReplaceKeywords).toStringList();
    m_IsPluvoOnlyChat = configFlag(config, KPluvoOnlyChat);
    m_GroupMessagingUseTessaroStyleParticipantManagement = configFlag(config, KTessaroParticipantManagement);
    m_ShareEnabled = configFlag(config, KShareEnabled);
}

void ConfigXML::makeBannerLoader(Zelq::Sessions::SessionManagerBase* session)
{
    const Config* config = session->config();
    Utils::UrlLoader* loader = nullptr;
    // The portal banner wins if both kinds are switched on. With neither, the loader stays null
    // and the height stays 0.
    if (config->value(KPortalBanner).toBool()) {
        m_BannerHeight = config->value(KPortalBannerHeight).toInt();
        loader = new Utils::VestoUrlLoader(config->value(KPortalBannerUrl).toString(), true, session, this);
    } else if (config->value(KPlainBanner).toBool()) {
        m_BannerHeight = config->value(KPlainBannerHeight).toInt();
        loader = new Utils::UrlLoader(config->value(KPlainBannerUrl).toString(), false, session, this);
    }
    // Stored before reload() starts, so the loader can already be reached through
    // bannerUrlLoader() when loading begins.
    m_BannerUrlLoader = loader;
    if (loader)
        loader->reload();
}

void ConfigXML::setVoiceMailEnabled(bool enabled)
{
    if (enabled == m_VoiceMailEnabled)
        return;
    // Set before the signal, so a handler that calls voiceMailEnabled() already sees the new
    // value.
    m_VoiceMailEnabled = enabled;
    emit voiceMailEnabledChanged(enabled);
}

} // namespace Providers
