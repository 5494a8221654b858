import QtQuick 2.15
import QtQuick.Controls 2.15

// One round button of the call controls: its icon in the style's colours, its text as tooltip
// and accessible name. Space presses it as any button; Return and Enter too.
AbstractButton {
    id: button

    // The icon's name below windows/ActiveCommunications, without ".png".
    property string iconName: ""
    // Ends something: drawn on the style's red.
    property bool destructive: false
    // The window's one tooltip, handed down by the view that holds the button. The pointer
    // entering the button shows its text there; leaving or pressing the button takes it away,
    // and it stays away until the pointer comes again.
    property QtObject toolTip: null
    property bool toolTipAsked: false

    function askToolTip(show) {
        if (!toolTip || (!show && !toolTipAsked))
            return
        toolTipAsked = show
        if (show)
            toolTip.showToolTip(text)
        else
            toolTip.hideToolTip()
    }

    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checked

    Keys.onReturnPressed: if (enabled) button.clicked()
    Keys.onEnterPressed: if (enabled) button.clicked()

    onHoveredChanged: askToolTip(hovered && text !== "")
    onPressed: askToolTip(false)
    onClicked: askToolTip(false)
    // A button that goes while the pointer rests on it (a keypad closing) takes its text along.
    Component.onDestruction: askToolTip(false)

    background: Rectangle {
        radius: width / 2
        color: {
            if (button.destructive)
                return newZulkStyle.getColor("SymbolicRed")
            if (button.checked || button.down)
                return newZulkStyle.getColor("Separators")
            return newZulkStyle.getColor("ContentBackground")
        }
        border.width: button.destructive ? 0 : 1
        border.color: newZulkStyle.getColor("PrimarySeparator")
        opacity: button.enabled ? 1.0 : 0.4

        // The keyboard's place, drawn outside the button so that it shows on every background.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: newZulkStyle.getColor("FocusRing")
            visible: button.visualFocus
        }
    }

    contentItem: Item {
        // A button without icon (a key of the keypad) shows its text.
        Text {
            anchors.centerIn: parent
            visible: button.iconName === ""
            text: button.text
            font.pixelSize: 16
            color: newZulkStyle.getColor("PrimaryContentText")
        }
        Image {
            visible: button.iconName !== ""
            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            source: button.iconName !== "" && typeof brandedImgs !== "undefined" && brandedImgs
                    ? brandedImgs.pathPrefix() + "windows/ActiveCommunications/" + button.iconName + ".png" : ""
            opacity: button.enabled ? 1.0 : 0.6
        }
    }
}
