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
// The core library's run mode (0), 2D renderer and on-the-fly branding flags.
void applySwitches(const Switches& switches);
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
// The scene-graph back end the core library's 2D renderer flag asks for (software unless the
// program was started with --opengl).
void selectSceneGraphBackend();
// True with the OpenGL scene graph: web views then share a context with every window.
bool webViewsShareOpenGl();
// Before the application object: shared OpenGL contexts when web views share them. Loads
// nothing of the web engine; its module comes with the first web view (defaultWebCookieStore()).
void prepareWebEngine();
// After the application object: the application-wide shared context, made when Qt made none.
void ensureGlobalShareContext();

int run(int argc, char** argv);

} // namespace ProcessEntry
