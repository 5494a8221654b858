import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane.Controls 2.0

// The contacts asking to see the user's availability, each with "Accept" and "Decline".
Rectangle {
    id: root
    objectName: "presenceRequestView"

    readonly property int rowHeight: 50

    width: 475
    height: 86
    color: newZulkStyle.getColor("ContentBackground")

    Accessible.role: Accessible.Dialog
    Accessible.name: heading.text

    // The window sizes itself from these: rows times the row height plus the rest.
    Component.onCompleted: {
        rootWindow.itemHeight = root.rowHeight
        rootWindow.heightExtraSpacing = heading.anchors.topMargin + heading.height
                + list.anchors.topMargin + list.anchors.bottomMargin
    }

    TextLabel {
        id: heading
        objectName: "heading"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 3
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        height: 26
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        text: (list.count > 1
               ? qsTr("The following users want to share availability information with you:")
               : qsTr("The following user wants to share availability information with you:"))
              + languageChangeProperty
    }

    ListView {
        id: list
        objectName: "requestList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        anchors.bottomMargin: 3
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: rootWindow.model
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        delegate: PresenceRequestItem {
            width: ListView.view.width
            height: root.rowHeight
            contact: model.contact !== undefined ? model.contact : null
            onAccepted: rootWindow.add(contact)
            onDeclined: rootWindow.decline(contact)
        }
    }
}
