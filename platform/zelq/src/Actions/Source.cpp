/*
 * Base for what actions act on; intersected actions are unsupported unless a subclass overrides
 * this.
 */
#include <Zelq/Actions/Source.h>

namespace Zelq {
namespace Actions {

Source::Source(QObject* parent) : QObject(parent) {}
Source::~Source() = default;

bool Source::supportsIntersectedActions() const { return false; }

} // namespace Actions
} // namespace Zelq
