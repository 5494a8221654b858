/*
 * Runs the life of the desktop client from construction to teardown. The constructor prepares
 * identity, settings, logging, migration and branding, and may hand over to a newer installed copy
 * or an elevated one. initialize() then builds the client, the translators and the first window,
 * and returns false when the start ends early. Once the client's proxy setup finishes, the command
 * line is handled and the login window is prepared. Client signals drive sessions, updates and
 * closing, while a session's own objects hang on m_SessionScope and go before the client does.
 */
#include "application.h"

#include "default_web_profile.h"
#include "Dialogs/message_window.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/login_window.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/session_debug_window.h"
#include "libqml/components/sso_login_activation_window.h"
#include "libqml/items/tool_tip_view.h"
#include "Providers/branded_image_provider.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "Utils/connect_check.h"
#include "Utils/image_provider_helper.h"
#include "Utils/login_ui_helper.h"
#include "Utils/language_change_helper.h"
#include "Utils/preferences_watcher.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/shortcut_handler.h"
#include "Utils/string_helper.h"
#include "data_migration.h"
#include "Utils/i18n.h"
#include "libqml/utils/style.h"
#include "register_types.h"
#include "libqml/window/window.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"
#include "logging_setup.h"
#include "Utils/product.h"
#include "session_scope.h"
#include "tray.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/NetworkProxy/ProxyInitializer.h>
#include <Zelq/NetworkProxy/SessionProxyFactory.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/SessionModel.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/CrashHandling/CrashReporter.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>
#include <Zelq/Utils/KeyStorage.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>
#include <Zelq/Utils/OnTheFlyBrandingCacheHelper.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>
#include <Zelq/Utils/OnTheFlyBrandingTranslator.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/SystemInfo.h>
#include <Zelq/Utils/Utils.h>
#include <Zelq/VersionUpdateControl/VersionUpdateHandler.h>
#include <winapi/Windows.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QNetworkProxyFactory>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QProcess>
#include <QSessionManager>
#include <QSettings>
#include <QTranslator>

#include <sys/stat.h>
#include <unistd.h>

// Resources of a static library must be registered by name from the global namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(translations);
}

namespace {

// Set at start; the first language change of the process clears it.
bool s_FuriganaFlag = true;

const char* const kMutexName = "Kestrov Connect-{632A3482-0302-4882-8842-11A40901DF3B}";
// Compared as prefixes, so an argument may carry more text after the switch. The third entry also
// begins with the second, which therefore matches first.
const char* const kAddInSwitches[] = {"--enable-outlook-presence", "--enable-s4baddin",
                                      "--enable-s4baddin-with-dialpad"};

QString singleInstanceId()
{
    // QtSingleApplication finds a running copy by this id. Both halves are the product name, so a
    // name X gives X_X, and changing the name stops new copies from meeting older ones.
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(Product::kName),
                                       QString::fromLatin1(Product::kName));
}

} // namespace

Application::Application(int& argc, char** argv, bool forceLogging)
    : QtSingleApplication(singleInstanceId(), argc, argv)
{
    initResources();
    m_ImageProviderHelper = new Utils::ImageProviderHelper(this);
    // Has no parent: the destructor deletes it near its end, after the client and the windows.
    m_StringHelper = new Utils::StringHelper();
    // Qt derives its default settings and data locations from these names, so they are set before
    // the first path is looked up.
    setApplicationName(QString::fromLatin1(Product::kName));
    setOrganizationName(QString::fromLatin1(Product::kName));
    setOrganizationDomain(QString::fromLatin1(Product::kDomain));
    setApplicationVersion(QString::fromLatin1(Product::kVersion));

    const QString dataPath = Zelq::Utils::Path::writableDataPath();
    // The folders must be known before the first Settings object reads a value. Scopes 1 and 2
    // share the data folder, while scope 3 lies beside the program.
    Zelq::Setting::Settings::setPath(1, dataPath);
    Zelq::Setting::Settings::setPath(2, dataPath);
    Zelq::Setting::Settings::setPath(3, applicationDirPath());

    // Relative file names resolve in the data folder from here on, wherever the program was
    // started. Files shipped with the program therefore go through applicationDirPath().
    QDir::setCurrent(dataPath);
    Zelq::Logging::ApacheLogger::CopyLogConfiguration(applicationDirPath() + QLatin1Char('/'),
                                                      dataPath + QLatin1Char('/'));

    initializeLogging(forceLogging);

    // Comes before the upgrade check below, which already reads the application settings.
    DataMigration::migrateDataFolder();
    DataMigration::migrateApplicationSettings();

    // A newer installed copy takes over: nothing more of this start runs.
    if (startUpgradedApplicationIfAvailable()) {
        // Makes initialize() return false. Members created further down do not exist in this case,
        // so code that can still run, such as event(), has to check for them.
        m_MayInitialize = false;
        return;
    }

    // on-the-fly branding
    new Utils::SharedQmlEngineHelper(this);
    setupOnTheFlyBranding();

    // The Quit action is looked up a few lines below, and createClient() and the tray take their
    // actions from the same provider later.
    createMenuProviderAndActions();

    Zelq::Utils::SystemInfo::logSystemData();
    Utils::KeyboardShortcuts::exportShortcuts();

    handleAddInSwitches();

    KWO_LOG(2) << "QT_LOGGING_RULES is set to: " << qgetenv("QT_LOGGING_RULES");

    qRegisterMetaType<Zelq::Sessions::SessionModel*>("Zelq::Sessions::SessionModel*");

    // Direct, because the session manager is passed by reference and the answer must be given
    // before the signal returns; a queued call would come too late.
    CHECKED_CONNECT(this, &QGuiApplication::commitDataRequest, this,
                    &Application::handleCommitData, Qt::DirectConnection);
    QAction* quit = m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit);
    // A shutdown request takes the same path as the user choosing Quit in the menu, so there is
    // one quitting sequence to maintain.
    CHECKED_CONNECT(this, &Application::aboutToShutdown, quit, &QAction::trigger);

    Zelq::Models::CommsSessionParticipants::setStringProvider(m_StringHelper);
}

