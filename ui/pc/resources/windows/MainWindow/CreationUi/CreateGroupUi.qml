import QtQuick 2.15
import QtQuick.Controls 2.15

// A new contact group: its name and members.
Column {
    id: form
    objectName: "createGroupUi"

    readonly property bool hasInputData: picker.hasSelection || name.text.length > 0
                                         || picker.searchField.text.length > 0

    padding: 8
    spacing: 8

    TextField {
        id: name
        objectName: "nameField"
        width: form.width - 2 * form.padding
        placeholderText: qsTr("Group name")
        maximumLength: creationUiData ? creationUiData.maxGroupNameLength : 256
    }
    CreationContactPicker {
        id: picker
        width: form.width - 2 * form.padding
    }
    Button {
        objectName: "createButton"
        text: qsTr("Create")
        enabled: name.text.trim().length > 0
        onClicked: creationUiData.createGroupAndCloseUi(name.text.trim())
    }
}
