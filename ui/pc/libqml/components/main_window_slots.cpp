/*
 * Answers requests that reach the window from menus, shortcuts and the session. connectMenuHandler
 * ties the menu signals to the slots, and the creation slots all pass through openCreationTab to
 * the communications window manager. The test call has a contact and provider of its own:
 * initTestCallSource must have succeeded before testCallTriggered can do anything. Several window
 * events share one flag, which disableAutoMinimize turns off through its setter. Missing helpers
 * or a missing session mostly turn a request into a no-op.
 */
#include "libqml/components/main_window.h"

#include "Models/left_pane_button_filter.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/menu_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/timeline_ui_helper.h"
#include "application.h"
#include "Models/creation_ui_modes.h"
#include "libqml/components/creation_view_selection.h"
#include "libqml/components/main_window_connect.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace QML {

namespace {
// The contact field that holds the number of the test call.
constexpr int kTestCallNumberField = 20;
} // namespace

// The menu handler reports the user's choices; the history model takes its own directly.
void MainWindow::connectMenuHandler()
{
    using Utils::MenuHandler;
    using Zelq::Models::Timeline;
    // Opening a menu is handled by members of the Window base class; the user's choices go to
    // MainWindow.
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::aboutToOpenMenu, this, &Window::aboutToOpenMenu);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::openMenu, this, &Window::openMenu);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::commActionTriggered, this, &MainWindow::commActionTriggered);
    // The window's startMyRoom signal takes a string that this route does not supply, so
    // emitStartMyRoom stands in between.
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::startMyRoom, this, &MainWindow::emitStartMyRoom);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::crossLaunchRoom, this, &MainWindow::crossLaunchRoom);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::changeAvatarTriggered, this, &MainWindow::changeAvatar);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::clearAvatarTriggered, this, &MainWindow::clearAvatar);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::newChatTriggered, this, &MainWindow::onNewChatTriggered);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::newSpaceTriggered, this, &MainWindow::onNewSpaceTriggered);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::newContactTriggered, this, &MainWindow::onNewContactTriggered);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::addGroupTriggered, this, &MainWindow::onNewGroupTriggered);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::addContactsToGroup, this, &MainWindow::addContactsToGroupTriggered);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::removeContactsFromGroup, this,
                    &MainWindow::removeContactsFromGroupTriggered);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::removeContactsTriggered, this, &MainWindow::removeContactsTriggered);
    // The model is read at the time of the call, so m_TimelineModel has to be set before this
    // method runs; a model assigned later gets no connection from here.
    MW_CONNECT("m_TimelineModel", m_MenuHandler, &MenuHandler::clearMissedCallsAndVoiceMails, m_TimelineModel,
               &Timeline::clearMissedCallsAndVoiceMails);
    MW_CONNECT("m_TimelineModel", m_MenuHandler, &MenuHandler::clearMissedChats, m_TimelineModel,
               &Timeline::clearMissedChatItems);
    MW_CONNECT("m_TimelineModel", m_MenuHandler, &MenuHandler::clearMissedCalls, m_TimelineModel,
               &Timeline::clearMissedCalls);
    MW_CONNECT("m_TimelineModel", m_MenuHandler, &MenuHandler::clearUnreadVoiceMails, m_TimelineModel,
               &Timeline::clearUnreadVoiceMails);
    CHECKED_CONNECT(m_MenuHandler, &MenuHandler::deleteVoiceMails, this, &MainWindow::deleteVoiceMails);
}

void MainWindow::triggerSignOut()
{
    Application* application = Application::instance();
    Providers::MenuActionProvider* provider = application ? application->getMenuActionProvider() : nullptr;
    // Activates the provider's own QAction, so sign-out takes the same route as a user's click on
    // it. A missing application, provider or action ends quietly.
    if (QAction* signOut = provider ? provider->getAction(Providers::MenuActionId::ActionSignOut) : nullptr)
        signOut->activate(QAction::Trigger);
}

bool MainWindow::needsToMinimize() const { return m_NeedsToMinimize; }

void MainWindow::setNeedsToMinimize(bool needsToMinimize)
{
    // While the session uses the Sfb windowing model the flag keeps its value, which also makes
    // disableAutoMinimize ineffective. Without a session the new value is taken.
    if (!session() || !session()->isSfbWindowingModelEnabled())
        m_NeedsToMinimize = needsToMinimize;
}

void MainWindow::onShortcutCallTriggered(const QString& addr, bool& accepted, bool confirmationRequired)
{
    // The address may be a phone number: only its size is logged.
    KWO_LOG(2) << "Shortcut call of " << addr.size() << " characters, confirmation " << confirmationRequired;
    // The answer goes back through the caller's variable.
    accepted = true;
}

