#pragma once

#include "zulk_application.h"

#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <app_arguments.h>
#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <test_sandbox.h>

// Runs a test object inside a full-client application object (so widget windows get their
// application shortcuts and registration), offscreen, with its own data and runtime folders.
template <class TestObject>
int runWithApplication(int argc, char** argv)
{
    TestSupport::Sandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");

    // As in the process entry: the core's provider lives for the whole run.
    Zelq::KwoProvider provider;
    ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

// As above, for tests that need the initialised application: the agreement counts as
// accepted on an earlier start, and the test object gets the application as `app`.
template <class TestObject>
int runWithInitializedApplication(int argc, char** argv, bool standardPathsTestMode)
{
    TestSupport::Sandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(standardPathsTestMode);

    Zelq::KwoProvider provider;
    ZULKApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, true);
    if (!app.initialize())
        return 2;
    TestObject test;
    test.app = &app;
    return QTest::qExec(&test, argc, argv);
}
