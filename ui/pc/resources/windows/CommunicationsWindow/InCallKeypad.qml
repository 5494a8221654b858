import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// The keypad of the call's menu: each key is sent on the call as a tone.
Column {
    id: keypad
    objectName: "inCallKeypad"

    property QtObject uiData: null
    // The window's one tooltip, which the keys ask for their texts.
    property QtObject toolTip: null
    readonly property QtObject call: uiData && uiData.session ? uiData.session.call : null
    // The keys sent since the keypad opened, so that the user sees what the call received.
    property string sentDigits: ""

    onVisibleChanged: if (!visible) sentDigits = ""

    // The keys may not be made yet when the keypad opens on a loaded machine.
    function focusField() {
        const first = keys.itemAt(0)
        if (first)
            first.forceActiveFocus()
    }

    spacing: 8

    TextLabel {
        width: parent.width
        font.bold: true
        color: newZulkStyle.getColor("PrimaryContentText")
        text: qsTr("Keypad")
    }
    TextLabel {
        objectName: "inCallKeypadDigits"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        // The latest keys stay in sight when many were sent.
        elide: Text.ElideLeft
        font.pixelSize: 18
        color: newZulkStyle.getColor("PrimaryContentText")
        text: keypad.sentDigits
    }
    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 3
        spacing: 6
        Repeater {
            id: keys
            model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]
            delegate: CallControlButton {
                objectName: "inCallKey" + modelData
                toolTip: keypad.toolTip
                text: modelData
                enabled: keypad.call !== null
                onClicked: {
                    keypad.call.sendDtmf(modelData)
                    keypad.sentDigits += modelData
                }
            }
        }
    }
}