// Frees things by hand in the order of their dependencies, instead of leaving them to Qt's parent
// cleanup: session objects first, then translators, tray, login window and client, and the shared
// QML engine after the windows. When adding a member, place its deletion before whatever it still
// uses.
Application::~Application()
{
    // Before the client, which deletes a session still open.
    announceClose();
    deleteSessionObjects();
    // removeTranslator sends a LanguageChange event, which event() handles. The session scope is
    // already null by now, while the tray and the API provider controller that event() calls are
    // still alive.
    for (const QPointer<QTranslator>& translator : qAsConst(m_Translators)) {
        if (translator)
            removeTranslator(translator);
    }

    delete m_Tray;
    // Cleared so that a language change arriving later in the teardown skips the tray.
    m_Tray = nullptr;
    delete m_LoginWindow.data();
    delete m_Client;
    m_Client = nullptr;
    // Before the language broadcaster they follow.
    delete m_ConnectorNotification.data();
    delete m_SessionDebugWindow.data();
    Utils::LanguageChangeHelper::Destroy();
    delete m_ApiProviderController;
    m_ApiProviderController = nullptr;

    if (m_Mutex) {
        // createMutex() asked for initial ownership, so the mutex is released before its handle is
        // closed.
        ReleaseMutex(m_Mutex);
        CloseHandle(m_Mutex);
        m_Mutex = nullptr;
    }
    Zelq::Utils::KeyStorage::ReleasePlatformResources();

    QML::QmlLoggerWindow::destroyInstance();
    QML::ToolTipView::Destroy();
    m_UpdateRequestDialogHelper.reset();

    // The QML windows go before the shared engine deleted next, since their items and bindings
    // need it while they are destroyed.
    deleteQmlWindows();
    delete Utils::SharedQmlEngineHelper::getSharedQmlEngine();

    Zelq::Utils::NetworkInterfaceMonitor::destroyInstance();
    // Qt's messages stay in the log for the rest of the process, without the QML bridge.
    LoggingSetup::routeAtShutdown();

    delete m_StringHelper;
    m_StringHelper = nullptr;
    deleteZulkUrlHandler();
}

Application* Application::instance()
{
    // Null when the process runs another kind of application object, or none yet.
    return qobject_cast<Application*>(QCoreApplication::instance());
}

// Makes the holder of everything that lives as long as one session. The application keeps
// ownership, so the returned pointer is good until deleteSessionObjects() runs. At most one scope
// exists: a leftover one is announced as closing and deleted before the new one is made.
SessionScope* Application::openSessionScope(Zelq::Sessions::SessionManagerBase& session)
{
    if (m_SessionScope) {
        KWO_LOG(3) << "A session opened while the previous one's objects remain; they go first";
        announceClose();
        deleteSessionObjects();
    }
    // Cleared for the new session, so that its close counts as one of its own and not as the
    // previous one's.
    m_CloseAnnounced = false;
    m_SessionScope = new SessionScope(session);
    return m_SessionScope;
}

void Application::deleteSessionObjects()
{
    // The main window frees what it made from the contacts manager (it stored its geometry at
    // the close announcement); both windows are built on the scope's factory.
    delete m_MainWindow.data();
    delete m_PresenceRequestDialog.data();
    // Done while the scope still exists; without a scope there is no session whose providers could
    // be removed.
    if (m_ImageProviderHelper && m_SessionScope)
        m_ImageProviderHelper->removeSessionImageProviders();
    // The member is cleared before the delete, so getters such as getProvidersFactory() return
    // null to code running inside the scope's destructor instead of reaching into a half-destroyed
    // object.
    SessionScope* scope = m_SessionScope;
    m_SessionScope = nullptr;
    delete scope;
}

// This getter and the two below return null while no session scope is open, which includes the
// time before sign-in and the scope's own destruction. Callers have to check the result.
Utils::CommunicationsWindowManager* Application::getCommWindowManager() const
{
    return m_SessionScope ? m_SessionScope->commWindowManager() : nullptr;
}

Providers::Factory* Application::getProvidersFactory() const
{
    return m_SessionScope ? m_SessionScope->providersFactory() : nullptr;
}

Providers::DefaultCallActionProvider* Application::getDefaultCallActionProvider() const
{
    return m_SessionScope ? m_SessionScope->defaultCallProvider() : nullptr;
}

void Application::deleteQmlWindows()
{
    // A child window dies with its parent: hold each through a guard so none is deleted twice.
    QList<QPointer<QWindow>> windows;
    // The windows are collected first, because deleting one changes the list allWindows() reports.
    // Deleting through a guard that has turned null does nothing.
    for (QWindow* window : allWindows()) {
        if (qobject_cast<QML::Window*>(window))
            windows.append(window);
    }
    for (const QPointer<QWindow>& window : qAsConst(windows))
        delete window.data();
}

bool Application::isAddInMode() const
{
    // A failed elevated restart switches the answer to false although the add-in switch was given.
    // m_MayInitialize stays false in both cases, so initialize() still refuses.
    return m_AddInMode && !m_ElevatedRestartFailed;
}

bool Application::isWindowAlwaysOnTop() const
{
    // The preference is reached through the session's factory, so the answer is false while no
    // session is open.
    Providers::Factory* factory = getProvidersFactory();
    return factory && factory->isWindowAlwaysOnTop();
}

