#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace TestSupport {

// Own data and runtime folders for one test case, so that settings, logs and the
// single-instance lock never meet another test's.
struct Sandbox
{
    QTemporaryDir data;
    QTemporaryDir runtime;
    Sandbox()
    {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

} // namespace TestSupport
