import QtQuick 2.12

// Marks where the unread messages begin; never a Tab stop.
ChatDelegateBase {
    id: banner
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: bannerText.implicitWidth + 48
    height: bannerText.height + 16
    selectableText: bannerText
    activeFocusOnTab: false

    readonly property color lineColor: newZulkStyle.getColor("ChatBackground")

    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("NEW MESSAGES") + rootWindow.languageChangeProperty

    Rectangle {
        objectName: "leftRule"
        x: 0
        y: banner.height / 2
        width: Math.max(0, bannerText.x - 12)
        height: 1
        color: banner.lineColor
    }
    TextEdit {
        id: bannerText
        objectName: "bannerText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, banner.width)
        readOnly: true
        selectByMouse: false
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        font.pixelSize: 12
        color: banner.lineColor
        selectionColor: newZulkStyle.getColor("PrimaryButton")
        selectedTextColor: newZulkStyle.getColor("PrimaryButtonReverse")
        text: qsTr("NEW MESSAGES") + rootWindow.languageChangeProperty
        Accessible.ignored: true
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: Qt.IBeamCursor
        }
    }
    Rectangle {
        objectName: "rightRule"
        x: bannerText.x + bannerText.width + 12
        y: banner.height / 2
        width: Math.max(0, banner.width - x)
        height: 1
        color: banner.lineColor
    }
}
