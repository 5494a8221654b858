import QtQuick 2.15
import Quorvane.Styles 2.0

// The frame of the preferences' text fields.
Loader {
    property Item control: null
    height: 28
    sourceComponent: controlStyles.settingsTextFieldStyle
    ControlStyles { id: controlStyles }
}
