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
    return QML::ConfigXML::NoCT;
}
} // namespace

ConfigXML::ConfigXML(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : QML::ConfigXML(parent)
{
    if (!session)
        return;
    readConfiguration(session);
    if (Zelq::Utils::VoiceMailNumberHelper* voiceMail = session->voiceMailNumberHelper()) {
        setVoiceMailEnabled(voiceMail->isVoiceMailEnabled());
        CHECKED_CONNECT(voiceMail, &Zelq::Utils::VoiceMailNumberHelper::voiceMailEnabledChanged, this,
                        &ConfigXML::setVoiceMailEnabled);
    }
}

void ConfigXML::readConfiguration(Zelq::Sessions::SessionManagerBase* session)
{
    const Config* config = session->config();
    if (!config)
        return;
    const auto on = [config](int key) { return config->value(key).toBool(); };
    const auto number = [config](int key) { return config->value(key).toInt(); };

    m_PlayingFileIntoCall = on(KPlayingFileIntoCall);
    m_CallTransferType = transferType(config->value(KCallTransferType).toString());
    m_OfflineMsgIndicatorEnabled = on(KOfflineMessageIndicator);
    m_ConferenceBridgeAutoDetect = on(KConferenceBridgeAutoDetect);
    m_RoomsUseYRV = on(KRoomsUseYrv);
    m_ConferenceModeratorControls = on(KConferenceModeratorControls);
    m_PresenceEnabled = on(KPresenceEnabled);
    m_LocationEnabled = on(KLocationEnabled);
    m_ProjectRoomsEnabled = on(KProjectRoomsEnabled);
    m_MyRoomEnabled = on(KMyRoomEnabled);
    m_CrossLaunchRoomEnabled = on(KCrossLaunchRoom);
    m_VisualVoiceMailEnabled = on(KVisualVoiceMail);
    makeBannerLoader(session);
    m_XmppEnabled = on(KContactListActions);
    m_ChatEnabled = on(KChatEnabled);
    m_IsQorxOnly = !on(KChatEnabled) && !on(KAudioCallsEnabled) && !on(KPresenceEnabled)
                   && !on(KShareEnabled);
    m_ChatImSyncEnabled = on(KChatImSync);
    m_AudioCallsEnabled = on(KAudioCallsEnabled);
    m_TransferButtonEnabled = on(KTransferButton);
    m_ConferenceButtonEnabled = on(KConferenceButton);
    m_CallParkButtonEnabled = on(KCallParkButton);
    m_MessageRetentionTimeDays = number(KMessageRetentionDays);
    m_GroupMessagingEnabled = m_ChatEnabled && on(KGroupMessaging);
    m_NumberOfRingsRangeMax = number(KNumberOfRingsMax);
    m_NumberOfRingsRangeMin = number(KNumberOfRingsMin);
    m_ContactsNameReplaceKeywords = config->value(KContactNameReplaceKeywords).toStringList();
    m_IsPluvoOnlyChat = on(KPluvoOnlyChat);
    m_GroupMessagingUseTessaroStyleParticipantManagement = on(KTessaroParticipantManagement);
    m_ShareEnabled = on(KShareEnabled);
}

void ConfigXML::makeBannerLoader(Zelq::Sessions::SessionManagerBase* session)
{
    const Config* config = session->config();
    Utils::UrlLoader* loader = nullptr;
    if (config->value(KPortalBanner).toBool()) {
        m_BannerHeight = config->value(KPortalBannerHeight).toInt();
        loader = new Utils::VestoUrlLoader(config->value(KPortalBannerUrl).toString(), true, session, this);
    } else if (config->value(KPlainBanner).toBool()) {
        m_BannerHeight = config->value(KPlainBannerHeight).toInt();
        loader = new Utils::UrlLoader(config->value(KPlainBannerUrl).toString(), false, session, this);
    }
    m_BannerUrlLoader = loader;
    if (loader)
        loader->reload();
}

void ConfigXML::setVoiceMailEnabled(bool enabled)
{
    if (enabled == m_VoiceMailEnabled)
        return;
    m_VoiceMailEnabled = enabled;
    emit voiceMailEnabledChanged(enabled);
}

} // namespace Providers
