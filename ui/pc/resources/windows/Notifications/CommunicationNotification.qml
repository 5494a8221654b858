import QtQuick 2.15
import Quorvane.Controls 2.0

// The frame every toast shares: the toaster colours, a 2 px outline and the ignore button
// in the top right corner. Content goes below the button row.
Rectangle {
    id: toast

    default property alias content: contentArea.data
    readonly property color textColor: newZulkStyle.getColor("ToasterText")

    signal ignoreClicked()

    implicitWidth: 350
    implicitHeight: 100
    color: newZulkStyle.getColor("ToasterBackground")
    border.width: 2
    border.color: newZulkStyle.getColor("ToasterOutline")

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.margins: 8
        anchors.rightMargin: ignoreButton.width + 8
    }

    Item {
        id: ignoreButton
        objectName: "ignoreButton"
        width: 20
        height: 20
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Ignore") + languageChangeProperty
        Accessible.onPressAction: toast.ignoreClicked()
        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                toast.ignoreClicked()
                event.accepted = true
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 2
            color: newZulkStyle.getColor("HoverBackground")
            visible: ignoreArea.containsMouse
        }
        // A cross drawn from two bars, so no image is needed.
        Repeater {
            model: [45, -45]
            Rectangle {
                anchors.centerIn: parent
                width: 12
                height: 2
                rotation: modelData
                color: toast.textColor
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            color: "transparent"
            border.width: 2
            border.color: newZulkStyle.getColor("FocusRing")
            visible: ignoreButton.activeFocus
        }
        MouseArea {
            id: ignoreArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: toast.ignoreClicked()
        }
    }
}
