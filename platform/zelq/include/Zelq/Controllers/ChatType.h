/*
 * Numbers the kinds of chat, which ChatInterface takes and stores as plain int, unchecked by the
 * compiler.
 */
#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// Kinds of chat.
class ChatType
{
    Q_GADGET
public:
    enum Value {
        E1To1 = 0,
        EGroupChat = 1,
        EGroupAlertIncoming = 2,
        EGroupAlertOutgoing = 3,
        EGroupAlias = 4,
        EPluvoChat = 5,
        E1To1Guest = 6,
    };
    // Relies on Q_GADGET above; lets the meta-object system convert values to names, such as 5 to
    // "EPluvoChat".
    Q_ENUM(Value)
};

} // namespace Controllers
} // namespace Zelq
