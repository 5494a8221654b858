#include "Utils/preferences_watcher_impl.h"

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Preferences {

WatcherImpl::WatcherImpl(QObject* parent)
    : Watcher(parent)
{
    // Queued: every change posts one delivery, and only the first after a change notifies.
    CHECKED_CONNECT(this, &WatcherImpl::scheduleChanged, this, &WatcherImpl::scheduledChange,
                    Qt::QueuedConnection);
}

void WatcherImpl::qualityDetectionEnabled()
{
    KWO_LOG(1) << "Quality Detection Enabled";
    emit dynamicProfileEnabled();
}

void WatcherImpl::changed()
{
    KWO_LOG(1) << "settings updated";
    m_Pending = true;
    emit scheduleChanged();
}

void WatcherImpl::scheduledChange()
{
    if (!m_Pending)
        return;
    // Cleared before emitting, so a change made by a receiver is notified once more.
    m_Pending = false;
    emit preferencesChanged(true);
}

} // namespace Preferences
