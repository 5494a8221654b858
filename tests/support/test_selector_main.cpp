// The main of a folder's test program: it links the folder's test classes and runs the one
// named first on its command line, as that class's own program would have run, so each class
// stays a test of its own, in a process of its own.
//   <program> <TestClass> [--as <name>] [QTest arguments…]
// --as gives the run the program name the class had on its own (the application's name, and
// with it the settings and data paths that follow from it).
#include "test_registration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, TestSupport::TestEntry>& entries()
{
    static std::map<std::string, TestSupport::TestEntry> all;
    return all;
}

int usage(const char* program, const char* problem)
{
    std::fprintf(stderr, "%s\nusage: %s <TestClass> [--as <name>] [QTest arguments...]\ntest classes:\n",
                 problem, program);
    for (const auto& entry : entries())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
    return 2;
}

} // namespace

bool TestSupport::registerTestClass(const char* className, TestEntry entry)
{
    const bool added = entries().emplace(className, entry).second;
    if (!added) {
        std::fprintf(stderr, "test class %s is registered twice\n", className);
        std::abort();
    }
    return added;
}

int main(int argc, char* argv[])
{
    if (argc < 2)
        return usage(argv[0], "no test class named");
    const auto found = entries().find(argv[1]);
    if (found == entries().end())
        return usage(argv[0], (std::string("no test class ") + argv[1] + " in this program").c_str());

    std::string name = argv[0];
    int next = 2;
    if (argc > 3 && std::strcmp(argv[2], "--as") == 0) {
        const char* slash = std::strrchr(argv[0], '/');
        name = (slash ? std::string(argv[0], std::size_t(slash + 1 - argv[0])) : std::string()) + argv[3];
        next = 4;
    }
    std::vector<char*> args{&name[0]};
    for (int i = next; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return found->second(int(args.size()) - 1, args.data());
}
