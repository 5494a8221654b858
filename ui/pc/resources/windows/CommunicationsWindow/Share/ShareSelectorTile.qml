import QtQuick 2.12
import Quorvane 2.0

// One thing to share: a picture of it, its name under it, and a frame while it is chosen. An
// application shows its icon until its picture has come.
Rectangle {
    id: tile

    property string label: ""
    property bool selected: false
    property color textColor: "black"
    property color selectedColor: "#22c7d6"
    property color borderColor: "#b4b6b8"
    property string iconSource: ""
    readonly property alias picture: picture

    signal chosen()

    width: 176
    height: 132
    radius: 4
    color: "transparent"
    border.width: selected ? 2 : 1
    border.color: selected ? selectedColor : borderColor

    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checked: selected

    FutureImage {
        id: picture
        objectName: "shareSelectorPicture"
        anchors { fill: parent; margins: 6; bottomMargin: 26 }
        radius: 4
    }
    Image {
        objectName: "shareSelectorIcon"
        anchors.centerIn: picture
        width: 32
        height: 32
        sourceSize: Qt.size(32, 32)
        fillMode: Image.PreserveAspectFit
        cache: false
        visible: tile.iconSource !== "" && !picture.imageLoaded
        source: tile.iconSource
    }
    Text {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6 }
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: tile.label
        color: tile.textColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.chosen()
    }
}
