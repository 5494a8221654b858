// Construction, binding to the signed-in session, accessors and the voice-mail source.
#include "Utils/communications_window_manager.h"

#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/preferences_watcher.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/window_manager_chat_helper.h"
#include "app_context.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/main_window.h"
#include "libqml/utils/style.h"
#include "Utils/notification_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareControllerBrix.h>
#include <Zelq/Utils/NativeEventObserver.h>
#include <Zelq/Utils/VoiceMailNumberHelper.h>

#include <QGuiApplication>
#include <QMetaType>
#include <QQmlComponent>
#include <QQmlEngine>

namespace Utils {

namespace {
// Plain integers converted to Action::Id where they are used, so the compiler cannot notice if
// they drift from the provider's own numbering.
constexpr int kAudioCall = 4;
constexpr int kVideoCall = 5;
constexpr int kOtherDeviceCall = 6;
} // namespace

// Needs no session: it builds the models and helpers and makes the connections that do not depend
// on sign-in, while Initialize() does the rest. The models and helpers take this object as parent,
// so QObject deletes them after the destructor body has run.
CommunicationsWindowManager::CommunicationsWindowManager(
    NotificationManager* notificationManager,
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, Preferences::Watcher* watcher)
    : m_CommunicationsModel(new Models::CommunicationsModel(this)),
      m_TabbedCommsModel(new Models::TabbedCommunicationsModel(this)),
      m_NotificationManager(notificationManager), m_Contacts(contacts),
      m_ChatHelper(new WindowManagerChatHelper(notificationManager, this)),
      m_CallHelper(new WindowManagerCallHelper(this))
{
    // Registers the pointer under its fully qualified name, the spelling the slots use, so that Qt
    // can find the type by name, as queued connections and QVariant require.
    qRegisterMetaType<Utils::CommunicationSessionUiData*>("Utils::CommunicationSessionUiData*");
    // Starting a single-shot timer that is already pending only restarts it, so three
    // conversations ending in one go lead to one reclaimMemory() pass, run once control is back in
    // the event loop.
    m_ReclaimTimer.setSingleShot(true);
    m_ReclaimTimer.setInterval(0);
    CHECKED_CONNECT(&m_ReclaimTimer, &QTimer::timeout, this, &CommunicationsWindowManager::reclaimMemory);
    if (watcher)
        CHECKED_CONNECT(watcher, &Preferences::Watcher::preferencesChanged, m_CallHelper,
                        &WindowManagerCallHelper::onPreferencesChanged);
    CHECKED_CONNECT(m_TabbedCommsModel, &Models::TabbedCommunicationsModel::commsTabAttached, this,
                    &CommunicationsWindowManager::onCommsTabAttached);
    // Both the application context and the observer may be missing. The connection is then
    // skipped, and m_DesktopVisible starts out as true.
    AppContext* app = AppContext::instance();
    if (Zelq::Utils::NativeEventObserver* observer = app ? app->getNativeEventObserver() : nullptr)
        CHECKED_CONNECT(observer, &Zelq::Utils::NativeEventObserver::desktopVisibleChanged, this,
                        &CommunicationsWindowManager::onDesktopVisibleChanged);
}

// The body runs before QObject deletes the children, so the windows go while the models and
// helpers still exist.
CommunicationsWindowManager::~CommunicationsWindowManager()
{
    // Windows first, newest first: each still reaches its state object (they stored their
    // geometry at the close announcement).
    // Those of ended conversations whose deferred delete has not run yet go as well.
    while (!m_Windows.isEmpty()) {
        // Taken off the list and disconnected before the delete, so its destruction cannot call
        // back into a manager that is being torn down. Windows opened as A, B, C are deleted as C,
        // B, A.
        QML::CommunicationsWindow* window = m_Windows.takeLast();
        disconnect(window, nullptr, this, nullptr);
        delete window;
    }
    // Walks a copy, so that nothing run by a delete can change the list under the loop. An entry
    // whose deferred delete has already run reads as null, and deleting null does nothing.
    const QList<QPointer<QML::CommunicationsWindow>> retired = m_RetiredWindows;
    m_RetiredWindows.clear();
    for (const QPointer<QML::CommunicationsWindow>& window : retired)
        delete window.data();
    m_PendingNotifications.clear();
    delete m_VoiceMailSource.data();
    delete m_SpareHoverCard.data();
}

// A null session is the one case that returns false. A missing engine, comms controller, share
// controller or main window only skips its own step, and the result is still true.
bool CommunicationsWindowManager::Initialize(Zelq::Sessions::SessionManagerBase* session,
                                             Providers::Factory* factory)
{
    if (!session)
        return false;
    // Session and factory are stored first because initMWI() and makeSpareHoverCard() read them
    // from the members.
    m_Session = session;
    m_Factory = factory;
    if (m_NotificationManager)
        m_NotificationManager->prepareCallNotification();
    QQmlEngine* engine = SharedQmlEngineHelper::getSharedQmlEngine();
    if (engine && !m_PreparedHoverCard) {
        // Asynchronous, so that compiling the document does not hold up sign-in.
        m_PreparedHoverCard =
            new QQmlComponent(engine, QUrl(QML::ContactMouseOver::document()), QQmlComponent::Asynchronous, this);
        // A component that is ready at once sends no later statusChanged, so that case is handled
        // separately below. If loading fails, no spare card is made.
        if (m_PreparedHoverCard->isLoading())
            CHECKED_CONNECT(m_PreparedHoverCard.data(), &QQmlComponent::statusChanged, this,
                            [this](QQmlComponent::Status status) {
                                // The zero timer lets the component finish its status signal
                                // before a card is built.
                                if (status == QQmlComponent::Ready)
                                    QTimer::singleShot(0, this, &CommunicationsWindowManager::makeSpareHoverCard);
                            });
        else if (m_PreparedHoverCard->isReady())
            QTimer::singleShot(0, this, &CommunicationsWindowManager::makeSpareHoverCard);
    }
    // Both helpers are initialized before the signals below are connected, so a new session or an
    // accepted chat cannot reach them half set up.
    m_ChatHelper->Initialize(m_Contacts, session, factory);
    m_CallHelper->Initialize(session, factory, this, m_NotificationManager);
    CHECKED_CONNECT(m_ChatHelper, &WindowManagerChatHelper::chatAccepted, this,
                    &CommunicationsWindowManager::showCommsUi);
    using Comms = Zelq::Controllers::CommsSessionController;
    if (Comms* comms = session->commsSessionController()) {
        CHECKED_CONNECT(comms, &Comms::sessionCreated, this, &CommunicationsWindowManager::sessionCreated);
        CHECKED_CONNECT(comms, &Comms::showUiForSession, this, &CommunicationsWindowManager::showCommsUi);
        CHECKED_CONNECT(comms, &Comms::failedToAddContacts, m_ChatHelper, &WindowManagerChatHelper::failedToAddContacts);
        CHECKED_CONNECT(comms, &Comms::changeVestoVisibility, this,
                        &CommunicationsWindowManager::onChangeVestoVisibility);
    }
    // Must follow the storing of session, factory and contacts. If the voice-mail number is still
    // empty, it connects itself to run again when the number changes.
    initMWI();
    m_ShareController = session->shareControllerBrix();
    if (m_ShareController) {
        CHECKED_CONNECT(QML::Style::instance(), &QML::Style::colorsChanged, this,
                        &CommunicationsWindowManager::onStyleChanged);
        onStyleChanged();
    }
    AppContext* app = AppContext::instance();
    // The main window has to exist by now: the lookup happens once, and without a window a created
    // project room does not open the rooms list through this connection.
    if (QML::MainWindow* mainWindow = app ? app->getMainWindow() : nullptr)
        CHECKED_CONNECT(m_ChatHelper, &WindowManagerChatHelper::projectRoomCreated, mainWindow,
                        &QML::MainWindow::showRoomsList);
    return true;
}

// Runs from a zero timer, so the situation may have changed since it was scheduled; the factory
// may be gone or a real card may have been loaded. Cards without a root object have not loaded
// their document and do not count.
void CommunicationsWindowManager::makeSpareHoverCard()
{
    if (m_SpareHoverCard || !m_Factory)
        return;
    // Another card, the main window's or a conversation's, made them already.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* card = qobject_cast<QML::ContactMouseOver*>(window); card && card->rootObject())
            return;
    // Loaded as a conversation's card is, but without a window: nothing shows it.
    m_SpareHoverCard = new QML::ContactMouseOver(m_Factory);
    // Keep this before activate(), so that the document finds the property when it is loaded.
    m_SpareHoverCard->setContextProperty(QStringLiteral("profilePictureHelper"),
                                         m_Factory->getProfilePictureHelper());
    m_SpareHoverCard->activate();
}

QML::ContactMouseOver* CommunicationsWindowManager::spareHoverCard() const { return m_SpareHoverCard; }

Zelq::Sessions::SessionManagerBase* CommunicationsWindowManager::getSession() const { return m_Session; }

QObject* CommunicationsWindowManager::getVoiceMailSource() const { return m_VoiceMailSource; }

Zelq::Actions::Provider* CommunicationsWindowManager::getVoiceMailProvider() const
{
    return m_VoiceMailProvider;
}

void CommunicationsWindowManager::onStyleChanged()
{
    GUARD_RETURN(m_Session && m_Session->shareControllerBrix());
}

CommunicationSessionUiData* CommunicationsWindowManager::getUiData(Session* session) const
{
    // value() gives null for an unknown session and, unlike the non-const operator[], adds no
    // entry.
    return session ? m_UiDatas.value(session) : nullptr;
}

QList<CommunicationSessionUiData*> CommunicationsWindowManager::getUiDatas() const
{
    // The order follows the hash, not the order in which the conversations began.
    return m_UiDatas.values();
}

// Searches the conversations one by one and skips those without a session or a call. With calls 3
// and 7 and one plain chat, id 7 finds the second call and id 9 gives null.
CommunicationSessionUiData* CommunicationsWindowManager::getUiDataForCall(int callId) const
{
    for (CommunicationSessionUiData* uiData : m_UiDatas) {
        Session* session = uiData ? uiData->getSession() : nullptr;
        if (session && session->getCall() && session->getCall()->getId() == callId)
            return uiData;
    }
    return nullptr;
}

// Asks the windows which conversation they show now instead of reading m_UiDatas. A conversation
// that has state but no window of its own, such as one shown in a tab, therefore gives null here
// while getUiData() finds it.
QML::CommunicationsWindow* CommunicationsWindowManager::getWindow(Session* session) const
{
    if (!session)
        return nullptr;
    for (QML::CommunicationsWindow* window : m_Windows) {
        CommunicationSessionUiData* uiData = window->getUiData();
        if (uiData && uiData->getSession() == session)
            return window;
    }
    return nullptr;
}

Actions::CommunicationsWindowMenuActions* CommunicationsWindowManager::getMenuActions(Session* session) const
{
    CommunicationSessionUiData* uiData = getUiData(session);
    return uiData ? uiData->getMenuActions() : nullptr;
}

QList<QPair<CommunicationsWindowManager::Session*, uint>>
CommunicationsWindowManager::getPendingNotifications() const
{
    QList<QPair<Session*, uint>> result;
    // The sessions are held weakly, so one destroyed while its toast was waiting comes out as
    // null; callers must check for that.
    for (const auto& entry : m_PendingNotifications)
        result.append({entry.first.data(), entry.second});
    return result;
}

bool CommunicationsWindowManager::isWindowAlwaysOnTop() const
{
    for (QML::CommunicationsWindow* window : m_Windows) {
        if (window->isAlwaysOnTop())
            return true;
    }
    return false;
}

// Called by Initialize() and again through voiceMailNumberChanged while no number is known. Once
// the source contact exists, further calls return at once, so source and provider are made a
// single time.
void CommunicationsWindowManager::initMWI()
{
    if (m_VoiceMailSource || !m_Session)
        return;
    Zelq::Utils::VoiceMailNumberHelper* helper = m_Session->voiceMailNumberHelper();
    if (!helper)
        return;
    // Drops the connection left by an earlier wait, so there is not a second one. If the number is
    // empty on two calls, the second removes the first call's connection and makes its own; a call
    // that finds a number leaves none.
    disconnect(helper, nullptr, this, nullptr);
    const QString number = helper->getVoiceMailNumber();
    if (number.isEmpty()) {
        CHECKED_CONNECT(helper, &Zelq::Utils::VoiceMailNumberHelper::voiceMailNumberChanged, this,
                        &CommunicationsWindowManager::initMWI);
        return;
    }
    GUARD_RETURN(m_Contacts && m_Factory);
    // A contact of its own, outside the list, that calls the voice-mail number.
    Zelq::Contacts::IContact* source = m_Contacts->createContact(-1).Ptr();
    GUARD_RETURN(source);
    source->setNotStored(true);
    // The number is set before the contact becomes the provider's action source below.
    source->setProperty(Zelq::Contacts::Properties::WorkPhone, number);
    m_VoiceMailSource = source;
    m_VoiceMailProvider = m_Factory->createActionsProvider(this, true, nullptr);
    GUARD_RETURN(m_VoiceMailProvider);
    m_VoiceMailProvider->setActionSource(source);
    using Zelq::Actions::Action;
    // These are the three ids checkVoiceMails() chooses from; keep the two lists in step.
    m_VoiceMailProvider->setAcceptedActions(
        {Action::Id(kAudioCall), Action::Id(kVideoCall), Action::Id(kOtherDeviceCall)}, false);
}

// Does nothing until initMWI() has made the provider.
void CommunicationsWindowManager::checkVoiceMails()
{
    if (!m_VoiceMailProvider)
        return;
    using Zelq::Actions::Action;
    // The fallback when audio calls are switched off. When they are on, an enabled video action
    // wins over audio: audio off gives 6, audio on with video enabled gives 5, and audio on with
    // video missing or disabled gives 4.
    Action::Id id = Action::Id(kOtherDeviceCall);
    if (configFlag(m_Session, Zelq::Configuration::KAudioCallsEnabled)) {
        Action* video = m_VoiceMailProvider->getActionById(Action::Id(kVideoCall));
        id = Action::Id(video && video->isEnabled() ? kVideoCall : kAudioCall);
    }
    // The provider may have no action for the chosen id, and then nothing is triggered.
    if (Action* action = m_VoiceMailProvider->getActionById(id))
        action->trigger();
}

} // namespace Utils
