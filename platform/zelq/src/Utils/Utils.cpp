/*
 * Gathers the platform services that other code asks for: paths, time, system facts, network and
 * desktop events, the branding cache and the crash reporter's settings. Many answers come from the
 * simulation host, with a fixed fallback when there is none. The network monitor, the branding
 * parser and the crash reporter are reached through global QPointers, which turn null when the
 * object dies.
 */
#include <Zelq/Utils/CrashHandling/CrashReporter.h>
#include <Zelq/Utils/GPUSettings.h>
#include <Zelq/Utils/NativeEventObserver.h>
#include <Zelq/Utils/NetworkInterfaceMonitor.h>
#include <Zelq/Utils/OnTheFlyBrandingCacheHelper.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/SystemInfo.h>
#include <Zelq/Utils/Utils.h>

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <Zelq/Simulation/Clock.h>

#include "NotSimulated.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#ifndef ZELQ_VERSION
// Has to be a string literal, since userAgent() joins it to the texts beside it at compile time.
#define ZELQ_VERSION "0.0.0.0"
#endif

namespace Zelq {
namespace Utils {

QString toHashedHex(const QString& text)
{
    // A key drawn once per process: equal values still match within a run, but a short
    // secret cannot be recovered from the log by hashing guesses.
    static const QByteArray key = [] {
        // Left uninitialized because the next statement fills all of it: 32 bytes are eight 32-bit
        // words.
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                              bytes.size() / int(sizeof(quint32)));
        return bytes;
    }();
    // The 32 bytes of an HMAC-SHA-256 come out as 64 hex digits, whatever the length of the text.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(text.toUtf8(), key, QCryptographicHash::Sha256).toHex());
}

QString userAgent()
{
    return QStringLiteral("KestrovConnect/" ZELQ_VERSION " (Linux)");
}

QDateTime now()
{
    // A simulated clock goes before the system's, so callers that need the time should come here
    // to stay in step with it.
    const Simulation::Clock* clock = Simulation::clock();
    return clock ? clock->now() : QDateTime::currentDateTime();
}

QString ErrorHelpers::SystemErrorToString(int code)
{
    // strerror() answers in the locale's encoding, hence the local 8-bit conversion.
    return QString::fromLocal8Bit(std::strerror(code));
}

QString Path::writableDataPath()
{
    // The generic location does not include the application's name, so the path does not depend on
    // what QCoreApplication has been told. The folder is not created here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kestrov Connect/Kestrov Connect");
}

QString Path::logFolder() { return writableDataPath() + QStringLiteral("/logs"); }

// Creates the folder when needed. An empty result means there is no usable folder, and callers
// must check for it before they append a file name, or the path would start at the root.
QString Path::tempPath()
{
    // Files here are handed to other programs: only the user may reach them, and a folder
    // planted by someone else (or a link in its place) is never used.
    const QString folder = writableDataPath() + QStringLiteral("/temp");
    // mkdir() below makes one level only, so the parent has to be there first.
    QDir().mkpath(writableDataPath());
    const QByteArray native = QFile::encodeName(folder);
    // The mode is given at creation, so the folder is never open to others in between. EEXIST is
    // no failure: a folder from an earlier run is examined next.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        KWO_LOG(4) << "Zelq: cannot create the temporary folder: " << std::strerror(errno);
        return QString();
    }
    struct stat st;
    // lstat() does not follow a link, so a link to a folder fails S_ISDIR here, where stat() would
    // accept it.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        KWO_LOG(4) << "Zelq: temporary folder refused: not a folder of this user";
        return QString();
    }
    // 077 covers the rights of group and others: 0755 leaves 055 and is tightened to 0700, while
    // 0700 leaves 0 and needs no chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        KWO_LOG(4) << "Zelq: temporary folder refused: cannot restrict its permissions";
        return QString();
    }
    return folder;
}

QString SystemInfo::getOSSystemDirectory() { return QStringLiteral("/usr/lib/"); }

