#pragma once

// Stands in for the system opener of web links while it lives, recording what it is given.

#include <Zelq/Simulation/Service.h>

#include <QStringList>
#include <QUrl>

namespace TestSupport {

class UrlOpenerGuard
{
public:
    UrlOpenerGuard()
    {
        Zelq::Simulation::Service::instance()->setUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    ~UrlOpenerGuard() { Zelq::Simulation::Service::instance()->setUrlOpener({}); }
    UrlOpenerGuard(const UrlOpenerGuard&) = delete;
    UrlOpenerGuard& operator=(const UrlOpenerGuard&) = delete;

    QStringList opened;
};

} // namespace TestSupport
