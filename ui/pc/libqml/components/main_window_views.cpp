/*
 * Switches the left pane between views and keeps the lists, filters and popups in step. The show
 * methods turn search off and set the active view on the buttons model; onActiveViewChanged does
 * the work of a switch: it clears selections, gives the shared base model a new source and settles
 * the view being left. The history filter type is held in one field that setTimelineFilter changes
 * and the view switch reads. The rest covers sort order, offline contacts, connection state,
 * presence watching for directory results and the mouse-over windows.
 */
#include "libqml/components/main_window_p.h"

#include "Models/timeline_tabs_model.h"
#include "Providers/factory.h"
#include "Utils/Search/search_manager.h"
#include "Utils/active_selection_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/presence_helper.h"
#include "Utils/selection_handler_base.h"
#include "Utils/timeline_selection_handler.h"
#include "libqml/components/blf_window.h"
#include "libqml/components/contact_mouse_over.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Models/ActiveCommsFilter.h>
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineFilter.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/SettingsValueBool.h>
#include <Zelq/Utils/Utils.h>

#include <QGuiApplication>

namespace QML {

using View = Models::LeftPaneButtonsModel::ActiveViewType;

// The base model has one source and one selection model, and this swaps them together so that the
// selection belongs to the rows on show. Without a handler the selection model is null.
void MainWindow::setBaseModelSource(QAbstractItemModel* source, bool conversations)
{
    if (!d->m_BaseModel)
        return;
    d->m_BaseModel->setSourceModel(source);
    // The cast gives both branches of the conditional a common base type.
    Utils::SelectionHandlerBase* handler = conversations ? static_cast<Utils::SelectionHandlerBase*>(d->m_ConversationSelectionHandler)
                                                         : d->m_ContactSelectionHandler;
    d->m_BaseModel->setSelectionModel(handler ? handler->getSelectionModel() : nullptr);
}

void MainWindow::onActiveViewChanged(View type)
{
    // Selections are cleared while the old source is still in place, since their indexes refer to
    // its rows; action sources from the old view go with them.
    d->m_ContactSelectionHandler->clearSelection();
    d->m_ConversationSelectionHandler->clearSelection();
    d->m_TimelineSelectionHandler->clearSelection();
    d->m_ActiveSelectionHandler->clearSelection();
    resetContactSources();
    const View previous = View(d->m_LeftpaneButtonsModel->previousActiveView());

    // The two history views do not use the base model: it keeps its source, and
    // isSearchViewChanged is not sent.
    if (type != View::CallHistory && type != View::ChatHistory) {
        // This view takes the source away and uses the conversation selection instead of the
        // contact one.
        if (type == View::PluvoHome) {
            setBaseModelSource(nullptr, true);
        } else {
            // Default for the remaining views; Settings or Web, for example, leaves the contact
            // list in the base model.
            setBaseModelSource(d->m_ContactsSortProxy, false);
            if (type == View::Contacts) {
                d->m_ContactsSortProxy->updatePrimarySortField();
            } else if (type == View::Directory) {
                // The contact source set above stays in place when there is no directory proxy.
                if (d->m_DirectorySortProxy) {
                    d->m_DirectorySortProxy->updatePrimarySortField();
                    d->m_BaseModel->setSourceModel(d->m_DirectorySortProxy);
                }
                if (d->m_DirectorySortProxyCaseSensitive)
                    d->m_DirectorySortProxyCaseSensitive->updatePrimarySortField();
                d->m_BaseModel->setSelectionModel(d->m_ContactSelectionHandler->getSelectionModel());
                // The arguments are dummies that the method ignores. It checks that the buttons
                // model reports Directory as active, so the model must already have switched when
                // this slot runs.
                onFullDirModelUpdated(QModelIndex(), 0, 0);
            }
        }
        emit isSearchViewChanged();
    }
    // Leaving the call list counts as having seen it, but only under filter 0: the visit time is
    // stamped and missed calls are cleared. Under another filter they stay missed.
    if (previous == View::CallHistory && d->m_TimelineFilterFlag == 0 && d->m_TimelineModel) {
        d->m_TimelineModel->setLastCallLogsVisitedTime(Zelq::Utils::now());
        d->m_TimelineModel->clearMissedCalls();
    } else if (previous == View::Settings) {
        KWO_LOG(2) << "changing from settingsView to " << d->m_LeftpaneButtonsModel->getViewName(type);
        emit leavingSettingsTab();
    }
    if (type == View::Settings) {
        Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(QStringLiteral("settings"));
        // In single-click mode settings open as a tab.
        if (isSingleClickMode() && d->m_CommsWindowManager)
            d->m_CommsWindowManager->openTabSettings();
    }
    emit callHistoryViewActiveChanged(type == View::CallHistory);
    disableAutoMinimize();
    // Sent last, so listeners find models, selections and filters already switched.
    emit activeViewReady(type);
}

void MainWindow::showContactList()
{
    d->m_SearchManager->setActive(false);
    d->m_LeftpaneButtonsModel->setActiveView(View::Contacts, 0);
}

void MainWindow::showCallHistory()
{
    // Search is turned off before the view changes, here and in the other show methods.
    d->m_SearchManager->setActive(false);
    d->m_LeftpaneButtonsModel->setActiveView(View::CallHistory, 0);
    // The object that sent the signal may carry a filter type as a property; a direct call has no
    // sender and keeps the current filter. The view is set first because setTimelineFilter looks
    // at it: type 2 arriving while filter 0 is set also marks the calls as seen.
    if (QObject* from = sender()) {
        const QVariant filter = from->property("timelineFilterType");
        if (filter.isValid())
            setTimelineFilter(filter.toInt());
    }
}

void MainWindow::showMessages()
{
    d->m_SearchManager->setActive(false);
    // Chat history is preferred, with filter 1. Without that button the home view takes its place
    // and the history filter is left alone.
    if (d->m_LeftpaneButtonsModel->hasButton(View::ChatHistory)) {
        d->m_LeftpaneButtonsModel->setActiveView(View::ChatHistory, 0);
        setTimelineFilter(1);
    } else if (d->m_LeftpaneButtonsModel->hasButton(View::PluvoHome)) {
        d->m_LeftpaneButtonsModel->setActiveView(View::PluvoHome, 0);
    } else {
        KWO_LOG(4) << "both chatHistoryView and pluvoHome are unavailable";
    }
}

void MainWindow::showRoomsList()
{
    d->m_SearchManager->setActive(false);
    d->m_LeftpaneButtonsModel->setActiveView(View::Rooms, 0);
}

void MainWindow::showEnterpriseDirectory()
{
    d->m_SearchManager->setActive(false);
    d->m_LeftpaneButtonsModel->setActiveView(View::Directory, 0);
}

void MainWindow::showDialpad()
{
    d->m_SearchManager->setActive(false);
    // Single-click mode shows the dialpad within the call history, so the view is set first and
    // the dialpad forced open after it. dialpadRequested follows in both modes.
    if (isSingleClickMode()) {
        d->m_LeftpaneButtonsModel->setActiveView(View::CallHistory, 0);
        emit forceToShowDialpad();
    } else {
        d->m_LeftpaneButtonsModel->setActiveView(View::Dialpad, 0);
    }
    emit dialpadRequested();
}

void MainWindow::showDialpadWithText(const QString& phoneNumber)
{
    // The dialpad is requested before its text is sent, and the window comes to the front last.
    showDialpad();
    emit dialpadText(phoneNumber);
    doShowAndActivate(true, false);
}

void MainWindow::showWebLinks(int index)
{
    d->m_SearchManager->setActive(false);
    // The index is passed on to tell several web entries apart; the other views use 0.
    d->m_LeftpaneButtonsModel->setActiveView(View::Web, index);
}

void MainWindow::showVesto()
{
    d->m_SearchManager->setActive(false);
    d->m_LeftpaneButtonsModel->setActiveView(View::Vesto, 0);
}

void MainWindow::showSettings()
{
    d->m_SearchManager->setActive(false);
    d->m_LeftpaneButtonsModel->setActiveView(View::Settings, 0);
}

void MainWindow::showEmojiPicker() {}

void MainWindow::setTimelineFilter(int filterType)
{
    // Fetching happens before the equality check below, so choosing the current tab again still
    // refreshes its data.
    if (filterType == 0) {
        emit fetchCallLogs();
    } else if (filterType == 2) {
        emit refreshVoiceMails();
        emit fetchVoiceMails();
        // Going from calls (0) to voice mails (2) inside the history view is no change of view, so
        // the bookkeeping of onActiveViewChanged is done here. It needs the old flag and must stay
        // ahead of the assignment.
        if (d->m_TimelineFilterFlag == 0 && d->m_LeftpaneButtonsModel->activeView() == View::CallHistory && d->m_TimelineModel) {
            d->m_TimelineModel->setLastCallLogsVisitedTime(Zelq::Utils::now());
            d->m_TimelineModel->clearMissedCalls();
        }
    }
    // Also ends a loop, should the tabs model report the same type back after setCurrentFilter.
    if (filterType == d->m_TimelineFilterFlag)
        return;
    d->m_TimelineFilterFlag = filterType;
    emit timelineFilterFlagChanged(filterType);
    createTimelineFilter(filterType);
    if (d->m_TimelineTabsModel)
        d->m_TimelineTabsModel->setCurrentFilter(filterType);
}

void MainWindow::createTimelineFilter(int filterType)
{
    // One filter object is created on first use and reused for later types; the window is its
    // parent and deletes it.
    if (!d->m_TimelineFilter)
        d->m_TimelineFilter = new Zelq::Models::TimelineFilter(this);
    d->m_TimelineFilter->resetFilter(filterType);
    d->m_TimelineFilter->setSourceModel(d->m_TimelineModel);
}

void MainWindow::setFilterForTimelineTab(int index)
{
    // The index is a tab position, which the tabs model translates into a filter type.
    if (d->m_TimelineTabsModel)
        setTimelineFilter(d->m_TimelineTabsModel->getFilterType(index));
}

void MainWindow::applyStoredTimelineFilter()
{
    // 1 is both the value used without a tabs model and the one that needs no action. A stored 2
    // goes through setTimelineFilter and so fetches the voice mails too.
    const int stored = d->m_TimelineTabsModel ? d->m_TimelineTabsModel->currentFilter() : 1;
    if (stored != 1)
        setTimelineFilter(stored);
}

void MainWindow::processSingleClickModeChanged()
{
    const bool value = isSingleClickMode();
    emit singleClickModeChanged(value);
    // If settings are already on show, no view change will follow to open the tab, so it is opened
    // here.
    if (value && d->m_LeftpaneButtonsModel && d->m_LeftpaneButtonsModel->activeView() == View::Settings &&
        d->m_CommsWindowManager)
        d->m_CommsWindowManager->openTabSettings();
}

void MainWindow::activeCommsFilterChatUpdate()
{
    // Follows the single-click mode, so it has to run again when that mode changes.
    if (d->m_ActiveCommsFilter)
        d->m_ActiveCommsFilter->setShowChatOnlyMyRoomSessions(isSingleClickMode());
}

// The names are plain strings that the compiler cannot check against the root object; renaming a
// function there means changing it here too.
void MainWindow::nextContact() { invokeRoot("nextContact"); }
void MainWindow::prevContact() { invokeRoot("prevContact"); }
void MainWindow::openSelection() { invokeRoot("openSelection"); }

void MainWindow::clearSearchField()
{
    invokeRoot("clearSearchField");
    // The dialpad text is emptied together with the search field.
    emit dialpadText(QString());
}

void MainWindow::setSearchFieldFocused()
{
    // Search is made active before its field is asked to take the focus.
    d->m_SearchManager->setActive(true);
    invokeRoot("setSearchFieldFocused");
}

void MainWindow::selectFirst()
{
    // The cast gives null when search has no handler of this base type, and then nothing is
    // selected.
    if (auto* handler = qobject_cast<Utils::SelectionHandlerBase*>(d->m_SearchManager->getSelectionHandler()))
        handler->selectFirstSelectable();
}

void MainWindow::showContactMouseOver(const QVariant& contact)
{
    showChatContactMouseOver(contact, QString(), QVariant());
}

void MainWindow::showChatContactMouseOver(const QVariant& contact, const QString& message, const QVariant& timestamp,
                                          bool isArchivedConversation, bool isMyRoom)
{
    QObject* object = contact.value<QObject*>();
    // The popup appears only while this window has the focus; with the focus in another window,
    // even one of the same application, the request is dropped. A variant without an object ends
    // here too.
    if (!d->m_ContactMouseOver || !object || QGuiApplication::focusWindow() != this)
        return;
    d->m_ContactMouseOver->showForContact(object, false, message, timestamp, isArchivedConversation, isMyRoom);
}

void MainWindow::showSpaceMouseOver(const QVariant& conversation, const QString& message, const QVariant& timestamp,
                                    bool isArchivedConversation, bool isPluvoSpace)
{
    QObject* object = conversation.value<QObject*>();
    if (!d->m_ContactMouseOver || !object || QGuiApplication::focusWindow() != this)
        return;
    d->m_ContactMouseOver->showForConversation(object, message, timestamp, isArchivedConversation, isPluvoSpace);
}

void MainWindow::hideContactMouseOver()
{
    if (d->m_ContactMouseOver)
        d->m_ContactMouseOver->hideMouseOver();
}

void MainWindow::onMessages(const QVariant& voice, const QVariant&)
{
    // The count is handed to the root object as a property; the second argument is not used.
    if (QObject* root = getRootObject())
        root->setProperty("voiceMailMessagesCount", voice);
}

void MainWindow::contactSortByNameChanged(Zelq::Models::Helper::PrimarySortField field)
{
    const View view = View(d->m_LeftpaneButtonsModel->activeView());
    // Just the list on show is sorted anew. The other one catches up in onActiveViewChanged, which
    // updates the sort field when its view is entered.
    if (view == View::Contacts) {
        d->m_ContactsSortProxy->updatePrimarySortField();
    } else if (view == View::Directory) {
        if (d->m_DirectorySortProxy)
            d->m_DirectorySortProxy->updatePrimarySortField();
        if (d->m_DirectorySortProxyCaseSensitive)
            d->m_DirectorySortProxyCaseSensitive->updatePrimarySortField();
    }
    if (auto* blf = qobject_cast<BlfWindow*>(d->m_BlfWindow.data()))
        blf->changePrimarySortField(field);
    if (session() && session()->getExecutiveHandler())
        emit executiveCallContactChanged();
    // Runs whatever the view, since this list is not refreshed by a view switch.
    invalidateExecutivesModel();
    emit primarySortFieldChanged();
}

void MainWindow::onFuriganaSelectedChanged()
{
    // Unlike a change of sort field, this renews the contact and directory proxies whichever view
    // is active.
    d->m_ContactsSortProxy->invalidate();
    if (d->m_DirectorySortProxy)
        d->m_DirectorySortProxy->invalidate();
    if (d->m_DirectorySortProxyCaseSensitive)
        d->m_DirectorySortProxyCaseSensitive->invalidate();
    invalidateExecutivesModel();
}

void MainWindow::invalidateExecutivesModel()
{
    // The model may be something other than a proxy; the cast then gives null and there is nothing
    // to renew.
    if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(d->m_ExecutivesModel))
        proxy->invalidate();
}

