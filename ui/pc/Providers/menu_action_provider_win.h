#pragma once

#include "Providers/menu_action_provider.h"

namespace Providers {

// The desktop variant of the menu action provider.
class MenuActionProviderWin : public MenuActionProvider
{
    Q_OBJECT
public:
    explicit MenuActionProviderWin(QObject* parent);
};

} // namespace Providers
