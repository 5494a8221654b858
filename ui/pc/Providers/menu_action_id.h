/*
 * Numbers the menu actions that MenuActionProvider creates, looks up and labels. The enum is
 * registered with Qt's meta-object system, so its names can be used there without an instance of
 * the class.
 */
#pragma once

#include <QObject>

namespace Providers {

// Identifiers of the application's own menu actions, one QAction each.
class MenuActionId
{
    Q_GADGET
public:
    // The values must stay consecutive, because the provider creates an action for each number
    // between the first and the last.
    enum Value {
        ActionAbout = 10000,
        ActionPreferences = 10001,
        ActionCallCenterQueues = 10002,
        ActionSettingsIncomingCalls = 10003,
        ActionSettingsOutgoingCalls = 10004,
        ActionOpenApplication = 10005,
        ActionAddContact = 10006,
        ActionCallParkRetrieveSIP = 10007,
        ActionCallParkRetrieveQorx = 10008,
        ActionCallPull = 10009,
        ActionContactSortByFirstName = 10010,
        ActionContactSortByLastName = 10011,
        ActionContactShowOfflineContacts = 10012,
        ActionContactShowProfilePhotos = 10013,
        ActionSignOut = 10014,
        ActionQuit = 10015,
        ActionHelp = 10016,
        ActionUpdateEmergencyAddress = 10017,
        ActionAlwaysOnTop = 10018,
        ActionNewMyRoomInvitation = 10019,
        ActionCopyMeetingLink = 10020,
        ActionEmailMeetingLink = 10021,
        ActionCopyGuestInvitation = 10022,
        ActionEmailGuestInvitation = 10023,
        ActionResetGuestLink = 10024,
        ActionAllMessages = 10025,
        ActionUnreadMessages = 10026,
        ActionDirectMessages = 10027,
        ActionSpaces = 10028,
        ActionFavoriteSpaces = 10029,
        ActionMentions = 10030,
        ActionFlags = 10031,
        ActionModeratedRoomLockedForGuest = 10032,
        ActionModeratedRoomLockedForAll = 10033,
        ActionModeratedRoomNotLocked = 10034,
        ActionAcceptAllPendingParticipants = 10035,
        ActionDeclineAllPendingParticipants = 10036,
        ActionTestCall = 10037,
        // One past the last action and not an action itself. A new entry takes 10038 and moves
        // this to 10039; the provider's kLastAction must then name the new entry, or no QAction is
        // made for it and getActionText rejects its id.
        LastValue = 10038
    };
    Q_ENUM(Value)
};

} // namespace Providers
