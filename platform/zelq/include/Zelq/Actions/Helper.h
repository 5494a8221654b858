#pragma once

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Actions {

// Which core actions the account's configuration allows.
class Helper
{
public:
    explicit Helper(const Configuration::Config* config);

    // Chat (3), audio call (4), video call (5) and call from another device (6) follow the
    // configuration; every other action reads as disabled.
    bool isEnabled(int actionId) const;

private:
    const Configuration::Config* m_Config;
};

} // namespace Actions
} // namespace Zelq
