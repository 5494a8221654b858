#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// The sections of the preferences.
class SettingsSectionType
{
    Q_GADGET
};

} // namespace Settings
} // namespace Utils