void MainWindow::showOfflineContactsTriggered(bool checked)
{
    // The filter may remove selected rows, so the selection goes first.
    d->m_ContactSelectionHandler->clearSelection();
    // Checked sets filter 0 and unchecked sets 16.
    if (session() && session()->contactsManager())
        session()->contactsManager()->setFilter(checked ? 0 : 16);
    Zelq::Setting::Settings(0, session() ? session()->userLocalData() : nullptr)
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::ShowOfflineContacts), checked);
    d->m_ShowOfflineContacts = checked;
    emit showOfflineContactsChanged();
}

void MainWindow::loadShowOfflineContacts()
{
    // Shows offline contacts when nothing is stored. The value takes the same path as a user's
    // click, so filter, field and signal agree, and the default is written back on first use.
    const bool show = Zelq::Setting::Settings(0, session() ? session()->userLocalData() : nullptr)
                          .value(Zelq::Setting::SettingKey(Zelq::Setting::ShowOfflineContacts), true)
                          .toBool();
    showOfflineContactsTriggered(show);
}

void MainWindow::onXmppConnectStateChanged(Zelq::Sessions::SubSession* subSession)
{
    if (!session() || !subSession)
        return;
    // State 3 alone counts as connected: a move between two other states changes nothing and
    // returns below.
    const bool connected = subSession->getState() == 3;
    if (connected == d->m_XmppConnected)
        return;
    d->m_XmppConnected = connected;
    Zelq::Controllers::IPresenceController* presence = session()->presenceController();
    const bool offline = presence && presence->isOfflineMode();
    // Offline mode is read again only when the connection changed. Both fields are up to date
    // before xmppConnectStateChanged is sent.
    if (offline != d->m_OfflineMode) {
        d->m_OfflineMode = offline;
        emit offlineModeChanged();
    }
    emit xmppConnectStateChanged();
}

