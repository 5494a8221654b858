import QtQuick 2.15
import "Chat"

// The dialog that picks a file to send in the conversation, opened when the conversation is
// ready to send one (at once, or once the peer confirmed that it takes files).
Item {
    id: sending
    objectName: "conversationFileSending"

    property QtObject uiData: null
    // Tests put a component of their own with the same members in its place.
    property Component fileDialogComponent: Component { ChatFileDialog {} }
    // The dialog while it is open.
    property QtObject dialog: null
    // Where the dialog starts: the home folder, then the folder last chosen.
    property url folder: ""

    function open() {
        if (dialog || !uiData)
            return
        if (String(folder) === "")
            folder = uiData.getHomePath()
        var made = fileDialogComponent.createObject(sending, {saveMode: false})
        if (!made)
            return
        dialog = made
        made.accepted.connect(function() {
            var file = String(made.fileUrl)
            if (file !== "") {
                sending.folder = file.substring(0, file.lastIndexOf("/"))
                if (sending.uiData)
                    sending.uiData.transferFiles([made.fileUrl])
            }
            sending.close()
        })
        made.rejected.connect(sending.close)
        made.openIn(folder)
    }
    function close() {
        if (dialog)
            dialog.destroy()
        dialog = null
    }

    Connections {
        target: sending.uiData
        function onOpenFileSelectionDialog() {
            sending.open()
        }
    }
}
