/*
 * Takes the process from its command line to its exit code. The switches go into the core
 * library's settings first, because the scene-graph back end and the OpenGL sharing are later
 * chosen from those settings. What Qt must know before its application object exists comes next;
 * then the object is made and asked whether another instance runs. A second start hands over its
 * arguments and leaves, while the first goes on to the shared context, the signal handling and the
 * event loop.
 */
#include "process_entry.h"

#include "application.h"
#include "ondrel_application.h"
#include "Utils/connect_check.h"
#include "Utils/product.h"
#include "zulk_application.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/CommandLine.h>
#include <Windows/Dpi.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GPUSettings.h>
#include <Zelq/Utils/SystemInfo.h>

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

// Qt's own setter of the application-wide shared context, exported by Qt GUI.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace ProcessEntry {

namespace {

// The signal handler writes to element 1 and the event loop watches element 0; both are -1 until
// quitOnTerminate() has made the pair.
int g_TermPipe[2] = {-1, -1};

void onTerminate(int)
{
    // A signal can interrupt the program anywhere, so the handler only makes an async-signal-safe
    // write; logging and quit() wait for the event loop.
    const char byte = 1;
    if (g_TermPipe[1] >= 0)
        (void)::write(g_TermPipe[1], &byte, 1);
}

// SIGTERM ends the event loop normally, so the tear-down order is kept.
void quitOnTerminate(QObject* parent)
{
    // On failure no handler is installed, so both signals keep the disposition they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_TermPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_TermPipe[0], QSocketNotifier::Read, parent);
    // Runs in the event loop, where Qt calls are allowed. The byte is read off because the
    // notifier would fire again while it stays unread.
    CHECKED_CONNECT(notifier, &QSocketNotifier::activated, parent, [] {
        char byte;
        (void)::read(g_TermPipe[0], &byte, 1);
        KWO_LOG(2) << "Terminated by signal";
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool containsSwitch(const QStringList& arguments, const QString& name)
{
    return arguments.contains(name, Qt::CaseInsensitive);
}

} // namespace

void applyDisplayScaling(const QString& path)
{
    if (readDisplayScaling(path)) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        return;
    }
    // Scaling is off from here on. The function is looked up at run time; without the folder or
    // the function, the process keeps the awareness it has.
    const QString systemFolder = Zelq::Utils::SystemInfo::getOSSystemDirectory();
    if (systemFolder.isEmpty())
        return;
    using SetAwareness = long (*)(int);
    auto setAwareness = reinterpret_cast<SetAwareness>(Windows::resolve(
        Windows::loadSystemLibrary(systemFolder + QStringLiteral("user32.dll")),
        "SetProcessDpiAwarenessInternal"));
    if (setAwareness)
        setAwareness(0);
}

void applyLoggingRules()
{
    // Qt reads this variable while the application object is built, so run() has to get here
    // earlier.
    if (qgetenv("QT_LOGGING_RULES").isEmpty())
        qputenv("QT_LOGGING_RULES", "qt.scenegraph.info.debug=true");
}

Switches parseSwitches(const QStringList& arguments)
{
    Switches switches;
    switches.openGl = containsSwitch(arguments, QStringLiteral("--opengl"));
    switches.noFly = containsSwitch(arguments, QStringLiteral("--no-fly"));
    return switches;
}

void applySwitches(const Switches& switches)
{
    Zelq::Setting::Settings::setRunMode(Zelq::Setting::RunMode(0));
    // Both flags are the switches inverted: with no switch the 2D renderer and the branding are
    // on, and --opengl turns off only the renderer.
    Zelq::Setting::Settings::setIs2dRendererEnabled(!switches.openGl);
    Zelq::Setting::Settings::setOnTheFlyBrandingEnabled(!switches.noFly);
}

QString displayScalingFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + QString::fromLatin1(Product::kName) + QLatin1Char('/')
        + QString::fromLatin1(Product::kName) + QStringLiteral("/application_setting.ini");
}

bool readDisplayScaling(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QVariant value = QSettings(path, QSettings::IniFormat)
                               .value(QStringLiteral("settings/enable_Windows_display_scaling"));
    // A missing file or key yields a null variant and so true; the text "false" or "0" in the file
    // gives false.
    return value.isNull() ? true : value.toBool();
}

void selectSceneGraphBackend()
{
    QQuickWindow::setSceneGraphBackend(Zelq::Setting::Settings::is2dRendererEnabled()
                                           ? QSGRendererInterface::Software
                                           : QSGRendererInterface::OpenGL);
}

bool webViewsShareOpenGl() { return !Zelq::Setting::Settings::is2dRendererEnabled(); }

void prepareWebEngine()
{
    // With OpenGL windows, web views render through a context shared with every window; Qt
    // makes that context with the application object only when asked before it exists. The
    // software renderer shares nothing: its web views composite in software, and the first
    // window does not wait for the OpenGL driver to load.
    if (webViewsShareOpenGl())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void ensureGlobalShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Gone with the application object, while the window system still exists.
    qAddPostRoutine([] {
        // The global pointer is cleared before the delete, so that nothing can pick up a context
        // that is going away.
        QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
        delete shared;
    });
}

QString singleInstanceMessage(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return QStringLiteral("activate!");
    return arguments.join(QLatin1Char(' '));
}

int run(int argc, char** argv)
{
    const QStringList arguments = Windows::commandLineArguments(argc, argv);

    applySwitches(parseSwitches(arguments));

    applyDisplayScaling(displayScalingFilePath());
    applyLoggingRules();

    // No line reaches the log file before this start knows it is the only one: a second
    // start must leave the running instance's file alone.
    Zelq::Logging::ApacheLogger::HoldLines();
    // Declared before the application pointer, so it outlives the application on each return path.
    Zelq::KwoProvider provider;

    selectSceneGraphBackend();

    prepareWebEngine();

    const int runMode = Zelq::Setting::Settings::getRunMode();
    std::unique_ptr<Application> application;
    if (runMode >= 0 && runMode <= 2)
        application.reset(new ZULKApplication(argc, argv));
    else if (runMode == 3)
        application.reset(new OndrelApplication(argc, argv));
    else {
        Zelq::Logging::ApacheLogger::ReleaseHeldLines();
        KWO_LOG(5) << "Unknown run mode " << runMode;
        return 1;
    }

    if (application->isRunning()) {
        // Its lines, held so far, go nowhere.
        Zelq::Logging::ApacheLogger::StopLogger();
        application->sendMessage(singleInstanceMessage(arguments), 5000);
        return 0;
    }
    Zelq::Logging::ApacheLogger::ReleaseHeldLines();

    Zelq::Utils::GPUSettings::initialize();
    if (webViewsShareOpenGl())
        ensureGlobalShareContext();

    // Needs the application object: the notifier works through the thread's event dispatcher, and
    // as a child it goes away with its parent.
    quitOnTerminate(application.get());

    // After a good start the event loop gives the code. A failed start gives 0 in add-in mode,
    // else 1, and must ask for the mode before the object is destroyed.
    int exitCode = 1;
    if (application->initialize())
        exitCode = application->exec();
    else
        exitCode = application->isAddInMode() ? 0 : 1;
    application.reset();
    return exitCode;
}

} // namespace ProcessEntry
