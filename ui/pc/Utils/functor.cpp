/*
 * Stores a callable and runs it on exec(), checking first that it is not empty.
 */
#include "Utils/functor.h"

namespace Utils {

Functor::Functor(std::function<void()> callable, QObject* parent)
    : QObject(parent), m_Callable(std::move(callable))
{
}

Functor::~Functor() = default;

void Functor::exec()
{
    GUARD_RETURN(m_Callable);
    m_Callable();
}

} // namespace Utils
