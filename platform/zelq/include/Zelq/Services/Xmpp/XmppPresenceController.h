#pragma once

#include <Zelq/Controllers/IPresenceController.h>
#include <Zelq/Utils/Location/Info.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

// Presence over XMPP; super presence only in the access-code variant or when switched on.
class XmppPresenceController : public Controllers::IPresenceController
{
    Q_OBJECT
public:
    explicit XmppPresenceController(bool superPresence, QObject* parent = nullptr);

    bool isSuperPresence() const { return m_SuperPresence; }
    // The server reports the own location.
    void receiveOwnLocation(const Zelq::Utils::Location::Info& info) { emit ownLocationReceived(info); }

public slots:
    // The program's own location changed; it is published with the presence.
    void ownLocationChanged();

private:
    bool m_SuperPresence;
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
