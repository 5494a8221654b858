#include <Zelq/Logging/ApacheLogger.h>

#include "Logging/LogSink.h"
#include "Setting/SettingsStore.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>
#include "Simulation/Parts.h"
#include <Zelq/Utils/Path.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <atomic>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zelq {
namespace Logging {

namespace {

constexpr int kLevelUnknown = INT_MIN + 1; // re-read from the settings on next use
constexpr int kMaxPendingLines = 5000;
const char kFileName[] = "KestrovConnect.log";
// A file that has reached this size moves aside before the next line; the older ones move
// one number up and the oldest goes, so the folder never holds more than five files.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr int kKeptOldFiles = 4;

struct State
{
    QMutex mutex;
    QFile file;
    qint64 fileBytes = 0; // size of the open file
    QStringList pending; // lines kept until the file can be opened, or while held
    bool stopped = false;
    bool held = false;
    QHash<QString, int> categoryLevels; // guarded by its own lock: getLevel runs inside write
};

QMutex& categoryMutex()
{
    static QMutex m;
    return m;
}

State& state()
{
    static State s;
    return s;
}

std::atomic<int> g_Level{kLevelUnknown};
std::atomic<bool> g_HasCategoryLevels{false};
thread_local bool t_InSink = false;

int levelFromSettings()
{
    const bool advanced = Setting::Store::read(1, QString(), Setting::AdvancedLogging).toBool();
    // Basic logging is on until the user switches it off.
    const QVariant basicValue = Setting::Store::read(1, QString(), Setting::BasicLogging);
    const bool basic = basicValue.isValid() ? basicValue.toBool() : true;
    if (advanced)
        return 5000;
    if (basic)
        return 20000;
    return 40000;
}

// Kwo level 0 is trace, so it maps to 5000 rather than 0.
int apacheLevel(int kwoLevel) { return kwoLevel <= 0 ? 5000 : kwoLevel * 10000; }

// The lowest Kwo level that apacheLevel() keeps at that file level.
int lowestKwoLevel(int fileLevel)
{
    if (fileLevel <= apacheLevel(0))
        return INT_MIN;
    return fileLevel / 10000 + (fileLevel % 10000 != 0 ? 1 : 0);
}

// Tells Kwo the lowest level any category keeps, so that it builds no line below it. While
// the level is still to be read from the settings, every line is asked about.
void publishThreshold()
{
    QMutexLocker lock(&categoryMutex());
    const QHash<QString, int>& categories = state().categoryLevels;
    int threshold = INT_MIN;
    const int global = g_Level.load();
    if (global != kLevelUnknown) {
        int lowest = global;
        for (int level : categories)
            lowest = qMin(lowest, level);
        threshold = lowestKwoLevel(lowest);
    }
    g_HasCategoryLevels = !categories.isEmpty();
    Kwo::Core::Logging::setThreshold(threshold);
}

// Asked by Kwo before a line at or above the threshold is built: the rule write() applies.
bool keeps(int level, const char* category)
{
    if (t_InSink)
        return false; // write() would drop it
    // Without category levels the threshold said it all, once the level is known.
    if (!g_HasCategoryLevels.load() && g_Level.load() != kLevelUnknown)
        return true;
    // Reading the settings may log; such a line is dropped as one logged inside write().
    t_InSink = true;
    const bool kept = apacheLevel(level)
                      >= ApacheLogger::getLevel(QString::fromLatin1(category ? category : "AppLogger"));
    t_InSink = false;
    return kept;
}

QString filePath() { return Utils::Path::logFolder() + QLatin1Char('/') + QLatin1String(kFileName); }

QString oldFilePath(int number) { return filePath() + QLatin1Char('.') + QString::number(number); }

// Moves the full file to ".1" and each older one a number up; the oldest is dropped.
void moveAside()
{
    QFile::remove(oldFilePath(kKeptOldFiles));
    for (int number = kKeptOldFiles - 1; number >= 1; --number)
        QFile::rename(oldFilePath(number), oldFilePath(number + 1));
    QFile::rename(filePath(), oldFilePath(1));
}

bool closeFile(State& s)
{
    if (!s.file.isOpen())
        return true;
    const bool flushed = s.file.flush();
    s.file.close();
    return flushed;
}

// Called with the mutex held, as are the functions below.
bool openFileOnly(State& s)
{
    const QString folder = Utils::Path::logFolder();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const int fd = ::open(QFile::encodeName(filePath()).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    struct stat info;
    s.fileBytes = ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
    if (!s.file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool writeLine(State& s, const QString& text)
{
    if (s.fileBytes >= kMaxFileBytes) {
        closeFile(s);
        moveAside();
        if (!openFileOnly(s))
            return false;
    }
    const qint64 written = s.file.write(text.toUtf8());
    s.file.flush();
    if (written > 0)
        s.fileBytes += written;
    return true;
}

bool openFile(State& s)
{
    if (s.file.isOpen())
        return true;
    if (!openFileOnly(s))
        return false;
    const QStringList pending = s.pending;
    s.pending.clear();
    for (const QString& line : pending)
        writeLine(s, line);
    return true;
}

void write(int level, const QString& category, const QString& line)
{
    if (t_InSink)
        return; // a line logged while writing one would dead-lock
    t_InSink = true;
    if (apacheLevel(level) >= ApacheLogger::getLevel(category)) {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        if (!s.stopped) {
            const QString text = line + QLatin1Char('\n');
            if (s.held || !openFile(s) || !writeLine(s, text)) {
                if (s.pending.size() >= kMaxPendingLines)
                    s.pending.removeFirst();
                s.pending.append(text);
            }
        }
    }
    t_InSink = false;
}

} // namespace

void ApacheLogger::CopyLogConfiguration(const QString& programFolder, const QString& dataFolder)
{
    const QString source = programFolder + QStringLiteral("/log.conf");
    if (!QFileInfo(source).isFile())
        return;
    const QString target = dataFolder + QStringLiteral("/log.conf");
    QDir().mkpath(dataFolder);
    QFile::remove(target);
    if (!QFile::copy(source, target))
        KWO_LOG(4) << "Zelq: ApacheLogger: cannot copy " << source << " to " << target;
}

void ApacheLogger::ReStartLogger()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    closeFile(s);
    s.stopped = false;
    g_Level = kLevelUnknown;
    lock.unlock();
    publishThreshold();
}

bool ApacheLogger::StopLogger()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const bool wasRunning = !s.stopped;
    s.stopped = true;
    s.pending.clear();
    closeFile(s);
    return wasRunning;
}

void ApacheLogger::HoldLines()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // Closed, so that opening it again at the release writes the held lines first.
    closeFile(s);
    s.held = true;
}

void ApacheLogger::ReleaseHeldLines()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.held = false;
    if (!s.stopped && !s.pending.isEmpty())
        openFile(s);
}

