import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0

// Hands the call over to a contact found by name or to a number typed. Blind transfer hands
// it over at once; with talk-first transfer the target is called first, and the user hands
// the call over from its conversation's call menu once they have spoken.
Column {
    id: picker
    objectName: "callTransferPicker"

    property QtObject uiData: null
    readonly property QtObject session: uiData ? uiData.session : null
    readonly property bool talkFirst: uiData && uiData.configXML
                                      ? uiData.configXML.callTransferType === ConfigXML.TalkFirstCT : false
    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")

    // The search only where the conversation has one; elsewhere a number is typed.
    readonly property bool searchShown: uiData !== null && uiData.contactModel !== null

    function focusField() {
        if (searchShown)
            search.field.forceActiveFocus()
        else
            number.forceActiveFocus()
    }
    function addressOf(contact) {
        if (!contact)
            return ""
        return contact.jid !== "" ? contact.jid : contact.workPhone
    }
    function transferTo(address) {
        if (!session || !uiData || address === "")
            return
        if (talkFirst) {
            // The target is called through the attended-call actions, which act on this number.
            uiData.setAttendedCallNumber(address)
            var provider = uiData.attendedCallActionsProvider
            var call = provider ? provider.getActionById(Action.AudioCall) : null
            if (call)
                call.trigger()
        } else {
            // The call ends as it goes over, and its view with it: not inside the key or
            // click that asked for it.
            const transferred = session
            Qt.callLater(function() { transferred.transferCall(address) })
        }
        search.clear()
        number.clear()
        uiData.closeContactList()
    }

    spacing: 8
    onVisibleChanged: if (!visible) { search.clear(); number.clear() }

    TextLabel {
        width: parent.width
        font.bold: true
        color: picker.textColor
        text: qsTr("Transfer Call")
    }
    PickerContactSearch {
        id: search
        width: parent.width
        uiData: picker.uiData
        visible: picker.searchShown
        placeholder: qsTr("Search for a contact")
        onContactChosen: function(contact) { picker.transferTo(picker.addressOf(contact)) }
    }
    TextField {
        id: number
        objectName: "transferNumberField"
        width: parent.width
        actionsHandler: rootWindow.textFieldActionsHandler
        style: Component { PickerFieldFrame {} }
        placeholderText: picker.searchShown ? qsTr("Or enter a number") : qsTr("Enter a number")
        Accessible.name: placeholderText
        maximumLength: 64
        // Numbers and addresses; blanks of a pasted number go.
        validator: SpaceRemoverRegExpValidator { regExp: /[^\s]*/ }
        onAccepted: picker.transferTo(text)
    }
    TextButton {
        objectName: "transferButton"
        label: picker.talkFirst ? qsTr("Call First") : qsTr("Transfer")
        enabled: number.text.length > 0 && picker.session !== null
        onClicked: picker.transferTo(number.text)
    }
}
