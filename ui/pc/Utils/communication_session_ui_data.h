/*
 * Gives a QML view one object to bind to for a conversation, and turns what happens in the
 * session, the call, the screen share and the chat into values that view can show. Events come in
 * through the slots, change the stored state and reach bindings through each property's NOTIFY
 * signal. User input comes back through WRITE accessors and Q_INVOKABLE methods. Anything that
 * needs a window, a menu or a sound leaves as a signal for others to carry out. The data itself
 * sits behind a pointer to a struct defined elsewhere, so this header declares the interface and
 * holds almost no logic.
 */
#pragma once

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/comms_ui_defs.h"
#include "Utils/tab_data.h"

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Controllers/RoomApprovalState.h>
#include <BrixClient/BrixClient.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/MyRoom/MeetMeErrorType.h>

#include <QAbstractItemModel>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QUrl>
#include <QVariant>

#include <memory>

// Forward declarations are enough for types used here only as pointers. The included headers
// supply what must be complete: the base class, enums nested inside other classes, and types
// passed or returned by value.
class QItemSelectionModel;
class QMenu;

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
}
namespace Models {
class AttachmentsToSendModel;
class CommsSessionParticipants;
class CommsSessionParticipantsSort;
class GroupedParticipants;
class SelectionHandler;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Share {
class ShareBrix;
class ShareControllerBrix;
}
} // namespace Zelq

namespace Models {
class PluvoMentionsParticipants;
namespace Chat {
class MessageModel;
class SortedMessageModel;
} // namespace Chat
} // namespace Models

namespace Providers {
class Factory;
}

namespace QML {
class ContactMouseOver;
class ShareControlPanel;
class ShareSelector;
class CallDebugWindowBase;
class OndrelDebugWindow;
class SmileySelector;
class PluvoSpaceActionsPopover;
}

namespace Dialogs {
class MessageWindow;
}

