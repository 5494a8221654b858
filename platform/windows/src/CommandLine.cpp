/*
 * Decodes argv into a string list, stopping at argc or an earlier null entry.
 */
#include <Windows/CommandLine.h>

namespace Windows {

QStringList commandLineArguments(int argc, char** argv)
{
    QStringList args;
    if (!argv)
        return args;
    for (int i = 0; i < argc && argv[i]; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

} // namespace Windows
