#pragma once

#include <QObject>

namespace Zelq {
namespace Contacts {

// Holder of the contact property keys.
class Properties
{
    Q_GADGET
public:
    enum Key {
        DisplayName = 1,
        FirstName = 5,
        LastName = 7,
        Email = 9,
        WorkPhone = 20,
        MobilePhone = 21,
        HomePhone = 22,
        Extension = 23,
        Pager = 24,
        ConferenceNumber = 49,
        Jid = 34,
        // The chat identifier of the contact's personal room.
        MyRoomChat = 57,
    };
    Q_ENUM(Key)
};

} // namespace Contacts
} // namespace Zelq
