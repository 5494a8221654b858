import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: root
    width: 565
    height: 125
    color: newZulkStyle.getColor("ContentBackground")

    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    readonly property string fontFamily: newZulkStyle.fontFamily

    // The visible buttons in their order on screen, for the arrow keys.
    function visibleButtons() {
        var all = [declineButton, skipButton, acceptButton]
        var shown = []
        for (var i = 0; i < all.length; ++i) {
            if (all[i].visible)
                shown.push(all[i])
        }
        return shown
    }

    function moveFocus(step) {
        var shown = visibleButtons()
        for (var i = 0; i < shown.length; ++i) {
            if (shown[i].activeFocus) {
                var next = i + step
                if (next >= 0 && next < shown.length)
                    shown[next].forceActiveFocus()
                return
            }
        }
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 6

        Text {
            objectName: "contentTextTitle"
            width: parent.width
            text: contentTextTitle + languageChangeProperty
            font.pixelSize: 13
            font.bold: true
            font.family: root.fontFamily
            color: root.textColor
            wrapMode: Text.WordWrap
        }

        Text {
            objectName: "contentText"
            width: parent.width
            text: contentText + languageChangeProperty
            visible: text.length > 0
            font.pixelSize: 12
            font.family: root.fontFamily
            color: root.textColor
            wrapMode: Text.WordWrap
        }

        ProgressBar {
            objectName: "progressBar"
            width: parent.width
            visible: showProgressBar
            from: 0
            to: 1
            value: downloadProgress < 0 ? 0 : downloadProgress / 100
            indeterminate: downloadProgress === -1
        }
    }

    Row {
        id: buttons
        objectName: "buttons"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 8
        visible: !showProgressBar

        Button {
            id: declineButton
            objectName: "declineButton"
            visible: updateAvailable
            text: (mandatory ? qsTr("Quit")
                             : triggeredByMenu ? qsTr("Close") : qsTr("Remind Me Later")) + languageChangeProperty
            font.family: root.fontFamily
            onClicked: rootWindow.reject()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Keys.onLeftPressed: root.moveFocus(-1)
            Keys.onRightPressed: root.moveFocus(1)
        }

        Button {
            id: skipButton
            objectName: "skipButton"
            visible: !mandatory && !triggeredByMenu && updateAvailable
            text: qsTr("Skip This Version") + languageChangeProperty
            font.family: root.fontFamily
            onClicked: rootWindow.skipVersion()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Keys.onLeftPressed: root.moveFocus(-1)
            Keys.onRightPressed: root.moveFocus(1)
        }

        Button {
            id: acceptButton
            objectName: "acceptButton"
            width: Math.max(80, implicitWidth)
            text: buttonText + languageChangeProperty
            font.family: root.fontFamily
            focus: true
            onClicked: rootWindow.accept()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Keys.onLeftPressed: root.moveFocus(-1)
            Keys.onRightPressed: root.moveFocus(1)
        }
    }
}
