#pragma once

#include <QWindow>

namespace BrixClient {

// Captures of screens, windows and applications.
class ScrapingObjectManager
{
public:
    // The display scaling of one of the program's windows (1.0 at 100 %); 1.0 for a handle
    // that names none of them.
    static qreal getScalingFactor(WId window);
};

} // namespace BrixClient
