#include "application.h"

#include "Dialogs/message_window.h"
#include "libqml/components/qml_logger_window.h"
#include "Providers/branded_image_provider.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "Utils/connect_check.h"
#include "Utils/image_provider_helper.h"
#include "Utils/language_change_helper.h"
#include "Utils/preferences_watcher.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/shortcut_handler.h"
#include "data_migration.h"
#include "libqml/utils/style.h"
#include "libqml/utils/register_types.h"
#include "libqml/window/window.h"
#include "product.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/SessionModel.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/CrashHandling/CrashReporter.h>
#include <Zelq/Utils/KeyStorage.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>
#include <Zelq/Utils/OnTheFlyBrandingCacheHelper.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/SystemInfo.h>
#include <Zelq/Utils/Utils.h>
#include <winapi/Windows.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSessionManager>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTranslator>

// Resources of a static library must be registered by name from the global namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

const char* const kMutexName = "Kestrov Connect-{632A3482-0302-4882-8842-11A40901DF3B}";
const char* const kAddInSwitches[] = {"--enable-outlook-presence", "--enable-s4baddin",
                                      "--enable-s4baddin-with-dialpad"};

QString singleInstanceId()
{
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(Product::kName),
                                       QString::fromLatin1(Product::kName));
}

void routeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    int level = 1;
    switch (type) {
    case QtDebugMsg: level = 1; break;
    case QtInfoMsg: level = 2; break;
    case QtWarningMsg: level = 3; break;
    case QtCriticalMsg: level = 4; break;
    case QtFatalMsg: level = 5; break;
    }
    Kwo::Core::Logging::Logger(context.file, context.line, context.function, level, "QtLogger")
        << text;
}

} // namespace

Application::Application(int& argc, char** argv, bool forceLogging)
    : QtSingleApplication(singleInstanceId(), argc, argv)
{
    initResources();
    m_ImageProviderHelper = new Utils::ImageProviderHelper(this);
    setApplicationName(QString::fromLatin1(Product::kName));
    setOrganizationName(QString::fromLatin1(Product::kName));
    setOrganizationDomain(QString::fromLatin1(Product::kDomain));
    setApplicationVersion(QString::fromLatin1(Product::kVersion));

    const QString dataPath = Zelq::Utils::Path::writableDataPath();
    Zelq::Setting::Settings::setPath(1, dataPath);
    Zelq::Setting::Settings::setPath(2, dataPath);
    Zelq::Setting::Settings::setPath(3, applicationDirPath());

    QDir::setCurrent(dataPath);
    Zelq::Logging::ApacheLogger::CopyLogConfiguration(applicationDirPath() + QLatin1Char('/'),
                                                      dataPath + QLatin1Char('/'));

    qInstallMessageHandler(routeQtMessage);
    if (forceLogging) {
        Zelq::Setting::Settings app(1);
        app.setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::BasicLogging), true);
        app.setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::AdvancedLogging), true);
    }

    DataMigration::migrateDataFolder(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), dataPath);
    DataMigration::migrateApplicationSettings(dataPath);

    // on-the-fly branding
    new Utils::SharedQmlEngineHelper(this);
    setupOnTheFlyBranding();

    createMenuProviderAndActions();

    Zelq::Utils::SystemInfo::logSystemData();
    Utils::KeyboardShortcuts::exportShortcuts();

    handleAddInSwitches();

    KWO_LOG(2) << "QT_LOGGING_RULES is set to: " << qgetenv("QT_LOGGING_RULES");

    qRegisterMetaType<Zelq::Sessions::SessionModel*>("Zelq::Sessions::SessionModel*");

    CHECKED_CONNECT(this, &QGuiApplication::commitDataRequest, this,
                    &Application::handleCommitData, Qt::DirectConnection);
    QAction* quit = m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit);
    CHECKED_CONNECT(this, &Application::aboutToShutdown, quit, &QAction::trigger);
}

Application::~Application()
{
    for (const QPointer<QTranslator>& translator : qAsConst(m_Translators)) {
        if (translator)
            removeTranslator(translator);
    }

    delete m_Client;
    m_Client = nullptr;
    Utils::LanguageChangeHelper::Destroy();
    delete m_ApiProviderController;
    m_ApiProviderController = nullptr;

    if (m_Mutex) {
        ReleaseMutex(m_Mutex);
        CloseHandle(m_Mutex);
        m_Mutex = nullptr;
    }
    Zelq::Utils::KeyStorage::ReleasePlatformResources();

    QML::QmlLoggerWindow::destroyInstance();
    delete m_UpdateRequestDialogHelper.data();

    deleteQmlWindows();
    delete Utils::SharedQmlEngineHelper::getSharedQmlEngine();

    Zelq::Utils::NetworkInterfaceMonitor::destroyInstance();
    // Qt's messages stay routed into the log for the rest of the process.
}

