#pragma once
// The entry of a test class that runs offscreen on an application object of the program.

#include "app_arguments.h"
#include "test_registration.h"
#include "test_sandbox.h"

#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QByteArray>
#include <QTest>

namespace TestSupport {

// What a test program sets up before anything else, in the process entry's order: data and
// runtime folders of its own, the offscreen platform with the software scene graph and
// simulated delays that are due at once, then the core's provider for the whole run.
class OffscreenRun
{
public:
    OffscreenRun() = default;
    OffscreenRun(const OffscreenRun&) = delete;
    OffscreenRun& operator=(const OffscreenRun&) = delete;

private:
    struct Platform
    {
        Platform()
        {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("QT_QUICK_BACKEND", "software");
            qputenv("ZELQ_SIM_TIMESCALE", "0");
            qputenv("ZELQ_SIM_AUDIO", "0");
        }
    };
    Sandbox m_Sandbox;
    Platform m_Platform;
    Zelq::KwoProvider m_Provider;
};

// How far the application object gets before the tests: made, or initialised as after an
// earlier start (the agreement counts as accepted) and handed to the test object as `app`.
enum class AppStart { Made, Initialized };

template <class TestObject, class Application, AppStart start>
int runOffscreenTest(int argc, char** argv)
{
    OffscreenRun run;
    Application app(AppArguments::argc(), AppArguments::argv());
    if constexpr (start == AppStart::Initialized) {
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, true);
        if (!app.initialize())
            return 2;
    }
    TestObject test;
    if constexpr (start == AppStart::Initialized)
        test.app = &app;
    return QTest::qExec(&test, argc, argv);
}

} // namespace TestSupport

// KC_OFFSCREEN_TEST_MAIN(TestObject, Application, Made or Initialized)
#define KC_OFFSCREEN_TEST_MAIN(TestObject, Application, start)                                     \
    KC_TEST_ENTRY(TestObject,                                                                      \
                  return TestSupport::runOffscreenTest<TestObject, Application,                    \
                                                       TestSupport::AppStart::start>(argc, argv);)
