#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// One row of the preferences.
class SettingsItem : public QObject
{
    Q_OBJECT
public:
    explicit SettingsItem(QObject* parent = nullptr);
};

} // namespace Settings
} // namespace Utils
