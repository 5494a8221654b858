#pragma once

#include <QString>

namespace Zelq {
namespace Logging {

// The file sink of all log lines: Path::logFolder() + "/KestrovConnect.log" (mode 0600).
// A file that has reached 4 MiB moves to "KestrovConnect.log.1" before the next line, the
// older ones to ".2" up to ".4"; the oldest is dropped.
// Levels: 5000 trace, 10000 debug, 20000 info, 30000 warn, 40000 error, 50000 fatal;
// INT_MAX keeps nothing, INT_MIN everything.
class ApacheLogger
{
public:
    // Copies <programFolder>/log.conf to <dataFolder>/log.conf when it exists.
    static void CopyLogConfiguration(const QString& programFolder, const QString& dataFolder);
    // Closes the file, re-reads the level from the settings and resumes logging.
    static void ReStartLogger();
    // Closes the file and drops lines until ReStartLogger(), held ones too; true only when
    // logging was running and has now been stopped.
    static bool StopLogger();
    // Keeps the lines in memory instead of the file until ReleaseHeldLines(): a start that may
    // turn out to be a second instance must not write into the running instance's file.
    static void HoldLines();
    // Writes the held lines to the file, and the later ones as they come.
    static void ReleaseHeldLines();
    // Deletes the log files; with loggingStaysOn false, logging stops as with StopLogger().
    static void clearLogs(bool loggingStaysOn);
    // Lowest kept level: application setting 57 (advanced) gives 5000, 56 (basic) 20000,
    // neither 40000; setLevel() overrides until either setting is written again.
    // A category's own level (setCategoryLevel) wins over both.
    static int getLevel(const QString& category);
    static void setLevel(int level);
    // Gives one category a fixed level; dropped again by clearCategoryLevels().
    static void setCategoryLevel(const QString& category, int level);
    static void clearCategoryLevels();
};

} // namespace Logging
} // namespace Zelq
