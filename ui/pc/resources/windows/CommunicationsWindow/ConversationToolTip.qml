import QtQuick 2.15
import Quorvane 2.0

// The one tooltip of a conversation view: the children named in sources ask it for their
// texts through their showTooltip and hideTooltip signals.
ToolTip {
    id: toolTip
    objectName: "conversationToolTip"

    property var sources: []
    property var connected: []

    function follow() {
        for (var i = 0; i < sources.length; ++i) {
            var source = sources[i]
            if (!source || connected.indexOf(source) >= 0)
                continue
            source.showTooltip.connect(toolTip.show)
            source.hideTooltip.connect(toolTip.hide)
            connected = connected.concat([source])
        }
    }
    function show(text) {
        showToolTip(text)
    }
    function hide() {
        hideToolTip()
    }

    onSourcesChanged: follow()
    Component.onCompleted: follow()
    // A view that goes away takes its tooltip with it.
    Component.onDestruction: hideToolTip()
}
