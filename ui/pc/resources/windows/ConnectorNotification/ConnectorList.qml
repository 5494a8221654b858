import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import Quorvane 2.0
import Quorvane.Controls 2.0

Rectangle {
    id: root
    width: 640
    height: 160
    color: "transparent"

    ScrollBar {
        id: scrollBar
        objectName: "scrollBar"
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: parent.right
    }

    ListView {
        id: list
        objectName: "connectorList"
        anchors.fill: parent
        anchors.margins: 2
        anchors.rightMargin: 6
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: addinsModel
        QQC2.ScrollBar.vertical: scrollBar

        delegate: Rectangle {
            id: row
            objectName: "connectorRow"
            property bool expanded: true
            readonly property QtObject addin: model.modelData
            readonly property QtObject connector: model.connector
            width: list.width
            height: content.height + 8
            color: index % 2 === 0 ? newZulkStyle.getColor("ContentBackground") : "transparent"

            Column {
                id: content
                x: 2
                y: 4
                width: parent.width - 4
                spacing: 2

                Item {
                    width: content.width
                    height: 24

                    TextButton {
                        id: expandButton
                        objectName: "expandButton"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        label: row.expanded ? "-" : "+"
                        onClicked: row.expanded = !row.expanded
                    }
                    TextLabel {
                        objectName: "connectorName"
                        anchors.left: expandButton.right
                        anchors.leftMargin: 6
                        anchors.right: buttons.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 11
                        text: row.addin ? row.addin.name : ""
                    }
                    Row {
                        id: buttons
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        TextButton {
                            objectName: "enableButton"
                            height: 24
                            label: qsTr("Enable") + languageChangeProperty
                            onClicked: if (row.connector) row.connector.state = ConnectorData.Accepted
                        }
                        TextButton {
                            objectName: "disableButton"
                            height: 24
                            label: qsTr("Disable") + languageChangeProperty
                            onClicked: if (row.connector) row.connector.state = ConnectorData.Rejected
                        }
                    }
                }

                Column {
                    objectName: "details"
                    visible: row.expanded
                    x: expandButton.x
                    TextLabel {
                        objectName: "vendorLine"
                        text: qsTr("Vendor Name: %1").arg(row.addin ? row.addin.vendor : "") + languageChangeProperty
                    }
                    TextLabel {
                        objectName: "descriptionLine"
                        text: qsTr("Description: %1").arg(row.addin ? row.addin.description : "") + languageChangeProperty
                    }
                    TextLabel {
                        objectName: "versionLine"
                        text: qsTr("Version: %1").arg(row.addin ? row.addin.version : "") + languageChangeProperty
                    }
                }
            }
        }
    }
}
