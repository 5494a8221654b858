/*
 * Builds the concrete watcher and wires the settings notifier to its changed() slot, so callers
 * need only the abstract type.
 */
#include "Utils/preferences_watcher.h"

#include "Utils/connect_check.h"
#include "Utils/preferences_watcher_impl.h"

#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>

namespace Preferences {

Watcher::Watcher(QObject* parent)
    : QObject(parent)
{
}

Watcher* Watcher::Instance(QObject* parent)
{
    // Owned by parent; with a null parent the caller must delete it.
    Watcher* w = new WatcherImpl(parent);
    CHECKED_CONNECT(Zelq::Setting::Settings::getNotifier(),
                    &Zelq::Setting::SettingsNotifier::settingsChanged, w, &Watcher::changed);
    return w;
}

} // namespace Preferences
