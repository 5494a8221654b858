import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// The header: the user's own name and availability over the search field of the window's
// search manager.
Rectangle {
    id: header
    color: styleColor("MainBackground")

    property QtObject searchManager: null
    readonly property bool searchBarVisible: visible
    readonly property QtObject own: rootWindow.ownContact
    readonly property QtObject ownPresence: own ? own.presenceData : null

    function styleColor(name) { return newZulkStyle ? newZulkStyle.getColor(name) : "white" }
    function clear() { field.text = "" }
    function focusSearch() { field.forceActiveFocus() }

    Row {
        id: ownLine
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        height: 18
        spacing: 6
        Text {
            id: ownName
            objectName: "ownName"
            width: Math.min(implicitWidth, ownLine.width / 2)
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.pixelSize: 13
            font.bold: true
            color: header.styleColor("PrimaryText")
            text: header.own ? header.own.displayName : ""
        }
        Text {
            objectName: "ownStatus"
            width: ownLine.width - ownName.width - ownLine.spacing
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.pixelSize: 12
            color: header.styleColor("SecondaryText")
            text: statusLine.text(header.ownPresence)
        }
    }

    QtObject {
        id: statusLine
        // The availability, then the user's own status text.
        function text(presence) {
            if (!presence)
                return ""
            const helper = typeof presenceHelper !== "undefined" ? presenceHelper : null
            const availability = helper ? helper.availabilityText(presence.state) : ""
            return [availability, presence.statusText].filter(function (part) { return part !== "" }).join(" · ")
        }
    }

    QQC2.TextField {
        id: field
        objectName: "searchField"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: ownLine.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 2
        anchors.bottomMargin: 6
        color: header.styleColor("PrimaryContentText")
        Accessible.name: hint.text
        selectByMouse: true
        background: Rectangle {
            radius: 4
            color: header.styleColor("ContentBackground")
            border.color: field.activeFocus ? header.styleColor("PrimaryButton") : header.styleColor("PrimarySeparator")
        }
        onTextChanged: {
            if (!header.searchManager)
                return
            header.searchManager.searchText = text
            header.searchManager.active = text.length > 0
        }
        Keys.onEscapePressed: text = ""

        Text {
            id: hint
            objectName: "searchHint"
            x: field.leftPadding
            width: field.width - field.leftPadding - field.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: field.length === 0 && !field.activeFocus
            elide: Text.ElideRight
            font: field.font
            color: header.styleColor("SecondaryContentText")
            text: qsTr("Search")
        }
    }

    Connections {
        target: header.searchManager
        function onActiveChanged() {
            if (!header.searchManager.active && field.text.length > 0)
                field.text = ""
        }
    }
}
