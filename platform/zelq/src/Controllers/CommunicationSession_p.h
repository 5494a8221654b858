#pragma once

// Private to the conversation's own .cpp files.

#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Models/CommsSessionParticipants.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Controllers {

// In the order the members had in the class: they go in reverse, when the session's
// destructor has run and before its children do.
struct CommunicationSession::Private
{
    QString m_Jid;
    bool m_RemovalAnnounced = false;
    uint m_State = None;
    QPointer<MediaEngine::CallBasePtr> m_Call;
    Models::ChatModel* m_ChatModel = nullptr;
    Models::CommsSessionParticipants m_Participants;
    QPointer<Contacts::IContact> m_Contact;
    bool m_MyRoom = false;
    bool m_Ondrel = false;

    // Share
    QPointer<Share::ShareBase> m_Share;

    // Chat
    QPointer<ChatInterface> m_Chat;
    bool m_ChatActive = false;

    // Participants
    bool m_AllowedToInvite = true;

    // Conversation view
    bool m_CrossLaunch = false;
    bool m_Pluvo = false;
    bool m_External = false;
    bool m_System = false;
    bool m_HasAssociatedFirstCall = false;
    bool m_ShareRestricted = false;
    QList<int> m_ApiDisabledActions;
    // Core action id to (offered, enabled), as the simulation set them.
    QHash<int, QPair<bool, bool>> m_ActionStates;
    QPointer<ShareHandler> m_ShareHandler;
    QPointer<Share::ShareExternal> m_ExternalShare;
    QPointer<Actions::Provider> m_ActionsProvider;

    // Windowing
    bool m_HistoryFetchAllowed = true;

    // Guests present, by display name.
    QHash<QString, Contacts::ContactPtr> m_Guests;

    // Ownership and ending
    bool m_SessionOwner = false;

    // Calls handed over and calls that became conferences
    QString m_ConferenceSubject;

    // Conferences, attended transfers and call recording
    bool m_BeingAddedToConference = false;
    bool m_GroupChatEnabled = true;
    int m_CallRecordMode = 0;
    QPointer<CommunicationSession> m_TransferPartner;

    // Transfer and conference targets
    QHash<const CommunicationSession*, bool> m_TransferAllowed;
    QHash<const CommunicationSession*, int> m_ConferencingOptions;
    bool m_ApiDisabledControlPanel = false;

    // Moderation
    bool m_Yrv = false;

    // The audio conference
    bool m_MeetMeStarted = false;
    bool m_MeetMeLocked = false;
    bool m_OndrelConferenceStarted = false;

    // Cloud mentions
    QAbstractItemModel* m_MentionCandidates = nullptr;
    Models::CommsSessionParticipants* m_MentionAll = nullptr;
    Contacts::IContact* m_MentionAllContact = nullptr;
};

} // namespace Controllers
} // namespace Zelq