void MainWindow::onFullDirModelUpdated(const QModelIndex&, int, int)
{
    if (!d->m_FullDirSearch || !d->m_LeftpaneButtonsModel || d->m_LeftpaneButtonsModel->activeView() != View::Directory)
        return;
    // Each update lists every result again: a contact counts once, and one the directory
    // delivered anew (unwatched) is watched again.
    for (const Zelq::Contacts::ContactPtr& contact : d->m_FullDirSearch->getContacts()) {
        if (!contact)
            continue;
        // Lower case makes spellings of one JID that differ only in case count once towards the
        // limit.
        const QString jid = contact->getJid().toLower();
        if (jid.isEmpty() || !Zelq::Services::Xmpp::XmppJidValidator::validateJid(jid))
            continue;
        // The limit stops new contacts only. With a limit of 2 and a and b already known, an
        // update listing c and then a skips c but watches a again, which is why the loop continues
        // instead of breaking.
        if (!d->m_DirectoryPresenceWatched.contains(jid)) {
            if (d->m_DirectoryPresenceWatched.size() >= d->m_DirectoryPresenceLimit)
                continue;
            d->m_DirectoryPresenceWatched.insert(jid);
        }
        contact->setPresenceWatching(true);
    }
}

void MainWindow::showPluvoThreadMouseOver(QObject* commsUiData)
{
    // The window is created on first use. The connection belongs inside this branch: made on each
    // call, it would open a thread several times for one response.
    if (!d->m_ThreadMouseOver) {
        Providers::Factory* factory = d->m_ProvidersFactory;
        // The presence helper is fixed at creation and is null when there is no factory at that
        // moment.
        d->m_ThreadMouseOver = std::make_unique<ThreadMouseOverWindow>(
            this, factory ? static_cast<QObject*>(factory->getPresenceHelper()) : nullptr);
        CHECKED_CONNECT(d->m_ThreadMouseOver.get(), &ThreadMouseOverWindow::respondedToThread, this,
                        &MainWindow::openThread);
    }
    d->m_ThreadMouseOver->showFor(commsUiData);
}

// Null until the first thread popup has been shown; the window keeps ownership.
ThreadMouseOverWindow* MainWindow::getThreadMouseOver() const { return d->m_ThreadMouseOver.get(); }

} // namespace QML
