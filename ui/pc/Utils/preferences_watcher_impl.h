/*
 * Merges a burst of changed() calls into one preferencesChanged by means of a queued signal and a
 * pending flag.
 */
#pragma once

#include "Utils/preferences_watcher.h"

namespace Preferences {

class WatcherImpl : public Watcher
{
    Q_OBJECT
public:
    explicit WatcherImpl(QObject* parent);

signals:
    void scheduleChanged();

public slots:
    void qualityDetectionEnabled() override;
    void changed() override;
    void scheduledChange();

private:
    bool m_Pending = true;
};

} // namespace Preferences
