import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// The pickers of a call, over the conversation under its header: adding participants,
// transferring, parking, and the keypad. One shows at a time; Escape closes it.
FocusScope {
    id: pickers
    objectName: "callPickers"

    property QtObject uiData: null
    // The window's one tooltip, handed to the keypad.
    property QtObject toolTip: null

    readonly property bool addShown: uiData !== null && uiData.addParticipantsVisible
    readonly property bool transferShown: uiData !== null && uiData.callTransferVisible
    readonly property bool parkShown: uiData !== null && uiData.callParkVisible
    readonly property bool keypadShown: uiData !== null && uiData.dialpadVisible
                                        && !addShown && !transferShown && !parkShown
    readonly property Item shownPicker: addShown ? addPicker.item : transferShown ? transferPicker.item
                                        : parkShown ? parkPicker.item : keypadShown ? keypad.item : null

    // A picker is made the first time it shows, and kept: most calls never open one.
    function makeShown() {
        if (addShown)
            addPicker.active = true
        if (transferShown)
            transferPicker.active = true
        if (parkShown)
            parkPicker.active = true
        if (keypadShown)
            keypad.active = true
    }
    onAddShownChanged: makeShown()
    onTransferShownChanged: makeShown()
    onParkShownChanged: makeShown()
    onKeypadShownChanged: makeShown()
    Component.onCompleted: makeShown()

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

            Loader {
                id: addPicker
                width: parent.width
                active: false
                visible: pickers.addShown
                sourceComponent: AddParticipantsPicker {
                    uiData: pickers.uiData
                }
            }
            Loader {
                id: transferPicker
                width: parent.width
                active: false
                visible: pickers.transferShown
                sourceComponent: CallTransferPicker {
                    uiData: pickers.uiData
                }
            }
            Loader {
                id: parkPicker
                width: parent.width
                active: false
                visible: pickers.parkShown
                sourceComponent: CallParkPicker {
                    uiData: pickers.uiData
                }
            }
            Loader {
                id: keypad
                width: parent.width
                active: false
                visible: pickers.keypadShown
                sourceComponent: InCallKeypad {
                    uiData: pickers.uiData
                    toolTip: pickers.toolTip
                }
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
