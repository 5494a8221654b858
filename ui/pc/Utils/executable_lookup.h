#pragma once

#include <QStandardPaths>
#include <QString>

namespace Utils {

// The program file named at the start of a registry command or icon text (an icon index such
// as ",0" is dropped).
bool lookupExecutableFromCmd(const QString& command, QString& found);

// A program file given by path or by name: the path itself, the search path, the program
// folders, then a shortcut or a folder in the applications location. found is set only when
// the name itself is an existing file.
bool lookupExecutable(const QString& name, QString& found);

// The first match of name in the standard location.
bool lookupFileOrFolderFromSystem(const QString& name, QStandardPaths::StandardLocation location,
                                  QStandardPaths::LocateOptions options, QString& found);

} // namespace Utils
