/*
 * Numbers the sections that preferences pages are made of and exposes the names to Qt's
 * meta-object system. A page provider compares the value to tell whether a section is its own to
 * fill.
 */
#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// The sections of the preferences pages.
class SettingsSectionType
{
    Q_GADGET
public:
    enum Value {
        // Negative, so it cannot equal the number of a real section, which starts at 0.
        Invalid = -1,
        Language = 0,
        Login = 1,
        Notifications = 2,
        SpaceNotifications = 3,
        Appearance = 4,
        DeviceID = 5,
        Accessibility = 6,
        SoftwareUpdate = 7,
        Audio = 8,
        Video = 9,
        TestCall = 10,
        IncomingCalls = 11,
        SupplementaryServicesAndHighlightCall = 12,
        RegisterCall = 13,
        Voicemail = 14,
        Vesto = 15,
        TeamTelephony = 16,
        PresenceRules = 17,
        Queues = 18,
        MeetingMethod = 19,
        PluginIntegrationSettings = 20,
        ExtensionSettings = 21,
        ManageExtensions = 22,
        Troubleshoot = 23,
        Proxy = 24,
        Credentials = 25,
        Web = 26,
        EmergencyService = 27,
    };
    Q_ENUM(Value)
};

} // namespace Settings
} // namespace Utils
