/*
 * A SourceComposite that ignores the configuration and adds nothing of its own here.
 */
#include <Zelq/Actions/ContactSourceComposite.h>

namespace Zelq {
namespace Actions {

ContactSourceComposite::ContactSourceComposite(const Configuration::Config*, QObject* parent)
    : SourceComposite(parent)
{
}

} // namespace Actions
} // namespace Zelq
