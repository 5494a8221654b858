/*
 * Remembers whether a default mail application is set and emits enable() only when that answer
 * changes.
 */
#include <Zelq/Actions/EmailEnabler.h>

namespace Zelq {
namespace Actions {

EmailEnabler::EmailEnabler(QObject* parent) : Enabler(parent) {}

void EmailEnabler::setDefaultMailApp(bool set)
{
    if (set == m_Set)
        return;
    m_Set = set;
    emit enable(set);
}

bool EmailEnabler::isDefaultMailAppSet() const { return m_Set; }

} // namespace Actions
} // namespace Zelq
