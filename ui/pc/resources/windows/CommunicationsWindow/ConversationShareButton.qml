import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Utils 2.0

// The conversation's share button: opens the choice of what to share, and closes it while open.
CallControlButton {
    id: button
    objectName: "conversationShareButton"

    property QtObject uiData: null
    property QtObject session: null

    readonly property bool selectorOpen: uiData !== null && uiData.shareDialogVisible

    ShareEnabler {
        id: shareEnabler
        session: button.session
    }

    iconName: "callcontrol_share"
    text: qsTr("Share Screen")
    checkable: false
    checked: selectorOpen
    visible: uiData !== null && (shareEnabler.canShare || selectorOpen)
    onClicked: {
        if (selectorOpen)
            uiData.closeShareTargetSelector()
        else
            uiData.openShareTargetSelector()
    }
}
