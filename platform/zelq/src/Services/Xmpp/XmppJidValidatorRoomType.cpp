/*
 * Finds a room's type by trying getRoomJidPart() with each known type; 0 means the address fits
 * neither.
 */
#include <Zelq/Services/Xmpp/XmppJidValidator.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

int XmppJidValidator::getRoomType(const QString& roomJid, void*)
{
    for (int type : {int(AdHocRoom), int(MyRoom)})
        if (!getRoomJidPart(roomJid, type).isEmpty())
            return type;
    return 0;
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
