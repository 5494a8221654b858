/*
 * Runs the meeting-only edition, from the login window through a meeting and back. handleZiradiUrl
 * signs in with a link, cbSessionOpened replaces the login window with the session's objects, and
 * cbSessionClosed takes them down and keeps the close code. returnToLoginWindow then chooses
 * between showing the login window and quitting, based on m_CloseCode, m_JoiningNewMeeting and an
 * open join question. A link to another meeting leads through that question to joinNewMeeting,
 * which stops the current session and enters handleZiradiUrl again once its manager is destroyed.
 */
#include "ondrel_application.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Ondrel/comms_window_helper.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/connect_check.h"
#include "Utils/image_provider_helper.h"
#include "Utils/log_redaction.h"
#include "Utils/i18n.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/ondrel_login_window.h"
#include "libqml/components/settings_window.h"
#include "session_scope.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/NativeEventObserver.h>
#include <Zelq/Utils/Path.h>

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

using Zelq::Sessions::OndrelSessionManager;

// Null covers a missing client, no session and a session of another kind, so callers treat all
// three as not being in a meeting.
OndrelSessionManager* meetingSession(Zelq::Client* client)
{
    return client ? qobject_cast<OndrelSessionManager*>(client->currentSession()) : nullptr;
}

// The three texts are functions, not constants, so they are translated at each call;
// setDialogTexts calls them again after a language change.
QString joinTitle()
{
    //: Title of the question asked when a link to another meeting arrives during a meeting
    return OndrelApplication::tr("Join New Meeting");
}

QString joinMessage()
{
    return OndrelApplication::tr("<b>Join New Meeting?</b><br/><br/>Joining new meeting will "
                                 "remove you from current meeting.");
}

QString joinButtonText()
{
    //: Button that leaves the current meeting and joins the new one
    return OndrelApplication::tr("Join Now");
}

} // namespace

OndrelApplication::OndrelApplication(int& argc, char** argv) : Application(argc, argv, false)
{
    Zelq::Setting::Settings::setUseUserLocalDb(false);
    Zelq::Setting::Settings::setPath(0, Zelq::Utils::Path::writableDataPath());
    // Closing the login window and a plain end of a meeting both trigger this action, and this
    // connection turns that into quitting.
    if (m_MenuActionProvider) {
        QAction* quit = m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit);
        CHECKED_CONNECT(quit, &QAction::triggered, this, &Application::quitting);
    }
}

OndrelApplication::~OndrelApplication()
{
    // The meeting's objects go while the call controller they use still exists.
    announceClose();
    deleteSessionObjects();
    // The settings pages were given the call controller and the config, so both windows go before
    // those two are destroyed. A window that is already gone gives null here, which delete
    // ignores.
    delete m_SettingsWindow.data();
    delete m_OndLoginWindow.data();
    OndrelSessionManager::destroyCallController();
    OndrelSessionManager::destroyConfig();
}

bool OndrelApplication::event(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        setDialogTexts();
    return Application::event(e);
}

bool OndrelApplication::initialize()
{
    if (!Application::initialize())
        return false;
    // The controller and the config made here are destroyed as the last steps of the destructor.
    auto* callController = OndrelSessionManager::getCreateCallController(
        m_Client, m_Client ? m_Client->getNativeEventObserver() : nullptr);
    Zelq::Configuration::Config* config = OndrelSessionManager::getCreateConfig();
    if (m_SettingsModel)
        m_SettingsModel->initializePages(Utils::Settings::SettingsConfig(callController, config));
    // Start-up counts as successful if a login window exists by now.
    return !m_OndLoginWindow.isNull();
}

// The login window takes precedence over the meeting window. Between the two there may be none, so
// callers must expect null.
QML::Window* OndrelApplication::getCurrentWindow() const
{
    if (m_OndLoginWindow)
        return m_OndLoginWindow;
    if (Utils::Ondrel::CommsWindowHelper* helper = getCommsWindowHelper())
        return helper->getWindow();
    return nullptr;
}

Utils::Ondrel::CommsWindowHelper* OndrelApplication::getCommsWindowHelper() const
{
    return m_SessionScope ? m_SessionScope->commsWindowHelper() : nullptr;
}

