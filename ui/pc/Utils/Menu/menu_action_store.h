#pragma once

#include "Utils/session_state_watcher_enabler.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

class PresenceHelper;
class SuperPresenceStateWatcherEnabler;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// Turns menu items into live ones: ties them to the session's connection states.
class MenuActionStore : public QObject
{
    Q_OBJECT
public:
    explicit MenuActionStore(QObject* parent = nullptr);
    MenuActionStore(Zelq::Sessions::SessionManagerBase* session, QObject* parent);
    ~MenuActionStore() override;

    Zelq::Sessions::SessionManagerBase* getSession() const { return m_SessionMgr; }
    // Puts the helper's availability menu into menuBar (when given) and ties its choices to
    // the chat connection.
    void addAvailabilityMenu(PresenceHelper* helper, Menu::MenuModel* menuBar);

public slots:
    void connectSessionStateWatcher(Utils::SessionStateWatcherEnabler::Type type,
                                    Utils::Menu::MenuItem* menuItem);
    void connectSuperPresenceStateWatcher(Utils::Menu::MenuItem* menuItem);

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionMgr;
    QHash<int, SessionStateWatcherEnabler*> m_SessionStateWatchers;
    SuperPresenceStateWatcherEnabler* m_PresenceStateWatcherEnabler = nullptr;
};

} // namespace Utils
