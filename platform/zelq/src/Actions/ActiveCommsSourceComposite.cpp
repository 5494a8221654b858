/*
 * A SourceComposite with nothing added here: the configuration and the string are ignored.
 */
#include <Zelq/Actions/ActiveCommsSourceComposite.h>

namespace Zelq {
namespace Actions {

ActiveCommsSourceComposite::ActiveCommsSourceComposite(const Configuration::Config*,
                                                       const QString&, QObject* parent)
    : SourceComposite(parent)
{
}

} // namespace Actions
} // namespace Zelq
