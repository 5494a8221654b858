/*
 * Numbers the kinds of preference rows in a gadget, so that C++ and QML share one set of values
 * and each value keeps its key name at run time.
 */
#pragma once

#include <QObject>

namespace Utils {
namespace Settings {

// The kinds of preference rows; QML picks the control for a row by these.
class SettingsItemType
{
    Q_GADGET
public:
    enum Value {
        Switch = 0,
        Checkbox = 1,
        RadioButtonGroup = 2,
        RadioButton = 3,
        // One of the two kinds with an exported value: its text, or the language code for the
        // languages row.
        DropDown = 4,
        Button = 5,
        Label = 6,
        Link = 7,
        EmailInputField = 8,
        InputField = 9,
        PasswordInputField = 10,
        PhoneNumberInputField = 11,
        ShortcutInputField = 12,
        UrlInputField = 13,
        LevelIndicator = 14,
        SideBySideItems = 15,
        Column = 16,
        // Exported as "true" or "false" from the row's on state; a plain Switch exports nothing.
        SwitchWithColumn = 17,
        DropDownWithColumn = 18,
        RadioButtonWithPhoneNumberEdit = 19,
        RadioButtonWithCheckBox = 20,
        RadioButtonWithEditOnSeparateLine = 21,
        RadioButtonWithPhoneNumberEditOnSeparateLine = 22,
        VarnholtAnywhereLocation = 23,
        Credentials = 24,
        ButtonSecondary = 25,
        CallForwarding = 26,
        ProxySelection = 27,
        SimultaneousRingDetail = 28,
        NumberOfRingsDropDown = 29,
        SelectableLabel = 30,
    };
    Q_ENUM(Value)
};

} // namespace Settings
} // namespace Utils
