import QtQuick 2.12
import QtQuick.Dialogs 1.3
import Quorvane 2.0

// The chat's file dialog: saving a received file (saveMode), starting in the given folder
// with the file's name filled in, or picking one file to send. Tests put a component of
// their own with the same members in its place.
Item {
    id: dialog

    property bool saveMode: true
    // Name of the file to save.
    property string fileName: ""
    // The file chosen, once accepted.
    property url fileUrl: ""
    readonly property string title: (saveMode ? (fileName !== "" ? qsTr("Save %1").arg(fileName) : qsTr("Save File"))
                                              : qsTr("Select File")) + rootWindow.languageChangeProperty

    signal accepted()
    signal rejected()

    function openIn(folderUrl) {
        if (saveMode) {
            saver.open(folderUrl, fileName)
        } else {
            picker.folder = folderUrl
            picker.open()
        }
    }

    SaveFileChooser {
        id: saver
        title: dialog.title
        onChosen: function(file) {
            dialog.fileUrl = file
            dialog.accepted()
        }
        onCancelled: dialog.rejected()
    }

    FileDialog {
        id: picker
        title: dialog.title
        selectExisting: true
        selectMultiple: false
        selectFolder: false
        onAccepted: {
            dialog.fileUrl = picker.fileUrl
            dialog.accepted()
        }
        onRejected: dialog.rejected()
    }
}
