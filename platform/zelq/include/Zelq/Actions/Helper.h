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
    // The same question for an action offered on a group of entries; the configuration
    // alone decides here, so the three flags do not change the answer.
    bool isEnabledForGroup(int actionId, bool, bool, bool) const;

private:
    const Configuration::Config* m_Config;
};

} // namespace Actions
} // namespace Zelq