// Picks the first supported language in the order installer, saved setting, full system locale,
// two-letter system locale, and falls back to English. It also reports the choice to analytics and
// stores it, so a call can have effects although the method is const.
QString Application::getLanguage() const
{
    // uiLanguages() gives the user's display language, which can differ from the format locale.
    // QLocale turns its first entry into the underscore form: de-DE becomes de_DE, and its first
    // two letters give de.
    const QString systemLanguage = QLocale(QLocale::system().uiLanguages().value(0)).name();
    KWO_LOG(2) << "systemLocale: " << systemLanguage;
    const QString shortSystemLanguage = systemLanguage.left(2);

    Zelq::Setting::Settings application(1);
    const Zelq::Setting::SettingKey key(Zelq::Setting::ApplicationKey::UiLanguage);
    const QString saved = application.value(key, QString()).toString();
    const QString installer = I18N::getInstallerLanguage();

    const QMap<QString, QString>& languages = I18N::getLanguagesMap();
    QString language = QStringLiteral("en");
    // Example: with no installer or saved language and system locale de_DE, a map that has de but
    // not de_DE skips three candidates and yields de. A saved language missing from the map is
    // passed over in the same way.
    for (const QString& candidate : {installer, saved, systemLanguage, shortSystemLanguage}) {
        if (!candidate.isEmpty() && languages.contains(candidate)) {
            language = candidate;
            break;
        }
    }

    KWO_LOG(2) << "language: " << language;
    Zelq::Utils::GoogleAnalyticsHelper::getInstance().setApplicationLanguage(language);
    // Nothing is written when the stored value already matches the choice.
    if (language != saved || !application.contains(key))
        application.setValue(key, language);
    return language;
}

// Loads a translation into the slot given by kind, creating and installing the translator at first
// use and reloading the same object later. initialize() uses 0 for the program's texts, 1 for Qt's
// own, 2 for custom texts and 3 for branding. The result tells whether the slot was loaded; it is
// true for branding, which takes no file here.
bool Application::setTranslator(int kind, const QString& fileName, const QString& folder)
{
    QPointer<QTranslator> translator = m_Translators.value(kind);
    if (kind == 3) {
        // The branding translator reads no file, so an existing one is told to reset its language
        // and stays installed.
        if (auto* branding = qobject_cast<Zelq::Utils::OnTheFlyBrandingTranslator*>(translator)) {
            branding->resetActiveLanguage();
            return true;
        }
        auto* branding = new Zelq::Utils::OnTheFlyBrandingTranslator(this);
        m_Translators.insert(kind, branding);
        installTranslator(branding);
        return true;
    }

    const bool fileExists = QFileInfo::exists(folder + QLatin1Char('/') + fileName
                                              + QStringLiteral(".qm"));
    // Custom texts are optional: a missing file is no error and creates no translator. If one
    // exists from an earlier language, the code goes on, and the failing load() empties it so that
    // the old language's texts do not linger.
    if (kind == 2 && !fileExists && !translator)
        return false;

    const bool isNew = !translator;
    if (isNew) {
        translator = new QTranslator(this);
        m_Translators.insert(kind, translator);
    }
    const bool loaded = translator->load(fileName, folder);
    if (!loaded)
        KWO_LOG(3) << "Failed to load translation file " << fileName;
    // Installed after loading, because installTranslator() sends the LanguageChange event and the
    // texts must be there when listeners ask for them. An existing translator is already installed
    // and must not be added a second time.
    if (isNew)
        installTranslator(translator);
    return loaded;
}

