/*
 * Tells whether enhanced call logs are switched on, by asking the configuration of the parent
 * session.
 */
#include <Zelq/Controllers/QorxCallHistory.h>

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Controllers {

bool QorxCallHistory::isEnhancedCallLogsEnabled() const
{
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    // A parent that is not a session manager, or a session without a configuration, counts as
    // switched off.
    const Configuration::Config* config = session ? session->config() : nullptr;
    return config && config->value(Configuration::KEnhancedCallLogs).toBool();
}

} // namespace Controllers
} // namespace Zelq
