/*
 * Finds out whether a program named in the registry is present on the computer. The text is first
 * freed of an icon index, then tried in stages from the cheapest to the broadest: as a path, on
 * the system path, in the program folders, and as a shortcut or folder among the applications. The
 * first hit ends the search, so the folder listing is made only after the quicker stages have
 * failed.
 */
#include "Utils/executable_lookup.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Utils {

namespace {

const QString kExe = QStringLiteral(".exe");

QStringList programFolderSearchPaths()
{
    QStringList bases = {QStringLiteral("C:\\Program Files (x86)"), QStringLiteral("C:\\Program Files")};
    const QString programFiles = qEnvironmentVariable("PROGRAMFILES");
    // An unset variable would otherwise stand for the current folder.
    if (!programFiles.isEmpty()) {
        // Removing before appending avoids a double entry and moves the variable's folder to the
        // end: with "C:\Program Files (x86)" in it, "C:\Program Files" is searched first.
        bases.removeAll(programFiles);
        bases.append(programFiles);
    }
    KWO_LOG(0) << "Looking from " << bases;

    QStringList paths;
    for (const QString& base : qAsConst(bases)) {
        const QDir dir(base);
        if (!dir.exists())
            continue;
        KWO_LOG(0) << "Dir " << dir.absolutePath() << " exists.";
        // findExecutable() does not descend into folders, so each direct subfolder becomes a
        // search path of its own. A program one level deeper, as in "Mail\bin", is not reached
        // this way.
        const QStringList subFolders =
            dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& sub : subFolders)
            paths.append(QStringLiteral("%1%2%3").arg(dir.absolutePath(), QDir::separator(), sub));
    }
    return paths;
}

} // namespace

bool lookupExecutableFromCmd(const QString& command, QString& found)
{
    QString program = command;
    if (command.contains(QLatin1Char(','))) {
        // "mail.exe,0" gives two parts and the first is kept. "a,b.exe,0" gives three, so the
        // comma may belong to the name and the text stays whole.
        const QStringList parts = command.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.size() == 2)
            program = parts.first();
    }
    KWO_LOG(1) << "Searching: " << program;
    if (program.isEmpty())
        return false;
    return lookupExecutable(program, found);
}

bool lookupExecutable(const QString& name, QString& found)
{
    KWO_LOG(1) << "Looking for '" << name << "'";

    if (QFileInfo::exists(name)) {
        found = QFileInfo(name).absoluteFilePath();
        KWO_LOG(2) << "Found '" << found << "' from system having been set as default app.";
        return true;
    }

    // On Windows findExecutable() tries the suffixes of PATHEXT itself, so "mail.exe" is searched
    // as "mail" and a "mail.bat" can match too.
    const bool isExe = name.endsWith(kExe, Qt::CaseInsensitive);
    QString bare = name;
    if (isExe)
        bare.remove(kExe, Qt::CaseInsensitive);
    KWO_LOG(1) << "Looking for '" << bare << "'' as .exe and .bat from System paths ...";
    // ".exe" alone leaves no name to search for.
    QString hit = bare.isEmpty() ? QString() : QStandardPaths::findExecutable(bare);
    if (!hit.isEmpty()) {
        KWO_LOG(2) << "Found '" << hit << "' from system for set default app.";
        return true;
    }

    const QStringList searchPaths = programFolderSearchPaths();
    KWO_LOG(0) << "Search paths: " << searchPaths;
    KWO_LOG(1) << "Looking for '" << bare << "'' as .exe and .bat from program paths ...";
    // An empty list would make findExecutable search the system path again.
    if (!searchPaths.isEmpty() && !bare.isEmpty()) {
        hit = QStandardPaths::findExecutable(bare, searchPaths);
        if (!hit.isEmpty()) {
            KWO_LOG(2) << "Found '" << hit << "' for set default app.";
            return true;
        }
    }

    const QString applications = QStandardPaths::displayName(QStandardPaths::ApplicationsLocation);
    // Both "Mail.exe" and "Mail" become "Mail.lnk", the form of a start menu entry.
    QString shortcut = name;
    if (isExe)
        shortcut.replace(kExe, QStringLiteral(".lnk"), Qt::CaseInsensitive);
    else
        shortcut.append(QStringLiteral(".lnk"));
    KWO_LOG(1) << "Looking for " << shortcut << " from std paths '" << applications << "'...";
    QString located;
    if (lookupFileOrFolderFromSystem(shortcut, QStandardPaths::ApplicationsLocation,
                                     QStandardPaths::LocateFile, located))
        return true;

    QString folder = name;
    // The text is cut at its last dot: "mail.exe" looks for a folder "mail", and ".exe" leaves an
    // empty name, which the lookup below answers with false.
    const int dot = folder.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        folder.truncate(dot);
    KWO_LOG(1) << "Looking for " << folder << " folder from std paths " << applications << "...";
    return lookupFileOrFolderFromSystem(folder, QStandardPaths::ApplicationsLocation,
                                        QStandardPaths::LocateDirectory, located);
}

bool lookupFileOrFolderFromSystem(const QString& name, QStandardPaths::StandardLocation location,
                                  QStandardPaths::LocateOptions options, QString& found)
{
    // An empty name would match the location's own folder.
    found = name.isEmpty() ? QString() : QStandardPaths::locate(location, name, options);
    KWO_LOG(2) << (found.isEmpty() ? "Not f" : "F") << "ound '" << found << "' for search value '"
               << name << "' of default app.";
    return !found.isEmpty();
}

} // namespace Utils
