#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

SettingsItem::SettingsItem(QObject* parent) : QObject(parent) {}

} // namespace Settings
} // namespace Utils