bool OndrelApplication::isWindowAlwaysOnTop() const
{
    QML::Window* window = getCurrentWindow();
    return window && window->isAlwaysOnTop();
}

// Tries the full name, then its first two letters, then English. If the map has "de" but not
// "de_AT", "de_AT" gives "de"; an empty name or an unknown language gives "en".
QString OndrelApplication::languageForLocale(const QString& localeName,
                                             const QMap<QString, QString>& languages)
{
    if (!localeName.isEmpty() && languages.contains(localeName))
        return localeName;
    const QString shortName = localeName.left(2);
    if (!shortName.isEmpty() && languages.contains(shortName))
        return shortName;
    return QStringLiteral("en");
}

// The meeting-only edition follows the system alone: no saved or installer language.
QString OndrelApplication::getLanguage() const
{
    const QStringList uiLanguages = QLocale::system().uiLanguages();
    // Going through QLocale turns a name such as "de-AT" into the underscore form "de_AT". An
    // empty list leaves the name empty, which ends in "en".
    const QString systemLocale =
        uiLanguages.isEmpty() ? QString() : QLocale(uiLanguages.first()).name();
    KWO_LOG(2) << "systemLocale: " << systemLocale;
    const QString language = languageForLocale(systemLocale, I18N::getLanguagesMap());
    KWO_LOG(2) << "language: " << language;
    Zelq::Utils::GoogleAnalyticsHelper::getInstance().setApplicationLanguage(language);
    return language;
}

Zelq::Services::ShortcutDialController* OndrelApplication::createShortcutDialController()
{
    return nullptr;
}

bool OndrelApplication::createInitialWindow()
{
    if (m_OndLoginWindow)
        KWO_LOG(4) << "!m_OndLoginWindow failed. Returning from failed assertion";
    m_OndLoginWindow = new QML::OndrelLoginWindow(nullptr);
    QAction* quit = m_MenuActionProvider
        ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit)
        : nullptr;
    CHECKED_CONNECT(m_OndLoginWindow.data(), &QML::OndrelLoginWindow::windowClosed, quit,
                    &QAction::trigger);
    // Set before the window is shown, so it opens with the code of the last meeting's end.
    m_OndLoginWindow->setCloseCode(m_CloseCode);
    m_OndLoginWindow->showAndActivate();
    return true;
}

void OndrelApplication::applicationActivated()
{
    if (QML::Window* window = getCurrentWindow())
        window->showAndActivate();
}

// Decides what follows the end of a session: the login window after a close code or while another
// meeting is to be joined, a waiting login window while the system sleeps, and quitting otherwise.
void OndrelApplication::returnToLoginWindow()
{
    // An open "Join New Meeting" question answers itself once the session is gone, so the
    // program waits for that meeting instead of quitting under it.
    if (m_CloseCode != Zelq::Sessions::Ondrel::None || m_JoiningNewMeeting
        || m_JoinNewMeetingDialog) {
        // The flag covers one return; if it stayed set, the next ordinary end of a meeting would
        // not quit the program.
        m_JoiningNewMeeting = false;
        if (m_OndLoginWindow) {
            m_OndLoginWindow->setCloseCode(m_CloseCode);
            m_OndLoginWindow->showAndActivate();
        } else {
            createInitialWindow();
        }
        return;
    }
    Zelq::Utils::NativeEventObserver* observer =
        m_Client ? m_Client->getNativeEventObserver() : nullptr;
    if (observer && observer->isSleeping()) {
        if (!m_OndLoginWindow)
            createInitialWindow();
        // Replaces the code createInitialWindow has just passed on. m_CloseCode itself remains
        // None.
        m_OndLoginWindow->setCloseCode(-1);
        return;
    }
    if (QAction* quit = m_MenuActionProvider
            ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit)
            : nullptr)
        quit->trigger();
}

// Nothing to do here, since createInitialWindow builds, connects and shows the login window.
void OndrelApplication::initLoginWindow()
{
}

