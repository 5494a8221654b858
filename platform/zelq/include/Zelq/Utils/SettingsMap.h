#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

namespace Zelq {
namespace Utils {

// Exported preference values: key name of the preference -> value text.
using SettingsMap = QMap<QString, QString>;

} // namespace Utils
} // namespace Zelq
