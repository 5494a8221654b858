/*
 * Holds the data behind SessionManagerBase in one struct that the manager reaches through its d
 * pointer. The manager's methods are spread over several .cpp files and share this state, so a
 * field set in one is read in another. Raw pointers start null and the getters hand them out
 * unchecked, so callers have to expect null until the part is set. QPointer members fall back to
 * null by themselves when their object is deleted.
 */
#pragma once

// Private to the session's own .cpp files and to the simulation's session builder.

#include <Zelq/Sessions/SessionManagerBase.h>

#include <Zelq/MyRoom/CrossLaunchRoomHandler.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/MessageWaitingHolder.h>
#include <Zelq/Sessions/SessionModel.h>

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Sessions {

// The manager holds this through a unique_ptr, whose deleter needs the complete type, so the file
// that defines the destructor has to include this header.
struct SessionManagerBase::Private
{
    QPointer<Sip::Utils::BlfHolder> m_BlfHolder;
    QPointer<MessageWaitingHolder> m_MessageWaitingHolder;
    QPointer<MyRoom::CrossLaunchRoomHandler> m_CrossLaunchRoomHandler;
    bool m_SfbWindowingModel = false;
    mutable QPointer<SessionModel> m_SessionModel;
    Share::ShareControllerBrix* m_ShareControllerBrix = nullptr;
    Share::ApplicationIcons* m_ApplicationIcons = nullptr;
    Utils::VoiceMailNumberHelper* m_VoiceMailNumberHelper = nullptr;
    // Filled by enablePresenceOnDemand() when it finds this null.
    Presence::PresenceOnDemandHandler* m_PresenceOnDemandHandler = nullptr;
    QPointer<Configuration::Config> m_Config;
    // While this is null there is no user name, and getUserWebCachePath() returns an empty path.
    Databases::UserLocalData* m_UserLocalData = nullptr;
    MediaEngine::CallControllerBase* m_CallController = nullptr;
    QPointer<LoginHandler> m_LoginHandler;
    Contacts::Contacts* m_Contacts = nullptr;
    Services::Xmpp::XmppGuestHandler* m_GuestHandler = nullptr;
    Services::CallCenterAgentHandler* m_CallCenterAgentHandler = nullptr;
    VersionUpdateControl::VersionUpdateHandler* m_VersionUpdateHandler = nullptr;
    bool m_UpgradeEnabledForNonAdmin = true;
    SipSession* m_SipSession = nullptr;
    XmppSession* m_XmppSession = nullptr;
    MyRoom::Controller* m_MyRoomController = nullptr;
    Communications::ProtocolUriSchemeHandler* m_ProtocolUriSchemeHandler = nullptr;
    Controllers::CommsSessionController* m_CommsSessionController = nullptr;
    Controllers::Search::SearchController* m_SearchController = nullptr;
    Controllers::Search::DirectorySynchronizer* m_DirectorySynchronizer = nullptr;
    VestoLogin* m_VestoLogin = nullptr;
    Controllers::LyncController* m_LyncController = nullptr;
    Controllers::OutlookCalendar* m_OutlookCalendar = nullptr;
    Controllers::OutlookController* m_OutlookController = nullptr;
    RegisterCallProtocol::RegisterCallProtocolHelper* m_CallProtocolHelper = nullptr;
    Controllers::IPresenceController* m_PresenceController = nullptr;
    Utils::Location::Handler* m_LocationHandler = nullptr;
    Controllers::ExecutiveHandler* m_ExecutiveHandler = nullptr;
    Services::CallSettingsHandler* m_CallSettingsHandler = nullptr;
    Controllers::SimultaneousRingController* m_SimultaneousRingController = nullptr;
    Controllers::VarnholtAnywhereController* m_AnywhereController = nullptr;
    Qorx::QorxCredentialsControl* m_QorxCredentialsControl = nullptr;
    QPointer<Services::ShortcutDialController> m_ShortcutDialController;
    int m_Type = 1;
    bool m_ForcedLogoutOrExpired = false;
    bool m_ShuttingDown = false;
    bool m_Online = true;
    State m_State = Idle;
    SubSession* m_QorxSession = nullptr;
    Controllers::QorxCallHistory* m_QorxCallHistory = nullptr;
    Controllers::QorxCallController* m_QorxCallController = nullptr;
    // Filled on demand by initSearchErrorSignals(), not by the constructor.
    Controllers::Search::SignalMediator* m_SignalMediator = nullptr;
    RedSkyEmergencyCallApi::RedSkyE911Manager* m_RedSkyManager = nullptr;
    bool m_AutoReconfigureAvailable = false;
    bool m_XmppError = false;
    // Starts true, with m_XmppError false, so XMPP reads as healthy until something reports
    // otherwise.
    bool m_XmppAvailable = true;
    bool m_XmppRosterReceived = false;
    SubSession* m_PluvoSession = nullptr;
    Communications::ImSyncHandler* m_ImSyncHandler = nullptr;
    Services::VoicemailSettingsHandler* m_VoicemailSettingsHandler = nullptr;
    // Read by two getters, myRoomHandler() and getModeratedMyRoomHandler(), which give the same
    // object.
    Services::Xmpp::XmppModeratedMyRoomHandler* m_ModeratedMyRoomHandler = nullptr;
    // The international prefix comes first, the country code second.
    QPair<QString, QString> m_NumberPrefixes;
    QMap<QString, QString> m_MyRoomAudioInfo; // JID in lower case, to the text
    mutable QPointer<Utils::UrlReloadManager> m_UrlReloadManager;
    mutable QPointer<Qorx::TokenRetriever> m_TokenRetriever;
    Controllers::XmppChatController* m_XmppChatController = nullptr;
    // If the controller is deleted elsewhere this turns null, and the next ftController() makes a
    // new one.
    mutable QPointer<Controllers::FtController> m_FtController;
    mutable QPointer<Databases::Comms> m_CommsDatabase;
    QString m_CallPickupCode;
    // Tells a code that was set to an empty string from one that was never set.
    bool m_CallPickupCodeSet = false;
};

} // namespace Sessions
} // namespace Zelq
