import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// Invites a contact found by name, or the address typed, into the conversation.
Column {
    id: picker
    objectName: "addParticipantsPicker"

    property QtObject uiData: null
    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")

    function focusField() {
        search.field.forceActiveFocus()
    }
    function addContact(contact) {
        if (!uiData || !contact)
            return
        uiData.addParticipant(contact)
        done()
    }
    function addAddress(address) {
        if (!uiData || address === "")
            return
        uiData.addParticipant(address, -1)
        done()
    }
    function done() {
        search.clear()
        uiData.closeContactList()
    }

    spacing: 8
    onVisibleChanged: if (!visible) search.clear()

    TextLabel {
        width: parent.width
        font.bold: true
        color: picker.textColor
        text: qsTr("Add Participants")
    }
    PickerContactSearch {
        id: search
        width: parent.width
        uiData: picker.uiData
        placeholder: qsTr("Search for a contact or enter an address")
        onContactChosen: function(contact) { picker.addContact(contact) }
        onTextAccepted: function(text) { picker.addAddress(text) }
    }
    TextButton {
        objectName: "addParticipantButton"
        label: qsTr("Add")
        enabled: search.text.length > 0
        onClicked: picker.addAddress(search.text)
    }
}
