import QtQuick 2.12
import QtQuick.Controls 2.12

// The floating controls of a running share; the panel window is the context object.
Rectangle {
    id: root
    width: previewOn ? bounded(previousSize.width, minSizeWithPreview.width, maxSizeWithPreview.width)
                     : sizeWithNoPreview.width
    height: previewOn ? bounded(previousSize.height, minSizeWithPreview.height, maxSizeWithPreview.height)
                      : sizeWithNoPreview.height
    color: newZulkStyle.getColor("ContentBackground")
    border.color: "#c8c8c8"

    readonly property size previousSize: getPreviousSize()
    readonly property bool previewOn: share ? share.previewEnabled : false
    readonly property bool paused: share ? share.state === 6 : false
    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    property int previewNumber: 0

    function bounded(value, low, high) { return Math.min(Math.max(value, low), high) }

    // Dragging the background moves the panel.
    MouseArea {
        anchors.fill: parent
        property point pressedAt
        onPressed: pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: moveBy(mouse.x - pressedAt.x, mouse.y - pressedAt.y)
    }

    Text {
        id: title
        objectName: "shareControlTitle"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        elide: Text.ElideRight
        text: sessionTitle
        color: root.textColor
    }

    Image {
        id: preview
        objectName: "shareControlPreview"
        visible: root.previewOn
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: controls.top; margins: 8 }
        fillMode: Image.PreserveAspectFit
        cache: false
        source: root.previewOn && share && typeof share.getShareId === "function"
                ? "image://previews/sharepreview/" + encodeURIComponent(share.getShareId()) + "/" + root.previewNumber
                : ""
    }

    Row {
        id: controls
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        spacing: 6

        Button {
            objectName: "shareControlPause"
            text: (root.paused ? qsTr("Resume") : qsTr("Pause")) + languageChangeProperty
            onClicked: root.paused ? resumeShare() : share.pauseShare()
        }
        Button {
            objectName: "shareControlSwitch"
            text: qsTr("Switch") + languageChangeProperty
            onClicked: showShareSelector()
        }
        Button {
            objectName: "shareControlPreviewToggle"
            text: qsTr("Preview") + languageChangeProperty
            checkable: true
            checked: root.previewOn
            onToggled: if (share) share.previewEnabled = checked
        }
        Button {
            objectName: "shareControlStop"
            text: qsTr("Stop") + languageChangeProperty
            onClicked: rootWindow.close()
        }
    }
}
