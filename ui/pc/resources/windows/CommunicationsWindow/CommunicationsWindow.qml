import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0 as QC

// The window of one conversation or one creation tab: the shared conversation view, or the
// creation form, loaded once the window is up.
QC.Window {
    id: root
    objectName: "communicationsWindowRoot"
    width: 756
    height: 598
    color: newZulkStyle.getColor("ContentBackground")
    menuModel: commsSessionUiData && commsSessionUiData.menuBarHandler
               ? commsSessionUiData.menuBarHandler.menuModel : null
    windowContext: commsSessionUiData && commsSessionUiData.menuBarHandler
                   ? commsSessionUiData.menuBarHandler.windowContext : 0
    tabsAreVisible: false
    menuBar: commsMenuBar

    readonly property bool showTitleLine: Qt.platform.os !== "windows"

    // The conversation's own menus: its calls, sharing, participants and window items. Its
    // place stays while the menus are being made, so the view does not jump under the pointer.
    QC.MenuBar {
        id: commsMenuBar
        objectName: "menuBar"
        width: parent.width
        menuModel: root.menuModel
    }

    Label {
        id: titleLine
        objectName: "titleLine"
        anchors.top: commsMenuBar.bottom
        visible: root.showTitleLine
        width: parent.width
        height: visible ? 22 : 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 12
        color: newZulkStyle.getColor("PrimaryContentText")
        text: rootWindow.productName
    }

    // The banner's place grows and shrinks smoothly, so the conversation below slides
    // instead of jumping when a row comes or goes.
    Item {
        id: errorBannerArea
        objectName: "errorBannerArea"
        anchors.top: titleLine.bottom
        width: parent.width
        height: errorBanner.height
        clip: true
        Behavior on height { NumberAnimation { duration: UxConstants.motionLarge } }

        Loader {
            id: errorBanner
            objectName: "errorBanner"
            active: AppInfo.isOndrelVariant
            width: parent.width
            source: "qrc:/windows/MainWindow/ErrorInfo/ErrorInfo.qml"
        }
    }

    Loader {
        id: actionsEnabler
        objectName: "actionsEnabler"
        active: AppInfo.isOndrelVariant
        source: "qrc:/modules/Quorvane/Utils/ActionsEnabler.qml"
    }

    Loader {
        id: content
        objectName: "communicationsWindowContent"
        anchors.top: errorBannerArea.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        asynchronous: true
        // The view is placed in the window while it is still being made, with its parts not
        // yet where they go: it shows, and takes input, once whole and laid out for a window.
        visible: status === Loader.Ready
        source: commsSessionUiData ? "CommunicationUi.qml"
              : creationUiData ? "qrc:/windows/MainWindow/CreationUi/CreationUi.qml" : ""
        onLoaded: item.usedInCommsWindow = true
    }

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: content
        running: content.status !== Loader.Ready
        visible: running
    }
}
