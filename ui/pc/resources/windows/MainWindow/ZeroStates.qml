import QtQuick 2.15

// The empty-state picture of a view.
Item {
    id: zero

    property string viewName: ""
    property bool empty: false

    Text {
        objectName: "zeroStateText"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: zero.empty
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: zero.viewName === "chatHistoryView" ? qsTr("No conversations yet")
            : zero.viewName === "callHistoryView" ? qsTr("No calls yet") : qsTr("Nothing to show")
    }
}
