#pragma once

namespace Zelq {

// Lives for the whole run, created before the application object: registers the
// meta-types, starts the simulated service and installs the log file sink.
class KwoProvider
{
public:
    KwoProvider();
    ~KwoProvider();
    KwoProvider(const KwoProvider&) = delete;
    KwoProvider& operator=(const KwoProvider&) = delete;

private:
    bool m_OwnsService = false;
    bool m_OwnsMediaEngine = false;
};

} // namespace Zelq
