import QtQuick 2.15
import "../Vesto"

// A web page opened as a tab of the main window.
Item {
    id: webTab
    objectName: "webTab"

    property QtObject tabData: null

    WebEngineViewBase {
        anchors.fill: parent
        url: webTab.tabData ? webTab.tabData.url : ""
        openNewViewRequestInside: true
    }
}
