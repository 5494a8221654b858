#pragma once

#include "libqml/window/window.h"

#include <QPointer>

namespace Utils {
class ShortcutHandler;
}

namespace QML {

// The About window: the program's name and version.
class About : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString productName READ getProductName CONSTANT)
    Q_PROPERTY(QString productVersion READ getProductVersion CONSTANT)

public:
    // The second flag is not used.
    About(Utils::ShortcutHandler* shortcutHandler, bool, bool alwaysOnTop, QWindow* parent = nullptr);
    ~About() override;

    QString getProductName() const;
    QString getProductVersion() const;
    Utils::ShortcutHandler* getShortcutHandler() const;

signals:
    void showSessionDebugWindow();

private:
    QPointer<Utils::ShortcutHandler> m_ShortcutHandler;
};

} // namespace QML
