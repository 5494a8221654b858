import QtQuick 2.15
import Quorvane 2.0

// The thread preview window's view: hides its window when the pointer leaves it, on a press
// outside it and when the window loses activation.
Rectangle {
    id: mouseOver
    objectName: "pluvoThreadMouseOver"
    width: 504
    height: 360
    color: newZulkStyle.getColor("ContentBackground")
    border.width: QmlHelper.isOSWindowsTen() ? 2 : 0
    border.color: newZulkStyle.getColor("Separators")

    readonly property Item windowContent: rootWindow ? rootWindow.contentItem : null

    function hideWindow() {
        if (rootWindow)
            rootWindow.hide()
    }

    // Swallows the mouse; the preview lies inside it so that its button keeps the hover.
    MouseArea {
        id: hoverArea
        objectName: "threadMouseOverArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onExited: mouseOver.hideWindow()
        onWheel: function(wheel) { wheel.accepted = true }

        PluvoThreadPreview {
            anchors.fill: parent
            anchors.margins: mouseOver.border.width
            onRespondToThread: {
                mouseOver.hideWindow()
                if (rootWindow)
                    rootWindow.respondToThread()
            }
        }
    }

    OutsideItemPressArea {
        parent: mouseOver.windowContent ? mouseOver.windowContent : mouseOver
        anchors.fill: parent
        item: mouseOver
        visible: mouseOver.visible
        onPressOutsideItem: mouseOver.hideWindow()
        onWindowDeactivated: mouseOver.hideWindow()
    }
}
