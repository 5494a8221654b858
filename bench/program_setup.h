#pragma once

// Before the application object: the process-wide choices the program makes when started
// without switches, so that a benchmark renders as the user's program does.

#include "process_entry.h"
#include "zulk_application.h"

#include <app_arguments.h>

#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

namespace Bench {

inline void startAsTheProgram()
{
    ProcessEntry::applySwitches(ProcessEntry::Switches{});
    ProcessEntry::selectSceneGraphBackend();
}

// Initialises the client as after an earlier start, the agreement accepted; false when it does
// not start.
inline bool initializeAsBefore(ZULKApplication& app)
{
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, true);
    return app.initialize();
}

// The program's client on the simulated service, made as the process entry makes it and
// initialised as after an earlier start; started is false when it did not start.
struct Client
{
    bool switchesApplied = (startAsTheProgram(), true);
    Zelq::KwoProvider provider;
    ZULKApplication app{TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv()};
    bool started = initializeAsBefore(app);
};

} // namespace Bench