bool Application::setQtTranslator(const QString& language)
{
    // Qt's own texts are English in its source, so English needs no file. A missing entry yields a
    // null pointer, and deleting that does nothing.
    if (language == QLatin1String("en")) {
        // Deleting a translator uninstalls it.
        delete m_Translators.take(1).data();
        return true;
    }
    return setTranslator(1, QStringLiteral("qt_") + language,
                         QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

// Spreads a language change to the parts that do not get it from Qt: menu actions, API provider
// controller, default call action, tray and QML windows. The base class gets the event last and
// passes it on to the widgets. Events arrive as soon as the first translator is installed, before
// several of these parts exist, hence the null checks.
bool Application::event(QEvent* e)
{
    if (e->type() != QEvent::LanguageChange)
        return QtSingleApplication::event(e);

    if (m_MenuActionProvider)
        m_MenuActionProvider->retranslate();
    if (m_ApiProviderController)
        m_ApiProviderController->languageChanged();
    if (Providers::DefaultCallActionProvider* defaultCall = getDefaultCallActionProvider())
        defaultCall->retranslate();
    if (m_Tray)
        m_Tray->updateToolTip();

    // Posted, not sent, so the windows retranslate after this handler is done. Qt drops the event
    // if a window is deleted first.
    for (QWindow* window : topLevelWindows()) {
        if (qobject_cast<QML::Window*>(window))
            postEvent(window, new QEvent(QEvent::LanguageChange));
    }

    // The first language change sets up the selection. Later ones update it, through the session's
    // contacts manager when there is one, so that the session's contacts are covered too.
    if (s_FuriganaFlag) {
        s_FuriganaFlag = false;
        Zelq::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("en"));
    } else if (m_CurrentSession && m_CurrentSession->contactsManager()) {
        m_CurrentSession->contactsManager()->updateFuriganaSelected();
    } else {
        Zelq::Contacts::IContact::updateFuriganaSelected();
    }
    return QtSingleApplication::event(e);
}

// Null until createClient() has made the client, and again once the destructor has deleted it.
Zelq::Configuration::Config* Application::getConfig() const
{
    return m_Client ? m_Client->getConfig() : nullptr;
}

// Wires the parser's results to the style shared by the QML views. Colours go straight from parser
// to style. In UCaaS mode images take a detour: the parser reports their sources, the cache saves
// them, the style is told that the logo changed, and the parser hears when the downloads are
// finished.
void Application::setupOnTheFlyBranding()
{
    // The shared engine exists already; the style and the branding parser follow it.
    using Zelq::Utils::OnTheFlyBrandingCacheHelper;
    using Zelq::Utils::OnTheFlyBrandingParser;
    auto* style = new QML::Style(true, this);
    auto* parser = new OnTheFlyBrandingParser(this);
    CHECKED_CONNECT(parser, &OnTheFlyBrandingParser::colorsParsed, style,
                    &QML::Style::setOnTheFlyBrandingColors);
    if (Zelq::Setting::Settings::isDesktopUCaaSMode()) {
        auto* cache = new OnTheFlyBrandingCacheHelper(this);
        CHECKED_CONNECT(parser, &OnTheFlyBrandingParser::imagesSourceParsed, cache,
                        &OnTheFlyBrandingCacheHelper::saveImagesToCache);
        CHECKED_CONNECT(cache, &OnTheFlyBrandingCacheHelper::cachedImageChanged, style,
                        &QML::Style::logoSourceChanged);
        CHECKED_CONNECT(cache, &OnTheFlyBrandingCacheHelper::imageDownloadingFinished, parser,
                        &OnTheFlyBrandingParser::onImageDownloadingFinished);
    }
    QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    GUARD_RETURN(engine);
    // The engine takes ownership of the provider, so it lives until the destructor deletes the
    // shared engine.
    engine->addImageProvider(Providers::BrandedImageProvider::id(),
                             Providers::BrandedImageProvider::instance());
}

// Looks for the add-in switches on the command line. Any match turns this start into an add-in
// run: m_MayInitialize becomes false, so initialize() builds no client or window. If administrator
// rights are within reach but not active, an elevated copy is started with the same switches.
void Application::handleAddInSwitches()
{
    bool needsElevation = false;
    for (const QString& argument : arguments()) {
        for (const char* addInSwitch : kAddInSwitches) {
            if (!argument.startsWith(QLatin1String(addInSwitch)))
                continue;
            m_AddInMode = true;
            m_MayInitialize = false;
            // The elevated copy receives the same switches and runs this code too. The first
            // condition is false there, so it does not start yet another copy.
            if (!Zelq::Utils::SystemInfo::isRunningElevatedMode()
                && Zelq::Utils::SystemInfo::isUserAdmin())
                needsElevation = true;
            KWO_LOG(2) << "Add-in switch: " << argument;
            break;
        }
    }
    if (!needsElevation)
        return;

    // Only the recognised switches travel to the elevated copy, each as its own argument,
    // so that blanks or quotes in other arguments cannot change what it receives.
    QStringList switches;
    // The first argument is the program path, which startElevatedMode() gets separately.
    for (const QString& argument : arguments().mid(1)) {
        for (const char* addInSwitch : kAddInSwitches) {
            if (argument.startsWith(QLatin1String(addInSwitch))) {
                switches << argument;
                break;
            }
        }
    }
    if (!Zelq::Utils::SystemInfo::startElevatedMode(applicationFilePath(), switches)) {
        m_ElevatedRestartFailed = true;
        KWO_LOG(4) << "Starting the elevated process failed";
    }
}

// Installs the crash handler. Its two programs are independent: without the reporter executable
// only the dialog is lost, and the handler is still installed. Failures are logged and do not stop
// the start.
void Application::setupBreakpad()
{
    auto* reporter = new Zelq::Utils::CrashHandling::CrashReporter(this);
    const QFileInfo reporterExe(applicationDirPath() + QStringLiteral("/crashreporter.exe"));
    if (reporterExe.exists() && reporterExe.isExecutable())
        reporter->setCrashReporterExe(reporterExe.absoluteFilePath());
    else
        KWO_LOG(4) << "Unable to find crash reporting application. Crash reporting dialog will be unavailable.";
    // The program path is passed on its own, so mid(1) leaves it out of the arguments used for a
    // restart.
    reporter->setRestartOptions(applicationFilePath(), arguments().mid(1));
    reporter->setBuildVersion(QString::fromLatin1(Product::kVersion));
    if (!reporter->installExceptionHandler(applicationDirPath() + QStringLiteral("/ZulkCrashService.exe"),
                                           QString()))
        KWO_LOG(4) << "Unable to setup Breakpad exception handler. Crash reporting will be unavailable.";
}

void Application::createMutex()
{
    KWO_LOG(2) << "Create mutex: " << kMutexName;
    const std::wstring name = QString::fromLatin1(kMutexName).toStdWString();
    // TRUE asks for ownership at once, which the destructor gives back. On failure the handle
    // stays null, the start goes on and the destructor has nothing to release.
    m_Mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    if (!m_Mutex)
        KWO_LOG(4) << "Creating mutex failed: " << static_cast<unsigned>(GetLastError());
}

void Application::setupWindowIcon()
{
    setWindowIcon(QIcon(QStringLiteral(":/app_icon.ico")));
}

// Second stage of the start, to be called once after construction. Returns false when the
// constructor ruled it out, when the client cannot be initialised or when no initial window was
// created. Objects made before such a return stay for the destructor.
bool Application::initialize()
{
    if (!m_MayInitialize)
        return false;

    if (arguments().contains(QStringLiteral("--disable-breakpad")))
        KWO_LOG(2) << "breakpad disabled";
    else
        setupBreakpad();

    m_ShortcutDialController = createShortcutDialController();
    m_ShortcutHandler = new Utils::ShortcutHandler(this);

    // The program outlives its windows: it stays in the tray, and between login and main window
    // there may be none open. Ending it therefore takes an explicit quit.
    setQuitOnLastWindowClosed(false);
    createMutex();
    log_SSL_TLS_SupportedCiphers();

    // Must exist before createClient(), which connects the client's update signals to it.
    m_UpdateRequestDialogHelper.reset(new Utils::VersionUpdateUIHelper);
    using Utils::VersionUpdateUIHelper;
    VersionUpdateUIHelper* updateHelper = m_UpdateRequestDialogHelper.data();
    CHECKED_CONNECT(updateHelper, &VersionUpdateUIHelper::automaticUpdateAccepted, this,
                    &Application::onAutomaticUpdateAccepted);
    CHECKED_CONNECT(updateHelper, &VersionUpdateUIHelper::closeApplication, this,
                    &Application::onCloseApplication);
    // Here a signal is connected to a signal: the application passes the dialog's answers on, and
    // createClient() connects the same signals to the client. Dialog helper and client thus need
    // not know each other.
    CHECKED_CONNECT(updateHelper, &VersionUpdateUIHelper::updateRejected, this,
                    &Application::updateRejected);
    CHECKED_CONNECT(updateHelper, &VersionUpdateUIHelper::versionUpdateSkipped, this,
                    &Application::updateVersionSkipped);
    CHECKED_CONNECT(updateHelper, &VersionUpdateUIHelper::versionUpdateDialogClosed, this,
                    &Application::versionUpdateDialogClosed);

    if (!createClient())
        return false;
    m_PreferencesWatcher = Preferences::Watcher::Instance(this);

    Zelq::LoginHandler* loginHandler = m_Client->getLoginHandler();
    // Has to be in place before createProxyInitializer() below, whose completion makes
    // onProxyInitializerFinished() use this helper.
    m_LoginUiHelper = new Utils::LoginUiHelper(loginHandler, this);
    CHECKED_CONNECT(m_Client, &Zelq::Client::sessionClosed, m_LoginUiHelper,
                    &Utils::LoginUiHelper::sessionClosed);
    if (loginHandler)
        CHECKED_CONNECT(loginHandler->getIdPListModel(), &Zelq::Models::IdPListModel::openUrl,
                        this, &Application::showSSOLoginActivationWindow);

    setupWindowIcon();
    // The QML types must be known before the first window loads QML that names them, so this
    // precedes createInitialWindow().
    QML::registerTypes();
    I18N::loadLanguages();
    const QString language = getLanguage();
    const QString translations = QStringLiteral(":/translations");
    // Qt searches translators from the last installed to the first. This order lets branding
    // override custom texts, and custom texts override the program's standard ones.
    setTranslator(0, QStringLiteral("ui_") + language, translations);
    setQtTranslator(language);
    setTranslator(2, QStringLiteral("ui_custom_") + language, translations);
    setTranslator(3, QString(), QString());

    // Made after the translators, so the language changes they cause find no controller yet. Later
    // changes reach it through event().
    m_ApiProviderController = new Zelq::ApiProvider::Controller(this);
    CHECKED_CONNECT(this, &Application::customVestoUrlClicked, m_ApiProviderController,
                    &Zelq::ApiProvider::Controller::onCustomVestoUrlClicked);
    m_ApiProviderController->InitializeController();

    m_SettingsModel = createSettingsModel();

    registerZulkUriHandler(true);
    if (!Zelq::Setting::Settings::isOndrelVariant())
        registerCustomUriHandler();

    // Without an initial window there is no tray and no proxy setup, and so no login window
    // through onProxyInitializerFinished(). The method then returns false.
    const bool initialWindow = createInitialWindow();
    if (initialWindow) {
        using Providers::MenuActionId;
        m_Tray = new Tray(m_MenuActionProvider->getAction(MenuActionId::ActionSignOut),
                          m_MenuActionProvider->getAction(MenuActionId::ActionQuit),
                          m_MenuActionProvider->getAction(MenuActionId::ActionAbout),
                          m_MenuActionProvider->getAction(MenuActionId::ActionOpenApplication), this);
        // Its completion signal carries the start on in onProxyInitializerFinished(), which needs
        // the login helper and the client made above.
        m_Client->createProxyInitializer();
    }

    CHECKED_CONNECT(this, &QtSingleApplication::messageReceived, this,
                    &Application::onMessageReceived);

    KWO_LOG(2) << "Application initialization is complete. User agent is: "
               << Zelq::Utils::userAgent();
    return initialWindow;
}

// Creates the client and connects it with the application. The sign-out, quit and proxy
// connections are made before Initialize(), the others after it succeeded. On failure an error box
// is shown and false returned; m_Client stays set, and the destructor deletes it.
bool Application::createClient()
{
    using Providers::MenuActionId;
    m_Client = new Zelq::Client(m_MenuActionProvider->getAction(MenuActionId::ActionSignOut),
                                m_MenuActionProvider->getAction(MenuActionId::ActionQuit));
    Zelq::Client* client = m_Client;

    // Queued here and for quitting, so the client acts once control is back in the event loop and
    // not inside the code that emitted the signal, which may belong to an object the sign-out
    // destroys.
    CHECKED_CONNECT(this, &Application::loggingOut, client, &Zelq::Client::cbActionSignout,
                    Qt::QueuedConnection);
    CHECKED_CONNECT(this, &Application::quitting, client, &Zelq::Client::cbActionQuit,
                    Qt::QueuedConnection);
    CHECKED_CONNECT(client, &Zelq::Client::proxyInitializerFinished, this,
                    &Application::onProxyInitializerFinished);

    const QString dataPath = Zelq::Utils::Path::writableDataPath();
    if (!client->Initialize(dataPath + QStringLiteral("/credentials_encrypted.db"),
                            dataPath + QStringLiteral("/credentials.dat"))) {
        const QString title = applicationName() + QStringLiteral(": ")
            //: ERROR TITLE for Initialization of the application failed!
            + tr("Initialization Error");
        //: ERROR DESCRIPTION Initialization of the application failed!
        const QString text = tr("Initialization of the application failed!");
        // Runs modally: the method returns after the user has dismissed the box, so the log entry
        // below follows the answer.
        Dialogs::MessageWindow::execCritical(title, text, isWindowAlwaysOnTop(),
                                             QDialogButtonBox::Ok);
        KWO_LOG(5) << "Initialization of the application failed!";
        return false;
    }

    using Zelq::Utils::LoggingSignalsProvider;
    CHECKED_CONNECT(this, &Application::basicLoggingEnabled, client,
                    &LoggingSignalsProvider::basicLoggingEnabled);
    CHECKED_CONNECT(this, &Application::advancedLoggingEnabled, client,
                    &LoggingSignalsProvider::advancedLoggingEnabled);
    CHECKED_CONNECT(this, &Application::clearLogs, client, &LoggingSignalsProvider::clearLogs);
    CHECKED_CONNECT(this, &Application::updateTriggered, client, &Zelq::Client::updateTriggered);
    CHECKED_CONNECT(this, &Application::updateRejected, client, &Zelq::Client::updateRejected);
    CHECKED_CONNECT(this, &Application::updateVersionSkipped, client,
                    &Zelq::Client::updateVersionSkipped);
    CHECKED_CONNECT(this, &Application::versionUpdateDialogClosed, client,
                    &Zelq::Client::versionUpdateDialogClosed);
    // Direct slots of one signal run in the order they were connected. A closed session therefore
    // reaches cbSessionClosed first, then the window manager, and last the login helper, which
    // initialize() connects later. Moving these lines changes that order.
    CHECKED_CONNECT(client, &Zelq::Client::sessionClosed, this, &Application::cbSessionClosed);
    CHECKED_CONNECT(client, &Zelq::Client::sessionClosed, &m_WindowManager,
                    &Utils::WindowManager::cbSessionClosed);
    CHECKED_CONNECT(client, &Zelq::Client::quit, this, &Application::cbQuit);
    CHECKED_CONNECT(client, &Zelq::Client::sessionOpened, this, &Application::cbSessionOpened);
    CHECKED_CONNECT(client, &Zelq::Client::sessionError, this, &Application::cbSessionError);
    CHECKED_CONNECT(client, &Zelq::Client::newVersionFound, this, &Application::newVersionFound);
    CHECKED_CONNECT(client, &Zelq::Client::closeApplication, this,
                    &Application::onCloseApplication);
    CHECKED_CONNECT(client, &Zelq::Client::noNewUpdate, m_UpdateRequestDialogHelper.data(),
                    &Utils::VersionUpdateUIHelper::onNoNewUpdate);
    CHECKED_CONNECT(client, &Zelq::Client::downloadInProgress, m_UpdateRequestDialogHelper.data(),
                    &Utils::VersionUpdateUIHelper::onDownloadInProgress);
    CHECKED_CONNECT(client, &Zelq::Client::updateDownloadError, m_UpdateRequestDialogHelper.data(),
                    &Utils::VersionUpdateUIHelper::onUpdateDownloadError);
    CHECKED_CONNECT(client, &Zelq::Client::updateDownloadStarted,
                    m_UpdateRequestDialogHelper.data(),
                    &Utils::VersionUpdateUIHelper::onUpdateDownloadStarted);
    CHECKED_CONNECT(client, &Zelq::Client::errorInStartingUpdater,
                    m_UpdateRequestDialogHelper.data(),
                    &Utils::VersionUpdateUIHelper::onErrorInStartingUpdater);
    return true;
}

// Continues the start after the client's proxy setup: the login helper learns the proxy factory,
// the command line is handled and the login window follows.
void Application::onProxyInitializerFinished()
{
    // Makes this a one-time step. Should the signal come again, arguments and login window are not
    // processed twice.
    disconnect(m_Client, &Zelq::Client::proxyInitializerFinished, this,
               &Application::onProxyInitializerFinished);
    // A missing initializer or factory costs the login helper its proxy connection, but the login
    // window still comes.
    if (Zelq::NetworkProxy::ProxyInitializer* initializer = m_Client->getProxyInitializer()) {
        if (Zelq::NetworkProxy::SessionProxyFactory* factory = initializer->getProxyFactory())
            m_LoginUiHelper->connectSessionProxyFactory(factory);
    }
    handleArguments();
    initLoginWindow();
}

void Application::startingLogout()
{
}

// Shows a found update. An open update dialog is filled anew instead of a second one being opened
// beside it. Once the destructor has dropped the helper, the news is ignored.
void Application::newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                  bool triggeredByMenu, QUrl url, bool migrationUpdate)
{
    Utils::VersionUpdateUIHelper* helper = m_UpdateRequestDialogHelper.data();
    if (!helper)
        return;
    if (helper->isAnyUpdateDialogOpen())
        helper->reinitializeUpdateDialog(isAlreadyDownloaded, mandatory, isAutomaticUpdate,
                                         triggeredByMenu, url, migrationUpdate);
    else
        helper->initialize(isAlreadyDownloaded, mandatory, isAutomaticUpdate, triggeredByMenu, url,
                           migrationUpdate);
}