namespace Utils {
namespace Actions {
class CommunicationsWindowMenuActions;
class ParticipantMenuActions;
}
namespace Menu {
class MenuModel;
}
class CallSettingsToolbarHelper;
class ContactCardData;
class MenuBarHandler;
class ParticipantSelectionHandler;
class PluvoMentionsParticipantSelectionHandler;
class SpellCheckerHighlighter;
class TextFieldActionsHandler;
class TextSelectionHelper;
class VestoUrlLoader;
namespace Search {
class SearchManager;
}

// The state behind one conversation: the helpers and models its view binds to, the view's
// own state, and the session's signals turned into view state and window requests.
class CommunicationSessionUiData : public TabData
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ getSessionObject CONSTANT)
    // The conversation's call, or null; it changes after the state has followed the call.
    Q_PROPERTY(QObject* call READ getCallObject NOTIFY callObjectChanged)
    Q_PROPERTY(QAbstractItemModel* actionsProvider READ getActionsProviderModel CONSTANT)
    Q_PROPERTY(QObject* attendedCallActionsProvider READ getAttendedCallActionsProvider CONSTANT)
    Q_PROPERTY(QObject* configXML READ getConfigXml CONSTANT)
    Q_PROPERTY(QAbstractItemModel* contactModel READ getContactModel NOTIFY contactModelChanged)
    Q_PROPERTY(QObject* messageModel READ getSortedMessageModel NOTIFY messageModelChanged)
    Q_PROPERTY(QObject* messageThreadModel READ getMessageThreadModel NOTIFY messageThreadModelChanged)
    Q_PROPERTY(QAbstractItemModel* participants READ getParticipants NOTIFY participantsChanged)
    Q_PROPERTY(QAbstractItemModel* groupedParticipants READ getGroupedParticipants
                   NOTIFY groupedParticipantsChanged)
    Q_PROPERTY(QObject* participantSelectionHandler READ getParticipantSelectionHandler CONSTANT)
    Q_PROPERTY(QObject* pluvoMentionsParticipantSelectionHandler
                   READ getPluvoMentionsParticipantSelectionHandler CONSTANT)
    Q_PROPERTY(QAbstractItemModel* participantsSortedNoGroup READ getParticipantsSortedNoGroup
                   NOTIFY participantsSortedNoGroupChanged)
    Q_PROPERTY(QAbstractItemModel* participantsReaderFilter READ getParticipantsReaderFilter
                   NOTIFY participantsReaderFilterChanged)
    Q_PROPERTY(QAbstractItemModel* pluvoMentionsParticipants READ getPluvoMentionsParticipants CONSTANT)
    Q_PROPERTY(QObject* participantActions READ getParticipantActions CONSTANT)
    Q_PROPERTY(QObject* profilePictureHelper READ getProfilePictureHelper CONSTANT)
    Q_PROPERTY(QObject* mediaAudioHelper READ getMediaAudioHelper CONSTANT)
    Q_PROPERTY(QObject* textSelectionHelper READ getTextSelectionHelper CONSTANT)
    Q_PROPERTY(QObject* spellCheckerHighlighter READ getSpellCheckerHighlighter CONSTANT)
    Q_PROPERTY(QObject* commsSessionUiHelper READ getCommsSessionUiHelper CONSTANT)
    Q_PROPERTY(QObject* menuBarHandler READ getMenuBarHandlerObject CONSTANT)
    Q_PROPERTY(QObject* contactCardData READ getContactCardData CONSTANT)
    Q_PROPERTY(QString contactCardName READ getContactCardName CONSTANT)
    Q_PROPERTY(QString myExtension READ getMyExtension CONSTANT)
    Q_PROPERTY(QObject* vestoUrlLoader READ getVestoUrlLoader CONSTANT)
    Q_PROPERTY(QObject* deviceWatcher READ getDeviceWatcher CONSTANT)
    Q_PROPERTY(QObject* myRoomInvitationMenuModel READ getMyRoomInvitationMenuModel CONSTANT)
    Q_PROPERTY(QObject* searchManager READ getSearchManager CONSTANT)
    Q_PROPERTY(QPointF selfviewPipLocation READ getSelfviewPipLocation WRITE setSelfviewPipLocation
                   NOTIFY selfviewPipLocationChanged)
    Q_PROPERTY(QString meetMeError READ getMeetMeError NOTIFY meetMeErrorChanged)
    Q_PROPERTY(QString brixError READ getBrixError NOTIFY brixErrorChanged)
    Q_PROPERTY(QString contextualJson READ getContextualJson NOTIFY contextualJsonChanged)
    Q_PROPERTY(int rightPaneWidth READ getRightPaneWidth WRITE setRightPaneWidth
                   NOTIFY rightPaneWidthChanged)
    Q_PROPERTY(bool rightPaneChatVisible READ isRightPaneChatVisible WRITE setRightPaneChatVisible
                   NOTIFY rightPaneChatVisibleChanged)
    Q_PROPERTY(Utils::CommsUIDefs::InfoPaneView infoPaneView READ getInfoPaneView
                   WRITE setInfoPaneViewSaved NOTIFY infoPaneViewChanged)
    Q_PROPERTY(bool infoPaneVisible READ isInfoPaneVisible NOTIFY infoPaneViewChanged)
    Q_PROPERTY(bool vestoEnabled READ isVestoEnabled NOTIFY vestoEnabledChanged)
    Q_PROPERTY(bool vestoVisible READ isVestoVisible WRITE setVestoVisibleProperty
                   NOTIFY vestoVisibleChanged)
    Q_PROPERTY(bool showOwnVideo READ getShowOwnVideo WRITE setShowOwnVideo NOTIFY showOwnVideoChanged)
    Q_PROPERTY(bool previewing READ isPreviewing WRITE setPreviewing NOTIFY previewingChanged)
    Q_PROPERTY(bool addParticipantsVisible READ isAddParticipantsVisible
                   WRITE setAddParticipantsVisible NOTIFY addParticipantsVisibleChanged)
    Q_PROPERTY(bool callTransferVisible READ isCallTransferVisible WRITE setCallTransferVisible
                   NOTIFY callTransferVisibleChanged)
    Q_PROPERTY(bool callParkVisible READ isCallParkVisible WRITE setCallParkVisible
                   NOTIFY callParkVisibleChanged)
    Q_PROPERTY(bool callTransferButtonVisible READ isCallTransferButtonVisible
                   NOTIFY callTransferButtonVisibleChanged)
    Q_PROPERTY(bool uiVisible READ isUiVisible WRITE setUiVisible NOTIFY uiVisibleChanged)
    Q_PROPERTY(bool dialpadVisible READ isDialpadVisible WRITE setDialpadVisible
                   NOTIFY dialpadVisibleChanged)
    Q_PROPERTY(bool shareDialogVisible READ isShareDialogVisible WRITE setShareDialogVisible
                   NOTIFY shareDialogVisibleChanged)
    Q_PROPERTY(bool myroomMeetingMethod READ isMyroomMeetingMethod NOTIFY meetingMethodChanged)
    Q_PROPERTY(Utils::CommsUIDefs::CommsUIState commsUIState READ getCommsUIState
                   WRITE setCommsUIState NOTIFY commsUIStateChanged)
    Q_PROPERTY(QObject* selectionHandler READ getSelectionHandler NOTIFY selectionHandlerChanged)
    Q_PROPERTY(Zelq::Controllers::RoomApprovalState::State roomApprovalState READ getRoomApprovalState
                   WRITE setRoomApprovalStateProperty NOTIFY roomApprovalStateChanged)
    Q_PROPERTY(QObject* attachmentsToSendModel READ getAttachmentsToSendModel CONSTANT)
    Q_PROPERTY(bool chatInputAllowed READ isChatInputAllowed NOTIFY chatInputAllowedChanged)
    Q_PROPERTY(bool sendFileAllowed READ isSendFileAllowed NOTIFY sendFileAllowedChanged)
    Q_PROPERTY(bool canCreateSpaceFromGroupChat READ canCreateSpaceFromGroupChat CONSTANT)
    Q_PROPERTY(bool uncheckedIncomingShare READ getUncheckedIncomingShare
                   NOTIFY uncheckedIncomingShareChanged)
    Q_PROPERTY(QString hoveredMessageId READ getHoveredMessageId WRITE setHoveredMessageId
                   NOTIFY hoveredMessageIdChanged)

