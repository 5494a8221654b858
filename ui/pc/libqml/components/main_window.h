/*
 * Presents the signed-in client's main window as one object that QML binds to and C++ drives
 * through typed getters. State goes out through the property getters: a property that is not
 * CONSTANT names a signal, and bound views keep the old value until that signal is emitted.
 * Requests come in through public slots and Q_INVOKABLE methods, which QML can call by name, so
 * renaming one can break a view without a compile error. Construction is split into private steps
 * with a fixed order, and loading the view is left to a separate call to activate(). The instance
 * data sits behind the pointer d, which the methods share.
 */
#pragma once

#include "Models/left_pane_buttons_model.h"
#include "Utils/help_interface.h"
#include "libqml/window/window.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Models/Helper.h>

#include <QDateTime>
#include <QItemSelection>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <memory>

// Pointers and references need no full definition, so the types from here down are only declared.
// A source file that calls into one of them, or converts it to QObject*, has to include its header
// itself.
class QAbstractItemModel;
class QSortFilterProxyModel;

namespace Zelq {
class Client;
namespace Actions {
class ActionData;
class ActiveCommsSourceComposite;
class ContactSourceComposite;
class Provider;
} // namespace Actions
namespace Contacts {
class IContact;
class IGroup;
} // namespace Contacts
namespace Models {
class ActiveCommsFilter;
class ActiveCommsModel;
class ContactGroupSortProxy;
class SearchGroups;
class SelectionHandler;
class Timeline;
class TimelineFilter;
} // namespace Models
namespace MediaEngine {
// Has to stay a real class: if it became an alias for a smart pointer template, this forward
// declaration would clash with the alias.
class CallBasePtr;
}
namespace Services {
class WebButtonHandler;
}
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace Utils {
class SettingsValueBool;
class SipUriParser;
} // namespace Utils
} // namespace Zelq

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Dialogs {
class MessageWindow;
}

namespace Models {
class DialpadButtonsModel;
class ErrorInfoModel;
class LeftPaneButtonFilter;
class TimeLineTabsModel;
} // namespace Models

namespace Utils {
class ActiveSelectionHandler;
class BadgeHandler;
class CallSettingsToolbarHelper;
class CommunicationsWindowManager;
class ContactSelectionHandler;
class SelectionHandlerBase;
class MenuActionStore;
class MenuBarHandler;
class MenuHandler;
class MyRoomHelper;
class TimelineSelectionHandler;
class TimelineUiHelper;
class VestoUrlLoader;
class WebButtonUiHelper;
namespace Menu {
class MenuItem;
}
namespace Search {
class SearchManager;
}
namespace Settings {
class SettingsModel;
}
} // namespace Utils

