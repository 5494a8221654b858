#pragma once

// Before the application object: the process-wide choices the program makes when started
// without switches, so that a benchmark renders as the user's program does.

#include "process_entry.h"

namespace Bench {

inline void startAsTheProgram()
{
    ProcessEntry::applySwitches(ProcessEntry::Switches{});
    ProcessEntry::selectSceneGraphBackend();
}

} // namespace Bench
