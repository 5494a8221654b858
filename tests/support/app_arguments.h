#pragma once

namespace TestSupport {

// Command line of an application object made by a test: the program name and the switch
// that keeps the crash reporter out of test runs. The storage outlives the application.
struct AppArguments
{
    static int& argc()
    {
        static int count = 2;
        return count;
    }
    static char** argv()
    {
        static char name[] = "kc";
        static char noBreakpad[] = "--disable-breakpad";
        static char* values[] = {name, noBreakpad, nullptr};
        return values;
    }
};

} // namespace TestSupport