namespace QML {

class ContactMouseOver;
class CreationViewSelection;
class ThreadMouseOverWindow;

// The full client's window after sign-in: lists, history, dial pad, directory, web views,
// the banner and the menus. Its own QML context object.
class MainWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* ownContact READ getOwnContact CONSTANT)
    Q_PROPERTY(int timelinefilterflag READ getTimelineFilterFlag NOTIFY timelineFilterFlagChanged)
    Q_PROPERTY(bool myRoomReady READ isMyRoomReady NOTIFY myRoomReadyChanged)
    Q_PROPERTY(bool isSearchView READ isSearchView NOTIFY isSearchViewChanged)
    Q_PROPERTY(bool hasMyRoom READ hasMyRoom CONSTANT)
    Q_PROPERTY(int defaultCallActionId READ getDefaultCallActionId NOTIFY defaultCallActionIdChanged)
    Q_PROPERTY(bool pluvoConnected READ isPluvoConnected NOTIFY pluvoConnectStateChanged)
    Q_PROPERTY(bool xmppConnected READ isXmppConnected NOTIFY xmppConnectStateChanged)
    Q_PROPERTY(bool xmppError READ isXmppError NOTIFY xmppConnectStateChanged)
    Q_PROPERTY(bool rosterReceived READ isRosterReceived NOTIFY xmppRosterReceivedChanged)
    Q_PROPERTY(bool offlineMode READ isOfflineMode NOTIFY offlineModeChanged)
    Q_PROPERTY(bool showOfflineContacts READ isShowOfflineContacts NOTIFY showOfflineContactsChanged)
    Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY hasGroupsChanged)
    Q_PROPERTY(bool isEnhancedCallLogsEnabled READ isEnhancedCallLogsEnabled CONSTANT)
    Q_PROPERTY(QString lastDialedNumber READ getLastDialedNumber CONSTANT)
    Q_PROPERTY(QObject* executiveCallContact READ getExecutiveCallContact WRITE setExecutiveCallContact
                   NOTIFY executiveCallContactChanged)
    Q_PROPERTY(int maxWidthExcludingTabs READ getMaxWidthExcludingTabs CONSTANT)
    Q_PROPERTY(int leftAreaWidth READ getLeftAreaWidth WRITE setLeftAreaWidth NOTIFY leftAreaWidthChanged)
    Q_PROPERTY(int communicationAreaWidth READ getCommunicationAreaWidth WRITE setCommunicationAreaWidth
                   NOTIFY communicationAreaWidthChanged)
    Q_PROPERTY(int executiveSelectorHeight READ getExecutiveSelectorHeight CONSTANT)
    Q_PROPERTY(QAbstractItemModel* activeCommsFilter READ getActiveCommsFilter CONSTANT)
    Q_PROPERTY(QAbstractItemModel* leftpaneButtonsSorted READ getLeftpaneButtonsSorted CONSTANT)
    Q_PROPERTY(QAbstractItemModel* leftpaneButtonsModel READ getLeftpaneButtonsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* timelinetabsSorted READ getTimelinetabsSorted CONSTANT)
    Q_PROPERTY(QAbstractItemModel* timelinetabsModel READ getTimelinetabsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* executivesModel READ getExecutivesModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* dialpadButtonsModel READ getDialpadButtonsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* communicationsModel READ getCommunicationsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* tabbedCommunicationsModel READ getTabbedCommunicationsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* advPresenceContactModel READ getAdvPresenceContactModel
                   NOTIFY advPresenceContactModelChanged)
    Q_PROPERTY(QObject* advPresenceSearchManager READ getAdvPresenceSearchManager
                   NOTIFY advPresenceSearchManagerChanged)
    Q_PROPERTY(QObject* callSettingsToolbarHelper READ getCallSettingsToolbarHelperObject CONSTANT)
    Q_PROPERTY(QObject* commsSessionUiHelper READ getCommsSessionUiHelper CONSTANT)
    Q_PROPERTY(QObject* configXml READ getConfigXml CONSTANT)
    Q_PROPERTY(QObject* settingsModel READ getSettingsModel CONSTANT)
    Q_PROPERTY(QObject* vestoUrlLoader READ getVestoUrlLoader CONSTANT)
    Q_PROPERTY(bool vestoEnabled READ isVestoEnabled NOTIFY vestoEnabledChanged)
    Q_PROPERTY(bool singleClickMode READ isSingleClickMode NOTIFY singleClickModeChanged)
    Q_PROPERTY(bool enableMessagingPreview READ isMessagingPreviewEnabled NOTIFY messagingPreviewChanged)
    Q_PROPERTY(bool isDarkModeEnabled READ isDarkModeEnabled NOTIFY darkModeChanged)
    Q_PROPERTY(bool showFavoriteConversationsOnTop READ isShowFavoriteConversationsOnTop
                   NOTIFY showFavoriteConversationsOnTopChanged)
    Q_PROPERTY(QString userWebCachePath READ getUserWebCachePath NOTIFY webCachePathChanged)
    Q_PROPERTY(QString formCommunicationTitleChangeProperty READ getFormCommunicationTitleChangeProperty
                   NOTIFY formCommunicationTitleChangePropertyChanged)
    Q_PROPERTY(QDateTime chatHistoryLastUpdated READ getChatHistoryLastUpdated NOTIFY chatHistoryLastUpdatedChanged)
    Q_PROPERTY(bool showVidizaPresenceDialog READ isShowVidizaPresenceDialog WRITE setShowVidizaPresenceDialog
                   NOTIFY showVidizaPresenceDialogChanged)
    Q_PROPERTY(QAbstractItemModel* recentNumbersModel READ getRecentNumbersModel NOTIFY recentNumbersModelChanged)
    Q_PROPERTY(int numberOfActiveCommunications READ getNumberOfActiveCommunications
                   NOTIFY numberOfActiveCommunicationsChanged)
    Q_PROPERTY(bool incomingCall READ isIncomingCall WRITE setIncomingCall NOTIFY incomingCallChanged)

