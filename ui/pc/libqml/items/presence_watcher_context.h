#pragma once

#include <QObject>

namespace QML {

// Watches the presence of the contacts a view shows.
class PresenceWatcherContext : public QObject
{
    Q_OBJECT
public:
    explicit PresenceWatcherContext(QObject* parent = nullptr);
};

} // namespace QML
