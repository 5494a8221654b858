#include "Utils/communication_session_ui_helper.h"

#include "Utils/Menu/communications_window_menu_actions.h"

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {
QAction* callAction(QObject* menuActions, int actionId)
{
    if (!menuActions)
        return nullptr;
    if (auto* actions = qobject_cast<Actions::CommunicationsWindowMenuActions*>(menuActions))
        return actions->getAction(Actions::CommunicationsWindowMenuActions::ActionType(actionId));
    for (QAction* action : menuActions->findChildren<QAction*>())
        if (action->data().isValid() && action->data().toInt() == actionId)
            return action;
    return nullptr;
}
} // namespace

QObject* CommunicationSessionUiHelper::getCallMenuAction(QObject* menuActions, int actionId) const
{
    return callAction(menuActions, actionId);
}

QString CommunicationSessionUiHelper::getCallActionIcon(QObject* menuActions, QObject*, int actionId) const
{
    QAction* action = callAction(menuActions, actionId);
    return action ? action->icon().name() : QString();
}

QVariantList CommunicationSessionUiHelper::getCallSubMenu(QObject* menuActions, QObject*, int actionId) const
{
    QVariantList entries;
    QAction* action = callAction(menuActions, actionId);
    if (action && action->menu())
        for (QAction* entry : action->menu()->actions())
            entries.append(QVariant::fromValue<QObject*>(entry));
    return entries;
}

} // namespace Utils
