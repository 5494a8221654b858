/*
 * Refuses the generic close, while closeSettings() emits closeTab to have the tab closed.
 */
#include "Utils/settings_tab_data.h"

namespace Utils {

SettingsTabData::SettingsTabData(QObject* parent) : TabData(parent) {}

bool SettingsTabData::closeUi() { return false; }

bool SettingsTabData::closeSettings()
{
    emit closeTab();
    return true;
}

} // namespace Utils
