// The logging slots of Application: start-up switches, Qt message routing, log files.
#include "application.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/external_links.h"
#include "logging_setup.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/SystemInfo.h>

#include <QDir>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QUrl>

// Starts, stops and clears the client's logs and announces each change by a signal to whoever is
// connected. At start-up the switches are applied first, then the stored basic-logging setting,
// which counts as on when it was never saved, decides through enableBasicLogging whether the
// logger runs. That method also keeps the Qt message handler in step with the logger. Clearing the
// logs reads the same stored settings again and then refills the new log with system, shortcut and
// configuration data.
void Application::initializeLogging(bool forceLogging)
{
    LoggingSetup::applyStartupSwitches(forceLogging, LoggingSetup::defaultLogLevel());
    const Zelq::Setting::Settings app(1);
    enableBasicLogging(
        app.value(Zelq::Setting::SettingKey(Zelq::Setting::BasicLogging), true).toBool());
    KWO_LOG(2) << "Logging initialized";
}

void Application::enableBasicLogging(bool enable)
{
    if (enable) {
        // The logger is restarted before Qt messages are routed, so the first routed message finds
        // it running.
        Zelq::Logging::ApacheLogger::ReStartLogger();
        qInstallMessageHandler(LoggingSetup::routeMessage);
    } else if (Zelq::Logging::ApacheLogger::StopLogger()) {
        // Reached only when StopLogger reports success; otherwise the installed message handler
        // stays. The signal below is sent in either case.
        qInstallMessageHandler(LoggingSetup::silentMessage);
    }
    emit basicLoggingEnabled(enable);
}

void Application::enableAdvancedLogging(bool enable)
{
    emit advancedLoggingEnabled(enable);
}

void Application::deleteLogFiles()
{
    const QString dataPath = Zelq::Utils::Path::writableDataPath();
    if (!dataPath.isEmpty()) {
        if (!QDir(dataPath).exists()) {
            KWO_LOG(4) << "Failed to locate directory " << dataPath;
        } else {
            // The working directory belongs to the whole process: relative paths used later
            // resolve against the data path too.
            QDir::setCurrent(dataPath);
            const Zelq::Setting::Settings app(1);
            // True if either kind of logging is on. With nothing stored, basic counts as on and
            // advanced as off, so the result is true.
            const bool keepLogging =
                app.value(Zelq::Setting::SettingKey(Zelq::Setting::BasicLogging), true).toBool()
                || app.value(Zelq::Setting::SettingKey(Zelq::Setting::AdvancedLogging), false)
                       .toBool();
            Zelq::Logging::ApacheLogger::clearLogs(keepLogging);

            // From here on the entries go to the emptied log, so they must follow clearLogs.
            KWO_LOG(2) << "Log files removed. Starting over.";
            Zelq::Utils::SystemInfo::logSystemData();
            Utils::KeyboardShortcuts::exportShortcuts();
            if (Zelq::Configuration::Config* config = getConfig()) {
                // Built only for its side effect: it prints the configuration into the new log.
                const Zelq::Configuration::Config printed(config->getXml(), QString(), true, false);
            } else {
                KWO_LOG(2) << "no config available to print out";
            }
            if (m_ApiProviderController)
                m_ApiProviderController->clearLogs();
        }
    }
    // Sent on every path, also when the data path is empty or its directory does not exist.
    emit clearLogs();
}

void Application::openLogFolder()
{
    const QString folder = Zelq::Utils::Path::logFolder();
    // fromLocalFile gives "file:///..." and encodes blanks and '#' of the path; a failure is
    // logged and shown to the user.
    Utils::ExternalLinks::openOrTell(QUrl::fromLocalFile(folder));
}

void Application::log_SSL_TLS_SupportedCiphers()
{
    // The socket loads the TLS library before the ciphers are asked for.
    const QSslSocket socket;
    // The object is needed for its constructor alone; this silences the unused-variable warning.
    Q_UNUSED(socket)
    QStringList names;
    for (const QSslCipher& cipher : QSslConfiguration::supportedCiphers())
        names << cipher.name();
    KWO_LOG(2) << "Current system supports the following ciphers: \n"
               << names.join(QLatin1Char('\n'));
}
