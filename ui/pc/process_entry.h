#pragma once

#include <QString>
#include <QStringList>

// The process entry: switches, display scaling, single instance, start-up and tear-down.
namespace ProcessEntry {

struct Switches
{
    bool openGl = false;
    bool noFly = false;
};

// Whole-argument, letter-case-insensitive tests.
Switches parseSwitches(const QStringList& arguments);
// The display-scaling file, as the platform reports the data folder before names are set;
// empty when there is no such folder.
QString displayScalingFilePath();
// True unless the file holds a non-null false.
bool readDisplayScaling(const QString& path);
// Before any window-system object: high-DPI scaling on, or the process made DPI-unaware.
void applyDisplayScaling(const QString& path);
// Sets QT_LOGGING_RULES when it is unset or empty.
void applyLoggingRules();
// What a second start sends to the running instance.
QString singleInstanceMessage(const QStringList& arguments);
// Before the application object: shared OpenGL contexts, as the web engine needs them. Loads
// nothing of the web engine; its module comes with the first web view (defaultWebCookieStore()).
void prepareWebEngine();
// After the application object: the application-wide shared context, made when Qt made none.
void ensureGlobalShareContext();

int run(int argc, char** argv);

} // namespace ProcessEntry
