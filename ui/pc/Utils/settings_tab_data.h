#pragma once

#include "Utils/tab_data.h"

namespace Utils {

// The preferences view shown as a tab of the main window.
class SettingsTabData : public TabData
{
    Q_OBJECT
public:
    explicit SettingsTabData(QObject* parent = nullptr);

signals:
    void closeTab();
};

} // namespace Utils
