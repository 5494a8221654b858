#pragma once

#include "Utils/Menu/menu_bar_layout.h"

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Controllers {
class CommunicationSession;
}
} // namespace Zelq

namespace Utils {

class MenuActionStore;

// Drives the conversation's own call and chat entries of its Communication menu: their
// texts, what they trigger and whether they show, as the conversation changes.
class CommsActionsHandler : public QObject
{
    Q_OBJECT
public:
    CommsActionsHandler(MenuActionStore* store, const MenuBarLayout& layout,
                        Zelq::Controllers::CommunicationSession* session,
                        Zelq::Actions::Provider* actionsProvider, QObject* parent);
    ~CommsActionsHandler() override;

public slots:
    void onCheckActions();

private:
    QPointer<MenuActionStore> m_Store;
    MenuBarLayout m_Layout;
    QPointer<Zelq::Actions::Provider> m_ActionsProvider;
};

} // namespace Utils