public:
    // Reaches QML as maxWidthExcludingTabs through a CONSTANT property, so it must stay fixed at
    // run time; a view reads it once and is never told of a change.
    static constexpr int kMaxWidthExcludingTabs = 452;
    static constexpr int kExecutiveSelectorHeight = 28;
    // Unlike the two constants above, this has no property of its own. QML sees the current width
    // through communicationAreaWidth, which can be written and has a change signal.
    static constexpr int kDefaultCommunicationAreaWidth = 672;

    // The objects come in as raw pointers, so the signature transfers no ownership and the caller
    // has to settle which of them outlives the window. A successful construction does not mean
    // that there is a view yet: activate() reports that through its own result.
    MainWindow(Zelq::Client* client, Providers::Factory* factory,
               Providers::MenuActionProvider* menuActionProvider,
               Utils::CommunicationsWindowManager* commsWindowManager,
               Utils::Settings::SettingsModel* settingsModel,
               bool alwaysOnTop, QWindow* parent = nullptr);
    // Must be defined in a source file where Private is complete. A destructor defaulted here
    // would make unique_ptr delete an incomplete type, which does not compile.
    ~MainWindow() override;

    // Publishes the window's objects to QML, loads the view and places the window; does not
    // show it.
    bool activate();

    // A plain C++ pair without a Q_PROPERTY or a change signal: QML cannot bind to it, and C++
    // code has to ask again to learn of a change.
    bool needsToMinimize() const;
    void setNeedsToMinimize(bool needsToMinimize);

    // Properties.
    QObject* getOwnContact() const;
    int getTimelineFilterFlag() const;
    bool isMyRoomReady() const;
    bool isSearchView() const;
    // Declared CONSTANT, so a binding does not follow a later change. Whether the room can be used
    // at the moment is the separate myRoomReady property, which has a change signal.
    bool hasMyRoom() const;
    int getDefaultCallActionId() const;
    bool isPluvoConnected() const;
    bool isXmppConnected() const;
    // Shares xmppConnectStateChanged with isXmppConnected. The signal therefore has to be emitted
    // when only the error state changes too, and each emission makes QML read both values again.
    bool isXmppError() const;
    bool isRosterReceived() const;
    bool isOfflineMode() const;
    bool isShowOfflineContacts() const;
    bool hasGroups() const;
    bool isEnhancedCallLogsEnabled() const;
    QString getLastDialedNumber() const;
    QObject* getExecutiveCallContact() const;
    void setExecutiveCallContact(QObject* contact);
    int getMaxWidthExcludingTabs() const { return kMaxWidthExcludingTabs; }
    // The width can be set from QML and is among the values storeSettings keeps for the next
    // start, so a change made here lasts beyond the session once that slot has run.
    int getLeftAreaWidth() const;
    void setLeftAreaWidth(int width);
    // Invokable as well as the READ method of a property. In a binding, use the property: QML
    // tracks property reads but not method calls, so a binding that only calls this method is not
    // evaluated again when the width changes.
    Q_INVOKABLE int getCommunicationAreaWidth() const;
    void setCommunicationAreaWidth(int width);
    int getExecutiveSelectorHeight() const { return kExecutiveSelectorHeight; }
    // The models are handed out as QAbstractItemModel*, which is all a QML view needs. CONSTANT on
    // such a property promises that the pointer stays the same, not the rows: those are announced
    // by the model's own signals. Replacing the model object would leave views attached to the old
    // one.
    QAbstractItemModel* getActiveCommsFilter() const;
    QAbstractItemModel* getLeftpaneButtonsSorted() const;
    QAbstractItemModel* getLeftpaneButtonsModel() const;
    QAbstractItemModel* getTimelinetabsSorted() const;
    QAbstractItemModel* getTimelinetabsModel() const;
    QAbstractItemModel* getExecutivesModel() const;
    QAbstractItemModel* getDialpadButtonsModel() const;
    QAbstractItemModel* getCommunicationsModel() const;
    QAbstractItemModel* getTabbedCommunicationsModel() const;
    // Here the model object itself may be replaced, hence the change signal. C++ code should fetch
    // it again after advPresenceContactModelChanged instead of keeping the pointer.
    QAbstractItemModel* getAdvPresenceContactModel() const;
    QObject* getAdvPresenceSearchManager() const;
    Utils::CallSettingsToolbarHelper* getCallSettingsToolbarHelper() const;
    // The same helper as a QObject*, the type the property declares. The helper class is only
    // forward declared here, so the conversion to its base has to be compiled in a source file
    // that includes its header.
    QObject* getCallSettingsToolbarHelperObject() const;
    QObject* getCommsSessionUiHelper() const;
    QObject* getConfigXml() const;
    QObject* getSettingsModel() const;
    QObject* getVestoUrlLoader() const;
    bool isVestoEnabled() const;
    bool isSingleClickMode() const;
    bool isMessagingPreviewEnabled() const;
    bool isDarkModeEnabled() const;
    bool isShowFavoriteConversationsOnTop() const;
    QString getUserWebCachePath() const;
    // For C++ only: the property has no WRITE and this is neither a slot nor invokable. QML learns
    // of a new path through webCachePathChanged.
    void setUserWebCachePath(const QString& path);
    // Returns the same value every time, so only the change signal has an effect: a QML binding
    // that mentions this property is evaluated again whenever
    // formCommunicationTitleChangePropertyChanged is emitted. Removing it as a useless constant
    // would stop those bindings from refreshing.
    QString getFormCommunicationTitleChangeProperty() const { return QString(); }
    QDateTime getChatHistoryLastUpdated() const;
    bool isShowVidizaPresenceDialog() const;
    void setShowVidizaPresenceDialog(bool show);
    QAbstractItemModel* getRecentNumbersModel() const;
    int getNumberOfActiveCommunications() const;
    bool isIncomingCall() const;
    // Also the WRITE method of the property, so a QML assignment arrives here as well as C++
    // calls. The change signal carries no value; a listener reads isIncomingCall() again.
    void setIncomingCall(bool incoming);

    // Queries of other objects of the session.
    Q_INVOKABLE QString getCallActionIcon(QObject* commsSession, int act) const;
    // The session comes in as a QObject*, so the compiler cannot check that it is of the expected
    // kind. The result follows Qt's ownership rule for invokables: an object without a parent that
    // is returned to QML belongs to the JavaScript engine and may be garbage collected, unless its
    // ownership was set explicitly. Objects read through properties are not taken over like this.
    Q_INVOKABLE QObject* getCallMenuAction(QObject* commsSession, int actionId) const;
    Q_INVOKABLE QVariantList getCallSubMenu(QObject* commsSession, int actionId) const;
    Q_INVOKABLE QString getDirectoryName() const;
    Zelq::Actions::ContactSourceComposite* getContactsSource() const;
    Utils::MenuBarHandler* getMenuBarHandler() const;
    Zelq::Models::Timeline* getTimelineModel() const;
    Models::ErrorInfoModel* getErrorInfoModel() const;
    Utils::MenuHandler* getMenuHandler() const;
    Zelq::Actions::Provider* getStatusBarActionsProvider() const;
    Zelq::Actions::ActiveCommsSourceComposite* getActiveCommsSource() const;
    // The typed forms for C++ callers. QML uses the two invokable Object variants with the same
    // kind of index, because they return the plain QObject* that it can handle.
    Zelq::Services::WebButtonHandler* getWebButtonHandler(int index) const;
    Utils::WebButtonUiHelper* getWebButtonUiHelper(int index) const;
    ContactMouseOver* getContactMouseOver() const;
    CreationViewSelection* getCreationViewSelection() const;
    bool isBlfWindowAvailable() const;
    QWindow* getBlfWindow() const;
    Zelq::Models::SelectionHandler* getBaseModel() const;

    // Size queries of the view.
    Q_INVOKABLE QSize getScreenSize() const;
    Q_INVOKABLE QSize getUsableScreenSize() const;
    Q_INVOKABLE qint64 getCurrentScreen() const;
    Q_INVOKABLE int getMinimumHeight() const;
    Q_INVOKABLE int getImageWidth(const QString& imagePath) const;
    int getBannerHeight() const;

    QString getHelpContext() const override;
    // Both limits are computed on request through virtual calls, so they must not be relied on in
    // the base class constructor, where a virtual call does not yet reach this class.
    QSize computeMinimumSize() const override;
    QSize computeMaximumSize() const override;

    // The size rules apart from the window, for screens the test machine does not have.
    static int maximumExtent(int available, qreal devicePixelRatio, bool unbounded);
    // Whether a shortcut file of the taskbar folder names the program's path.
    static bool isPinnedIn(const QString& taskbarFolder, const QString& programPath);
    // The web-button objects for the QML views; null for a button that is not configured.
    Q_INVOKABLE QObject* getWebButtonUiHelperObject(int index) const;
    // Invokable, so Qt's ownership rule applies: a handler without a parent would pass to the
    // JavaScript engine and could be deleted while C++ still uses it. A view has to test the
    // result for null before it uses it.
    Q_INVOKABLE QObject* getWebButtonHandlerObject(int index) const;