public:
    using RoomApproval = Zelq::Controllers::RoomApprovalState::State;

    // invitationMenuModel may be null; the factory is needed for the providers.
    CommunicationSessionUiData(Zelq::Controllers::CommunicationSession* session,
                               Providers::Factory* factory,
                               Zelq::Sessions::SessionManagerBase* sessionManager,
                               QObject* invitationMenuModel, QObject* parent);
    // Has to be defined where Private is complete: std::unique_ptr deletes its content in the
    // destructor, and an inline or defaulted one here would not compile against the forward
    // declaration.
    ~CommunicationSessionUiData() override;

    // False when the user wants to be asked (user setting 38) and closing would end a call
    // or a share others depend on.
    bool canCloseWithoutConfirmation() const;

    // TabData
    QString getIconPath() const override;
    // Window requests such as showAndActivateWindow and hideWindow are plain signals, and a signal
    // without a connection does nothing. A request emitted while no window is connected is
    // therefore lost, not queued.
    void connectWindowSpecificSignals(QML::Window* window, bool closeWithWindow) override;
    // Counterpart of connectWindowSpecificSignals. It is given no window, so what it undoes must
    // be found from state kept since the connect call. Connecting a second window without this
    // step in between would leave both attached.
    void disconnectWindowSpecificSignals() override;

    Zelq::Controllers::CommunicationSession* getSession() const;
    // Same object as getSession, typed as QObject* so that the property works without registering
    // the session class with QML. The conversion needs the full class, which this header only
    // forward declares, so the body can't be moved inline here.
    QObject* getSessionObject() const;
    QObject* getCallObject() const;

    // Providers and menus
    Zelq::Actions::Provider* getActionsProvider() const;
    // Model-typed twin of getActionsProvider: C++ callers use the concrete provider, the view
    // binds to the item model interface. Both must keep returning the same provider, since the
    // property is CONSTANT and a binding reads it once.
    QAbstractItemModel* getActionsProviderModel() const;
    Zelq::Actions::Provider* getContactActionsProvider() const;
    // Declared CONSTANT as a property, so replacing this provider later would not reach a view
    // that has already read the pointer.
    QObject* getAttendedCallActionsProvider() const;
    Actions::CommunicationsWindowMenuActions* getMenuActions() const;
    MenuBarHandler* getMenuBarHandler() const;
    QObject* getMenuBarHandlerObject() const;
    CallSettingsToolbarHelper* getCallSettingsToolbarHelper() const;
    TextFieldActionsHandler* getTextFieldActionsHandler() const;
    Q_INVOKABLE void setAttendedCallNumber(const QString& number);
    // QML takes ownership of a QObject returned from an invokable method if the object has no
    // parent and no explicit ownership. The action must therefore have a parent or be marked as
    // owned by C++, or the engine may delete it. Pointers read through a Q_PROPERTY are not taken
    // over in this way.
    Q_INVOKABLE QObject* getCallMenuAction(int actionId) const;
    Q_INVOKABLE QString getCallActionIcon(QObject* action) const;
    Q_INVOKABLE QList<QObject*> getCallSubMenu(int actionId) const;

    // Factory helpers: null once the factory is gone.
    QObject* getConfigXml() const;
    // The helper properties are CONSTANT, so no signal tells a binding that the result has turned
    // null. C++ callers should check the pointer on every call instead of keeping it.
    QObject* getProfilePictureHelper() const;
    QObject* getMediaAudioHelper() const;
    QObject* getCommsSessionUiHelper() const;
    QObject* getDeviceWatcher() const;

    // Models and helpers
    QAbstractItemModel* getContactModel() const;
    QObject* getSortedMessageModel() const;
    QObject* getMessageThreadModel() const;
    // The flat chat model the sorted views run over; null without chat.
    Models::Chat::MessageModel* getMessageModel() const;
    // The flat model is not a property. Views see the sorted ones, which announce themselves
    // through messageModelChanged and messageThreadModelChanged, so a swap has to raise both or a
    // binding keeps the previous chat's pointer.
    void setMessageModel(Models::Chat::MessageModel* model);
    // This and the grouped, ungrouped and reader-filtered variants each have a NOTIFY signal of
    // their own. When setParticipants brings in another list, raising only participantsChanged
    // would leave bindings to the other three on old models.
    QAbstractItemModel* getParticipants() const;
    QAbstractItemModel* getGroupedParticipants() const;
    // CONSTANT as a property, unlike the participant models, so this handler has to outlive a
    // change of participant list instead of being rebuilt with it.
    QObject* getParticipantSelectionHandler() const;
    QAbstractItemModel* getParticipantsSortedNoGroup() const;
    QAbstractItemModel* getParticipantsReaderFilter() const;
    QObject* getParticipantActions() const;
    // The chat input's mention candidates and their selection: cloud-service variant only,
    // else null.
    QAbstractItemModel* getPluvoMentionsParticipants() const;
    // Both mention properties are CONSTANT, so whether they are null must be settled before a view
    // first reads them; a handler created later would not be noticed.
    QObject* getPluvoMentionsParticipantSelectionHandler() const;
    // Narrows the mention candidates to the participants with a name part starting with word.
    Q_INVOKABLE void setPluvoMentionsFilterRegex(const QString& word);
    QObject* getTextSelectionHelper() const;
    QObject* getSpellCheckerHighlighter() const;
    QObject* getContactCardData() const;
    // Like getMyExtension, exposed as a CONSTANT string: a binding keeps the value it read first
    // and does not follow a later change.
    QString getContactCardName() const;
    int getContactCardMode() const;
    QString getMyExtension() const;
    QObject* getVestoUrlLoader() const;
    QObject* getMyRoomInvitationMenuModel() const;
    QObject* getSearchManager() const;
    QObject* getSelectionHandler() const;
    QObject* getAttachmentsToSendModel() const;
    // The property is CONSTANT, so the view evaluates this once. A session that gains or loses the
    // ability afterwards does not update what is already shown.
    bool canCreateSpaceFromGroupChat() const;

    // View state
    QPointF getSelfviewPipLocation() const;
    void setSelfviewPipLocation(const QPointF& location);
    QString getMeetMeError() const;
    QString getBrixError() const;
    QString getContextualJson() const;
    int getRightPaneWidth() const;
    // Setters behind a NOTIFY signal should compare before they emit. If writing 300 over 300
    // still raised rightPaneWidthChanged, a view that writes the width back on each change could
    // run in a loop.
    void setRightPaneWidth(int width);
    bool isRightPaneChatVisible() const;
    CommsUIDefs::InfoPaneView getInfoPaneView() const;
    // The save flag separates a choice to be remembered from a switch made for the moment. C++
    // callers can pass false; the property can't, as it goes through setInfoPaneViewSaved.
    void setInfoPaneView(CommsUIDefs::InfoPaneView view, bool save);
    // A property's WRITE accessor is called with the value alone, so this supplies the missing
    // argument. An assignment to infoPaneView in QML thus ends as setInfoPaneView(view, true).
    void setInfoPaneViewSaved(CommsUIDefs::InfoPaneView view) { setInfoPaneView(view, true); }
    // Has no signal of its own: the property shares infoPaneViewChanged. Anything that alters the
    // answer must raise that signal, or the pane's visibility goes stale in the view.
    bool isInfoPaneVisible() const;
    bool isVestoEnabled() const;
    bool isVestoVisible() const;
    // Write accessor of the property, taking only the new value. Code that needs to control the
    // settings as well calls the slot setVestoVisible, which has a second argument for that.
    void setVestoVisibleProperty(bool visible);
    bool getShowOwnVideo() const;
    void setShowOwnVideo(bool show);
    bool isPreviewing() const;
    void setPreviewing(bool previewing);
    bool isAddParticipantsVisible() const;
    void setAddParticipantsVisible(bool visible);
    bool isCallTransferVisible() const;
    void setCallTransferVisible(bool visible);
    bool isCallParkVisible() const;
    void setCallParkVisible(bool visible);
    // Read-only for the view. The value is worked out in setCallTransferButtonVisibility, so a new
    // condition for the button belongs there and not in QML.
    bool isCallTransferButtonVisible() const;
    bool isUiVisible() const;
    bool isDialpadVisible() const;
    bool isShareDialogVisible() const;
    bool isMyroomMeetingMethod() const;
    CommsUIDefs::CommsUIState getCommsUIState() const;
    void setCommsUIState(CommsUIDefs::CommsUIState state);
    RoomApproval getRoomApprovalState() const;
    bool getUncheckedIncomingShare() const;
    // Reachable from C++ only: the property has no WRITE accessor and this method is not
    // invokable, so a view can show the mark but can't clear it directly.
    void setUncheckedIncomingShare(bool unchecked);
    QString getHoveredMessageId() const;
    void setHoveredMessageId(const QString& id);
    // The mode is not a property and has no change signal. Code that depends on it has to ask
    // getContactCardMode when it needs the value.
    void setContactCardMode(int mode);
    Q_INVOKABLE void closeContactList();
    void setBrixError(const QString& text);
    // A share arrived in or left the conversation.
    void addShareNotifications();
    void removeShareNotifications();
    // Alerts the window once the user's own share ends, or not at all once the window is active.
    void activateWindowAfterShare();
    QML::ShareSelector* getShareSelector() const;
    QML::ShareControlPanel* getShareControlPanel() const;
    // Web portal: its context document and the pane's enabled and visible state.
    Q_INVOKABLE void initializeVestoJson(bool notify);
    void vestoJsonModified(bool notify);
    // Takes the same arguments as onSessionStateChanged, so one state change can be handed on as
    // it came, with the old and new state still comparable.
    bool updateJsonFromSessionStateChanged(Zelq::Controllers::CommunicationSession* session, uint oldState,
                                           uint newState, bool incoming);
    // Takes no value because it has to work out the answer itself; setVestoEnabled is the slot for
    // a caller that already knows it.
    void updateVestoEnabled();
    QString getVestoGroupContextId() const;

    // Calls and chat
    bool activateCall();
    void activateChat();
    Q_INVOKABLE void resetVideoRenderers();
    Q_INVOKABLE bool isBridgeSession() const;
    // The view reports only the decision. The changeRoomApprovalState signal also carries a state,
    // which the view does not supply, so it has to be added on this side.
    Q_INVOKABLE void handleChangeRoomApprovalState(bool approved);
    // Asks the conversation's contact hover card to hide; it stays while the pointer is on it.
    Q_INVOKABLE void hideParticipantMouseOver();

    // Chat messages and history
    Q_INVOKABLE void sendMessage(const QString& message, const QString& parentId = QString());
    // Without a second argument messageId is an empty string, so the body must treat empty as no
    // message named and not look it up as an id.
    Q_INVOKABLE void editMessage(const QString& message, const QString& messageId = QString());
    Q_INVOKABLE void clearAttachmentsToSendModel();
    // The input text is not a property and has no change signal. A view has to fetch it when it
    // needs it and store it with setChatMessageInputText before it goes away.
    Q_INVOKABLE QString getChatMessageInputText() const;
    Q_INVOKABLE void setChatMessageInputText(const QString& text);
    // The chat input takes text: the conversation has a chat and its service is connected
    // (the cloud service for a cloud conversation, else XMPP with the chat action enabled).
    bool isChatInputAllowed() const;
    // The conversation's file-transfer action exists and is enabled.
    bool isSendFileAllowed() const;
    // The folder getters return QUrl because QML file dialogs work with URLs. A bare path such as
    // C:/Users would be parsed with C as the scheme, so local paths need QUrl::fromLocalFile.
    Q_INVOKABLE QUrl getHomePath() const;
    Q_INVOKABLE QUrl getAttachmentDownloadFolder() const;
    Q_INVOKABLE QUrl getAttachmentSentFolder() const;
    bool isLastItemIncomingFileTransfer() const;

    // Files, smileys, debug windows and contact search
    Q_INVOKABLE void transferFiles(const QList<QUrl>& urls);
    Q_INVOKABLE void showProhibitedExtensionsClicked();
    // The default makes the input optional, so the selector can be requested with no field named
    // and the body has to cope with a null chatInput.
    Q_INVOKABLE void showSmileySelector(QObject* chatInput = nullptr);
    // The cloud conversation's action popover by the pointer, or its notification settings;
    // nothing outside the cloud service.
    Q_INVOKABLE void showSpaceActionsPopover(bool notificationSettings = false);
    Q_INVOKABLE void searchTextChanged(const QString& text);
    // Returns a new list and leaves urls untouched. The result can be shorter than the input or
    // empty, so callers must not pair the two by index.
    QList<QUrl> acceptedFilesToTransfer(const QList<QUrl>& urls) const;
    void removeFileTransfers();
    void initializeContactSearch();
    // Participants: the list's models, its menus and hover card, adding and inviting.
    void setParticipants(Zelq::Models::CommsSessionParticipants* participants);
    // The default QPoint() is (0, 0), and QPoint::isNull is true for exactly that value. An
    // explicit request for the position (0, 0) therefore can't be told from a call without one.
    Q_INVOKABLE void showOwnParticipantPopupMenu(QPoint pos = QPoint());
    Q_INVOKABLE void showParticipantPopupMenu(const QList<QObject*>& participants, QPoint pos = QPoint());
    // QVariant lets a view pass on whatever its model row holds. Unwrapping happens inside, and a
    // variant of another type converts to a null pointer, so the result needs a check before use.
    Q_INVOKABLE void triggerParticipantAction(const QVariant& participant, int actionId);
    Q_INVOKABLE void triggerParticipantDefaultAction(const QVariant& participant);
    Q_INVOKABLE void showParticipantMouseOver(const QVariant& participant, bool isContact = false);
    // Cloud message rows: a mention link opens a chat with the person, resting on it shows
    // their hover card; the delete action removes the message.
    Q_INVOKABLE void startChatFromGuid(const QString& guid);
    Q_INVOKABLE void showParticipantMouseOverFromGuid(const QString& guid);
    Q_INVOKABLE void deletePluvoMessage(const QString& messageId);
    // A cloud attachment's preview picture in a small window of its own, one at a time.
    Q_INVOKABLE void showAttachmentPreviewClicked(QObject* transfer);
    // QML can pick between the addParticipant overloads by argument count: one for a contact
    // object, two for an address with a contact id. A further overload should keep that difference
    // clear.
    Q_INVOKABLE void addParticipant(Zelq::Contacts::IContact* contact);
    Q_INVOKABLE void addParticipant(const QString& uri, int contactId);
    // Has its own name because a one-argument string version of addParticipant would have the same
    // argument count as the contact version, leaving QML to decide by type alone.
    Q_INVOKABLE void addParticipantByPluvoEmail(const QString& email);
    QML::ContactMouseOver* getParticipantMouseOver() const;

