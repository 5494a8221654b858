#pragma once

// A data folder of its own for the spell checker while it lives (XDG_DATA_HOME points into it,
// and is put back after), with the writable data path made in it. With the test dictionary,
// the tiny en_US pair of tests/support/data/spell lies there already, so a checker made now
// reads it instead of copying the shipped one.

#include "env_guard.h"

#include <Zelq/Utils/Path.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifndef KC_SOURCE_DIR
#error "spell_data_folder.h needs KC_SOURCE_DIR, the source tree, defined by the test target"
#endif

namespace TestSupport {

class SpellDataFolder
{
public:
    enum Contents { Empty, TestDictionary };

    explicit SpellDataFolder(Contents contents = TestDictionary)
        : m_DataHome("XDG_DATA_HOME", QFile::encodeName(m_Folder.path()))
    {
        m_Ready = m_Folder.isValid() && QDir().mkpath(path());
        if (m_Ready && contents == TestDictionary)
            for (const QString& name : {QStringLiteral("en_US.aff"), QStringLiteral("en_US.dic")})
                m_Ready = m_Ready && QFile::copy(testDictionaryFile(name), path() + QLatin1Char('/') + name);
    }
    SpellDataFolder(const SpellDataFolder&) = delete;
    SpellDataFolder& operator=(const SpellDataFolder&) = delete;

    bool isReady() const { return m_Ready; }
    // The writable data path, where the checker keeps its files.
    static QString path() { return Zelq::Utils::Path::writableDataPath(); }
    static QString testDictionaryFile(const QString& name)
    {
        return QStringLiteral(KC_SOURCE_DIR "/tests/support/data/spell/") + name;
    }

private:
    QTemporaryDir m_Folder;
    EnvGuard m_DataHome;
    bool m_Ready = false;
};

} // namespace TestSupport
