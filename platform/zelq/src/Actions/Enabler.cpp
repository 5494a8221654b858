#include <Zelq/Actions/Enabler.h>

namespace Zelq {
namespace Actions {

Enabler::Enabler(QObject* parent) : QObject(parent) {}
Enabler::~Enabler() = default;

} // namespace Actions
} // namespace Zelq
