/*
 * Turns Qt messages into log entries and keeps the two logging switches in the application
 * settings. The three handlers share the signature Qt expects; routeMessage falls back to
 * plainMessage when the QML bridge declines, and each of them goes through abortWith on a fatal
 * message. applyStartupSwitches writes the switches, and routeAtShutdown reads the basic one to
 * decide whether to install plainMessage.
 */
#include "logging_setup.h"

#include "libqml/utils/logger.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <cstdio>
#include <cstdlib>

namespace LoggingSetup {

namespace {

const Zelq::Setting::SettingKey kBasicLogging(Zelq::Setting::BasicLogging);
const Zelq::Setting::SettingKey kAdvancedLogging(Zelq::Setting::AdvancedLogging);

void setSwitches(Zelq::Setting::Settings& app, bool basic, bool advanced)
{
    app.setValue(kBasicLogging, basic);
    app.setValue(kAdvancedLogging, advanced);
}

} // namespace

QString defaultLogLevel()
{
    return QStringLiteral("basic");
}

// A fatal message ends the process: it goes to the standard error as well, since the log
// may be switched off or lost with the process.
[[noreturn]] void abortWith(const QString& text)
{
    std::fprintf(stderr, "Fatal: %s\n", qPrintable(text));
    std::fflush(stderr);
    std::abort();
}

int levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 1;
    case QtInfoMsg: return 2;
    case QtWarningMsg: return 3;
    case QtCriticalMsg: return 4;
    case QtFatalMsg: return 5;
    }
    return 0;
}

void plainMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        Kwo::Core::Logging::Logger(context.file, context.line, context.function, levelOf(type),
                                   "QtLogger")
            << text;
    } // written before the abort
    if (type == QtFatalMsg)
        abortWith(text);
}

void routeMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // A message the bridge accepts is not logged again by plainMessage, so the fatal check has to
    // be repeated below for that path.
    if (!QML::Logger::logQmlMessage(text, context)) {
        plainMessage(type, context, text);
        return;
    }
    if (type == QtFatalMsg)
        abortWith(text);
}

void silentMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg)
        abortWith(text);
}

// Forced logging beats "disabled", and "disabled" beats stored values. An unknown level writes
// nothing.
void applyStartupSwitches(bool forceLogging, const QString& buildLevel)
{
    Zelq::Setting::Settings app(1);
    if (forceLogging) {
        setSwitches(app, true, true);
        return;
    }
    if (buildLevel == QLatin1String("disabled")) {
        setSwitches(app, false, false);
        return;
    }
    // One stored key is enough to count as a choice. Values written by an earlier start count too:
    // after "basic" has stored true and false, a later "advanced" level changes nothing.
    if (app.contains(kBasicLogging) || app.contains(kAdvancedLogging))
        return;
    if (buildLevel == QLatin1String("off"))
        setSwitches(app, false, false);
    else if (buildLevel == QLatin1String("basic"))
        setSwitches(app, true, false);
    else if (buildLevel == QLatin1String("advanced"))
        setSwitches(app, true, true);
}

void routeAtShutdown()
{
    if (defaultLogLevel() == QLatin1String("disabled"))
        return;
    // A missing switch counts as on; when it is off, the handler already installed stays.
    if (Zelq::Setting::Settings(1).value(kBasicLogging, true).toBool())
        qInstallMessageHandler(plainMessage);
}

} // namespace LoggingSetup
