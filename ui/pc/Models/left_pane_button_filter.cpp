/*
 * Lets each source row through except the Vesto button, which also needs the portal login in the
 * configuration and the user's own setting. Both are read again at each test, but nothing here
 * listens for their changes, so invalidateFilter() has to be called after one.
 */
#include "Models/left_pane_button_filter.h"

#include "Models/left_pane_buttons_model.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/Settings.h>

namespace Models {

LeftPaneButtonFilter::LeftPaneButtonFilter(const Zelq::Configuration::Config* config,
                                           QObject* parent)
    : QSortFilterProxyModel(parent), m_Config(config)
{
    setDynamicSortFilter(true);
}

bool LeftPaneButtonFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const int type = index.data(LeftPaneButtonsModel::ButtonTypeRole).toInt();
    if (type != LeftPaneButtonsModel::Vesto)
        return true;
    if (!configFlag(m_Config, Zelq::Configuration::KWebPortalLogin))
        return false;
    // The user can switch the portal off.
    const Zelq::Setting::Settings applicationSettings(1);
    // A setting that was never stored counts as on.
    return applicationSettings.value(Zelq::Setting::WebPortalEnabled, true).toBool();
}

} // namespace Models
