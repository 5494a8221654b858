#pragma once

#include <QObject>

namespace Preferences {

// What objects that follow the preferences connect to, instead of the core library's
// settings notifier: one preferencesChanged per burst of settings changes.
class Watcher : public QObject
{
    Q_OBJECT
public:
    // Every call makes a new watcher, a child of parent, fed by the settings notifier.
    static Watcher* Instance(QObject* parent);

signals:
    void preferencesChanged(bool changedByUser);
    void dynamicProfileEnabled();

public slots:
    virtual void changed() = 0;
    virtual void qualityDetectionEnabled() = 0;

protected:
    explicit Watcher(QObject* parent);
};

} // namespace Preferences
