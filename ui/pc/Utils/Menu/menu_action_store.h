#pragma once

#include "Utils/Menu/menu_bar.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Zelq/Actions/Action.h>

#include <QHash>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Actions {
class Provider;
}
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

    // The core action provider of the conversation the store serves; null elsewhere.
    Zelq::Actions::Provider* getActionsProvider() const;
    void setActionsProvider(Zelq::Actions::Provider* provider);
    // While a call rings unanswered, the Decline-or-End-Call entry offers to decline it.
    void setUnansweredIncomingCall(bool unanswered);

    // Translated entry texts with their accelerators. Empty when the table has no text for
    // the entry, so the entry keeps the one it has.
    QString getText(Zelq::Actions::Action::Id id, MenuBar::Context::Value layoutContext) const;
    QString getText(MenuBar::ActionId::Value id) const;
    static QString getText(MenuBar::MenuId::Value id);

public slots:
    void connectSessionStateWatcher(Utils::SessionStateWatcherEnabler::Type type,
                                    Utils::Menu::MenuItem* menuItem);
    void connectSuperPresenceStateWatcher(Utils::Menu::MenuItem* menuItem);

private:
    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionMgr;
    QHash<int, SessionStateWatcherEnabler*> m_SessionStateWatchers;
    SuperPresenceStateWatcherEnabler* m_PresenceStateWatcherEnabler = nullptr;
    QPointer<Zelq::Actions::Provider> m_ActionsProvider;
    bool m_UnansweredIncomingCall = false;
};

} // namespace Utils