void SystemInfo::logSystemData()
{
    KWO_LOG(2) << "OS: " << QSysInfo::prettyProductName() << " (" << QSysInfo::kernelType()
               << ' ' << QSysInfo::kernelVersion() << ", " << QSysInfo::currentCpuArchitecture()
               << ')';
    KWO_LOG(2) << "Qt version: " << qVersion();
    KWO_LOG(2) << "CPU count: " << QThread::idealThreadCount();
    KWO_LOG(2) << "User agent: " << userAgent();
}

bool SystemInfo::isRunningElevatedMode()
{
    // Without a host the answer is false; the other host-backed queries of SystemInfo do the same.
    return Simulation::host() && Simulation::host()->data().runningElevated;
}

bool SystemInfo::isUserAdmin()
{
    return Simulation::host() && Simulation::host()->data().userAdmin;
}

// Starts no program: the request is recorded and the host's data decides the result.
bool SystemInfo::startElevatedMode(const QString& program, const QStringList& arguments)
{
    Simulation::recordRequest(QStringLiteral("systemInfo.startElevatedMode"),
                              {{QStringLiteral("program"), program},
                               {QStringLiteral("arguments"), arguments}});
    return Simulation::host() && Simulation::host()->data().elevatedStartResult;
}

bool SystemInfo::isMacOs() { return false; }

bool SystemInfo::isWow64()
{
    return Simulation::host() && Simulation::host()->data().wow64;
}

bool SystemInfo::isOSWindowsSeven()
{
    return Simulation::host() && Simulation::host()->data().windowsSeven;
}

bool SystemInfo::isOSWindowsTen() { return false; }

void GPUSettings::initialize() { KWO_LOG(1) << "GPUSettings::initialize: nothing to set on Linux"; }

NativeEventObserver::NativeEventObserver(QObject* parent) : QObject(parent)
{
    // Follows the host that exists at construction; without one the observer emits nothing of its
    // own accord.
    if (Simulation::Host* host = Simulation::host()) {
        connect(host, &Simulation::Host::desktopVisibleChanged, this,
                &NativeEventObserver::desktopVisibleChanged);
        connect(host, &Simulation::Host::nonClientAreaClicked, this,
                [this](qint64 wid) { emit windowNCAreaClicked(static_cast<WId>(wid)); });
        connect(host, &Simulation::Host::sleepingChanged, this, &NativeEventObserver::setSleeping);
    }
}
bool NativeEventObserver::isSleeping() const { return m_Sleeping; }
void NativeEventObserver::setSleeping(bool sleeping) { m_Sleeping = sleeping; }

namespace {
QPointer<NetworkInterfaceMonitor> g_Monitor;
}

NetworkInterfaceMonitor::NetworkInterfaceMonitor(QObject* parent) : QObject(parent)
{
    followHost();
}

// The monitor may outlive one simulated host and meet the next.
void NetworkInterfaceMonitor::followHost()
{
    // The unique connection makes repeated calls harmless, so a signal is not passed on twice. Qt
    // can compare member function pointers for this but not lambdas, so the target has to stay a
    // member.
    if (Simulation::Host* host = Simulation::host())
        connect(host, &Simulation::Host::networkAvailableChanged, this,
                &NetworkInterfaceMonitor::networkAvailableChanged, Qt::UniqueConnection);
}

NetworkInterfaceMonitor* NetworkInterfaceMonitor::instance()
{
    // Created without a parent, so it lives until destroyInstance().
    if (!g_Monitor)
        g_Monitor = new NetworkInterfaceMonitor;
    // Does nothing for a host already followed; it matters when a new host has replaced the one
    // the monitor knew.
    g_Monitor->followHost();
    return g_Monitor;
}

void NetworkInterfaceMonitor::destroyInstance()
{
    delete g_Monitor.data();
    g_Monitor.clear();
}

bool NetworkInterfaceMonitor::isNetworkAvailable()
{
    // No host means online, the same rule as in UrlReloadManager.
    return !Simulation::host() || Simulation::host()->data().networkAvailable;
}

