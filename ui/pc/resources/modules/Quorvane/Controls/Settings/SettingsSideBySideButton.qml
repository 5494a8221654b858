import QtQuick 2.15

// A button of a side-by-side row: taller and in a larger type.
SettingsButton {
    buttonHeight: 28
    textSize: 14
    fontFamily: "Arial"
}
