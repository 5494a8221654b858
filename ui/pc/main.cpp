/*
 * Hands the program's arguments to ProcessEntry and returns its result as the exit code.
 */
#include "process_entry.h"

int main(int argc, char** argv)
{
    return ProcessEntry::run(argc, argv);
}
