#pragma once

#include <QObject>

namespace Zelq {
namespace Setting {

// One per process (Settings::getNotifier()); every store write goes through it.
class SettingsNotifier : public QObject
{
    Q_OBJECT
public:
    explicit SettingsNotifier(QObject* parent = nullptr);

signals:
    void settingsChanged(int type, int key);
};

} // namespace Setting
} // namespace Zelq
