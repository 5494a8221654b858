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
        // The contact's user id on the cloud service.
        PluvoUserId = 31,
        GroupIds = 3,
        FirstName = 5,
        LastName = 7,
        Email = 9,
        WorkPhone = 20,
        MobilePhone = 21,
        HomePhone = 22,
        Extension = 23,
        Pager = 24,
        Jid = 34,
        VarnholtUserId = 47,
        ConferenceNumber = 49,
        // The chat identifier of the contact's personal room.
        MyRoomChat = 57,
        // The contact's guid on the cloud service.
        PluvoGuid = 78,
        // The personal room's conference identifier and codes.
        ConferenceId = 50,
        ConferencePin = 51,
        ModeratorPin = 52,
        // Dialled after the room number, each followed by "#".
        ConferencePin1 = 54,
        ConferencePin2 = 55,
        // Postal address and SIP address.
        Street = 11,
        City = 12,
        PostalCode = 13,
        Country = 15,
        SipAddress = 38,
        // The number of a line the busy-lamp field monitors.
        BlfNumber = 25,
        // Further contact-card details.
        HiraganaFirstName = 6,
        HiraganaLastName = 8,
        WebAddress = 26,
        Region = 14,
        Title = 17,
        Department = 18,
        Location = 19,
        YahooId = 27,
        // The contact's organisational group (not its contact-list groups, property 3).
        GroupId = 28,
        // The contact's e-mail address on the cloud service.
        PluvoEmail = 79,
    };
    Q_ENUM(Key)
};

} // namespace Contacts
} // namespace Zelq