void ApacheLogger::clearLogs(bool loggingStaysOn)
{
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        closeFile(s);
        s.pending.clear();
        s.stopped = !loggingStaysOn;
        QDir folder(Utils::Path::logFolder());
        const QStringList files =
            folder.entryList({QStringLiteral("*.log"), QStringLiteral("*.log.*")}, QDir::Files);
        for (const QString& name : files)
            folder.remove(name);
    }
    Simulation::recordRequest(QStringLiteral("logger.clearLogs"),
                               {{QStringLiteral("loggingStaysOn"), loggingStaysOn}});
}

int ApacheLogger::getLevel(const QString& category)
{
    {
        QMutexLocker lock(&categoryMutex());
        const auto it = state().categoryLevels.constFind(category);
        if (it != state().categoryLevels.constEnd())
            return it.value();
    }
    int level = g_Level.load();
    if (level == kLevelUnknown) {
        level = levelFromSettings();
        int expected = kLevelUnknown;
        if (g_Level.compare_exchange_strong(expected, level))
            publishThreshold();
    }
    return level;
}

void ApacheLogger::setLevel(int level)
{
    g_Level = level == kLevelUnknown ? INT_MIN : level;
    publishThreshold();
}

void ApacheLogger::setCategoryLevel(const QString& category, int level)
{
    {
        QMutexLocker lock(&categoryMutex());
        state().categoryLevels.insert(category, level);
    }
    publishThreshold();
}

void ApacheLogger::clearCategoryLevels()
{
    {
        QMutexLocker lock(&categoryMutex());
        state().categoryLevels.clear();
    }
    publishThreshold();
}

namespace Sink {

void install()
{
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        s.stopped = false;
    }
    g_Level = kLevelUnknown;
    // The settings are read again once either logging switch is written.
    static bool connected = false;
    if (!connected) {
        connected = true;
        auto* notifier = Setting::Settings::getNotifier();
        QObject::connect(notifier, &Setting::SettingsNotifier::settingsChanged, notifier,
                         [](int type, int key) {
                             if (type == 1
                                 && (key == Setting::BasicLogging
                                     || key == Setting::AdvancedLogging)) {
                                 g_Level = kLevelUnknown;
                                 publishThreshold();
                             }
                         });
    }
    Kwo::Core::Logging::setSink(&write, &keeps);
    publishThreshold();
}

void uninstall()
{
    Kwo::Core::Logging::setSink({});
    ApacheLogger::StopLogger();
}

} // namespace Sink

} // namespace Logging
} // namespace Zelq
