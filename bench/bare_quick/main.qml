import QtQuick 2.15
import QtQuick.Controls 2.15

Item {
    width: 400
    height: 300

    Button {
        anchors.centerIn: parent
        text: "Button"
    }
}
