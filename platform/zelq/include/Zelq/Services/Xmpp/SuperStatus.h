#pragma once

#include <QString>

class QXmppPresence;

namespace Zelq {
namespace Services {
namespace Xmpp {

// The super status the server puts on the user's own presence: a
// <superstatus source="SP|PA"/> extension element.
struct SuperStatus
{
    bool has = false;
    QString source;

    static SuperStatus read(const QXmppPresence& presence);
    static const char* elementName() { return "superstatus"; }
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