void Application::onAutomaticUpdateAccepted()
{
    // The arguments are prepared before the signal, because the client reacts to updateTriggered
    // and the version update handler should have them by then.
    formatArgumentsForUpdater();
    emit updateTriggered();
}

namespace {

// The newer copy is started only when nobody but its owner (the user or root) can have
// changed it.
bool isTrustedProgram(const QString& path, QString* reason)
{
    // A relative path would depend on the current folder, which the constructor has set to the
    // data folder.
    if (!QDir::isAbsolutePath(path)) {
        *reason = QStringLiteral("not an absolute path");
        return false;
    }
    struct stat st;
    // stat() follows symbolic links, so type, owner and mode below are those of the target file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        *reason = QStringLiteral("not found");
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *reason = QStringLiteral("not a regular file");
        return false;
    }
    // Accepts files of the effective user or of root, whose id is 0.
    if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        *reason = QStringLiteral("owned by another user");
        return false;
    }
    // One write bit for group or others is enough to refuse. Mode 0775 has the group bit and is
    // refused; 0755 has neither and passes.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        *reason = QStringLiteral("writable by others");
        return false;
    }
    if (::access(QFile::encodeName(path).constData(), X_OK) != 0) {
        *reason = QStringLiteral("not executable");
        return false;
    }
    return true;
}

