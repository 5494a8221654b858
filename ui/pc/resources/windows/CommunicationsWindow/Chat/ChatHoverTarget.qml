import QtQuick 2.15
import Quorvane 2.0

// The hover area on a row header's thread icon: resting on it narrows the thread model to the
// hovered thread and asks the window for the thread preview.
MouseArea {
    id: target
    objectName: "chatHoverTarget"
    width: 36
    height: 36
    hoverEnabled: true
    acceptedButtons: Qt.NoButton

    property string parentId: ""
    property QtObject commsUiData: null
    // Set by the header from its row.
    property bool inAThread: false
    property bool inThreadView: false

    readonly property QtObject threadModel: commsUiData ? commsUiData.messageThreadModel : null
    readonly property alias restPending: restTimer.running

    onEntered: {
        if (inAThread && !inThreadView) {
            restTimer.restart()
            return
        }
        restTimer.stop()
        if (threadModel)
            threadModel.activeFilter = ""
    }

    Timer {
        id: restTimer
        interval: UxConstants.motionLarge
        onTriggered: {
            // A pointer that has left in the meantime changes nothing.
            if (!target.containsMouse || !target.threadModel)
                return
            target.threadModel.activeFilter = target.parentId
            if (typeof rootWindow !== "undefined" && rootWindow
                    && typeof rootWindow.showPluvoThreadMouseOver === "function")
                rootWindow.showPluvoThreadMouseOver(target.commsUiData)
        }
    }
}
