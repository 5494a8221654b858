import QtQuick 2.12

// Stands in the avatar place of the user's own rows.
Rectangle {
    width: 32
    height: 32
    radius: width / 2
    color: "transparent"
    border.width: 1
    border.color: newZulkStyle.getColor("ChatButton")

    Image {
        objectName: "selfChatImage"
        anchors.centerIn: parent
        width: 12
        height: 12
        source: brandedImgs ? brandedImgs.pathPrefix() + "windows/Chat/self_chat_normal.png" : ""
    }
}
