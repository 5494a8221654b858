/*
 * Holds the state that the main window's source files share through the pointer d. Members start
 * out null, false or at a fixed default and are filled in as the window is set up or a feature is
 * first used, so readers have to expect null. Some objects are watched through QPointer, which
 * turns null when the object is destroyed, while plain pointers keep their old value and rely on
 * the object outliving its use.
 */
#pragma once

// Private to the main window's own .cpp files.

#include "libqml/components/main_window.h"
#include "libqml/components/thread_mouse_over_window.h"

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QPointer>
#include <QSet>
#include <QString>

#include <array>
#include <memory>

namespace QML {

// Only the unique_ptr members, and the shared pointers in their share, keep their objects alive.
// Plain pointers and QPointers delete nothing, so those objects need a parent or another owner.
// The code that destroys this struct needs the full type of SipUriParser, since unique_ptr deletes
// it there.
struct MainWindow::Private
{
    QPointer<Zelq::Client> m_Client;
    QPointer<Providers::Factory> m_ProvidersFactory;
    Utils::CommunicationsWindowManager* m_CommsWindowManager = nullptr;
    QPointer<Utils::Settings::SettingsModel> m_SettingsModel;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    std::unique_ptr<Zelq::Utils::SipUriParser> m_SipUriParser;
    Utils::CallSettingsToolbarHelper* m_CallSettingsToolbarHelper = nullptr;
    Models::LeftPaneButtonsModel* m_LeftpaneButtonsModel = nullptr;
    Zelq::Utils::SettingsValueBool* m_SingleClickMode = nullptr;
    // The empty braces make all four entries null. The getters check the index against a literal
    // 4, so a new size has to be changed there as well, for both arrays.
    std::array<Zelq::Services::WebButtonHandler*, 4> m_WebButtonHandlers{};
    std::array<Utils::WebButtonUiHelper*, 4> m_WebButtonUiHelpers{};
    Zelq::Models::ActiveCommsModel* m_ActiveCommsModel = nullptr;
    Zelq::Models::ActiveCommsFilter* m_ActiveCommsFilter = nullptr;
    Zelq::Models::SelectionHandler* m_ActiveModel = nullptr;
    Utils::ActiveSelectionHandler* m_ActiveSelectionHandler = nullptr;
    Zelq::Models::ContactGroupSortProxy* m_ContactsSortProxy = nullptr;
    // When its source model is m_FullDirSearch, the window counts as showing search results; see
    // isSearchView().
    Zelq::Models::SelectionHandler* m_BaseModel = nullptr;
    Utils::ContactSelectionHandler* m_ContactSelectionHandler = nullptr;
    Utils::TimelineSelectionHandler* m_ConversationSelectionHandler = nullptr;
    Zelq::Models::Timeline* m_TimelineModel = nullptr;
    Zelq::Actions::ContactSourceComposite* m_ContactComposite = nullptr;
    Zelq::Actions::ActiveCommsSourceComposite* m_ActiveCommsComposite = nullptr;
    Zelq::Actions::Provider* m_StatusBarActionsProvider = nullptr;
    Zelq::Contacts::ContactPtr m_AdHocContact;
    Zelq::Contacts::ContactPtr m_TestCallContact;
    Zelq::Actions::Provider* m_TestCallProvider = nullptr;
    Utils::Search::SearchManager* m_SearchManager = nullptr;
    Zelq::Models::SearchGroups* m_FullDirSearch = nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> m_DirectoryGroup;
    Zelq::Models::ContactGroupSortProxy* m_DirectorySortProxy = nullptr;
    Zelq::Models::ContactGroupSortProxy* m_DirectorySortProxyCaseSensitive = nullptr;
    int m_DirectoryPresenceLimit = 0;
    // The directory contacts (by address) whose presence the window watches; never shrinks.
    QSet<QString> m_DirectoryPresenceWatched;
    // A window of its own: whoever deletes the remaining windows at exit may take it first.
    QPointer<ContactMouseOver> m_ContactMouseOver;
    Utils::TimelineUiHelper* m_TimelineUiHelper = nullptr;
    Models::TimeLineTabsModel* m_TimelineTabsModel = nullptr;
    QSortFilterProxyModel* m_TimelineTabsSorted = nullptr;
    Zelq::Models::TimelineFilter* m_TimelineFilter = nullptr;
    Zelq::Models::SelectionHandler* m_TimelineSelectionModel = nullptr;
    Utils::TimelineSelectionHandler* m_TimelineSelectionHandler = nullptr;
    Utils::BadgeHandler* m_BadgeHandler = nullptr;
    Models::ErrorInfoModel* m_ErrorInfoModel = nullptr;
    Models::LeftPaneButtonFilter* m_LeftpaneButtonFilter = nullptr;
    Utils::MenuHandler* m_MenuHandler = nullptr;
    Utils::MenuBarHandler* m_MenuBarHandler = nullptr;
    QAbstractItemModel* m_ExecutivesModel = nullptr;
    Models::DialpadButtonsModel* m_DialpadButtonsModel = nullptr;
    Utils::VestoUrlLoader* m_VestoUrlLoader = nullptr;
    Zelq::Utils::SettingsValueBool* m_MessagingPreview = nullptr;
    Zelq::Utils::SettingsValueBool* m_DarkMode = nullptr;
    CreationViewSelection* m_CreationViewSelection = nullptr;
    // Held as a plain QWindow and cast back to BlfWindow where its own methods are needed. Once
    // the window is destroyed this reads null, and createBlfWindow() may build another.
    QPointer<QWindow> m_BlfWindow;
    QPointer<Utils::Search::SearchManager> m_AdvPresenceSearchManager;
    // Stays null until the advanced presence dialog is first opened.
    QPointer<QAbstractItemModel> m_RecentNumbersModel;
    QPointer<Dialogs::MessageWindow> m_CallConfirmationDialog;
    int m_TimelineFilterFlag = 1;
    int m_DefaultCallActionId = 0;
    int m_LeftAreaWidth = 0;
    int m_CommunicationAreaWidth = 0;
    bool m_MyRoomReady = false;
    bool m_XmppConnected = false;
    // While set, a session counts as having its roster, because none is waited for.
    bool m_OfflineMode = false;
    bool m_ShowOfflineContacts = false;
    bool m_VestoEnabled = false;
    // Goes with m_MinimizeAddress and is set when a call is made without the Sfb windowing model.
    bool m_NeedsToMinimize = false;
    bool m_ShowVidizaPresenceDialog = false;
    bool m_IncomingCall = false;
    bool m_MainWindowFocused = true;
    bool m_BlfAvailable = false;
    // The counterpart for the Sfb windowing model; it survives until the last communication ends.
    bool m_GoToBackground = false;
    // Empty when no call is being followed.
    QString m_MinimizeAddress;
    QString m_UserWebCachePath;
    QPointer<Utils::MyRoomHelper> m_MyRoomHelper;
    std::unique_ptr<ThreadMouseOverWindow> m_ThreadMouseOver;
};

} // namespace QML
