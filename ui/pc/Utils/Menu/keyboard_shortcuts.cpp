#include "Utils/Menu/keyboard_shortcuts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QMetaEnum>

namespace Utils {

namespace {
struct Row
{
    KeyboardShortcuts::Shortcut id;
    QKeySequence keys;
};

const QVector<Row>& table()
{
    static const QVector<Row> rows = {
        {KeyboardShortcuts::sCloseWindow, QKeySequence(Qt::CTRL + Qt::Key_W)},
        {KeyboardShortcuts::sSignOut, QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_O)},
        {KeyboardShortcuts::sHelp, QKeySequence(QKeySequence::HelpContents)},
        {KeyboardShortcuts::sQuit, QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Q)},
    };
    return rows;
}
} // namespace

QKeySequence KeyboardShortcuts::getShortcut(Shortcut shortcut)
{
    for (const Row& row : table()) {
        if (row.id == shortcut)
            return row.keys;
    }
    KWO_LOG(4) << "Trying to get shortcut for nonexistent key "
               << QStringLiteral("Utils::KeyboardShortcuts::Shortcut(%1)").arg(int(shortcut))
               << ", giving empty";
    return QKeySequence();
}

QStringList KeyboardShortcuts::exportShortcuts()
{
    const QMetaEnum names = QMetaEnum::fromType<Shortcut>();
    QStringList lines;
    for (const Row& row : table()) {
        const QString line = QStringLiteral("%1 : %2")
                                 .arg(QString::fromLatin1(names.valueToKey(row.id)))
                                 .arg(row.keys.toString(QKeySequence::PortableText));
        KWO_LOG(1) << line;
        lines << line;
    }
    return lines;
}

} // namespace Utils
