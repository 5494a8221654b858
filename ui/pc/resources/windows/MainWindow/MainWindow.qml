import QtQuick 2.15
import Quorvane 2.0
import "ErrorInfo"

// The signed-in window's root; the panes follow in later work.
Rectangle {
    id: root
    objectName: "mainWindowRoot"
    width: rootWindow.maxWidthExcludingTabs
    height: 640
    color: newZulkStyle ? newZulkStyle.getColor("ContentBackground") : "white"

    property var voiceMailMessagesCount
    property string dialedText

    function windowResized() {}
    function clearSearchField() { dialedText = "" }
    function setSearchFieldFocused() {}

    Connections {
        target: rootWindow
        function onDialpadText(text) { root.dialedText = text }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        ErrorInfo {
            objectName: "errorInfo"
            width: parent.width
        }

        Text {
            objectName: "dialpadText"
            visible: root.dialedText.length > 0
            text: root.dialedText
        }
    }
}
