import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3

// The style window: the colour table by level, the font family and colour files.
Rectangle {
    id: root
    width: 375
    height: 400
    color: newZulkStyle.getColor("ContentBackground")

    readonly property int level: levelBox.currentIndex
    readonly property var colorIds: newZulkStyle.colorNames(level)

    Column {
        id: controls
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 6

        Row {
            id: fontRow
            objectName: "fontRow"
            visible: rootWindow.fontSelectorVisible
            spacing: 6
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Font family") + rootWindow.languageChangeProperty
            }
            TextField {
                objectName: "fontFamilyField"
                width: 220
                text: newZulkStyle.fontFamily
                onEditingFinished: {
                    if (text !== newZulkStyle.fontFamily)
                        newZulkStyle.fontFamily = text
                }
            }
        }

        ComboBox {
            id: levelBox
            objectName: "levelBox"
            width: 160
            model: [qsTr("Basic") + rootWindow.languageChangeProperty,
                    qsTr("Standard") + rootWindow.languageChangeProperty,
                    qsTr("Advanced") + rootWindow.languageChangeProperty]
        }

        Flow {
            width: parent.width
            spacing: 6
            Button {
                objectName: "randomizeButton"
                text: qsTr("Randomize") + rootWindow.languageChangeProperty
                onClicked: newZulkStyle.randomizeAll(root.level)
            }
            Button {
                objectName: "invertButton"
                text: qsTr("Invert") + rootWindow.languageChangeProperty
                onClicked: newZulkStyle.invertAll(root.level)
            }
            Button {
                objectName: "defaultsButton"
                text: qsTr("Defaults") + rootWindow.languageChangeProperty
                onClicked: newZulkStyle.setDefaults(root.level, true)
            }
            Button {
                objectName: "importButton"
                text: qsTr("Import...") + rootWindow.languageChangeProperty
                onClicked: importDialogComponent.createObject(root).open()
            }
            Button {
                objectName: "exportButton"
                text: qsTr("Export...") + rootWindow.languageChangeProperty
                onClicked: exportDialogComponent.createObject(root).open()
            }
        }
    }

    ListView {
        id: colorList
        objectName: "colorList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: controls.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 8
        clip: true
        model: root.colorIds
        delegate: Row {
            objectName: "colorRow_" + modelData
            spacing: 6
            height: 28
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                border.width: 1
                border.color: "black"
                color: newZulkStyle.getColor(modelData)
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: 170
                elide: Text.ElideRight
                text: modelData
            }
            TextField {
                objectName: "colorField"
                width: 110
                text: newZulkStyle.getColor(modelData).toString()
                onEditingFinished: newZulkStyle.changeColor(modelData, text)
            }
        }
    }

    // Made when asked for: a file dialog is a window of its own.
    Component {
        id: importDialogComponent
        FileDialog {
            title: qsTr("Import colours") + rootWindow.languageChangeProperty
            selectExisting: true
            nameFilters: [qsTr("Colour files (*.csv)") + rootWindow.languageChangeProperty]
            onAccepted: {
                newZulkStyle.importCsv(fileUrl, root.level)
                destroy()
            }
            onRejected: destroy()
        }
    }

    Component {
        id: exportDialogComponent
        FileDialog {
            title: qsTr("Export colours") + rootWindow.languageChangeProperty
            selectExisting: false
            nameFilters: [qsTr("Colour files (*.csv)") + rootWindow.languageChangeProperty]
            // The family goes along while its row is shown.
            onAccepted: {
                newZulkStyle.exportCsv(fileUrl, rootWindow.fontSelectorVisible, root.level)
                destroy()
            }
            onRejected: destroy()
        }
    }
}
