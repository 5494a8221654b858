#include "Utils/Settings/settings_section.h"

namespace Utils {
namespace Settings {

SettingsSection::SettingsSection(QObject* parent) : QObject(parent) {}

} // namespace Settings
} // namespace Utils
