#pragma once

// The shared QML engine (made when none exists yet) with the session's image providers
// ("avatars", "previews") on it, as the program installs them at sign-in; providers and an
// engine made here go with the guard, so every window on it must go first.

#include "Providers/factory.h"
#include "Utils/image_provider_helper.h"
#include "Utils/shared_qml_engine_helper.h"

#include <memory>

namespace TestSupport {

class SessionImageProviders
{
public:
    explicit SessionImageProviders(Providers::Factory* factory)
    {
        if (!Utils::SharedQmlEngineHelper::getSharedQmlEngine())
            m_Engine = std::make_unique<Utils::SharedQmlEngineHelper>(nullptr);
        m_Helper.addSessionImageProviders(factory);
    }
    ~SessionImageProviders() { m_Helper.removeSessionImageProviders(); }
    SessionImageProviders(const SessionImageProviders&) = delete;
    SessionImageProviders& operator=(const SessionImageProviders&) = delete;

private:
    std::unique_ptr<Utils::SharedQmlEngineHelper> m_Engine;
    Utils::ImageProviderHelper m_Helper{nullptr};
};

} // namespace TestSupport
