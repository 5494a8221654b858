#pragma once

#include <QObject>

namespace Utils {

// Application-wide key sequences; with the application as parent it filters all key events.
class ShortcutHandler : public QObject
{
    Q_OBJECT
public:
    explicit ShortcutHandler(QObject* parent);
    ~ShortcutHandler() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Utils
