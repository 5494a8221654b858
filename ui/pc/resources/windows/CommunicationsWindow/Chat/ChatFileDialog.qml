import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The chat's file dialog: saving a received file (saveMode) or picking one file to send.
// Tests put a component of their own with the same members in its place.
FileDialog {
    id: dialog

    property bool saveMode: true
    // Name of the file to save.
    property string fileName: ""

    selectExisting: !saveMode
    selectMultiple: false
    selectFolder: false
    title: (saveMode ? (fileName !== "" ? qsTr("Save %1").arg(fileName) : qsTr("Save File")) : qsTr("Select File"))
           + rootWindow.languageChangeProperty

    // The name is offered in the title: this dialog type has no writable file name.
    function openIn(folderUrl) {
        folder = folderUrl
        open()
    }
}
