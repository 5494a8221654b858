import QtQuick 2.12
import QtQuick.Controls 2.12

// Lists the displays that can be shared, each with a preview; the window is the context object.
Rectangle {
    id: root
    width: 608
    height: 448
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    property int selectedDisplay: 0
    readonly property color textColor: newZulkStyle ? newZulkStyle.getColor("PrimaryContentText") : "black"

    Component.onCompleted: {
        if (share && typeof share.setAero === "function")
            share.setAero(false)
    }

    Text {
        id: heading
        objectName: "shareSelectorHeading"
        anchors { left: parent.left; top: parent.top; margins: 16 }
        text: qsTr("Choose what to share") + languageChangeProperty
        font.pixelSize: 16
        color: root.textColor
    }

    GridView {
        id: displays
        objectName: "shareSelectorDisplays"
        anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: buttons.top; margins: 16 }
        clip: true
        cellWidth: 184
        cellHeight: 140
        model: Qt.application.screens.length

        delegate: Rectangle {
            width: 176
            height: 132
            radius: 2
            border.width: index === root.selectedDisplay ? 2 : 1
            border.color: index === root.selectedDisplay ? "#2d7dd2" : "#c8c8c8"
            color: "transparent"

            Image {
                anchors { fill: parent; margins: 6; bottomMargin: 26 }
                fillMode: Image.PreserveAspectFit
                asynchronous: false
                cache: false
                source: "image://previews/displays/" + index
                sourceSize: Qt.size(164, 100)
            }
            Text {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 6 }
                text: qsTr("Screen %1").arg(index + 1) + languageChangeProperty
                color: root.textColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.selectedDisplay = index
            }
        }
    }

    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        spacing: 8

        Button {
            objectName: "shareSelectorCancel"
            text: qsTr("Cancel") + languageChangeProperty
            onClicked: cancelled()
        }
        Button {
            objectName: "shareSelectorStart"
            text: qsTr("Share") + languageChangeProperty
            enabled: displays.count > 0
            onClicked: {
                startShare(root.selectedDisplay)
                accepted()
            }
        }
    }
}
