#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace MediaEngine {
class DeviceWatcher;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Actions {

class CallServicesEnabler;
class CommsSessionWatcherEnabler;
class EmailEnabler;
class Provider;

// Makes the core action providers of one session; subclassed by the program.
class ActionsProviderFactory : public QObject
{
    Q_OBJECT
public:
    explicit ActionsProviderFactory(Sessions::SessionManagerBase* session,
                                    QObject* parent = nullptr);
    ~ActionsProviderFactory() override;

    // A new provider, a child of parent, offering what the session's configuration allows.
    virtual Provider* createActionsProvider(QObject* parent, bool unused,
                                            const Configuration::Config* config);
    // The factory's own enabler, alive as long as the factory.
    EmailEnabler* getDefaultEmailAppEnabler() const;
    // Votes on the call-service actions; alive as long as the factory.
    CallServicesEnabler* getCallServicesEnabler() const;
    // The session's conversation watcher, a child of the factory made on first use.
    CommsSessionWatcherEnabler* getCommsSessionWatcherEnabler();
    // The media device watcher, a child of the factory.
    MediaEngine::DeviceWatcher* getDeviceWatcher() const { return m_DeviceWatcher; }

protected:
    QPointer<Sessions::SessionManagerBase> m_Session;

private:
    EmailEnabler* m_EmailEnabler;
    CallServicesEnabler* m_CallServicesEnabler;
    QPointer<CommsSessionWatcherEnabler> m_CommsSessionWatcherEnabler;
    MediaEngine::DeviceWatcher* m_DeviceWatcher;
};

} // namespace Actions
} // namespace Zelq
