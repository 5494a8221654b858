/*
 * Holds an on/off state and emits enable() at each setting, even when the value is unchanged.
 */
#include <Zelq/Actions/Enabler.h>

namespace Zelq {
namespace Actions {

Enabler::Enabler(QObject* parent) : QObject(parent) {}
Enabler::~Enabler() = default;

void Enabler::setEnabled(bool enabled)
{
    m_Enabled = enabled;
    emit enable(enabled);
}

} // namespace Actions
} // namespace Zelq