public slots:
    // Signals, slots and properties spell this enum out in full instead of using the RoomApproval
    // alias. Qt's meta-object system compares type names as text, so a string-based connection
    // between an alias and the full name would fail at run time.
    void setRoomApprovalStateProperty(Zelq::Controllers::RoomApprovalState::State state);
    // Also gets the room the state belongs to, which the property accessor does not.
    void setRoomApprovalState(const QString& roomJid,
                              Zelq::Controllers::RoomApprovalState::State state);
    // The states are bit sets, which is why old and new arrive together: a bit set in newState and
    // clear in oldState has just come on, the reverse has just gone off, and a bit equal in both
    // needs no action. Looking at newState alone would repeat work whenever some other bit
    // changed.
    void onSessionStateChanged(Zelq::Controllers::CommunicationSession* session, uint oldState,
                               uint newState, bool incoming);
    // Takes no argument, so that it can be connected to signals of different kinds; the result
    // comes from the current state and not from the event that triggered it.
    void setCallTransferButtonVisibility();
    void contactNameChanged();
    void callChanged();
    void onCommWindowActivated();
    void onVideoCallDowngraded();
    void onIncomingMessage();
    void setRoomTitle();
    void onContactDisplayNameChanged();
    void contactChanged();
    // A slot that is also the property's WRITE accessor, as are the setters for the dialpad, the
    // share dialog and the right chat pane. A signal from C++ and an assignment in QML therefore
    // take the same path.
    void setUiVisible(bool visible);
    void setDialpadVisible(bool visible);
    void setShareDialogVisible(bool visible);
    void handleShareChanged(bool shareStarted);
    void setRightPaneChatVisible(bool visible);
    void onPluvoShareStateChanged();
    // Pickers opened from the window's menu actions.
    void addParticipantsTriggered();
    void transferCallTriggered();
    void callParkTriggered();
    // The share's state, errors and room, and the selector and control panel around it.
    void onShareDialogCancelled();
    void onShareStateChanged();
    void onShareStopped();
    void onShareOngoingChanged();
    void onWindowPendingActivationActivated();
    // Receives the sharers as jids, while the outgoing currentSharerChanged signal carries a name
    // for display. The lookup belongs here so that receivers don't have to resolve ids.
    void onCurrentSharerChanged(const QString& oldSharerJid, const QString& newSharerJid);
    void onShareStoppedForContentDestroyed();
    void onRoomIsClosing(uint secs);
    void handleExternalShareInvitation();
    void openShareTargetSelector();
    void closeShareTargetSelector();
    void openShareControlPanel();
    void shareSelectorCancelled();
    void shareControlPanelClosed();
    // The library reports enum values but the brixError property is text, so the conversion to
    // something readable happens on this side of the property.
    void onBrixError(BrixClient::BrixLIBERROR code, BrixClient::ErrorType kind);
    void onShareHandlerStoppedOnError(Zelq::Controllers::ShareHandler::Error error);
    void setVestoEnabled(bool enable);
    // With modifySettings left at true the change also counts as the user's stored choice. Pass
    // false for a temporary show or hide, or that choice is overwritten.
    void setVestoVisible(bool visible, bool modifySettings = true);
    void deleteChatHistory();
    // The answer to the question arrives as a call of its own, with the wish not to be asked again
    // kept apart from the decision. When accepted is false the history has to stay, whatever
    // dontAskAgain says.
    void deleteChatHistoryAccepted(bool accepted, bool dontAskAgain);
    void sendFile();
    void showCallDebugInfoWindow();
    void showOndSessionDebugWindow();
    void addSearchModelsToPodHandler();
    // Participants
    void primarySortFieldChanged();
    void handleParticipantsChanged();
    void onToggleMuteSelf();
    void onMeetMeErrorReceived(Zelq::MyRoom::MeetMeErrorType type);
    void inviteParticipantsToMyRoom();
    void showParticipantContactCard(Zelq::Contacts::ContactPtr contact, int mode);
    void closeContactCard();
    // Closing: true when the conversation is closing; false while the user is asked.
    bool closeUi() override;
    void quit();
    // Continues a close for which closeUi returned false. That call does not wait for the answer,
    // so a caller that gets false must leave the window and this object alone until one of these
    // two slots has run.
    void onCloseConfirmed();
    void onCloseRejected();
    void onDismissed(uint whereState, const QString& dismisserName);

