/*
 * Announces logging switches and log clearing purely as signals; no state is kept, so a late
 * connection misses earlier changes.
 */
#pragma once

#include <QObject>

namespace Zelq {
namespace Utils {

class LoggingSignalsProvider : public QObject
{
    Q_OBJECT
public:
    explicit LoggingSignalsProvider(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void basicLoggingEnabled(bool enabled);
    void advancedLoggingEnabled(bool enabled);
    void clearLogs();
};

} // namespace Utils
} // namespace Zelq
