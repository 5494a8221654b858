/*
 * Holds the working state of one conversation's user interface in a plain struct, so that the
 * participant, portal and other method groups work on the same fields. Pointers come in two kinds:
 * a QPointer turns null by itself when its object is destroyed, while a raw pointer keeps its old
 * value and must be reset or replaced by whoever deletes the object. Pointers start out null, so a
 * method that can run before its object has been made has to test for that.
 */
#pragma once

// Private to CommunicationSessionUiData's own .cpp files.

#include "Utils/communication_session_ui_data.h"

#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Utils {

struct CommunicationSessionUiData::Private
{
    QPointer<Zelq::Controllers::CommunicationSession> m_Session;
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<QObject> m_InvitationMenuModel;
    QPointer<Zelq::Share::ShareControllerBrix> m_ShareControllerBrix;
    QPointer<QObject> m_ConfigXml;
    Zelq::Actions::Provider* m_ActionsProvider = nullptr;
    Zelq::Actions::Provider* m_ContactActionsProvider = nullptr;
    Zelq::Actions::Provider* m_AttendedCallActionsProvider = nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> m_AttendedCallContact;
    QPointer<Models::Chat::MessageModel> m_MessageModel;
    QPointer<Models::Chat::SortedMessageModel> m_SortedMessageModel;
    QPointer<Models::Chat::SortedMessageModel> m_MessageThreadModel;
    QML::ContactMouseOver* m_ContactMouseOver = nullptr;
    TextSelectionHelper* m_TextSelectionHelper = nullptr;
    SpellCheckerHighlighter* m_SpellCheckerHighlighter = nullptr;
    TextFieldActionsHandler* m_TextFieldActionsHandler = nullptr;
    Zelq::Models::AttachmentsToSendModel* m_AttachmentsToSendModel = nullptr;
    Actions::CommunicationsWindowMenuActions* m_MenuActions = nullptr;
    MenuBarHandler* m_MenuBarHandler = nullptr;
    CallSettingsToolbarHelper* m_CallSettingsToolbarHelper = nullptr;
    VestoUrlLoader* m_VestoUrlLoader = nullptr;
    QMetaObject::Connection m_VideoCallDowngradedConnection;
    QList<QMetaObject::Connection> m_WindowConnections;
    // The input rule's hold on the current chat, moved when the conversation's chat changes.
    QList<QMetaObject::Connection> m_ChatRuleConnections;
    CommsUIDefs::CommsUIState m_CommsUIState = CommsUIDefs::CommsInit;
    int m_RightPaneWidth = 252;
    bool m_RightPaneChatVisible = false;
    CommsUIDefs::InfoPaneView m_InfoPaneView = CommsUIDefs::None;
    // Enabled says whether the portal is in use at all, visible whether its pane is open.
    // setVestoEnabled(false) closes the pane too.
    bool m_VestoEnabled = false;
    bool m_VestoVisible = false;
    bool m_ShowOwnVideo = true;
    bool m_Previewing = false;
    bool m_AddParticipantsVisible = false;
    bool m_CallTransferVisible = false;
    bool m_CallParkVisible = false;
    bool m_CallTransferButtonVisible = false;
    bool m_UiVisible = false;
    bool m_DialpadVisible = false;
    bool m_ShareDialogVisible = false;
    bool m_UncheckedIncomingShare = false;
    RoomApproval m_RoomApprovalState = Zelq::Controllers::RoomApprovalState::Approved;
    QString m_HoveredMessageId;
    // An invalid variant means that no conference error has arrived. Otherwise it holds the error
    // type as an int, which getMeetMeError turns into text.
    QVariant m_ConferenceErrorType;
    QString m_MeetMeError;
    QString m_BrixError;
    QString m_ContextualJson;
    QString m_MyExtension;
    ContactCardData* m_ContactCardData = nullptr;
    QPointer<QML::ShareSelector> m_ShareSelectorWindow;
    QPointer<QML::ShareControlPanel> m_ShareControlPanel;
    QMetaObject::Connection m_ShareOngoingConnection;
    QMetaObject::Connection m_PendingActivationConnection;
    // The Brix share whose notifications are up: one that replaces it while the conversation
    // keeps its share flag needs its own.
    QPointer<QObject> m_NotifiedShare;
    bool m_ShareNotified = false;
    // Empty means that the portal document is not built. initializeVestoJson lays it out,
    // sessionChangedVestoJsonNotNeeded empties it, and session state changes are not applied while
    // it is empty.
    QVariantMap m_VestoJsonRoot;
    QObject* m_VestoEnabledSetting = nullptr;
    QString m_ChatMessageInputText;
    QPointer<QML::SmileySelector> m_SmileySelector;
    QPointer<QML::PluvoSpaceActionsPopover> m_SpaceActionsPopover;
    QPointer<QML::CallDebugWindowBase> m_CallDebugWindow;
    QPointer<QML::OndrelDebugWindow> m_OndrelDebugWindow;
    Search::SearchManager* m_SearchManager = nullptr;
    Zelq::Models::CommsSessionParticipantsSort* m_ParticipantSort = nullptr;
    Zelq::Models::SelectionHandler* m_ParticipantsView = nullptr;
    // First stage of the participant list: this groups the session's model, m_ParticipantSort
    // sorts the result and m_ParticipantsView puts the selection on top.
    Zelq::Models::GroupedParticipants* m_GroupedParticipants = nullptr;
    Zelq::Models::CommsSessionParticipantsSort* m_ParticipantsSortedNoGroup = nullptr;
    Zelq::Models::CommsSessionParticipantsSort* m_ParticipantsReaderFilter = nullptr;
    // Its indexes belong to m_ParticipantsView. setParticipants deletes and recreates it together
    // with its handler, so neither pointer may be kept across that call.
    QItemSelectionModel* m_ParticipantSelectionModel = nullptr;
    ParticipantSelectionHandler* m_ParticipantSelectionHandler = nullptr;
    ::Models::PluvoMentionsParticipants* m_PluvoMentionsParticipants = nullptr;
    // Stays null, like the mentions model and handler, unless the Pluvo variant is running.
    QItemSelectionModel* m_PluvoMentionsSelectionModel = nullptr;
    PluvoMentionsParticipantSelectionHandler* m_PluvoMentionsSelectionHandler = nullptr;
    // Stays null when there is no providers factory at the time the models are built.
    Zelq::Actions::Provider* m_ParticipantActionsProvider = nullptr;
    Actions::ParticipantMenuActions* m_ParticipantMenuActions = nullptr;
    QPointer<Dialogs::MessageWindow> m_CloseConfirmation;
    QPointer<Dialogs::MessageWindow> m_DismissedDialog;
    QPointer<QWidget> m_AttachmentPreview;
};

} // namespace Utils
