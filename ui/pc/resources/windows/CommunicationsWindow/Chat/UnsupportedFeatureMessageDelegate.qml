import QtQuick 2.12
import Quorvane 2.0

// Says that a message holds something this client cannot show.
ChatDelegateBase {
    id: row
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: box.width
    height: box.height + 10

    Accessible.role: Accessible.StaticText
    Accessible.name: featureText.text

    Rectangle {
        id: box
        objectName: "unsupportedBox"
        height: 30
        radius: 5
        width: Math.min(icon.width + featureText.implicitWidth + 30, row.width > 0 ? row.width : Infinity)
        color: newZulkStyle.getColor("ErrorBackground")

        Image {
            id: icon
            objectName: "unsupportedIcon"
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: brandedImgs ? brandedImgs.pathPrefix() + "windows/Chat/unsupported_feature_normal.png" : ""
        }
        Text {
            id: featureText
            objectName: "unsupportedText"
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            color: newZulkStyle.getColor("ErrorText")
            text: QmlHelper.getUnsupportedFeatureText() + rootWindow.languageChangeProperty
        }
    }
    Rectangle {
        objectName: "focusRing"
        visible: row.activeFocus
        anchors.fill: box
        anchors.margins: -2
        radius: 4
        color: "transparent"
        border.width: 2
        border.color: newZulkStyle.getColor("FocusRing")
    }
}
