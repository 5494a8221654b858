#pragma once

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QObject>

namespace Zelq {
namespace Controllers {

// The signed-in session that owns a conversation or the conversations controller: the first
// one among the object's parents; null once the object has left it.
inline Sessions::SessionManagerBase* sessionAbove(const QObject* object)
{
    for (QObject* up = object ? object->parent() : nullptr; up; up = up->parent())
        if (auto* session = qobject_cast<Sessions::SessionManagerBase*>(up))
            return session;
    return nullptr;
}

} // namespace Controllers
} // namespace Zelq
