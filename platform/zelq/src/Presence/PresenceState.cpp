/*
 * Turns a presence state into its enumerator name through Qt's meta-object data, or into its
 * decimal number when no enumerator has that value.
 */
#include <Zelq/Presence/PresenceState.h>

#include <QMetaEnum>

namespace Zelq {
namespace Presence {

QString PresenceState::enumToString(IMPState state)
{
    const char* key = QMetaEnum::fromType<IMPState>().valueToKey(state);
    return key ? QString::fromLatin1(key) : QString::number(int(state));
}

} // namespace Presence
} // namespace Zelq