// Configuration 111 pairs a language with a number; the interface language picks one, the
// first pair with a number is the fallback.
QString MainWindow::testCallNumber() const
{
    // A missing client or config gives an empty list, and the method then returns an empty string,
    // which initTestCallSource takes as no test call.
    Zelq::Configuration::Config* config = m_Client ? m_Client->getConfig() : nullptr;
    const QVariantList pairs = config ? config->value(111).toList() : QVariantList();
    // The language falls back to "en" when the setting has no value.
    const QString language = Zelq::Setting::Settings(1)
                                 .value(Zelq::Setting::SettingKey(Zelq::Setting::UiLanguage), QStringLiteral("en"))
                                 .toString();
    QString fallback;
    // With the pairs (de, 100) and (en, 200), "en" returns 200, while "fr" runs through the list
    // and returns the fallback 100.
    for (const QVariant& pair : pairs) {
        // value() on a list gives an invalid QVariant past the end, so a short or malformed pair
        // reads as empty strings instead of failing.
        const QVariantList fields = pair.toList();
        const QString pairLanguage = fields.value(0).toString();
        const QString number = fields.value(1).toString();
        // A pair without a number can neither match nor become the fallback, even if its language
        // is the right one.
        if (number.isEmpty())
            continue;
        if (fallback.isEmpty())
            fallback = number;
        // The comparison is exact, so "en_US" does not match "en".
        if (pairLanguage == language)
            return number;
    }
    return fallback;
}

void MainWindow::initTestCallSource()
{
    const QString number = testCallNumber();
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts =
        session() ? session()->contactsManager() : Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>();
    // All three are needed. If one is missing the provider is not created here, and
    // testCallTriggered returns early while it is null.
    if (number.isEmpty() || !contacts || !m_ProvidersFactory)
        return;
    // An ad hoc contact carries the number, because actions work on a source object and not on a
    // bare number.
    m_TestCallContact = contacts->createContact(-1);
    m_TestCallContact->setAdHoc(true);
    m_TestCallContact->setProperty(Zelq::Contacts::Properties::Key(kTestCallNumberField), number);
    // A separate provider keeps the test contact apart from the status-bar provider, whose source
    // follows the user's selection.
    m_TestCallProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    if (m_TestCallProvider)
        m_TestCallProvider->setActionSource(m_TestCallContact.Ptr());
}

void MainWindow::testCallTriggered()
{
    if (!m_TestCallProvider)
        return;
    using Zelq::Actions::Action;
    // Action 5 is preferred, but only while it is enabled; if it is missing or disabled, action 4
    // is used. A provider that offers neither leaves the click without effect.
    Action* video = m_TestCallProvider->getActionById(Action::Id(5));
    Action* action = video && video->isEnabled() ? video : m_TestCallProvider->getActionById(Action::Id(4));
    if (action)
        action->trigger();
}

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem*) {}

void MainWindow::handleAboutToMakeLyncCall(const QString&, bool& canSucceed) { canSucceed = true; }

void MainWindow::activeCallsCountChanged() {}

// Goes through the setter so that the windowing model check applies here as well.
void MainWindow::disableAutoMinimize() { setNeedsToMinimize(false); }

void MainWindow::windowAlwaysOnTopChanged(bool onTop)
{
    // Only switching on counts: switching off again does not restore the earlier flag.
    if (onTop)
        disableAutoMinimize();
}

void MainWindow::windowFullScreenChanged()
{
    // Called for both directions of the change, so the current state is read; leaving full screen
    // does not bring the flag back.
    if (isFullscreen())
        disableAutoMinimize();
}

void MainWindow::handleChatChangedActivityToDisableMinimize(const QString&) { disableAutoMinimize(); }

void MainWindow::handleBackgroundActivation()
{
    KWO_LOG(0) << "Background activation asked for";
    // This is a request to the window system, which may decline to move the focus.
    requestActivate();
}

void MainWindow::toggleMicrophoneMuteInOpenCall()
{
    // Each link may be missing; without a session, a controller or an active call there is nothing
    // to toggle.
    Zelq::MediaEngine::CallControllerBase* calls = session() ? session()->callController() : nullptr;
    Zelq::MediaEngine::CallBasePtr* call = calls ? calls->getActiveCall() : nullptr;
    if (!call)
        return;
    // The call's own state decides, not a copy kept by the window, so a mute made elsewhere is
    // toggled correctly.
    if (call->isMicrophoneMuted())
        call->unmute();
    else
        call->mute();
}

