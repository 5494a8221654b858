import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0

// The main window's search field: what is typed goes to the search manager, which searches
// once the typing pauses.
Rectangle {
    id: bar

    property QtObject searchManager: null
    readonly property alias text: input.text
    readonly property bool inputFocused: input.activeFocus

    function styleColor(name) { return newZulkStyle.getColor(name) }
    function clear() { input.text = "" }
    function focusInput() { input.forceActiveFocus() }
    function clearSearches() {
        if (searchManager)
            searchManager.clearSearches()
    }
    function openSearch() {
        if (searchManager && !searchManager.active)
            searchManager.active = true
    }

    implicitHeight: 28
    radius: height / 2
    color: styleColor("ContentBackground")
    border.color: input.activeFocus ? styleColor("PrimaryButton") : styleColor("PrimarySeparator")

    Image {
        id: magnifier
        objectName: "searchIcon"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        source: brandedImgs ? brandedImgs.pathPrefix() + "components/inputs/search_hover.png" : ""
    }

    QQC2.TextField {
        id: input
        objectName: "searchField"
        anchors.left: magnifier.right
        anchors.right: clearButton.visible ? clearButton.left : parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: 4
        anchors.rightMargin: clearButton.visible ? 2 : 10
        leftPadding: 2
        rightPadding: 2
        topPadding: 0
        bottomPadding: 0
        verticalAlignment: TextInput.AlignVCenter
        maximumLength: 100
        validator: TabRemoverRegExpValidator { regExp: /.*/ }
        selectByMouse: true
        // The selection outlives the focus moving into the field's menu.
        persistentSelection: true
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 13
        color: bar.styleColor("PrimaryContentText")
        selectionColor: bar.styleColor("LoginTextSelected")
        Accessible.name: qsTr("Search") + rootWindow.languageChangeProperty
        background: Item {}

        // Drawn by the view itself: the control's own placeholder fades the colour.
        Text {
            id: hint
            objectName: "searchHint"
            x: input.leftPadding
            width: input.width - input.leftPadding - input.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: input.length === 0
            elide: Text.ElideRight
            font: input.font
            color: bar.styleColor("SecondaryContentText")
            text: qsTr("Search") + rootWindow.languageChangeProperty
        }

        onTextChanged: {
            if (!bar.searchManager)
                return
            if (text.length > 0)
                bar.openSearch()
            bar.searchManager.searchText = text
        }
        onActiveFocusChanged: {
            const handler = rootWindow.textFieldActionsHandler
            if (activeFocus && (focusReason === Qt.MouseFocusReason || focusReason === Qt.TabFocusReason
                                || focusReason === Qt.BacktabFocusReason))
                bar.openSearch()
            if (handler) {
                if (activeFocus)
                    handler.selectedText = selectedText
                handler.setEnabled(activeFocus, input)
            }
        }
        onSelectedTextChanged: {
            if (activeFocus && rootWindow.textFieldActionsHandler)
                rootWindow.textFieldActionsHandler.selectedText = selectedText
        }

        Keys.onEscapePressed: bar.clearSearches()
        Keys.onReturnPressed: if (text.length === 0) bar.clearSearches()
        Keys.onEnterPressed: if (text.length === 0) bar.clearSearches()
        Keys.onReleased: {
            if (event.key === Qt.Key_Down) {
                rootWindow.selectFirst()
                event.accepted = true
            }
        }

        // The right button opens the window's menu for the field; the cursor and the
        // selection stay where they were.
        MouseArea {
            objectName: "searchFieldMenuArea"
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            cursorShape: Qt.IBeamCursor
            onClicked: {
                const start = input.selectionStart
                const end = input.selectionEnd
                const cursor = input.cursorPosition
                input.forceActiveFocus()
                if (start !== end)
                    input.select(cursor === start ? end : start, cursor)
                else
                    input.cursorPosition = cursor
                if (typeof menuHandler !== "undefined" && menuHandler)
                    menuHandler.openSearchFieldMenu()
            }
        }
    }

    Rectangle {
        id: clearButton
        objectName: "searchClearButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: width / 2
        visible: input.length > 0
        color: clearArea.containsMouse || activeFocus ? bar.styleColor("HoverBackground") : "transparent"
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Clear the search and dial text.") + rootWindow.languageChangeProperty
        Accessible.onPressAction: bar.clear()
        Keys.onPressed: {
            if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                bar.clear()
                event.accepted = true
            }
        }

        Image {
            anchors.centerIn: parent
            width: 12
            height: 12
            sourceSize: Qt.size(12, 12)
            source: brandedImgs ? brandedImgs.pathPrefix() + "components/inputs/close_normal.png" : ""
        }
        MouseArea {
            id: clearArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                bar.clear()
                input.forceActiveFocus()
            }
        }
    }

    Connections {
        target: bar.searchManager
        function onActiveChanged(active) {
            if (!active)
                input.text = ""
        }
        function onSearchTextChanged(text) {
            if (input.text !== text)
                input.text = text
        }
    }
}