// Compares the written paths first and the resolved ones second, so a folder reached through a
// symbolic link or a dot segment still counts as the same.
bool isSameFile(const QString& first, const QString& second)
{
    if (QDir::cleanPath(first) == QDir::cleanPath(second))
        return true;
    const QString canonicalFirst = QFileInfo(first).canonicalFilePath();
    // canonicalFilePath() is empty for a missing file. Without the first check, two missing files
    // would count as one.
    return !canonicalFirst.isEmpty() && canonicalFirst == QFileInfo(second).canonicalFilePath();
}

} // namespace

// Starts the copy named in the settings when its recorded version is newer than this one, and
// returns true if it was launched. Every other outcome returns false, and the present copy carries
// on: no newer version, no folder, the same file, a refused program or a failed launch.
bool Application::startUpgradedApplicationIfAvailable()
{
    using Zelq::Setting::ApplicationKey;
    using Zelq::Setting::SettingKey;
    Zelq::Setting::Settings settings(1);
    // With nothing recorded, the running version stands in for the installed one and is not newer
    // than itself.
    const QString installedVersion =
        settings.value(SettingKey(ApplicationKey::InstalledVersion), QString::fromLatin1(Product::kVersion))
            .toString();
    if (!Zelq::VersionUpdateControl::VersionUpdateHandler::isVersionGreaterThan(installedVersion, 4))
        return false;

    const QString folder = settings.value(SettingKey(ApplicationKey::InstalledFolder), QString()).toString();
    if (folder.isEmpty()) {
        KWO_LOG(1) << "Not found updated path";
        return false;
    }
    // The newer copy is expected under the same file name as this one, in the recorded folder.
    const QString fileName = QFileInfo(applicationFilePath()).fileName();
    const QString currentPath = applicationDirPath() + QLatin1Char('/') + fileName;
    const QString upgradePath = folder + QLatin1Char('/') + fileName;
    KWO_LOG(1) << "Current app Path is: " << currentPath << " , Upgrade app Path is: " << upgradePath;
    // Also catches the own folder written differently: starting ourselves would loop.
    if (isSameFile(currentPath, upgradePath))
        return false;

    QString reason;
    if (!isTrustedProgram(upgradePath, &reason)) {
        KWO_LOG(4) << "Refusing to start updated application :" << upgradePath << " (" << reason
                   << ")";
        return false;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(upgradePath, arguments(), folder, &pid)) {
        KWO_LOG(4) << "Unable to start updated application :" << upgradePath;
        return false;
    }
    KWO_LOG(2) << "The updated application has been started :" << upgradePath << ", with pid :"
               << pid;
    Zelq::Logging::ApacheLogger::StopLogger();
    return true;
}

