#pragma once

#include <Kwo/Core/Logging/Logger.h>

#include <QStringList>

#include <algorithm>

// Collects failure lines (level 4) while alive.
struct FailureLog
{
    QStringList lines;
    FailureLog()
    {
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& text) {
            if (level == 4)
                lines << text;
        });
    }
    ~FailureLog() { Kwo::Core::Logging::setTestSink({}); }
    FailureLog(const FailureLog&) = delete;
    FailureLog& operator=(const FailureLog&) = delete;

    bool has(const QString& text) const
    {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&](const QString& l) { return l.contains(text); });
    }
};
