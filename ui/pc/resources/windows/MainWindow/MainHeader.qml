import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0
import "Search"

// The header: the user's own name and availability over the search field of the window's
// search manager.
Rectangle {
    id: header
    color: styleColor("MainBackground")

    property QtObject searchManager: null
    property QtObject toolTip: null
    readonly property bool searchBarVisible: visible
    readonly property QtObject own: rootWindow.ownContact
    readonly property QtObject ownPresence: own ? own.presenceData : null

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function clear() { searchBar.clear() }
    function focusSearch() { searchBar.focusInput() }

    // The user's own cloud presence is followed once the account has a cloud identity.
    PresenceWatcherContext {
        id: ownPresenceWatch
        readonly property bool watching: typeof presenceHelper !== "undefined" && presenceHelper !== null
                                         && presenceHelper.usePluvoPresence && header.own !== null
                                         && header.own.pluvoGuid !== undefined && header.own.pluvoGuid !== ""
        function report() {
            if (watching)
                updateVisibleContacts([header.own])
        }
        onWatchingChanged: report()
        Component.onCompleted: report()
        Connections {
            target: header
            function onOwnChanged() { ownPresenceWatch.report() }
        }
    }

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

    SearchBar {
        id: searchBar
        objectName: "searchBar"
        anchors.left: parent.left
        anchors.right: cancel.visible ? cancel.left : newItemButton.left
        anchors.top: ownLine.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        anchors.bottomMargin: 6
        searchManager: header.searchManager
    }

    // Starts something new: the creation choice opens below the button.
    Button {
        id: newItemButton
        objectName: "newItemButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: searchBar.verticalCenter
        visible: !cancel.visible
        width: visible ? 28 : 0
        height: 28
        description: qsTr("New") + rootWindow.languageChangeProperty
        image_base: brandedImgs ? brandedImgs.pathPrefix() + "windows/MainList/new_item_normal.png" : ""
        onClicked: {
            const below = mapToItem(null, width / 2, height)
            rootWindow.showNewTabButtonPopup(Qt.point(Math.round(below.x), Math.round(below.y)))
        }
        onShowTooltip: if (header.toolTip) header.toolTip.showToolTip(text)
        onHideTooltip: if (header.toolTip) header.toolTip.hideToolTip()
    }

    // Leaves the search and its results.
    Text {
        id: cancel
        objectName: "searchCancel"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: searchBar.verticalCenter
        visible: header.searchManager !== null && header.searchManager.active
        font.pixelSize: 13
        color: header.styleColor("PrimaryButton")
        text: qsTr("Cancel") + rootWindow.languageChangeProperty
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: header.searchManager.active = false
        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                header.searchManager.active = false
                event.accepted = true
            }
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -4
            cursorShape: Qt.PointingHandCursor
            onClicked: header.searchManager.active = false
        }
    }
}