// Handles a link in one of three ways: the meeting already open is brought to the front, another
// meeting during a meeting raises the question, and without a meeting the client signs in.
// joinNewMeeting also ends here once the old session is gone.
void OndrelApplication::handleZiradiUrl(const QUrl& url)
{
    if (!url.isValid()) {
        KWO_LOG(3) << "trying to join invalid zvmeet url: " << Utils::LogRedaction::link(url);
        return;
    }
    KWO_LOG(2) << "trying to join zvmeet url: " << Utils::LogRedaction::link(url);

    if (OndrelSessionManager* manager = meetingSession(m_Client)) {
        // Without the scheme, a web link and an application link to the same meeting compare
        // equal. Any other difference, such as in the query, makes it a different meeting.
        if (manager->getMeetingUrl().adjusted(QUrl::RemoveScheme)
            == url.adjusted(QUrl::RemoveScheme)) {
            applicationActivated();
            return;
        }
        if (m_JoinNewMeetingDialog) {
            m_JoinNewMeetingDialog->showAndActivate();
        } else {
            Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
                joinTitle(), joinMessage(), isWindowAlwaysOnTop(), QDialogButtonBox::Cancel,
                false, false, nullptr);
            GUARD_RETURN(box);
            m_JoinNewMeetingDialog = box;
            // Lets the label recognise the bold text and line breaks of joinMessage as rich text.
            box->getMessageLabel()->setTextFormat(Qt::AutoText);
            box->addButton(joinButtonText(), QDialogButtonBox::AcceptRole, true);
            // The session's windows closing must not take the question with them.
            QObject::disconnect(&m_WindowManager, nullptr, box, nullptr);
            CHECKED_CONNECT(box, &Dialogs::MessageWindow::messageAccepted, this,
                            &OndrelApplication::onCloseSessionAndJoinNew);
            // The question answers itself when the current meeting ends first.
            CHECKED_CONNECT(manager, &QObject::destroyed, box,
                            &Dialogs::MessageWindow::emitMessageAccepted);
            QAction* quit = m_MenuActionProvider
                ? m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit)
                : nullptr;
            GUARD_RETURN(m_MenuActionProvider);
            CHECKED_CONNECT(quit, &QAction::triggered, box, &QWidget::close);
        }
        // Set for a new question and an open one alike, so the link that arrived last is the one
        // joined.
        m_JoinNewMeetingDialog->setUserData(url);
        return;
    }

    KWO_LOG(2) << "joining zvmeet url: " << Utils::LogRedaction::link(url);
    // A code left from the last meeting would stay with the login window while the new one is
    // being joined.
    if (m_CloseCode != Zelq::Sessions::Ondrel::None) {
        m_CloseCode = Zelq::Sessions::Ondrel::None;
        if (m_OndLoginWindow)
            m_OndLoginWindow->setCloseCode(m_CloseCode);
    }
    GUARD_RETURN(m_Client);
    m_Client->signin(url);
    setZiradiUrl(url);
    // Looked up again because signin may have created the session since the check above. Deleting
    // the login window in cbSessionOpened ends the connection.
    OndrelSessionManager* manager = meetingSession(m_Client);
    if (manager && m_OndLoginWindow)
        CHECKED_CONNECT(manager, &OndrelSessionManager::ondrelSessionChanged,
                        m_OndLoginWindow.data(), &QML::OndrelLoginWindow::setOndrelSession);
}

void OndrelApplication::onCloseSessionAndJoinNew()
{
    // Acts just for the question now open. A direct call has no sender and does nothing.
    GUARD_RETURN(sender() && sender() == m_JoinNewMeetingDialog.data());
    joinNewMeeting(m_JoinNewMeetingDialog->getUserData().toUrl());
}

// A running session must be gone before the next one starts, so the join waits for its manager to
// be destroyed. The flag and the connection are set up before stop, which may end the session at
// once: the flag keeps returnToLoginWindow from quitting, and the lambda carries its own copy of
// the link.
void OndrelApplication::joinNewMeeting(QUrl url)
{
    GUARD_RETURN(url.isValid());
    if (OndrelSessionManager* manager = meetingSession(m_Client)) {
        m_JoiningNewMeeting = true;
        CHECKED_CONNECT(manager, &QObject::destroyed, this, [this, url] { handleZiradiUrl(url); });
        manager->stop(Zelq::Sessions::SessionManagerBase::ErrNone);
        return;
    }
    handleZiradiUrl(url);
}

