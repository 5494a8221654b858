#pragma once

// A computer without a browser, a file manager or a document viewer while it lives: every
// address the program hands over is refused. They are installed again after.

#include "sim_part.h"

#include <QStringList>
#include <QVariantMap>

namespace TestSupport {

class NoDesktopOpeners
{
public:
    NoDesktopOpeners() { simHost().setDesktopOpenersAvailable(false); }
    ~NoDesktopOpeners() { simHost().setDesktopOpenersAvailable(true); }
    NoDesktopOpeners(const NoDesktopOpeners&) = delete;
    NoDesktopOpeners& operator=(const NoDesktopOpeners&) = delete;

    // The addresses refused so far, in order.
    static QStringList refused()
    {
        return Zelq::Simulation::Service::instance()->snapshot().value("parts").toMap().value("host").toMap().value("refusedUrls").toStringList();
    }
};

} // namespace TestSupport