QPointer<Utils::VersionUpdateUIHelper> Application::getVersionUpdateUIHelper() const
{
    // The returned guard turns null by itself when the destructor drops the helper, so callers may
    // keep it but must check it.
    return m_UpdateRequestDialogHelper.data();
}

// Sets a known update going and tells whether there was one. Without a session, a handler or an
// available update it returns false and does nothing.
bool Application::triggerUpdateIfAvailable()
{
    Zelq::Sessions::SessionManagerBase* session = m_CurrentSession.data();
    // m_CurrentSession can be null while the client already or still has a session, so the client
    // is asked next.
    if (!session && m_Client)
        session = m_Client->currentSession();
    Zelq::VersionUpdateControl::VersionUpdateHandler* handler =
        session ? session->getVersionUpdateHandler() : nullptr;
    if (!handler || !handler->getUpdateAvailable())
        return false;
    if (Zelq::Setting::Settings::isOndrelVariant())
        handler->checkForUpdate(false, false, true);
    else
        handler->initializeXmlRoot(Kwo::Xml::Element(), false);
    return true;
}

// Writes the translated texts and program details the updater needs to an INI file in the
// temporary folder, then hands the arguments to the session's update handler. A file that cannot
// be written is logged and does not prevent the handover.
void Application::formatArgumentsForUpdater()
{
    KWO_LOG(2) << "Formatting arguments for updater process";
    Zelq::Sessions::SessionManagerBase* current = m_Client ? m_Client->currentSession() : nullptr;
    Zelq::VersionUpdateControl::VersionUpdateHandler* currentHandler =
        current ? current->getVersionUpdateHandler() : nullptr;
    if (!currentHandler)
        KWO_LOG(3) << "No session: the updater is told the install was successful without relaunch";
    // A relaunch is announced when there is a handler whose application state is 0. Any other
    // state, or no session, gives the plain success text.
    const bool relaunch = currentHandler && currentHandler->getApplicationState() == 0;

    const QString folder = Zelq::Utils::Path::tempPath();
    if (folder.isEmpty()) {
        KWO_LOG(4) << "No temporary folder: the updater arguments file is not written";
    } else {
        // An existing file is kept and the keys set here are overwritten, so other keys in it
        // survive.
        QSettings file(folder + QStringLiteral("/KJUPdaterArgument.ini"), QSettings::IniFormat);
        // Without a codec, QSettings writes non-ASCII characters as escape sequences that other
        // INI readers may not understand. It has to be set before the values are written.
        file.setIniCodec("UTF-8");
        file.beginGroup(QStringLiteral("localizeString"));
        file.setValue(QStringLiteral("closetext"), tr("Close"));
        file.setValue(QStringLiteral("auto_upgrade_inprogress"), tr("Installing..."));
        file.setValue(QStringLiteral("auto_upgrade_success"),
                      relaunch ? tr("Install successful, relaunching...") : tr("Install successful."));
        file.setValue(QStringLiteral("auto_upgrade_failed_error"),
                      tr("An error occurred, click <a href=%1>here</a> for more details."));
        file.setValue(QStringLiteral("auto_upgrade_failed_detail"),
                      tr("If the problem persists please contact your system administrator or try "
                         "to manually run the installer from the downloaded file."));
        file.setValue(QStringLiteral("title"), tr("Updating ") + applicationName());
        file.setValue(QStringLiteral("fail_title"), tr("Update Installation Error"));
        file.setValue(QStringLiteral("retryInstallationText"), tr("Retry"));
        file.setValue(QStringLiteral("downloadPathText"), tr("Go to Downloaded File"));
        file.setValue(QStringLiteral("ziradiUrl"), m_PendingZiradiUrl.toString());
        file.setValue(QStringLiteral("exeName"), QFileInfo(applicationFilePath()).fileName());
        file.endGroup();
        // Forces the write now, so that status() tells whether it worked and the file is there
        // before the handover.
        file.sync();
        if (file.status() != QSettings::NoError)
            KWO_LOG(4) << "Writing the updater arguments file failed";
    }

    const QString updaterArguments;
    KWO_LOG(2) << "Arguments for updater: " << updaterArguments;
    // The handover prefers m_CurrentSession and falls back to the client's session, whereas the
    // relaunch text above was decided from the client's session alone.
    Zelq::Sessions::SessionManagerBase* session = m_CurrentSession.data();
    if (!session)
        session = current;
    Zelq::VersionUpdateControl::VersionUpdateHandler* handler =
        session ? session->getVersionUpdateHandler() : nullptr;
    if (!handler) {
        KWO_LOG(4) << "No session: the updater arguments are not handed over";
        return;
    }
    handler->setArgumentsForUpdater(updaterArguments);
}

