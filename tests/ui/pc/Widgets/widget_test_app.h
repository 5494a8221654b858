#pragma once

#include "zulk_application.h"

#include <Zelq/KwoProvider.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs a test object inside a full-client application object (so widget windows get their
// application shortcuts and registration), offscreen, with its own data and runtime folders.
template <class TestObject>
int runWithApplication(int argc, char** argv)
{
    QTemporaryDir data;
    QTemporaryDir runtime;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // As in the process entry: the core's provider lives for the whole run.
    Zelq::KwoProvider provider;
    static char name[] = "kc";
    static char noBreakpad[] = "--disable-breakpad";
    static char* appArgv[] = {name, noBreakpad, nullptr};
    static int appArgc = 2;
    ZULKApplication app(appArgc, appArgv);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}