signals:
    void aboutToOpenMenu();
    // The shorter forms are the same signal: deleted on close, without menu model.
    void openMenu(QMenu* menu, QPoint pos, bool deleteOnClose = true,
                  Utils::Menu::MenuModel* menuModel = nullptr);
    // Separate from aboutToOpenMenu, so a receiver can prepare for the user's own participant menu
    // without reacting to other menus.
    void aboutToOpenOwnParticipantPopupMenu();
    void contactModelChanged(QAbstractItemModel* model);
    void messageModelChanged(QAbstractItemModel* model);
    void messageThreadModelChanged(QAbstractItemModel* model);
    void participantsChanged();
    void groupedParticipantsChanged();
    void participantsSortedNoGroupChanged();
    void participantsReaderFilterChanged();
    void meetMeErrorChanged();
    void brixErrorChanged();
    void contextualJsonChanged();
    void reloadComponent();
    void selfviewPipLocationChanged();
    void rightPaneWidthChanged(int width);
    void rightPaneChatVisibleChanged(bool visible);
    void infoPaneViewChanged(Utils::CommsUIDefs::InfoPaneView view);
    void vestoVisibleChanged(bool visible);
    void showOwnVideoChanged();
    void previewingChanged(bool previewing);
    void addParticipantsVisibleChanged();
    void callTransferVisibleChanged();
    void callParkVisibleChanged();
    void callTransferButtonVisibleChanged();
    void uiVisibleChanged(bool visible);
    void uncheckedIncomingShareChanged(bool checked);
    void dialpadVisibleChanged(bool visible);
    void callObjectChanged();
    void shareDialogVisibleChanged(bool visible);
    void startAndInviteToMyRoom(const QString& ids);
    void dropped();
    void openFileSelectionDialog();
    // Without section or item: -1.
    void openPreferences(Utils::Settings::SettingsPageType::Value page,
                         Utils::Settings::SettingsSectionType::Value section =
                             Utils::Settings::SettingsSectionType::Value(-1),
                         Utils::Settings::SettingsItemTextId::Value item =
                             Utils::Settings::SettingsItemTextId::Value(-1));
    // Every form reaches the same receivers; without argument the window is not forced.
    void showAndActivateWindow(bool force = false);
    // Asks for hiding only. The conversation and this object live on, in contrast to closeUi,
    // whose true result means that the conversation is closing.
    void hideWindow();
    void alertUser(int type);
    void alertWindow(int msecs = 0);
    // Passes the sender's own object along, so one receiver can serve several conversations and
    // still tell which of them got the message.
    void playIncomingMessageSound(Utils::CommunicationSessionUiData* uiData);
    void shareStateChanged(bool shareOngoing);
    void chatNotificationAccepted();
    void chatNotificationIgnored();
    void callNotificationAccepted();
    void callNotificationIgnored();
    void commsUIStateChanged();
    void aboutToAnswerCall();
    void vestoEnabledChanged(bool enabled);
    void currentSharerChanged(const QString& sharerName);
    void selectionHandlerChanged();
    void roomApprovalStateChanged(Zelq::Controllers::RoomApprovalState::State state);
    // A request for others to act on, while roomApprovalStateChanged reports that the stored state
    // has changed. Connecting a binding to this one would show a decision before it has taken
    // effect.
    void changeRoomApprovalState(Zelq::Controllers::RoomApprovalState::State state, bool approved);
    void readModeraterMyRoomServerSettings();
    void guestLinkReset();
    void guestLinkCopied();
    void showGuestNotificationInFullScreen();
    void videoCallDowngraded();
    void viewShareBrixChanged();
    // NOTIFY signal of the myroomMeetingMethod property, despite the different name; without it
    // the view keeps the method it read first.
    void meetingMethodChanged();
    void pluvoAttachmentDownload(const QString& transferId);
    void hoveredMessageIdChanged();
    void chatInputAllowedChanged();
    void sendFileAllowedChanged();