Application* Application::instance()
{
    return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::deleteQmlWindows()
{
    // A child window dies with its parent: hold each through a guard so none is deleted twice.
    QList<QPointer<QWindow>> windows;
    for (QWindow* window : allWindows()) {
        if (qobject_cast<QML::Window*>(window))
            windows.append(window);
    }
    for (const QPointer<QWindow>& window : qAsConst(windows))
        delete window.data();
}

bool Application::isAddInMode() const
{
    return m_AddInMode && !m_ElevatedRestartFailed;
}

bool Application::isWindowAlwaysOnTop() const
{
    return false;
}

QString Application::getLanguage() const
{
    return QStringLiteral("en");
}

Zelq::Configuration::Config* Application::getConfig() const
{
    return m_Client ? m_Client->getConfig() : nullptr;
}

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
    engine->addImageProvider(Providers::BrandedImageProvider::id(),
                             Providers::BrandedImageProvider::instance());
}

void Application::createMenuProviderAndActions()
{
    m_MenuActionProvider = Providers::MenuActionProvider::create(this);
    using Providers::MenuActionId;
    if (QAction* signOut = m_MenuActionProvider->getAction(MenuActionId::ActionSignOut))
        CHECKED_CONNECT(signOut, &QAction::triggered, this, &Application::startingLogout,
                        Qt::QueuedConnection);
    if (QAction* quit = m_MenuActionProvider->getAction(MenuActionId::ActionQuit))
        CHECKED_CONNECT(quit, &QAction::triggered, this, &Application::startingLogout,
                        Qt::QueuedConnection);
}

