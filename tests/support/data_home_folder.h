#pragma once

// A data folder of the test's own while it lives: XDG_DATA_HOME points into it (and back
// after), so the settings stores, the logs and the web caches start empty there.

#include "env_guard.h"

#include <Zelq/Utils/Path.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

class DataHomeFolder
{
public:
    DataHomeFolder() : m_DataHome("XDG_DATA_HOME", QFile::encodeName(m_Folder.path())) {}
    DataHomeFolder(const DataHomeFolder&) = delete;
    DataHomeFolder& operator=(const DataHomeFolder&) = delete;

    bool isValid() const { return m_Folder.isValid(); }
    QString home() const { return m_Folder.path(); }
    // The program's writable data path inside it.
    static QString dataPath() { return Zelq::Utils::Path::writableDataPath(); }

private:
    QTemporaryDir m_Folder;
    EnvGuard m_DataHome;
};

} // namespace TestSupport
