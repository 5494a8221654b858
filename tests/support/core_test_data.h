#pragma once
// What the core library's tests share: a data folder per test case, file modes, failure lines.

#include <Kwo/Core/Logging/Logger.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include <sys/stat.h>

namespace TestSupport {

// Gives each test case its own data folder (XDG_DATA_HOME) so tests can run in parallel.
class TestData
{
public:
    void renew()
    {
        m_Dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_Dir->path()));
    }
    QString root() const { return m_Dir->path(); }
    QString data() const { return m_Dir->path() + QStringLiteral("/Kestrov Connect/Kestrov Connect"); }

private:
    std::unique_ptr<QTemporaryDir> m_Dir;
};

inline int fileMode(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Collects the failure lines (level 4) logged while it lives.
class FailureLines
{
public:
    FailureLines()
    {
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& text) {
            if (level >= 4)
                m_Lines.append(text);
        });
    }
    ~FailureLines() { Kwo::Core::Logging::setTestSink({}); }
    const QStringList& lines() const { return m_Lines; }

private:
    QStringList m_Lines;
};

} // namespace TestSupport
