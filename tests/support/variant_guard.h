#pragma once

#include <Zelq/Simulation/Service.h>

#include <QString>

namespace TestSupport {

// Runs the simulated service as another variant while it lives; puts the earlier one back.
class VariantGuard
{
public:
    explicit VariantGuard(const QString& variant)
        : m_Old(Zelq::Simulation::Service::instance()->variant())
    {
        Zelq::Simulation::Service::instance()->setVariant(variant);
    }
    ~VariantGuard() { Zelq::Simulation::Service::instance()->setVariant(m_Old); }
    VariantGuard(const VariantGuard&) = delete;
    VariantGuard& operator=(const VariantGuard&) = delete;

private:
    QString m_Old;
};

} // namespace TestSupport
