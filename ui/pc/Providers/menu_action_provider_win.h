#pragma once

#include "Providers/menu_action_provider.h"

namespace Providers {

// The desktop variant of the menu action provider, with the two application menus.
class MenuActionProviderWin : public MenuActionProvider
{
    Q_OBJECT
public:
    explicit MenuActionProviderWin(QObject* parent);

    QMenu* getActionsMenu() override;
    QMenu* getPersistentActionsMenu() override;

private:
    void addWindowAndSessionActions(QMenu* menu);
};

} // namespace Providers
