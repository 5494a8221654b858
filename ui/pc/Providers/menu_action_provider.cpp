#include "Providers/menu_action_provider.h"

#include "Providers/menu_action_provider_win.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>

namespace Providers {

MenuActionProvider* MenuActionProvider::create(QObject* parent)
{
    return new MenuActionProviderWin(parent);
}

MenuActionProvider::MenuActionProvider(QObject* parent)
    : QObject(parent)
{
    addAction(MenuActionId::ActionSignOut, tr("&Sign Out"));
    addAction(MenuActionId::ActionQuit, tr("Exit"));
}

MenuActionProvider::~MenuActionProvider() = default;

void MenuActionProvider::addAction(int id, const QString& text)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    m_Actions.insert(id, action);
}

QAction* MenuActionProvider::getAction(int id) const
{
    return m_Actions.value(id, nullptr);
}

QString MenuActionProvider::getActionText(int id) const
{
    if (QAction* action = getAction(id))
        return action->text();
    KWO_LOG(4) << "no such action: " << id;
    return QString();
}

} // namespace Providers
