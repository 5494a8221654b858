import QtQuick 2.15
import Quorvane 2.0

// The settings button at the foot of the left pane: a click shows the settings view, a right
// click opens the call-settings menu. Its badge warns while calls may not reach the user.
Item {
    id: button

    property QtObject toolTip: null
    property bool active: false
    // The left-pane button's own tooltip.
    property string buttonToolTip: qsTr("Options")

    readonly property QtObject helper: typeof rootWindow !== "undefined" && rootWindow
                                       ? rootWindow.callSettingsToolbarHelper : null
    readonly property bool callForwardAlwaysActive: helper ? helper.callForwardAlwaysActive : false
    readonly property bool doNotDisturbActive: helper ? helper.doNotDisturbActive : false
    readonly property bool remoteOfficeActive: helper ? helper.remoteOfficeActive : false
    readonly property bool remoteOfficeNumberEmpty: helper ? helper.remoteOfficeNumberEmpty : true
    readonly property bool voiceMessagingActive: helper ? helper.voiceMessagingActive : false
    readonly property bool noAnswerNumberOfRingsAreInvalid: helper ? helper.noAnswerNumberOfRingsAreInvalid : false
    readonly property bool showBadge: callForwardAlwaysActive || doNotDisturbActive
                                      || (remoteOfficeActive && !remoteOfficeNumberEmpty)
                                      || (voiceMessagingActive && noAnswerNumberOfRingsAreInvalid)
    property string accessibleText: buttonToolTip

    signal clicked()

    function toolTipText() {
        var extra = helper ? helper.getCallSettingsTooltip() : ""
        return extra !== "" ? buttonToolTip + "\n" + extra : buttonToolTip
    }
    function updateAccessibleText() { accessibleText = toolTipText() }

    onCallForwardAlwaysActiveChanged: updateAccessibleText()
    onDoNotDisturbActiveChanged: updateAccessibleText()
    onRemoteOfficeActiveChanged: updateAccessibleText()
    onRemoteOfficeNumberEmptyChanged: updateAccessibleText()
    onNoAnswerNumberOfRingsAreInvalidChanged: updateAccessibleText()
    Component.onCompleted: updateAccessibleText()

    objectName: "settingsButton"
    Accessible.role: Accessible.Button
    Accessible.name: accessibleText

    Rectangle {
        anchors.centerIn: parent
        width: 44
        height: 40
        radius: 6
        color: newZulkStyle.getColor("SelectedNavIconBackground")
        visible: button.active || area.containsMouse
        opacity: button.active ? 1 : 0.6
    }
    Image {
        id: icon
        objectName: "settingsButtonIcon"
        anchors.centerIn: parent
        width: 24
        height: 24
        sourceSize.width: 24
        sourceSize.height: 24
        source: typeof brandedImgs !== "undefined" && brandedImgs
                ? brandedImgs.pathPrefix() + "windows/AppNav/callsettings" + (button.active ? "_filled" : "")
                  + "_normal.png" : ""
    }
    Rectangle {
        objectName: "settingsButtonBadge"
        visible: button.showBadge
        x: icon.x + icon.width - 6
        y: icon.y - 4
        width: 10
        height: 10
        radius: 5
        color: newZulkStyle.getColor("BadgeBackground")
    }
    MouseArea {
        id: area
        objectName: "settingsButtonArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: {
            if (mouse.button !== Qt.RightButton)
                button.clicked()
            else if (button.helper)
                rootWindow.openMenu(null, Qt.point(0, 0), false, button.helper.menuModel)
        }
        onContainsMouseChanged: {
            if (!button.toolTip)
                return
            if (containsMouse)
                button.toolTip.showToolTip(button.toolTipText())
            else
                button.toolTip.hideToolTip()
        }
    }
}
