#pragma once

#include <Kwo/Core/Logging/Logger.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace TestSupport {

struct LogEntry
{
    int level;
    QString category;
    QString text;
};

// Collects every log line while it lives; only one may be alive at a time,
// since the logger has a single test sink.
struct LogCapture
{
    QList<LogEntry> entries;

    LogCapture()
    {
        Kwo::Core::Logging::setTestSink([this](int level, const QString& category, const QString& text) {
            entries << LogEntry{level, category, text};
        });
    }
    ~LogCapture() { Kwo::Core::Logging::setTestSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QString format(const LogEntry& e)
    {
        return QString::number(e.level) + QLatin1Char('|') + e.category + QLatin1Char('|') + e.text;
    }

    // "level|category|text" of every line.
    QStringList lines() const
    {
        QStringList out;
        for (const LogEntry& e : entries)
            out << format(e);
        return out;
    }

    // Texts of the lines of that level; of every line when level < 0.
    QStringList texts(int level = -1) const
    {
        QStringList out;
        for (const LogEntry& e : entries)
            if (level < 0 || e.level == level)
                out << e.text;
        return out;
    }

    // Index of the first line from `from` on (of that level, when >= 0) whose
    // "level|category|text" form contains the fragment; -1 when none.
    int indexOf(const QString& fragment, int from = 0, int level = -1) const
    {
        for (int i = qMax(from, 0); i < entries.size(); ++i)
            if ((level < 0 || entries[i].level == level) && format(entries[i]).contains(fragment))
                return i;
        return -1;
    }

    // Lines (of that level, when >= 0) whose "level|category|text" form contains the fragment.
    int count(const QString& fragment, int level = -1) const
    {
        int n = 0;
        for (const LogEntry& e : entries)
            n += (level < 0 || e.level == level) && format(e).contains(fragment) ? 1 : 0;
        return n;
    }
    bool contains(const QString& fragment, int level = -1) const { return indexOf(fragment, 0, level) >= 0; }

    // Lines (of that level, when >= 0) whose text ends with the suffix; failure texts
    // carry a source prefix, so tests match their end.
    int countEndingWith(const QString& suffix, int level = -1) const
    {
        int n = 0;
        for (const LogEntry& e : entries)
            n += (level < 0 || e.level == level) && e.text.endsWith(suffix) ? 1 : 0;
        return n;
    }
    bool endsWith(const QString& suffix, int level = -1) const { return countEndingWith(suffix, level) > 0; }

    // Texts of the level-4 lines, from entry `from` on, that report a failed guard or
    // connection, or a connection to no receiver: a normal session logs none.
    QStringList failedGuards(int from = 0) const
    {
        QStringList out;
        for (int i = qMax(from, 0); i < entries.size(); ++i)
            if (entries[i].level == 4
                && (entries[i].text.contains(QLatin1String("failed"))
                    || entries[i].text.contains(QLatin1String("must not be NULL"))))
                out << entries[i].text;
        return out;
    }

    void clear() { entries.clear(); }
};

} // namespace TestSupport
