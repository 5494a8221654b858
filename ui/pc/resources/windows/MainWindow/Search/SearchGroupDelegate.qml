import QtQuick 2.15
import Quorvane 2.0

// The heading of one result group: its name with the count, and the link that shows more or
// fewer rows, or clears the recent searches. An empty group says so under its heading.
FocusScope {
    id: header

    property QtObject group: null
    // The manager's recent-searches group, which has no count and no "No results" row.
    property QtObject recentSearchesGroup: null
    property string languageChangeProperty: rootWindow.languageChangeProperty

    readonly property bool isRecentSearches: group !== null && group === recentSearchesGroup
    readonly property bool searching: group !== null && group.searching === true
    readonly property int itemCount: group && group.itemCount !== undefined ? group.itemCount : 0
    readonly property bool canFetchMore: group !== null && group.canFetchMore === true
    readonly property bool isExpanded: group !== null && group.isExpanded === true
    readonly property bool hiddenFavorites: group !== null && group.isFavoriteGroup === true && group.contactCount === 0
    readonly property string groupName: group ? QmlHelper.getGroupName(group) + languageChangeProperty : ""
    readonly property int shownCount: canFetchMore ? group.unFilteredItemCount : itemCount
    // "clear", "more", "less" or "" (no link).
    readonly property string linkKind: isRecentSearches ? (itemCount > 0 ? "clear" : "")
                                       : canFetchMore ? "more" : isExpanded ? "less" : ""
    readonly property string linkText: linkKind === "clear" ? qsTr("Clear") + languageChangeProperty
                                       : linkKind === "more" ? qsTr("More") + languageChangeProperty
                                       : linkKind === "less" ? qsTr("Less") + languageChangeProperty : ""
    readonly property string linkHint: linkKind === "clear" ? qsTr("Click to delete recent searches") + languageChangeProperty
                                       : linkKind === "more" ? qsTr("Click to show all search results") + languageChangeProperty
                                       : linkKind === "less" ? qsTr("Click to show less results") + languageChangeProperty : ""
    readonly property bool showsEmptyRow: group !== null && !isRecentSearches && itemCount === 0

    signal clearRecentSearches()

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function activateLink() {
        if (!group)
            return
        if (linkKind === "clear")
            header.clearRecentSearches()
        else if (linkKind === "more")
            group.fetchMore()
        else if (linkKind === "less")
            group.reset()
    }

    visible: !hiddenFavorites
    height: visible ? headerRow.height + (showsEmptyRow ? emptyRow.height : 0) : 0
    activeFocusOnTab: true

    Accessible.role: linkKind !== "" ? Accessible.Button : Accessible.StaticText
    Accessible.name: qsTr("Group: %1. %2").arg(nameText.text).arg(linkHint) + languageChangeProperty
    Accessible.onPressAction: activateLink()
    Keys.onPressed: {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            header.activateLink()
            event.accepted = true
        }
    }

    Item {
        id: headerRow
        width: parent.width
        height: 28

        MouseArea {
            objectName: "groupMenuArea"
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            onClicked: if (typeof menuHandler !== "undefined" && menuHandler) menuHandler.popupGroupMenu(header.group)
        }

        Text {
            id: nameText
            objectName: "groupName"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: link.visible ? link.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 12
            font.bold: true
            color: header.styleColor("SecondaryText")
            text: header.isRecentSearches || header.searching
                  ? header.groupName
                  : qsTr("%1 (%2)").arg(header.groupName).arg(header.shownCount) + header.languageChangeProperty
        }
        Text {
            id: link
            objectName: "groupLink"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: header.linkKind !== ""
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 12
            font.underline: linkArea.containsMouse || header.activeFocus
            color: header.styleColor("PrimaryButton")
            text: header.linkText
            MouseArea {
                id: linkArea
                objectName: "groupLinkArea"
                anchors.fill: parent
                anchors.margins: -4
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: header.activateLink()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: header.styleColor("PrimarySeparator")
        }
    }

    Item {
        id: emptyRow
        objectName: "groupEmptyRow"
        anchors.top: headerRow.bottom
        width: parent.width
        height: 28
        visible: header.showsEmptyRow

        Text {
            objectName: "groupNoResults"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            font.family: newZulkStyle.fontFamily
            font.pixelSize: 12
            color: header.styleColor("SecondaryText")
            text: qsTr("No results") + header.languageChangeProperty
            opacity: header.searching ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: UxConstants.motionSmall } }
        }
        Image {
            objectName: "groupSpinner"
            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            opacity: header.searching ? 1 : 0
            visible: opacity > 0
            source: visible && brandedImgs ? brandedImgs.pathPrefix() + "components/spinners/loading_spinner_20.png" : ""
            Behavior on opacity { NumberAnimation { duration: UxConstants.motionSmall } }
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: header.searching && header.visible
            }
        }
    }
}
