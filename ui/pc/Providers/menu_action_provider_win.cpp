#include "Providers/menu_action_provider_win.h"

namespace Providers {

MenuActionProviderWin::MenuActionProviderWin(QObject* parent)
    : MenuActionProvider(parent)
{
}

} // namespace Providers
