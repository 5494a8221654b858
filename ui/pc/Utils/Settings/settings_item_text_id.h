#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// Names of the preference rows and their texts.
class SettingsItemTextId
{
    Q_GADGET
public:
    enum Value {
        Invalid = -1,
        None = 0,
        NoError = 184,
        SettingStartupMissingPrivilegesError = 188,
        SettingStartupFailed = 189,
    };
    Q_ENUM(Value)
};

} // namespace Settings
} // namespace Utils
