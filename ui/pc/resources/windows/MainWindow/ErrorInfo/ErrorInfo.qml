import QtQuick 2.3
import QtQuick.Controls 1.3 as Controls
import Quorvane 2.0
import Quorvane.Controls 2.0

// The banner strip: one thin bar per row of errorInfoModel, with "More" for a row that has a
// description and "Close" for a row that may be ignored.
Rectangle {
    id: errorInfo

    property int delegateHeight: 28

    color: newZulkStyle.getColor("ContentBackground")
    height: list.count * delegateHeight

    Behavior on height {
        NumberAnimation { duration: 400; easing.type: Easing.OutBack; easing.overshoot: 1.75 }
    }

    ListView {
        id: list
        objectName: "errorInfoList"
        width: parent.width
        height: contentHeight
        interactive: false
        model: errorInfoModel

        delegate: Rectangle {
            id: bar
            objectName: "errorInfoRow"
            width: list.width
            height: 0
            color: newZulkStyle.getColor("AppNotificationBackground")
            state: index >= 0 ? "item" : ""

            states: State {
                name: "item"
                PropertyChanges { target: bar; height: errorInfo.delegateHeight }
            }
            transitions: Transition {
                to: ""
                SequentialAnimation {
                    PauseAnimation { duration: UxConstants.motionExpressive }
                    PropertyAction { target: bar; property: "height" }
                }
            }

            ListView.onAdd: SequentialAnimation {
                PropertyAction { target: bar; property: "opacity"; value: 0.25 }
                PauseAnimation { duration: UxConstants.motionSmall }
                NumberAnimation {
                    target: bar; property: "opacity"; from: 0.25; to: 1.0
                    duration: UxConstants.motionLarge; easing.type: UxConstants.easingOut
                }
            }
            ListView.onRemove: SequentialAnimation {
                PropertyAction { target: bar; property: "ListView.delayRemove"; value: true }
                NumberAnimation {
                    target: bar; property: "opacity"; from: 1.0; to: 0
                    duration: UxConstants.motionExpressive; easing.type: UxConstants.easingOut
                }
                PropertyAction { target: bar; property: "ListView.delayRemove"; value: false }
            }

            Row {
                id: content
                height: errorInfo.delegateHeight
                width: parent.width
                spacing: 6
                clip: true

                Rectangle {
                    width: 4
                    height: parent.height
                    color: newZulkStyle.getColor("AppNotification")
                }

                TextLabel {
                    id: title
                    objectName: "errorInfoTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 6
                    activeFocusOnTab: visible
                    text: model.display
                    font.pixelSize: 10
                    elide: Text.ElideRight
                    color: newZulkStyle.getColor("AppNotificationText")
                    width: content.width - 4 - 6 - leftPadding
                           - (more.visible ? more.width + 6 : 0)
                           - (close.visible ? close.width + 6 : 0) - 16
                }

                TextLabel {
                    id: more
                    objectName: "errorInfoMore"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: model.statusTip !== undefined && model.statusTip !== ""
                    activeFocusOnTab: visible
                    text: qsTr("More") + rootWindow.languageChangeProperty
                    font.pixelSize: 10
                    font.underline: true
                    color: newZulkStyle.getColor("AppNotificationText")
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("More") + rootWindow.languageChangeProperty
                    Accessible.onPressAction: errorInfoModel.showExtendedInfo(index)
                    Keys.onReturnPressed: errorInfoModel.showExtendedInfo(index)
                    Keys.onEnterPressed: errorInfoModel.showExtendedInfo(index)

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: errorInfoModel.showExtendedInfo(index)
                    }
                }

                TextLabel {
                    id: close
                    objectName: "errorInfoClose"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: model.allowIgnore === true
                    activeFocusOnTab: visible
                    text: qsTr("Close") + rootWindow.languageChangeProperty
                    font.pixelSize: 10
                    font.underline: true
                    color: newZulkStyle.getColor("AppNotificationText")
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Click to close this notification") + rootWindow.languageChangeProperty
                    Keys.onReturnPressed: errorInfoModel.infoIgnored(index)
                    Keys.onEnterPressed: errorInfoModel.infoIgnored(index)

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        hoverEnabled: true
                        onClicked: errorInfoModel.infoIgnored(index)
                    }
                }
            }
        }
    }
}