signals:
    void webCachePathChanged();
    void zulkLinkClicked(const QString& url);
    // A property's change signal may take no argument or a single one, which then carries the new
    // value. A second parameter would make it unusable as the NOTIFY signal of timelinefilterflag.
    void timelineFilterFlagChanged(int filterType);
    void myRoomReadyChanged();
    void isSearchViewChanged();
    void startMyRoom(const QString& s);
    void crossLaunchRoom();
    void fetchCallLogs();
    void fetchVoiceMails();
    void refreshVoiceMails();
    void leavingSettingsTab();
    void defaultCallActionIdChanged();
    void pluvoConnectStateChanged();
    void xmppConnectStateChanged();
    void xmppRosterReceivedChanged();
    void offlineModeChanged();
    void showOfflineContactsChanged();
    void hasGroupsChanged();
    void dialpadText(const QString& text);
    void forceToShowDialpad();
    // The dial pad was asked for: the one that shows takes the focus, also when it showed already.
    void dialpadRequested();
    void checkVoiceMails();
    void primarySortFieldChanged();
    void selectActiveSession();
    void showSessionDebugWindow();
    void executiveCallContactChanged();
    void changeAvatar();
    void formCommunicationTitleChangePropertyChanged();
    // The three overloads are separate signals, and emitting one does not emit the others:
    // openSettingsPage(2, 1) reaches only listeners of the two-argument form. A connection by
    // member pointer has to pick its form, for example with qOverload<int, int>.
    void openSettingsPage(int page);
    void openSettingsPage(int page, int section);
    void openSettingsPage(int page, int section, int item);
    void leftAreaWidthChanged(int width);
    void communicationAreaWidthChanged(int width);
    void vestoEnabledChanged();
    void mainWindowFocusedChanged(bool focused);
    void singleClickModeChanged(bool enabled);
    void messagingPreviewChanged();
    void darkModeChanged();
    void showFavoriteConversationsOnTopChanged();
    void showCallDebugInfoWindow();
    void showOndSessionDebugWindow();
    void chatHistoryLastUpdatedChanged();
    void showVidizaPresenceDialogChanged(bool show);
    // ActiveViewType is nested in LeftPaneButtonsModel, and a nested type cannot be forward
    // declared from outside its class. That is why the model's header is included in full at the
    // top.
    void activeViewReady(Models::LeftPaneButtonsModel::ActiveViewType view);
    void openThread();
    void callHistoryViewActiveChanged(bool callHistoryViewActive);
    void incomingCallChanged();
    // Properties that were constant but change after construction.
    void numberOfActiveCommunicationsChanged();
    void recentNumbersModelChanged();
    void advPresenceSearchManagerChanged();
    void advPresenceContactModelChanged();

