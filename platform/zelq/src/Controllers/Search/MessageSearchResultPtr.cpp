#include <Zelq/Controllers/Search/MessageSearchResultPtr.h>

namespace Zelq {
namespace Controllers {
namespace Search {

QString MessageSearchResultPtr::getMessageContext() const
{
    return result().attribute(SearchResultBase::MessageContext);
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
