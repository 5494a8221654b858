import QtQuick 2.15
import QtQuick.Controls 2.15

// An invitation to the user's personal room for the chosen contacts.
Column {
    id: form
    objectName: "createMyRoomInvitationUi"

    readonly property bool hasInputData: picker.hasSelection || picker.searchField.text.length > 0

    padding: 8
    spacing: 8

    CreationContactPicker {
        id: picker
        width: form.width - 2 * form.padding
    }
    Button {
        objectName: "inviteButton"
        text: qsTr("Invite")
        enabled: picker.hasSelection
        onClicked: creationUiData.sendMyRoomInviteAndCloseUi()
    }
}
