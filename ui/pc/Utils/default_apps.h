#pragma once

#include <QString>

namespace Utils {

// Whether the system has a usable default application for a URL protocol.
class DefaultApps
{
public:
    // Explorer's recent choice, the user's class, the machine's class and, for "mailto", the
    // registered mail clients; true when the program file found there exists.
    static bool isDefaultAppSetForProtocol(const QString& protocol);
};

} // namespace Utils
