#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// The kinds of preference rows.
class SettingsItemType
{
    Q_GADGET
};

} // namespace Settings
} // namespace Utils
