#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// One section of a preferences page.
class SettingsSection : public QObject
{
    Q_OBJECT
public:
    explicit SettingsSection(QObject* parent = nullptr);
};

} // namespace Settings
} // namespace Utils
