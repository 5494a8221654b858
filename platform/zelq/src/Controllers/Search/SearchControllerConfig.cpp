#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Controllers {
namespace Search {

const Configuration::Config* SearchController::config() const
{
    // The session makes its controller as its child.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    return session ? session->config() : nullptr;
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
