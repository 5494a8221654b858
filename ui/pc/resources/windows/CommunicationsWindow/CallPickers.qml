import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// The pickers of a call, over the conversation under its header: adding participants,
// transferring, parking, and the keypad. One shows at a time; Escape closes it.
FocusScope {
    id: pickers
    objectName: "callPickers"

    property QtObject uiData: null

    readonly property bool addShown: uiData !== null && uiData.addParticipantsVisible
    readonly property bool transferShown: uiData !== null && uiData.callTransferVisible
    readonly property bool parkShown: uiData !== null && uiData.callParkVisible
    readonly property bool keypadShown: uiData !== null && uiData.dialpadVisible
                                        && !addShown && !transferShown && !parkShown
    readonly property Item shownPicker: addShown ? addPicker : transferShown ? transferPicker
                                        : parkShown ? parkPicker : keypadShown ? keypad : null

    function close() {
        if (!uiData)
            return
        uiData.closeContactList()
        uiData.dialpadVisible = false
    }

    visible: shownPicker !== null
    height: visible ? frame.height : 0
    // The field of the picker that opens takes the keys.
    onShownPickerChanged: if (shownPicker) Qt.callLater(function() {
        // The view may be gone by then.
        if (pickers && pickers.shownPicker) {
            pickers.forceActiveFocus()
            pickers.shownPicker.focusField()
        }
    })
    Keys.onEscapePressed: function(event) {
        pickers.close()
        event.accepted = true
    }

    Rectangle {
        id: frame
        width: parent.width
        height: content.height + 24
        radius: 4
        color: newZulkStyle.getColor("ContentBackground")
        border.color: newZulkStyle.getColor("PrimarySeparator")

        // Swallows clicks on the frame so that they do not reach the view under it.
        MouseArea {
            anchors.fill: parent
        }
        Item {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            height: pickers.shownPicker ? pickers.shownPicker.height : 0

            AddParticipantsPicker {
                id: addPicker
                width: parent.width
                visible: pickers.addShown
                uiData: pickers.uiData
            }
            CallTransferPicker {
                id: transferPicker
                width: parent.width
                visible: pickers.transferShown
                uiData: pickers.uiData
            }
            CallParkPicker {
                id: parkPicker
                width: parent.width
                visible: pickers.parkShown
                uiData: pickers.uiData
            }
            InCallKeypad {
                id: keypad
                width: parent.width
                visible: pickers.keypadShown
                uiData: pickers.uiData
            }
        }
        TextButton {
            objectName: "closePickerButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            implicitHeight: 24
            label: qsTr("Close")
            onClicked: pickers.close()
        }
    }
}