void Application::onShortcutCallTriggered(const QString&, bool&, bool)
{
}

Utils::CommunicationsWindowManager* Application::createCommunicationsWindowManager(
    Zelq::Sessions::SessionManagerBase&)
{
    return nullptr;
}

void Application::setupCommunicationsWindowManager()
{
}

bool Application::initializeCommunicationsWindowManager(Zelq::Sessions::SessionManagerBase&)
{
    return false;
}

void Application::setupDefaultCallAction(Zelq::Sessions::SessionManagerBase&)
{
}

void Application::showMainWindow()
{
}

// Opens the browser window for single sign-on, or brings the existing one forward. Listeners hear
// false when it is requested and true when it closes, so they can block and release their own
// controls meanwhile.
void Application::showSSOLoginActivationWindow(QUrl authUrl)
{
    emit ssoLoginWindowStatusChanged(false);
    // The connections below are made once per window, so showing an existing one again does not
    // double them.
    if (!m_SSOLoginActivationWindow) {
        if (!Zelq::Setting::Settings::isDesktopUCaaSMode()) {
            Zelq::NetworkProxy::ProxyInitializer* initializer = m_Client->getProxyInitializer();
            Zelq::NetworkProxy::SessionProxyFactory* factory =
                initializer ? initializer->getProxyFactory() : nullptr;
            if (factory && factory->proxyType() == 1
                && !QNetworkProxyFactory::usesSystemConfiguration()) {
                // Remembers that the system proxy settings were switched on here.
                // resetUseSystemConfiguration() then leaves a configuration alone that was already
                // in use before.
                m_SystemProxySwitched = true;
                QNetworkProxyFactory::setUseSystemConfiguration(true);
            }
        }
        ProcessEntry::defaultWebCookieStore();
        m_SSOLoginActivationWindow = new QML::SSOLoginActivationWindow(
            authUrl, Zelq::Sessions::SessionManagerBase::getAppWebCachePath());
        QML::SSOLoginActivationWindow* window = m_SSOLoginActivationWindow;
        if (Zelq::LoginHandler* handler = m_Client->getLoginHandler()) {
            // A successful request and a change of login state both close the window and restore
            // the proxy setting. Either may come first, and closing a window that is already
            // closed does no harm.
            CHECKED_CONNECT(handler, &Zelq::LoginHandler::authRequestSucceeded, window,
                            &QWindow::close);
            CHECKED_CONNECT(handler, &Zelq::LoginHandler::authRequestSucceeded, this,
                            &Application::resetUseSystemConfiguration);
            CHECKED_CONNECT(handler, &Zelq::LoginHandler::loginStateChanged, window,
                            &QWindow::close);
            CHECKED_CONNECT(handler, &Zelq::LoginHandler::loginStateChanged, this,
                            &Application::resetUseSystemConfiguration);
        }
        // Covers closing by the user as well as by the login handler, since both emit closing.
        CHECKED_CONNECT(window, &QML::Window::closing, this,
                        [this] { emit ssoLoginWindowStatusChanged(true); });
    }
    m_SSOLoginActivationWindow->showAndActivate();
}

// Undoes the switch made for the sign-on window; without such a switch it does nothing, so it can
// be connected to more than one signal.
void Application::resetUseSystemConfiguration()
{
    if (m_SystemProxySwitched)
        QNetworkProxyFactory::setUseSystemConfiguration(false);
}
