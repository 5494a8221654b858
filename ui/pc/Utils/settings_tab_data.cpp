#include "Utils/settings_tab_data.h"

namespace Utils {

SettingsTabData::SettingsTabData(QObject* parent) : TabData(parent) {}

} // namespace Utils
