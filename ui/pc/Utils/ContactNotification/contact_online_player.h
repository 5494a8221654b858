#pragma once

#include "Utils/ContactNotification/contact_player.h"

namespace Utils {
namespace ContactNotification {

// Plays the contact-online sound when a contact of the list becomes available, while user
// setting 73 allows it.
class ContactOnlinePlayer : public ContactPlayer
{
    Q_OBJECT
public:
    explicit ContactOnlinePlayer(Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);

protected:
    bool acceptsState(bool state) const override { return state; }
};

} // namespace ContactNotification
} // namespace Utils