public slots:
    // For the next start: the left and communication area widths, the height and position,
    // the active left-pane view and the recent numbers.
    void storeSettings();
    // Selection and action sources.
    void contactSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // Has the parameters of QItemSelectionModel::selectionChanged and can be connected to it
    // directly. That signal carries only the difference: if row 2 is selected and row 5 is added,
    // selected holds row 5 alone. The full selection has to come from elsewhere.
    void conversationSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void timelineSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void activeCommsSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // Takes a single index instead of two selections, so unlike its neighbours it cannot be
    // connected to a selection model's selectionChanged.
    void roomsSelectionChanged(int selectedIndex);
    // The data arrives by non-const reference, so the slot works on the sender's own object. The
    // call has to be direct and in the same thread; a queued connection could not carry the
    // reference.
    void commActionTriggered(Zelq::Actions::ActionData& data);
    void handleDefaultAction();
    void triggerDefaultAction(const QString& text, bool setText);
    // Spelled out as overloads instead of default arguments, so each form has its own address.
    // Connecting by member pointer needs qOverload to tell the three apart.
    void triggerDefaultAction(const QString& text);
    void triggerDefaultAction();
    void setDefaultAction(Zelq::Actions::Action::Id id);
    void setDefaultCallAction(Zelq::Actions::Action::Id id);
    void showCallConfirmationDialog(Zelq::Actions::Action* action);

    // Window behaviour.
    void setAlwaysOnTop();
    void setMainWindowFocused(bool focused);
    void updateDarkMode();
    void cbSessionClosed();

    // Views, navigation and the history filter.
    void onActiveViewChanged(Models::LeftPaneButtonsModel::ActiveViewType type);
    void showContactList();
    void showCallHistory();
    void showMessages();
    void showRoomsList();
    void showEnterpriseDirectory();
    void showDialpad();
    void showDialpadWithText(const QString& phoneNumber);
    void showWebLinks(int index);
    void showVesto();
    void showSettings();
    void showEmojiPicker();
    void setTimelineFilter(int filterType);
    // Takes a tab index, while setTimelineFilter takes a filter type. Both are plain int, so the
    // compiler does not notice when one is passed for the other.
    void setFilterForTimelineTab(int index);
    void processSingleClickModeChanged();
    void activeCommsFilterChatUpdate();
    void nextContact();
    void prevContact();
    void openSelection();
    void clearSearchField();
    void setSearchFieldFocused();
    void selectFirst();
    void showContactMouseOver(const QVariant& contact);
    // The optional flags are positional. With four arguments only isArchivedConversation is set;
    // the fifth means isMyRoom here but isPluvoSpace in showSpaceMouseOver, so a call cannot be
    // moved from one to the other by changing the name alone.
    void showChatContactMouseOver(const QVariant& contact, const QString& message, const QVariant& timestamp,
                                  bool isArchivedConversation = false, bool isMyRoom = false);
    void showSpaceMouseOver(const QVariant& conversation, const QString& message, const QVariant& timestamp,
                            bool isArchivedConversation = false, bool isPluvoSpace = false);
    void hideContactMouseOver();
    void onMessages(const QVariant& voice, const QVariant& video);
    void contactSortByNameChanged(Zelq::Models::Helper::PrimarySortField field);
    void onFuriganaSelectedChanged();
    void showOfflineContactsTriggered(bool checked);
    void onXmppConnectStateChanged(Zelq::Sessions::SubSession* subSession);
    // Has the parameters of QAbstractItemModel's rowsInserted and rowsRemoved signals. There both
    // ends are inclusive: start 3 and end 5 mean three rows, not two.
    void onFullDirModelUpdated(const QModelIndex& parent, int start, int end);

    // Calls, minimising, contacts, rooms, web and presence: wired here, carried out by their
    // own parts of the window.
    void onShortcutCallTriggered(const QString& addr, bool& accepted, bool confirmationRequired);
    void testCallTriggered();
    void callAsExecutiveMenuTriggered(Utils::Menu::MenuItem* item);
    // The slot answers through canSucceed, which the sender reads once the emission returns. This
    // needs a direct connection, and with several slots connected the last one to write decides.
    void handleAboutToMakeLyncCall(const QString& jid, bool& canSucceed);
    void activeCallsCountChanged();
    void disableAutoMinimize();
    void windowAlwaysOnTopChanged(bool onTop);
    void windowFullScreenChanged();
    void handleChatChangedActivityToDisableMinimize(const QString& jid);
    void handleBackgroundActivation();
    void toggleMicrophoneMuteInOpenCall();
    void deleteVoicemailsFailed();
    void settingVoicemailsReadStatusFailed();
    void openingFaxFailed();
    void voiceMailNotifyChanged(bool on);
    void onCallContactSynchronized(Zelq::Contacts::IContact* contact);
    void onNewMyRoomInvitationTriggered();
    void onNewTabModeSelected(int mode);
    void copyMeetingLink();
    void emailMeetingLink();
    void copyGuestLink();
    void emailGuestLink();
    void getInvitation();
    void onMyRoomReady(bool ready);
    void emitStartMyRoom();
    void resetGuestLink();
    void customVestoUrlClicked(const QString& url);
    // The property vestoEnabled has no WRITE, so an assignment in QML fails. As a public slot this
    // can still be called from there.
    void setVestoEnabled(bool enabled);
    void onOpenLinkInTab(const QString& url);
    void preferencesChanged();
    void createBlfWindow(bool blfAvailable);
    void onOpenAdvancedPresenceDialog();
    void presenceRulesEnabled();
    void openCallCenterQueuesSettings();
    void createAdvancePresenceSearch();
    void onPresenceOnDemandFeatureEnabled();
    void showBlfWindow();
    void openPresenceRules();
    Q_INVOKABLE void handleChatButtonClicked(QObject* session);
    Q_INVOKABLE void triggerSignOut();
    void clearAvatar();
    void onNewChatTriggered();
    void onNewSpaceTriggered();
    void onNewContactTriggered();
    void onNewGroupTriggered();
    void addContactsToGroupTriggered(int groupId);
    // Needs the group's id because a contact can be taken out of one group only;
    // removeContactsTriggered has no such argument.
    void removeContactsFromGroupTriggered(int groupId);
    void removeContactsTriggered();
    // A released key in a contact list; only Delete removes.
    Q_INVOKABLE void triggerDeleteAction(int key);
    void deleteVoiceMails();
    // Calls from outside the lists and the minimising around them.
    void onShortcutCallTriggeredDelayed(const QString& addr);
    Q_INVOKABLE void setDialpadLastDialedNumber(const QString& number);
    Q_INVOKABLE void setEmailAddressForPluvoChat(const QString& emailAddress);
    Q_INVOKABLE void handleAboutToAnswerCall();
    void onHandleCallAddedToDisableMinimize(const QString& jid);
    // A key pressed in the history list; only Delete deletes voicemail.
    Q_INVOKABLE void handleVoicemailDeleteKeyAction(int key);
    void deleteVoicemailsConfirmed();
    Q_INVOKABLE void showOwnContactCard();
    Q_INVOKABLE void showNewTabButtonPopup(const QPoint& position);
    // The list holds ContactPtr by value, so that type has to be complete for the meta-object
    // code. This is why its header is included instead of a forward declaration.
    Q_INVOKABLE void createNewPluvoConversationWithParticipants(const QList<Zelq::Contacts::ContactPtr>& participants,
                                                                const QString& spaceName);
    // A method call, not a property: text shown through a binding does not refresh by itself when
    // the room's state changes, so the view has to call this again when it needs the current text.
    Q_INVOKABLE QString getMyRoomToolTip() const;
    // Both ids are strings, so swapping them compiles without a warning; the conversation comes
    // first here and in openPluvoChat.
    Q_INVOKABLE void joinPluvoMeeting(const QString& conversationId, const QString& meetingId);
    Q_INVOKABLE void openPluvoChat(const QString& conversationId, const QString& messageId);
    // The thread preview of a cloud conversation in a tab; its "Reply to thread" emits openThread.
    Q_INVOKABLE void showPluvoThreadMouseOver(QObject* commsUiData);
    ThreadMouseOverWindow* getThreadMouseOver() const;