void OndrelApplication::onOndSessionErrorChanged(bool error)
{
    OndrelSessionManager* manager = meetingSession(m_Client);
    // A cleared error, or one raised before or after the session is operating, does not start a
    // new join.
    if (!error || !manager || manager->getState() != Zelq::Sessions::SessionManagerBase::Operating)
        return;
    KWO_LOG(2) << "ondrel session error. joining to "
               << Utils::LogRedaction::link(m_PendingZiradiUrl)
               << " after logged out with current session";
    joinNewMeeting(m_PendingZiradiUrl);
}

void OndrelApplication::cbSessionOpened(Zelq::Sessions::SessionManagerBase& session)
{
    // From here on getCurrentWindow looks for the meeting window instead.
    delete m_OndLoginWindow.data();
    m_CurrentSession = &session;
    SessionScope* scope = openSessionScope(session);

    if (auto* manager = qobject_cast<OndrelSessionManager*>(&session))
        CHECKED_CONNECT(manager, &OndrelSessionManager::ondrelErrorChanged, this,
                        &OndrelApplication::onOndSessionErrorChanged);

    // The base's session-closed handling deletes the scope and with it what is made here.
    const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = session.contactsManager();
    auto* factory = new Providers::Factory(&session, contacts, nullptr);
    scope->setProvidersFactory(factory);
    auto* helper = new Utils::Ondrel::CommsWindowHelper(&session, factory, scope);
    scope->setCommsWindowHelper(helper);

    if (m_ApiProviderController)
        m_ApiProviderController->Initialize(contacts, &session, session.config());

    Zelq::Controllers::CommsSessionController* controller = session.commsSessionController();
    // The helper is the receiver, so deleting it in cbSessionClosed ends the connection and no
    // later communication session reaches it.
    if (controller)
        CHECKED_CONNECT(controller, &Zelq::Controllers::CommsSessionController::sessionCreated,
                        helper,
                        &Utils::Ondrel::CommsWindowHelper::commsSessionCreated);
    else
        KWO_LOG(4) << "session.commsSessionController() failed. Returning from failed assertion";

    m_ImageProviderHelper->addSessionImageProviders(factory);

    Zelq::Utils::GoogleAnalyticsHelper& analytics = Zelq::Utils::GoogleAnalyticsHelper::getInstance();
    analytics.setEnabled(true);
    analytics.setOn(true);
    analytics.start();
}

void OndrelApplication::cbSessionClosed(Zelq::Sessions::SessionManagerBase& session)
{
    // Another session's close is ignored, while a current session that is already cleared is let
    // through so that clean-up still runs.
    if (m_CurrentSession && m_CurrentSession.data() != &session) {
        KWO_LOG(4) << "!m_CurrentSession || m_CurrentSession == &session failed. Returning from "
                      "failed assertion";
        return;
    }
    m_CloseCode = Zelq::Sessions::Ondrel::None;
    // The code is read while the manager still exists, because returnToLoginWindow and the login
    // window need it afterwards. Without a meeting object it stays None, which lets the program
    // quit.
    if (auto* manager = qobject_cast<OndrelSessionManager*>(&session)) {
        if (Zelq::Sessions::OndrelSession* meeting = manager->ondSession())
            m_CloseCode = meeting->getCloseCode();
    }
    m_CurrentSession.clear();
    // The meeting window goes before the rest of the session's objects.
    announceClose();
    delete getCommsWindowHelper();
    Application::cbSessionClosed(session);
}

void OndrelApplication::showSettings()
{
    // Built on first use and then reused, so opening the settings again brings the same window
    // forward.
    if (!m_SettingsWindow)
        m_SettingsWindow = new QML::SettingsWindow(m_SettingsModel, nullptr);
    m_SettingsWindow->showAndActivate();
    // The view is reported during a session, which is when cbSessionOpened has started the
    // analytics.
    if (m_CurrentSession)
        Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(
            QStringLiteral("settingsView"));
}

void OndrelApplication::setDialogTexts()
{
    if (!m_JoinNewMeetingDialog)
        return;
    m_JoinNewMeetingDialog->setWindowTitle(joinTitle());
    m_JoinNewMeetingDialog->setText(joinMessage());
    // The join button is found as the box's default button, so it must remain the default or
    // another button would get its text.
    QPushButton* button = m_JoinNewMeetingDialog->getDefaultButton();
    GUARD_RETURN(button);
    button->setText(joinButtonText());
}
