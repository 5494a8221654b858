import QtQuick 2.15
import QtQuick.Controls 2.15

// A new space: its name and the people in it.
Column {
    id: form
    objectName: "createSpaceUi"

    readonly property bool hasInputData: picker.hasSelection || name.text.length > 0
                                         || picker.searchField.text.length > 0

    padding: 8
    spacing: 8

    TextField {
        id: name
        objectName: "nameField"
        width: form.width - 2 * form.padding
        placeholderText: qsTr("Space name")
        text: creationUiData ? creationUiData.spaceName : ""
    }
    CreationContactPicker {
        id: picker
        width: form.width - 2 * form.padding
    }
    Button {
        objectName: "createButton"
        text: qsTr("Create")
        enabled: name.text.length > 0
        onClicked: creationUiData.startPluvoConversationAndCloseUi(name.text)
    }
}
