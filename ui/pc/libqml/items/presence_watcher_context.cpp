#include "libqml/items/presence_watcher_context.h"

namespace QML {

PresenceWatcherContext::PresenceWatcherContext(QObject* parent) : QObject(parent) {}

} // namespace QML
