/*
 * Implements the QML configuration interface as a set of cached values, so a getter never goes
 * back to the core. The constructor fills the members through the two private methods, and from
 * then on the getters just return them. Voicemail takes a different path: its slot can be called
 * at any time and announces the change.
 */
#pragma once

#include "libqml/utils/config_xml.h"

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {

// The session's configuration flags, read once at session start; only the voicemail flag
// follows the core afterwards.
class ConfigXML : public QML::ConfigXML
{
    Q_OBJECT
public:
    // A null session is accepted and leaves every value at its initialiser. The object keeps no
    // session pointer of its own; it only hands the session to the banner loader it creates.
    ConfigXML(Zelq::Sessions::SessionManagerBase* session, QObject* parent);

    bool playingFileIntoCall() const override { return m_PlayingFileIntoCall; }
    bool offlineMsgIndicatorEnabled() const override { return m_OfflineMsgIndicatorEnabled; }
    bool conferenceBridgeAutoDetect() const override { return m_ConferenceBridgeAutoDetect; }
    bool roomsUseYRV() const override { return m_RoomsUseYRV; }
    bool conferenceModeratorControls() const override { return m_ConferenceModeratorControls; }
    // One of the CT constants of QML::ConfigXML once the configuration has been read.
    int callTransferType() const override { return m_CallTransferType; }
    bool presenceEnabled() const override { return m_PresenceEnabled; }
    bool locationEnabled() const override { return m_LocationEnabled; }
    bool projectRoomsEnabled() const override { return m_ProjectRoomsEnabled; }
    bool myRoomEnabled() const override { return m_MyRoomEnabled; }
    bool crossLaunchRoomEnabled() const override { return m_CrossLaunchRoomEnabled; }
    // The one getter here whose result can change after construction; callers should follow
    // voiceMailEnabledChanged instead of keeping a copy.
    bool voiceMailEnabled() const override { return m_VoiceMailEnabled; }
    bool visualVoiceMailEnabled() const override { return m_VisualVoiceMailEnabled; }
    // Null when no banner is configured, so callers must check it.
    QObject* bannerUrlLoader() const override { return m_BannerUrlLoader; }
    int bannerHeight() const override { return m_BannerHeight; }
    bool xmppEnabled() const override { return m_XmppEnabled; }
    bool chatEnabled() const override { return m_ChatEnabled; }
    // Computed from four other settings, not read from a key of its own.
    bool isQorxOnly() const override { return m_IsQorxOnly; }
    bool chatImSyncEnabled() const override { return m_ChatImSyncEnabled; }
    bool audioCallsEnabled() const override { return m_AudioCallsEnabled; }
    bool transferButtonEnabled() const override { return m_TransferButtonEnabled; }
    bool conferenceButtonEnabled() const override { return m_ConferenceButtonEnabled; }
    bool callParkButtonEnabled() const override { return m_CallParkButtonEnabled; }
    // Never true while chatEnabled() is false.
    bool groupMessagingEnabled() const override { return m_GroupMessagingEnabled; }
    int messageRetentionTimeDays() const override { return m_MessageRetentionTimeDays; }
    int numberOfRingsRangeMax() const override { return m_NumberOfRingsRangeMax; }
    int numberOfRingsRangeMin() const override { return m_NumberOfRingsRangeMin; }
    QStringList contactsNameReplaceKeywords() const override { return m_ContactsNameReplaceKeywords; }
    bool isPluvoOnlyChat() const override { return m_IsPluvoOnlyChat; }
    bool groupMessagingUseTessaroStyleParticipantManagement() const override { return m_GroupMessagingUseTessaroStyleParticipantManagement; }
    bool shareEnabled() const override { return m_ShareEnabled; }

public slots:
    // Emits voiceMailEnabledChanged only for a new value.
    void setVoiceMailEnabled(bool enabled);

private:
    // Needs a non-null session, which the constructor checks first. It assigns members without
    // emitting anything, so it suits construction, before anyone has read the values.
    void readConfiguration(Zelq::Sessions::SessionManagerBase* session);
    // Uses the session's configuration without a null check, so it may only run after
    // readConfiguration() has found one.
    void makeBannerLoader(Zelq::Sessions::SessionManagerBase* session);

    // These initialisers are the values in force when there is no session or no configuration:
    // flags off, numbers 0, list empty, no banner loader.
    bool m_PlayingFileIntoCall = false;
    bool m_OfflineMsgIndicatorEnabled = false;
    bool m_ConferenceBridgeAutoDetect = false;
    bool m_RoomsUseYRV = false;
    bool m_ConferenceModeratorControls = false;
    int m_CallTransferType = 0;
    bool m_PresenceEnabled = false;
    bool m_LocationEnabled = false;
    bool m_ProjectRoomsEnabled = false;
    bool m_MyRoomEnabled = false;
    bool m_CrossLaunchRoomEnabled = false;
    // Written only by setVoiceMailEnabled(). As it starts false, a first report of disabled
    // voicemail emits nothing.
    bool m_VoiceMailEnabled = false;
    bool m_VisualVoiceMailEnabled = false;
    // Set once by makeBannerLoader() and not replaced afterwards.
    QObject* m_BannerUrlLoader = nullptr;
    int m_BannerHeight = 0;
    bool m_XmppEnabled = false;
    bool m_ChatEnabled = false;
    bool m_IsQorxOnly = false;
    bool m_ChatImSyncEnabled = false;
    bool m_AudioCallsEnabled = false;
    bool m_TransferButtonEnabled = false;
    bool m_ConferenceButtonEnabled = false;
    bool m_CallParkButtonEnabled = false;
    bool m_GroupMessagingEnabled = false;
    int m_MessageRetentionTimeDays = 0;
    int m_NumberOfRingsRangeMax = 0;
    int m_NumberOfRingsRangeMin = 0;
    QStringList m_ContactsNameReplaceKeywords;
    bool m_IsPluvoOnlyChat = false;
    bool m_GroupMessagingUseTessaroStyleParticipantManagement = false;
    bool m_ShareEnabled = false;
};

} // namespace Providers