private:
    // Construction steps, in the order the constructor runs them.
    void createActionsProviders();
    // Signals may arrive as soon as they are connected. A slot reached from here must cope with
    // objects that the construction steps below have not made yet.
    void connectCommSessionSignals();
    void createContactCard();
    void createMenus();
    void connectSessionViewSignals();
    void connectChatInputRule();
    void openInitialInfoPane();
    // The sorted models run over the flat one, so they have to go when it is replaced. A sorted
    // model left in place would keep showing the old chat, or lose its source once that is
    // deleted.
    void dropMessageModels();
    // The contact is not a parameter, so the call relates to whichever contact the session has at
    // that moment. When it changes, the old one must be unsubscribed while it is still known.
    void setSessionContactToPresenceController(bool subscribe);
    // Builds the derived models from the current flat model, so that model must be stored first.
    // Views learn of the new ones only through the two model-changed signals.
    void makeSortedMessageModels();
    void setTitleFromSession();
    bool isRoomInfoPaneSettingOn() const;
    // Shared by the add-participants, transfer and park pickers: own is the flag being set to
    // visible, first and second are the other two, each paired with its signal. The member
    // pointers take signals without arguments, so dialpadVisibleChanged(bool), for example, would
    // not fit.
    void writePickers(bool& own, void (CommunicationSessionUiData::*ownSignal)(), bool& first,
                      void (CommunicationSessionUiData::*firstSignal)(), bool& second,
                      void (CommunicationSessionUiData::*secondSignal)(), bool visible);

    // Screen share
    void connectShareSignals();
    // Connections belong to one object, so each new share needs this call; until then its state
    // changes and errors do not arrive here.
    void connectBrixShare(Zelq::Share::ShareBrix* brix);
    // The old share's connections have to go with it, or a late signal from it would be taken for
    // news about the new one.
    void replaceShare(Zelq::Share::ShareBrix* brix);
    void deleteShareWindows();
    // The share notifications follow the session's Share bit.
    void followShareBit(uint oldState, uint newState);
    // Web portal
    void watchVestoEnabledSetting();
    void sessionChangedVestoJsonNotNeeded();
    void onVestoContactChanged();
    void onVestoOwnContactModified();
    // Warning boxes of the file checks follow the window that shows the conversation.
    bool isShownOnTop() const;
    // Participants
    void buildParticipantModels();

    // Closing
    void openCloseConfirmation(bool ownerFlag, bool quitting);
    // This and the const tests below only answer questions about closing, so the const
    // canCloseWithoutConfirmation can use them. They should stay free of side effects, as asking
    // whether a close is possible must not start one.
    bool isOwnerOfGroupOrRoom() const;
    bool isShareRunning() const;
    bool hasShareOnlyCall() const;
    bool updateTakesOver() const;
    bool confirmationOnTop() const;
    void hideForQorxCall(bool deferred);
    // The contacts manager's test on the conversation's contact.
    bool isOwnContactCard() const;

    // The conversation's data, in communication_session_ui_data_p.h: changing it rebuilds only
    // this class's own files.
    struct Private;
    // Constness stops at the pointer: a const method can still write to the fields behind d and
    // the compiler won't object. As a member, d is destroyed before the QObject base deletes its
    // children, so a child parented to this object must not reach back into d from its destructor.
    std::unique_ptr<Private> d;
};

} // namespace Utils
