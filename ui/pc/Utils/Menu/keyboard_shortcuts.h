#pragma once

#include <QKeySequence>
#include <QObject>
#include <QStringList>

namespace Utils {

// The program's keyboard shortcut table.
class KeyboardShortcuts
{
    Q_GADGET
public:
    enum Shortcut {
        sCloseWindow = 9,
        sSignOut = 17,
        sHelp = 19,
        sQuit = 20,
        ShortcutCount = 80
    };
    Q_ENUM(Shortcut)

    static QKeySequence getShortcut(Shortcut shortcut);
    // All shortcuts as "%1 : %2" lines (name, key sequence); also written into the log.
    static QStringList exportShortcuts();
};

} // namespace Utils
