import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// A drop-down over a list model. Each entry is drawn by delegateSource, whose item finds the
// row's roles in parent.entry, its row in parent.entryIndex and parent.current for the
// current row. Up and Down ask for the previous and next entry.
FocusScope {
    id: selector

    property var menuModel: null
    property Component delegateSource: null
    property string titleString: ""
    property int currentIndex: -1
    property int delegateHeight: 28
    property int maxListHeight: 230
    readonly property bool expanded: list.opened

    signal activated(int type)
    signal nextItem()
    signal prevItem()

    function open() { list.open() }
    function close() { list.close() }

    implicitHeight: 32
    activeFocusOnTab: true

    Accessible.role: Accessible.ComboBox
    Accessible.name: titleString

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Up:
            selector.prevItem()
            break
        case Qt.Key_Down:
            selector.nextItem()
            break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (list.opened)
                list.close()
            else
                list.open()
            break
        default:
            return
        }
        event.accepted = true
    }

    Rectangle {
        id: header
        anchors.fill: parent
        color: newZulkStyle ? newZulkStyle.getColor("LoginCellBackground") : "white"
        border.width: 1
        border.color: newZulkStyle ? newZulkStyle.getColor(selector.activeFocus ? "LoginTextSelected" : "LoginCheckBox")
                                   : "gray"

        TextLabel {
            objectName: "navSelectorTitle"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.right: arrow.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: selector.titleString
        }
        Image {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: brandedImgs ? brandedImgs.pathPrefix() + "components/arrows/dropdown_arrow_normal.png" : ""
            rotation: list.opened ? 180 : 0
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                selector.forceActiveFocus()
                if (list.opened)
                    list.close()
                else
                    list.open()
            }
        }
    }

    QQC2.Popup {
        id: list
        objectName: "navSelectorList"
        y: selector.height
        width: selector.width
        height: Math.min(selector.maxListHeight, entries.contentHeight + topPadding + bottomPadding)
        padding: 1

        background: Rectangle {
            color: newZulkStyle ? newZulkStyle.getColor("LoginCellBackground") : "white"
            border.width: 1
            border.color: newZulkStyle ? newZulkStyle.getColor("LoginCheckBox") : "gray"
        }

        contentItem: ListView {
            id: entries
            clip: true
            model: selector.menuModel
            currentIndex: selector.currentIndex
            boundsBehavior: Flickable.StopAtBounds
            delegate: Loader {
                id: row
                readonly property var entry: model
                readonly property int entryIndex: index
                readonly property bool current: index === selector.currentIndex
                width: entries.width
                height: selector.delegateHeight
                sourceComponent: selector.delegateSource

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    color: newZulkStyle ? newZulkStyle.getColor(rowMouse.containsMouse ? "ListHoverBackground" : "ListSelectedBackground")
                                        : "lightgray"
                    visible: rowMouse.containsMouse || row.current
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        list.close()
                        selector.activated(row.entryIndex)
                    }
                }
            }
        }
    }
}
