import QtQuick 2.15

// A question over the window with up to two answers; an empty action text hides its button.
DialogOverlay {
    id: dialog

    property string title: ""
    property string message: ""
    property string negativeAction: ""
    property string positiveAction: ""

    signal positiveButtonClicked()
    signal negativeButtonClicked()

    Column {
        width: dialog.boxWidth
        padding: 16
        spacing: 12

        TextLabel {
            objectName: "confirmationTitle"
            width: parent.width - 2 * parent.padding
            visible: text !== ""
            wrapMode: Text.WordWrap
            font.bold: true
            font.pixelSize: 15
            text: dialog.title
        }
        TextLabel {
            objectName: "confirmationMessage"
            width: parent.width - 2 * parent.padding
            visible: text !== ""
            wrapMode: Text.WordWrap
            text: dialog.message
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: parent.padding
            spacing: 8
            TextButton {
                objectName: "negativeButton"
                visible: dialog.negativeAction !== ""
                label: dialog.negativeAction
                onClicked: dialog.negativeButtonClicked()
            }
            TextButton {
                objectName: "positiveButton"
                visible: dialog.positiveAction !== ""
                label: dialog.positiveAction
                onClicked: dialog.positiveButtonClicked()
            }
        }
    }
}
