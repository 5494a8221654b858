import QtQuick 2.15
import Quorvane 2.0

// The controls of a conversation's call, shown while the call is under way. Mute, hold and end
// run the conversation's menu actions, video its core action; share opens the choice of what to
// share; the keypad sends its keys on the call.
Column {
    id: controls
    objectName: "callControls"

    // The core conversation whose call is controlled.
    property QtObject session: null
    // Its state object where the view has one (the conversation view); the main window's rows
    // reach the menu actions through the window instead.
    property QtObject uiData: null
    // Where a call menu is there to open, its button shows.
    property bool hasCallMenu: false
    // The window's one tooltip, which the buttons ask for their texts.
    property QtObject toolTip: null

    signal callMenuRequested(Item button)
    // The main window's "More": the active communication's own menu.
    signal moreRequested(Item button)

    readonly property QtObject call: session ? session.call : null
    readonly property int callState: call ? call.state : 0
    // Idle, disconnected and still ringing here are no call to control.
    readonly property bool inCall: call !== null && callState !== Call.Idle && callState !== Call.Disconnected
                                   && callState !== Call.WaitingForUs

    readonly property QtObject endAction: menuAction(CommunicationsWindowMenuActions.ActionEndCommunications)
    readonly property QtObject muteAction: menuAction(CommunicationsWindowMenuActions.ActionMuteMic)
    readonly property QtObject holdAction: menuAction(CommunicationsWindowMenuActions.ActionHoldCall)
    readonly property QtObject videoAction: coreAction(Action.VideoCall, actionsScanned)
    // The own video runs (2 and above), whatever kind of call carries it.
    readonly property bool videoRuns: call !== null && call.videoState >= 2
    // Transfer, conference and park have buttons of their own only where the configuration
    // switches them on; looked up again as the call changes, since its actions come with the call.
    readonly property QtObject transferAction: buttonAction(CommunicationsWindowMenuActions.ActionTransferCallNew, callState)
    readonly property QtObject conferenceAction: buttonAction(CommunicationsWindowMenuActions.ActionAddParticipantsNew, callState)
    readonly property QtObject parkAction: buttonAction(CommunicationsWindowMenuActions.ActionCallPark, callState)
    // Counts the scan's changes, so that the core actions are looked up again.
    property int actionsScanned: 0

    function menuAction(type) {
        if (!session)
            return null
        if (uiData)
            return uiData.getCallMenuAction(type)
        return typeof rootWindow !== "undefined" && rootWindow && rootWindow.getCallMenuAction
               ? rootWindow.getCallMenuAction(session, type) : null
    }
    readonly property QtObject popupMenus: typeof menuHandler !== "undefined" && menuHandler ? menuHandler : null
    function buttonAction(type, state) {
        if (!session || !inCall || !buttonSwitchedOn(type))
            return null
        // The main window's rows ask the popup-menu handler for the conversation's action.
        return !uiData && popupMenus ? popupMenus.getCommsWindowAction(session, type) : menuAction(type)
    }
    // An assistant's transfer of an executive's call picks among the executives.
    function transfer() {
        if (!uiData && popupMenus && call && call.isExecutiveCall())
            popupMenus.showExecutiveCallTransferMenu(session)
        else
            transferAction.trigger()
    }
    function buttonSwitchedOn(type) {
        if (typeof menuHandler !== "undefined" && menuHandler)
            return menuHandler.getButtonEnabled(type)
        var config = typeof rootWindow !== "undefined" && rootWindow ? rootWindow.configXml : null
        if (!config)
            return false
        if (type === CommunicationsWindowMenuActions.ActionTransferCallNew)
            return config.transferButtonEnabled
        if (type === CommunicationsWindowMenuActions.ActionAddParticipantsNew)
            return config.conferenceButtonEnabled
        return type === CommunicationsWindowMenuActions.ActionCallPark && config.callParkButtonEnabled
    }
    function coreAction(id, scanned) {
        for (var row = 0; row < actionsScan.count; ++row) {
            var item = actionsScan.itemAt(row)
            if (item && item.coreAction && item.coreAction.actionId === id)
                return item.coreAction
        }
        return null
    }
    // The menu's texts carry their mnemonic.
    function plain(text) {
        return text ? text.replace("&", "") : ""
    }

    visible: inCall
    spacing: 8

    Repeater {
        id: actionsScan
        model: controls.uiData ? controls.uiData.actionsProvider : null
        onItemAdded: ++controls.actionsScanned
        onItemRemoved: ++controls.actionsScanned
        delegate: Item {
            readonly property QtObject coreAction: model.action
            visible: false
        }
    }

    CenteredFlow {
        id: buttons
        objectName: "callControlButtons"
        width: controls.width
        spacing: 12

        CallControlButton {
            objectName: "callControlMute"
            toolTip: controls.toolTip
            iconName: checked ? "callcontrol_muted" : "callcontrol_mute"
            text: controls.muteAction ? controls.plain(controls.muteAction.text) : qsTr("Mute Microphone")
            checked: controls.call !== null && controls.call.microphoneMuted
            enabled: controls.muteAction !== null && controls.muteAction.enabled
            onClicked: controls.muteAction.trigger()
        }
        CallControlButton {
            objectName: "callControlHold"
            toolTip: controls.toolTip
            iconName: controls.callState === Call.OnHold || controls.callState === Call.BothHold
                      ? "callcontrol_resume" : "callcontrol_hold"
            text: controls.holdAction ? controls.plain(controls.holdAction.text) : qsTr("Hold Call")
            enabled: controls.holdAction !== null && controls.holdAction.enabled
            onClicked: controls.holdAction.trigger()
        }
        CallControlButton {
            id: keypadButton
            objectName: "callControlKeypad"
            toolTip: controls.toolTip
            iconName: "callcontrol_keypad"
            text: qsTr("Keypad")
            checkable: true
            enabled: controls.callState === Call.Connected || controls.callState === Call.Accepted
            onEnabledChanged: if (!enabled) checked = false
            onCheckedChanged: if (!checked) keypadDigits.sent = ""
        }
        CallControlButton {
            objectName: "callControlVideo"
            toolTip: controls.toolTip
            // The flow places every child with a size: a hidden one gives up its place.
            width: visible ? implicitWidth : 0
            iconName: "callcontrol_video"
            // Pressed while the own video runs; a press stops or starts it.
            checked: controls.videoRuns
            text: checked ? qsTr("Stop Video") : qsTr("Start Video")
            visible: controls.videoAction !== null && controls.videoAction.enabled
            onClicked: controls.videoAction.trigger()
        }
        // Opens the choice of what to share, as the conversation's own share button does.
        ConversationShareButton {
            objectName: "callControlShare"
            toolTip: controls.toolTip
            // The flow places every child with a size: a hidden one gives up its place.
            width: visible ? implicitWidth : 0
            uiData: controls.uiData
            session: controls.session
        }
        CallControlButton {
            objectName: "callControlTransfer"
            toolTip: controls.toolTip
            // The flow places every child with a size: a hidden one gives up its place.
            width: visible ? implicitWidth : 0
            iconName: "transfer_call"
            text: qsTr("Transfer")
            visible: controls.transferAction !== null
            enabled: controls.transferAction !== null && controls.transferAction.enabled
            onClicked: controls.transfer()
        }
        CallControlButton {
            objectName: "callControlConference"
            toolTip: controls.toolTip
            width: visible ? implicitWidth : 0
            iconName: "conference_call"
            text: qsTr("Conference")
            visible: controls.conferenceAction !== null
            enabled: controls.conferenceAction !== null && controls.conferenceAction.enabled
            onClicked: controls.conferenceAction.trigger()
        }
        CallControlButton {
            objectName: "callControlPark"
            toolTip: controls.toolTip
            width: visible ? implicitWidth : 0
            iconName: "park_call"
            text: qsTr("Park Call")
            visible: controls.parkAction !== null
            enabled: controls.parkAction !== null && controls.parkAction.enabled
            onClicked: controls.parkAction.trigger()
        }
        CallControlButton {
            objectName: "callControlEnd"
            toolTip: controls.toolTip
            iconName: "callcontrol_end"
            destructive: true
            text: controls.endAction ? controls.plain(controls.endAction.text) : qsTr("End Call")
            enabled: controls.endAction !== null && controls.endAction.enabled
            onClicked: controls.endAction.trigger()
        }
        CallControlButton {
            id: menuButton
            objectName: "callControlMenu"
            toolTip: controls.toolTip
            // After the end button: the call's own controls come first. The flow places every
            // child with a size: a hidden one gives up its place.
            width: visible ? implicitWidth : 0
            iconName: "callcontrol_more"
            text: qsTr("More Call Actions")
            visible: controls.hasCallMenu
            onClicked: controls.callMenuRequested(menuButton)
        }
        CallControlButton {
            id: moreButton
            objectName: "callControlMore"
            toolTip: controls.toolTip
            // The flow places every child with a size: a hidden one gives up its place.
            width: visible ? implicitWidth : 0
            iconName: "callcontrol_options"
            text: qsTr("More")
            visible: !controls.uiData && controls.popupMenus !== null
            onClicked: controls.moreRequested(moreButton)
        }
    }

    // The keys sent since the keypad opened, over the keys, so that the user sees what the call
    // received.
    Text {
        id: keypadDigits
        objectName: "callControlKeypadDigits"
        property string sent: ""
        width: parent.width
        height: visible ? 16 : 0
        visible: keypadButton.checked
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideLeft
        font.pixelSize: 13
        color: newZulkStyle.getColor("PrimaryContentText")
        text: sent
    }

    // The keys exist while the keypad is open: most calls never open it.
    Loader {
        id: keypad
        anchors.horizontalCenter: parent.horizontalCenter
        active: keypadButton.checked
        visible: active
        // Laid out at once: keys left for a frame where the column first puts them, over the
        // buttons, would take the pointer's hover from the button just pressed.
        onVisibleChanged: {
            if (!visible || !item)
                return
            item.forceLayout()
            controls.forceLayout()
        }
        sourceComponent: Grid {
            objectName: "callControlKeypadKeys"
            // An active row of the main window holds the open keypad whole only as two rows of
            // six small keys; a conversation view has room for the telephone's four rows of three.
            columns: controls.uiData ? 3 : 6
            spacing: 4

            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]
                delegate: CallControlButton {
                    objectName: "callControlKey" + modelData
                    toolTip: controls.toolTip
                    implicitWidth: 30
                    implicitHeight: 30
                    text: modelData
                    onClicked: {
                        if (!controls.call)
                            return
                        controls.call.sendDtmf(modelData)
                        keypadDigits.sent += modelData
                    }
                }
            }
        }
    }
}
