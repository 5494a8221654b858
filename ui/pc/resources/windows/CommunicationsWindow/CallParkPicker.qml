import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// Parks the call at the number typed; an empty number parks it at the user's own orbit.
Column {
    id: picker
    objectName: "callParkPicker"

    property QtObject uiData: null
    readonly property QtObject call: uiData && uiData.session ? uiData.session.call : null
    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")

    function focusField() {
        number.forceActiveFocus()
    }
    function park() {
        if (!call)
            return
        const parked = call
        const orbit = number.text
        number.clear()
        uiData.closeContactList()
        // The call ends as it is parked, and its view with it: not inside the key or click
        // that asked for it.
        Qt.callLater(function() { parked.park(orbit) })
    }

    spacing: 8
    onVisibleChanged: if (!visible) number.clear()

    TextLabel {
        width: parent.width
        font.bold: true
        color: picker.textColor
        text: qsTr("Park Call")
    }
    TextField {
        id: number
        objectName: "parkNumberField"
        width: parent.width
        actionsHandler: rootWindow.textFieldActionsHandler
        style: Component { PickerFieldFrame {} }
        placeholderText: qsTr("Park number")
        Accessible.name: placeholderText
        inputMethodHints: Qt.ImhDigitsOnly
        maximumLength: 32
        // Digits only; blanks of a pasted number go.
        validator: SpaceRemoverRegExpValidator { regExp: /[0-9]*/ }
        onAccepted: picker.park()
    }
    TextButton {
        objectName: "parkButton"
        label: qsTr("Park")
        enabled: picker.call !== null
        onClicked: picker.park()
    }
}
