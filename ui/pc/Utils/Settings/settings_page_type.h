#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// The pages of the preferences.
class SettingsPageType
{
    Q_GADGET
public:
    enum Value {
        Invalid = -1,
        General = 0,
        Media = 1,
        IncomingCalls = 2,
        OutgoingCalls = 3,
        Voicemail = 4,
        Services = 5,
        Extensions = 6,
        Advanced = 7,
    };
    Q_ENUM(Value)
};

} // namespace Settings
} // namespace Utils
