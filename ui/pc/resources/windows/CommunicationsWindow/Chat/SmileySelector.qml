import QtQuick 2.12
import Quorvane 2.0

// The smiley picker: a grid of the smiley table; a choice goes back to the chat input.
Rectangle {
    id: root
    width: 176
    height: 208
    color: newZulkStyle.getColor("ContentBackground")
    border.width: 1
    border.color: newZulkStyle.getColor("PrimaryContentText")

    // Pictures everywhere but where the system draws emoji text itself.
    readonly property bool showImages: Qt.platform.os !== "osx" && !QmlHelper.isOSWindowsTen()

    function choose(index, emoji, fileName) {
        grid.currentIndex = index
        rootWindow.smileySelected(root.showImages ? rootWindow.smileys.getSmileyImgTag(fileName, 13, 13) : emoji)
        rootWindow.hide()
    }

    Connections {
        target: rootWindow
        function onWindowShown() {
            grid.forceActiveFocus()
            grid.currentIndex = -1
        }
        function onFocusLost() {
            if (Qt.platform.os !== "osx")
                rootWindow.hide()
        }
    }

    GridView {
        id: grid
        objectName: "smileyGrid"
        anchors.fill: parent
        anchors.margins: 8
        cellWidth: 32
        cellHeight: 32
        interactive: false
        focus: true
        keyNavigationEnabled: true
        currentIndex: -1
        Keys.onEscapePressed: rootWindow.hide()
        model: rootWindow.smileys
        delegate: SmileyDelegate {
            objectName: "smiley" + index
            focus: GridView.isCurrentItem
            fileName: model.decoration.fileName
            showImages: root.showImages
            onSmileyClicked: root.choose(index, model.emoji, fileName)
            onEscapeClicked: rootWindow.hide()
        }
    }
}
