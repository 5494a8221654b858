#pragma once

#include "Utils/tab_data.h"

namespace Utils {

// The preferences view shown as a tab of the main window.
class SettingsTabData : public TabData
{
    Q_OBJECT
public:
    explicit SettingsTabData(QObject* parent = nullptr);

public slots:
    // The tab area's generic close gesture leaves the preferences open.
    bool closeUi() override;
    // The preferences view's own close.
    bool closeSettings();
};

} // namespace Utils
