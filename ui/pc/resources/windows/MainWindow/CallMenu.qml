import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import Quorvane 2.0

// The menu of a call's further actions over the call controls: recording, transfer,
// conference, park and dial pad, with the transfer and conference targets as sub-menus,
// then the audio device and the volume.
Rectangle {
    id: menu

    // The conversation whose call the menu acts on, and its state object outside the left pane.
    property QtObject session: null
    property QtObject uiData: null
    property QtObject audioHelper: null
    // The free space the window has for the menu (0: no limit but maxMenuHeight).
    property int maxHeight: 0
    // In the main window's active communications (true) or in the conversation view.
    property bool isInLeftPane: true
    property bool useGroupMessaging: false
    property Item topAnchor: null
    property real anchorOffset: 0
    readonly property int itemHeight: 40
    // Six rows by default; the conversation view asks for seven.
    property int maxMenuHeight: maxHeight > 0 ? maxHeight : 6 * itemHeight

    // The rows shown, each {name, text, icon, action, subMenuId, subMenu}.
    property var entries: []
    // The row whose sub-menu is open, or -1.
    property int openSubMenu: -1
    // Counts the call's recording changes, so the recording icons follow while the menu shows.
    property int recordingChanges: 0

    signal closeRequested()

    readonly property bool audioEnabled: audioHelper !== null && !useGroupMessaging && session !== null
                                         && session.call !== null

    width: Math.max(audioRow.implicitWidth + 24, 182)
    height: Math.min(content.implicitHeight, maxMenuHeight)
    radius: 4
    clip: true
    color: newZulkStyle.getColor("ContentBackground")
    border.color: newZulkStyle.getColor("PrimarySeparator")

    function callMenuAction(type) {
        if (!session || type < 0)
            return null
        if (isInLeftPane)
            return typeof rootWindow !== "undefined" && rootWindow ? rootWindow.getCallMenuAction(session, type) : null
        return uiData ? uiData.getCallMenuAction(type) : null
    }
    function callSubMenu(type) {
        if (!session || type < 0)
            return []
        if (isInLeftPane)
            return typeof rootWindow !== "undefined" && rootWindow ? rootWindow.getCallSubMenu(session, type) : []
        return uiData ? uiData.getCallSubMenu(type) : []
    }
    // The recording entries have their icons by recording state; targets have none.
    function subMenuIcon(index, action) {
        if (!session || openSubMenu < 0 || openSubMenu >= entries.length || entries[openSubMenu].subMenuId
                !== CommunicationsWindowMenuActions.ActionCallRecordSubmenu)
            return ""
        if (!isInLeftPane)
            return uiData ? uiData.getCallActionIcon(action) : ""
        var type = index === 0 ? CommunicationsWindowMenuActions.ActionCallRecordStart
                               : CommunicationsWindowMenuActions.ActionCallRecordStop
        return typeof rootWindow !== "undefined" && rootWindow ? rootWindow.getCallActionIcon(session, type) : ""
    }
    // The record-start row's icon by the call's recording state.
    function recordStartIcon(action) {
        if (!session || !action)
            return ""
        if (!isInLeftPane)
            return uiData ? uiData.getCallActionIcon(action) : ""
        return typeof rootWindow !== "undefined" && rootWindow
               ? rootWindow.getCallActionIcon(session, CommunicationsWindowMenuActions.ActionCallRecordStart) : ""
    }
    function branded(path) {
        return typeof brandedImgs !== "undefined" && brandedImgs ? brandedImgs.pathPrefix() + path : ""
    }

    // Read anew each time the menu shows: the targets follow the conversations.
    function refresh() {
        openSubMenu = -1
        if (!session || session.isOndrel) {
            entries = []
            return
        }
        var A = CommunicationsWindowMenuActions
        var rows = []
        var controlPanel = !session.hasApiDisabledControlPanel()
        if (controlPanel) {
            rows.push({ name: "record_call", text: qsTr("Record") + languageChangeProperty,
                        icon: branded("windows/ActiveCommunications/record_call.png"),
                        actionId: A.ActionCallRecordSubmenu, subMenuId: A.ActionCallRecordSubmenu })
            rows.push({ name: "record_call_start", text: "", icon: "",
                        actionId: A.ActionCallRecordStart, subMenuId: -1 })
            var transfers = callSubMenu(A.ActionTransferCall)
            rows.push({ name: "transfer",
                        text: (transfers.length > 0 ? qsTr("Transfer to") : qsTr("Transfer")) + languageChangeProperty,
                        icon: branded("windows/ActiveCommunications/transfer_call.png"),
                        actionId: A.ActionTransferCallNew, subMenuId: A.ActionTransferCall, subMenu: transfers })
            var conferences = callSubMenu(A.ActionAddParticipants)
            rows.push({ name: "conference",
                        text: (conferences.length > 0 ? qsTr("Conference with") : qsTr("Conference"))
                              + languageChangeProperty,
                        icon: branded("windows/ActiveCommunications/conference_call.png"),
                        actionId: conferences.length > 0 ? A.ActionAddParticipants : A.ActionAddParticipantsNew,
                        subMenuId: A.ActionAddParticipants, subMenu: conferences })
            rows.push({ name: "parkCall", text: qsTr("Park Call") + languageChangeProperty,
                        icon: branded("windows/ActiveCommunications/park_call.png"),
                        actionId: A.ActionCallPark, subMenuId: -1 })
        }
        rows.push({ name: "dialpad", text: qsTr("Dialpad") + languageChangeProperty,
                    icon: branded("windows/ActiveCommunications/dialpad.png"), actionId: -1, subMenuId: -1 })

        var shown = []
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i]
            row.action = callMenuAction(row.actionId)
            if (row.subMenu === undefined)
                row.subMenu = row.subMenuId >= 0 ? callSubMenu(row.subMenuId) : []
            if (row.name === "record_call_start" && row.action)
                row.text = row.action.text.replace("&", "")
            var dialpad = row.name === "dialpad"
            var plainNew = row.actionId === A.ActionTransferCallNew || row.actionId === A.ActionAddParticipantsNew
            row.visible = (dialpad && !isInLeftPane)
                          || (row.action !== null && (row.action.enabled || !session.isMyRoom || !plainNew))
            row.enabled = dialpad || (row.action !== null && row.action.enabled)
            row.hasSubMenu = row.subMenuId >= 0 && row.subMenu.length > 0
            if (row.visible)
                shown.push(row)
        }
        entries = shown
    }

    // The nearest row from index on in the direction step that can be chosen.
    function focusRow(index, step) {
        for (var i = index; i >= 0 && i < rowRepeater.count; i += (step === undefined ? 1 : step)) {
            var row = rowRepeater.itemAt(i)
            if (row && row.enabled) {
                row.forceActiveFocus()
                return
            }
        }
    }
    function choose(index) {
        var row = entries[index]
        if (row.hasSubMenu) {
            openSubMenu = index
            subMenuPanel.focusFirst()
            return
        }
        openSubMenu = -1
        if (row.name === "dialpad") {
            if (!isInLeftPane && uiData)
                uiData.dialpadVisible = true
        } else if (row.action) {
            row.action.trigger()
        }
        closeRequested()
    }
    function closeSubMenu() {
        var row = openSubMenu
        openSubMenu = -1
        focusRow(row)
    }
    function closeLater() {
        closeTimer.restart()
    }

    onVisibleChanged: {
        if (visible) {
            refresh()
            // After the window's own focus handling of the opened menu.
            firstFocus.restart()
        } else {
            closeTimer.stop()
            openSubMenu = -1
        }
    }
    Keys.onEscapePressed: closeRequested()

    // A press outside or the window's deactivation closes the menu a moment later, so that the
    // press on the call-menu button does not open it again at once.
    Timer {
        id: firstFocus
        interval: 0
        onTriggered: if (menu.visible && menu.openSubMenu < 0) menu.focusRow(0, 1)
    }
    Timer {
        id: closeTimer
        objectName: "callMenuCloseTimer"
        interval: 200
        onTriggered: if (menu.visible) menu.closeRequested()
    }
    Connections {
        target: menu.session
        ignoreUnknownSignals: true
        function onCallRecordingStateChanged() { menu.recordingChanges++ }
    }
    Connections {
        target: menu.Window.window
        function onActiveChanged() {
            if (menu.visible && !menu.Window.active)
                menu.closeLater()
        }
    }
    MouseArea {
        id: outside
        objectName: "callMenuOutsidePress"
        parent: menu.Window.contentItem
        anchors.fill: parent
        z: 10000
        enabled: menu.visible
        onPressed: function(mouse) {
            var inside = menu.mapFromItem(outside, mouse.x, mouse.y)
            if (inside.x < 0 || inside.y < 0 || inside.x >= menu.width || inside.y >= menu.height)
                menu.closeLater()
            mouse.accepted = false
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: content.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            objectName: "callMenuScrollBar"
            policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Column {
            id: content
            width: flick.width

            Column {
                id: rows
                objectName: "callMenuRows"
                width: parent.width
                visible: menu.openSubMenu < 0

                Repeater {
                    id: rowRepeater
                    model: menu.entries
                    delegate: CallMenuItem {
                        objectName: "callMenuItem_" + modelData.name
                        width: rows.width
                        text: modelData.name === "record_call_start" && modelData.action
                              ? modelData.action.text.replace("&", "") : modelData.text
                        iconSource: modelData.name === "record_call_start"
                                    ? (menu.recordingChanges, menu.recordStartIcon(modelData.action)) : modelData.icon
                        enabled: modelData.enabled
                        hasSubMenu: modelData.hasSubMenu
                        onClicked: menu.choose(index)
                        onMoveNext: menu.focusRow(index + 1, 1)
                        onMovePrevious: menu.focusRow(index - 1, -1)
                        onLeave: menu.focusRow(index - 1, -1)
                    }
                }
            }

            CallSubMenu {
                id: subMenuPanel
                objectName: "callSubMenu"
                width: parent.width
                height: implicitHeight
                visible: menu.openSubMenu >= 0
                title: menu.openSubMenu >= 0 && menu.openSubMenu < menu.entries.length
                       ? menu.entries[menu.openSubMenu].text : ""
                entries: menu.openSubMenu >= 0 && menu.openSubMenu < menu.entries.length
                         ? menu.entries[menu.openSubMenu].subMenu : []
                recording: menu.openSubMenu >= 0 && menu.openSubMenu < menu.entries.length
                           && menu.entries[menu.openSubMenu].subMenuId
                              === CommunicationsWindowMenuActions.ActionCallRecordSubmenu
                iconFor: menu.subMenuIcon
                iconChanges: menu.recordingChanges
                onCloseRequested: menu.closeSubMenu()
                onTriggered: {
                    menu.openSubMenu = -1
                    menu.closeRequested()
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: newZulkStyle.getColor("PrimarySeparator")
            }

            Row {
                id: audioRow
                objectName: "callMenuAudioDevice"
                x: 12
                height: menu.itemHeight
                spacing: 8
                enabled: menu.audioEnabled
                opacity: enabled ? 1 : 0.5
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 12
                    color: newZulkStyle.getColor("PrimaryContentText")
                    text: qsTr("Headset") + languageChangeProperty
                }
                Switch {
                    objectName: "callMenuAudioDeviceToggle"
                    anchors.verticalCenter: parent.verticalCenter
                    checked: menu.audioHelper !== null && menu.audioHelper.usingHeadset
                    onToggled: if (menu.audioHelper) menu.audioHelper.usingHeadset = checked
                }
            }

            Slider {
                objectName: "callMenuVolume"
                x: 12
                width: parent.width - 24
                height: menu.itemHeight
                enabled: menu.audioEnabled
                from: 0
                to: 100
                value: menu.audioHelper !== null ? menu.audioHelper.systemVolume : 0
                onMoved: if (menu.audioHelper) menu.audioHelper.systemVolume = Math.round(value)
            }
        }
    }
}