protected:
    // Under Qt's contract true means the event was recognised and processed. Events that are not
    // handled here have to be passed to the base class, otherwise the window loses its standard
    // handling of them.
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Shares its name with the public slot that takes no argument: setAlwaysOnTop() picks the
    // slot, setAlwaysOnTop(true) this override. It is protected here, so code that holds a
    // MainWindow pointer can call only the slot.
    bool setAlwaysOnTop(bool onTop) override;
    bool handleClose() override;

private:
    // Const, yet it returns a non-const pointer, so const getters can still call methods that
    // change the session.
    Zelq::Sessions::SessionManagerBase* session() const;
    // Construction steps, in their order.
    void connectSessionSignals(bool xmppConfigured);
    // The configuration flags are passed from step to step as arguments. xmppConfigured also goes
    // to connectSessionSignals and connectMenuActions, and chatHistoryConfigured to createTimeline
    // and createTimelineModels; each flag must have the same value in all of them, or the parts
    // are built for different setups.
    void createLeftPaneAndSettings(bool xmppConfigured, bool chatHistoryConfigured);
    void createWebButtons();
    void createActiveCommsModels();
    void createContactModels();
    void createTimeline(bool chatHistoryConfigured);
    void createSearch();
    void createDirectory();
    void connectCallsAndVoicemail();
    void createTimelineModels(bool chatHistoryConfigured);
    void createErrorInfoModel();
    void connectMenuActions(Providers::MenuActionProvider* provider, bool xmppConfigured);
    void createMenus(Providers::MenuActionProvider* provider, bool alwaysOnTop);
    void createLateObjects();
    void addWindowShortcuts();
    void createCreationViewSelection();
    // The state comes as a plain int, so values have to be compared with the call state
    // enumeration by the caller's convention; the compiler does not check the match.
    void onIncomingCallStateChanged(Zelq::MediaEngine::CallBasePtr* call, int state);
    void initTestCallSource();
    QString testCallNumber() const;
    void createActionSources();
    void createStatusBarActionProvider();
    void applyStoredTimelineFilter();
    void loadShowOfflineContacts();
    void createTimelineFilter(int filterType);
    void connectMenuHandler();
    // Beside the main window while that shows; also run by preferencesChanged.
    void positionBlfWindow();
    bool isWindowMinimizedOrHidden() const;
    void openCreationTab(int mode);
    void invalidateExecutivesModel();
    void setBaseModelSource(QAbstractItemModel* source, bool conversations);
    bool isPinnedToTaskbar() const;
    // The function is named by a string, so the compiler cannot check it. When a function on the
    // QML side is renamed, the callers of this method have to be searched by hand.
    void invokeRoot(const char* function);
    // Objects in the handler's role of the given rows; nulls are skipped.
    static QList<QObject*> objectsOf(const QItemSelection& selection, int role);
    void resetContactSources();
    // Works on the handler's base class, so one implementation can serve several kinds of list.
    // Both the added and the removed rows are passed on, since the handler would otherwise keep
    // entries that are no longer selected.
    void applyEntrySelection(Utils::SelectionHandlerBase* handler, const QItemSelection& selected,
                             const QItemSelection& deselected);
    void setGoToBackground();
    void ensureMyRoomHelperExists();

    // The window's data, in main_window_p.h: changing it rebuilds only the window's own files.
    struct Private;
    // Constness does not pass through the pointer, so const getters can still modify *d. It is
    // destroyed after the body of ~MainWindow and before the base class destructor, so nothing
    // that Window tears down afterwards may still reach into it.
    std::unique_ptr<Private> d;
};

} // namespace QML