namespace {
QPointer<OnTheFlyBrandingParser> g_LastBrandingParser;

// Also creates the folder. clearCachedContents() builds the same path by itself and creates
// nothing.
QString brandingCacheFolder()
{
    const QString folder = Path::writableDataPath() + QStringLiteral("/branding");
    QDir().mkpath(folder);
    return folder;
}
} // namespace

OnTheFlyBrandingParser::OnTheFlyBrandingParser(QObject* parent) : QObject(parent)
{
    // The parser constructed last wins. Once it is destroyed instance() returns null, even if an
    // older parser is still alive.
    g_LastBrandingParser = this;
}

OnTheFlyBrandingParser* OnTheFlyBrandingParser::instance() { return g_LastBrandingParser; }

void OnTheFlyBrandingParser::onImageDownloadingFinished() { emit imageDownloadingFinished(); }

OnTheFlyBrandingCacheHelper::OnTheFlyBrandingCacheHelper(QObject* parent) : QObject(parent) {}

QUrl OnTheFlyBrandingCacheHelper::loginBgCacheFilePath()
{
    return QUrl::fromLocalFile(brandingCacheFolder() + QStringLiteral("/login_bg.png"));
}

QUrl OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath()
{
    return QUrl::fromLocalFile(brandingCacheFolder() + QStringLiteral("/colors.csv"));
}

void OnTheFlyBrandingCacheHelper::clearCachedContents()
{
    const QString folder = Path::writableDataPath() + QStringLiteral("/branding");
    // These names must match the two path functions above, or a renamed file would survive the
    // clearing. A missing file is skipped, and a failed removal is logged without stopping the
    // loop.
    for (const QString& name : {QStringLiteral("/colors.csv"), QStringLiteral("/login_bg.png")}) {
        if (QFile::exists(folder + name) && !QFile::remove(folder + name))
            KWO_LOG(3) << "Zelq: could not remove the cached branding file " << folder + name;
    }
}

void OnTheFlyBrandingCacheHelper::saveImagesToCache(const QString&)
{
    ZELQ_NOT_SIMULATED("OnTheFlyBrandingCacheHelper::saveImagesToCache");
}

namespace CrashHandling {

namespace {
QPointer<CrashReporter> g_LastReporter;
}

// As with the branding parser, the reporter constructed last is the one instance() returns.
CrashReporter::CrashReporter(QObject* parent) : QObject(parent) { g_LastReporter = this; }
CrashReporter::~CrashReporter() = default;

void CrashReporter::setCrashReporterExe(const QString& path) { m_Exe = path; }

void CrashReporter::setRestartOptions(const QString& program, const QStringList& arguments)
{
    m_RestartProgram = program;
    m_RestartArguments = arguments;
}

void CrashReporter::setBuildVersion(const QString& version) { m_BuildVersion = version; }

bool CrashReporter::installExceptionHandler(const QString& servicePath, const QString& text)
{
    // Kept even when the check below fails, so the getters report what was asked for. "Installed"
    // means that the path names an executable file; nothing is started here.
    m_ServicePath = servicePath;
    m_HandlerText = text;
    const QFileInfo service(servicePath);
    // The crash service is a Windows program; without it nothing is installed.
    m_Installed = !servicePath.isEmpty() && service.isFile() && service.isExecutable();
    if (!m_Installed)
        KWO_LOG(1) << "CrashReporter: no crash service at " << servicePath;
    return m_Installed;
}

QString CrashReporter::getCrashReporterExe() const { return m_Exe; }
QString CrashReporter::getRestartProgram() const { return m_RestartProgram; }
QStringList CrashReporter::getRestartArguments() const { return m_RestartArguments; }
QString CrashReporter::getBuildVersion() const { return m_BuildVersion; }
QString CrashReporter::getServicePath() const { return m_ServicePath; }
QString CrashReporter::getHandlerText() const { return m_HandlerText; }
bool CrashReporter::isHandlerInstalled() const { return m_Installed; }
CrashReporter* CrashReporter::instance() { return g_LastReporter; }

} // namespace CrashHandling

} // namespace Utils
} // namespace Zelq