void Application::handleAddInSwitches()
{
    bool needsElevation = false;
    for (const QString& argument : arguments()) {
        for (const char* addInSwitch : kAddInSwitches) {
            if (!argument.startsWith(QLatin1String(addInSwitch)))
                continue;
            m_AddInMode = true;
            m_MayInitialize = false;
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

void Application::setupBreakpad()
{
    auto* reporter = new Zelq::Utils::CrashHandling::CrashReporter(this);
    const QFileInfo reporterExe(applicationDirPath() + QStringLiteral("/crashreporter.exe"));
    if (reporterExe.exists() && reporterExe.isExecutable())
        reporter->setCrashReporterExe(reporterExe.absoluteFilePath());
    else
        KWO_LOG(4) << "Unable to find crash reporting application. Crash reporting dialog will be unavailable.";
    reporter->setRestartOptions(applicationFilePath(), arguments().mid(1));
    reporter->setBuildVersion(QString::fromLatin1(Product::kVersion));
    if (!reporter->installExceptionHandler(applicationDirPath() + QStringLiteral("/ZulkCrashService.exe"),
                                           QString()))
        KWO_LOG(4) << "Unable to setup Breakpad exception handler. Crash reporting will be unavailable.";
}

void Application::createShortcutDialController()
{
    m_ShortcutDialController = new Zelq::Services::ShortcutDialController(this);
}

void Application::createMutex()
{
    KWO_LOG(2) << "Create mutex: " << kMutexName;
    const std::wstring name = QString::fromLatin1(kMutexName).toStdWString();
    m_Mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    if (!m_Mutex)
        KWO_LOG(4) << "Creating mutex failed: " << static_cast<unsigned>(GetLastError());
}

void Application::logCipherSuites()
{
    QStringList names;
    for (const QSslCipher& cipher : QSslConfiguration::supportedCiphers())
        names << cipher.name();
    KWO_LOG(1) << "Supported cipher suites: " << names;
}

void Application::setupWindowIcon()
{
    setWindowIcon(QIcon(QStringLiteral(":/app_icon.ico")));
}

bool Application::initialize()
{
    if (!m_MayInitialize)
        return false;

    if (arguments().contains(QStringLiteral("--disable-breakpad")))
        KWO_LOG(2) << "breakpad disabled";
    else
        setupBreakpad();

    createShortcutDialController();
    m_ShortcutHandler = new Utils::ShortcutHandler(this);

    setQuitOnLastWindowClosed(false);
    createMutex();
    logCipherSuites();

    m_UpdateRequestDialogHelper = new Utils::VersionUpdateUIHelper(this);
    using Utils::VersionUpdateUIHelper;
    CHECKED_CONNECT(m_UpdateRequestDialogHelper, &VersionUpdateUIHelper::automaticUpdateAccepted,
                    this, &Application::onAutomaticUpdateAccepted);
    CHECKED_CONNECT(m_UpdateRequestDialogHelper, &VersionUpdateUIHelper::closeApplication, this,
                    &Application::onCloseApplication);
    CHECKED_CONNECT(m_UpdateRequestDialogHelper, &VersionUpdateUIHelper::updateRejected, this,
                    &Application::updateRejected);
    CHECKED_CONNECT(m_UpdateRequestDialogHelper, &VersionUpdateUIHelper::versionUpdateSkipped, this,
                    &Application::updateVersionSkipped);
    CHECKED_CONNECT(m_UpdateRequestDialogHelper, &VersionUpdateUIHelper::versionUpdateDialogClosed,
                    this, &Application::versionUpdateDialogClosed);

    if (!createClient())
        return false;
    m_PreferencesWatcher = Preferences::Watcher::Instance(this);

    setupWindowIcon();
    QML::registerTypes();

    m_ApiProviderController = new Zelq::ApiProvider::Controller(this);
    CHECKED_CONNECT(this, &Application::customVestoUrlClicked, m_ApiProviderController,
                    &Zelq::ApiProvider::Controller::onCustomVestoUrlClicked);
    m_ApiProviderController->InitializeController();

    const bool initialWindow = createInitialWindow();
    if (initialWindow)
        m_Client->createProxyInitializer();

    CHECKED_CONNECT(this, &QtSingleApplication::messageReceived, this,
                    &Application::onMessageReceived);

    KWO_LOG(2) << "Application initialization is complete. User agent is: "
               << Zelq::Utils::userAgent();
    return initialWindow;
}

bool Application::createClient()
{
    using Providers::MenuActionId;
    m_Client = new Zelq::Client(m_MenuActionProvider->getAction(MenuActionId::ActionSignOut),
                                m_MenuActionProvider->getAction(MenuActionId::ActionQuit));
    Zelq::Client* client = m_Client;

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

void Application::onProxyInitializerFinished()
{
    disconnect(m_Client, &Zelq::Client::proxyInitializerFinished, this,
               &Application::onProxyInitializerFinished);
    initLoginWindow();
}

void Application::cbSessionOpened(Zelq::Sessions::SessionManagerBase& session)
{
    KWO_LOG(2) << "session opened";
    m_CurrentSession = &session;
}

void Application::cbSessionClosed(Zelq::Sessions::SessionManagerBase&)
{
    KWO_LOG(2) << "application: session closed";
    m_CurrentSession.clear();
}

void Application::cbSessionError(Zelq::Sessions::SessionManagerBase*,
                                 Zelq::Sessions::SessionManagerBase::State state,
                                 Zelq::Sessions::SessionManagerBase::Error error)
{
    KWO_LOG(4) << "session error, state " << int(state) << ", error " << int(error);
}

void Application::cbQuit()
{
    quit();
}

void Application::startingLogout()
{
}

void Application::newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                  bool triggeredByMenu, QUrl, bool migrationUpdate)
{
    KWO_LOG(2) << "new version found; downloaded " << isAlreadyDownloaded << ", mandatory "
               << mandatory << ", automatic " << isAutomaticUpdate << ", by menu "
               << triggeredByMenu << ", migration " << migrationUpdate;
}

void Application::onAutomaticUpdateAccepted()
{
    emit updateTriggered();
}

void Application::onCloseApplication()
{
    quit();
}

void Application::onMessageReceived(QString message)
{
    // Links may carry meeting credentials: log only the size.
    KWO_LOG(2) << "Message received, " << message.size() << " characters";
}

void Application::handleCommitData(QSessionManager&)
{
    emit aboutToShutdown();
}

void Application::setZiradiUrl(QUrl ziradiUrl)
{
    m_PendingZiradiUrl = ziradiUrl;
}

void Application::onShortcutCallTriggered(const QString&, bool&, bool)
{
}

void Application::forceQuit()
{
    if (QAction* quit = m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit))
        quit->trigger();
}

void Application::handleZiradiUrl(const QUrl& url)
{
    KWO_LOG(4) << "ziradi urls can be opened only with Ondrel application: " << url;
}