void MainWindow::deleteVoicemailsFailed()
{
    // Tells the helper whether the window stays on top; without a factory that is passed as false.
    if (m_TimelineUiHelper)
        m_TimelineUiHelper->deleteVoicemailsFailed(m_ProvidersFactory && m_ProvidersFactory->isWindowAlwaysOnTop());
}

void MainWindow::settingVoicemailsReadStatusFailed()
{
    if (m_TimelineUiHelper)
        m_TimelineUiHelper->settingVoicemailsReadStatusFailed(m_ProvidersFactory &&
                                                              m_ProvidersFactory->isWindowAlwaysOnTop());
}

void MainWindow::voiceMailNotifyChanged(bool) {}

void MainWindow::onCallContactSynchronized(Zelq::Contacts::IContact* contact)
{
    // Contacts that are not ad hoc cause no title update, and a null contact is ignored.
    if (contact && contact->isAdHoc())
        emit formCommunicationTitleChangePropertyChanged();
}

// Common end of the creation slots below, which differ just in the mode. Without a window manager
// the request is dropped.
void MainWindow::openCreationTab(int mode)
{
    if (m_CommsWindowManager)
        m_CommsWindowManager->createUiDataForCreationUi(mode, {}, QString());
}

void MainWindow::onNewChatTriggered() { openCreationTab(int(Models::CreationUiModes::NewMessage)); }
void MainWindow::onNewSpaceTriggered() { openCreationTab(int(Models::CreationUiModes::NewPluvoSpace)); }
void MainWindow::onNewContactTriggered() { openCreationTab(int(Models::CreationUiModes::NewContact)); }
void MainWindow::onNewGroupTriggered() { openCreationTab(int(Models::CreationUiModes::NewContactGroup)); }

void MainWindow::onNewMyRoomInvitationTriggered()
{
    openCreationTab(int(Models::CreationUiModes::NewMyRoomInvitation));
}

void MainWindow::onNewTabModeSelected(int mode)
{
    // The chooser is hidden before the tab opens; the tab opens even when there is no chooser.
    if (m_CreationViewSelection)
        m_CreationViewSelection->hide();
    openCreationTab(mode);
}

void MainWindow::clearAvatar() {}
void MainWindow::addContactsToGroupTriggered(int) {}
void MainWindow::removeContactsFromGroupTriggered(int) {}
void MainWindow::removeContactsTriggered() {}

void MainWindow::triggerDeleteAction(int key)
{
    // Backspace edits text elsewhere; it must not remove contacts.
    if (key == Qt::Key_Delete)
        removeContactsTriggered();
}
void MainWindow::deleteVoiceMails() {}
void MainWindow::copyMeetingLink() {}
void MainWindow::emailMeetingLink() {}
void MainWindow::copyGuestLink() {}
void MainWindow::emailGuestLink() {}
void MainWindow::getInvitation() {}

void MainWindow::onMyRoomReady(bool ready)
{
    KWO_LOG(2) << "MyRoom initialized";
    // Stored before the signal, so listeners read the new value. The signal is sent even when the
    // value stays the same, unlike in setVestoEnabled.
    m_MyRoomReady = ready;
    emit myRoomReadyChanged();
}

void MainWindow::emitStartMyRoom() { emit startMyRoom(QString()); }
void MainWindow::resetGuestLink() {}
// Just the click is logged; the link itself stays out of the log.
void MainWindow::customVestoUrlClicked(const QString&) { KWO_LOG(2) << "Custom portal link clicked"; }

void MainWindow::setVestoEnabled(bool enabled)
{
    // An unchanged value stops here, which spares listeners a signal and the button filter a new
    // pass.
    if (enabled == m_VestoEnabled)
        return;
    m_VestoEnabled = enabled;
    emit vestoEnabledChanged();
    // The flag lives in the window and not in the filter's source model, so the filter has to be
    // told to run again.
    if (m_LeftpaneButtonFilter)
        m_LeftpaneButtonFilter->invalidateFilter();
}

void MainWindow::onOpenLinkInTab(const QString& url)
{
    // Without a window manager the link is not opened.
    if (m_CommsWindowManager)
        m_CommsWindowManager->openTabWebView(url);
}

void MainWindow::preferencesChanged() {}
void MainWindow::createBlfWindow(bool blfAvailable) { m_BlfAvailable = blfAvailable; }
void MainWindow::onOpenAdvancedPresenceDialog() {}
void MainWindow::presenceRulesEnabled() {}
// The window opens nothing itself; the receiver of the signal must understand the pair 5 and 18,
// so both sides have to change together.
void MainWindow::openCallCenterQueuesSettings() { emit openSettingsPage(5, 18); }
void MainWindow::createAdvancePresenceSearch() {}
void MainWindow::onPresenceOnDemandFeatureEnabled() {}

} // namespace QML
