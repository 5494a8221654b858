#pragma once

#include <QObject>

namespace Providers {

// Identifiers of the application's own menu actions.
class MenuActionId
{
    Q_GADGET
public:
    enum Value {
        ActionAbout = 10000,
        ActionPreferences = 10001,
        ActionSettingsIncomingCalls = 10003,
        ActionSettingsOutgoingCalls = 10004,
        ActionOpenApplication = 10005,
        ActionContactShowOfflineContacts = 10012,
        ActionContactShowProfilePhotos = 10013,
        ActionSignOut = 10014,
        ActionQuit = 10015,
        ActionHelp = 10016,
        ActionUpdateEmergencyAddress = 10017,
        ActionAlwaysOnTop = 10018,
        ActionCount = 10038
    };
    Q_ENUM(Value)
};

} // namespace Providers
