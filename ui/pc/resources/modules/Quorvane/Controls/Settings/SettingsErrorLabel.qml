import QtQuick 2.15
import Quorvane.Controls 2.0

// The owner's error text, with a "Reset" link when the owner offers one. Links in the text
// open in the browser for http and https only.
Column {
    id: errorLabel

    property QtObject owner: null
    readonly property string errorText: owner && owner.errorText !== undefined ? owner.errorText : ""

    signal controlFocused(real controlY, real controlHeight)

    visible: errorText !== ""
    spacing: 4

    onErrorTextChanged: if (errorText !== "") scrollTimer.restart()

    // Brings the new error into view once it is laid out.
    Timer {
        id: scrollTimer
        interval: 1
        onTriggered: if (errorLabel.visible) errorLabel.controlFocused(errorLabel.mapToItem(null, 0, 0).y, errorLabel.height)
    }

    TextLabel {
        id: message
        objectName: "errorText"
        width: errorLabel.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        font.pixelSize: 12
        color: newZulkStyle.getColor("ErrorText")
        linkColor: color
        text: errorLabel.errorText
        onLinkActivated: {
            if (/^https?:\/\//i.test(link))
                Qt.openUrlExternally(link)
            else
                console.log("Error text: link not opened:", link)
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: message.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    TextLabel {
        id: resetLink
        objectName: "errorResetLink"
        visible: errorLabel.owner !== null && errorLabel.owner.useErrorResetLink === true
        font.pixelSize: 12
        font.underline: resetMouse.containsMouse
        color: newZulkStyle.getColor("PrimaryButton")
        text: qsTr("Reset")
        MouseArea {
            id: resetMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: errorLabel.owner.errorResetLinkClicked()
        }
    }
}
