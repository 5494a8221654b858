import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import QtQuick.Window 2.15

// A drop-down over a list model. Each entry is drawn by delegateSource, whose item finds the
// row's roles in parent.entry, its row in parent.entryIndex and parent.current for the
// current row. While the list is open Up and Down move inside it and Return, Enter or Space
// choose; while it is closed they ask for the previous and next entry, unless stepWhileClosed
// is false.
FocusScope {
    id: selector

    property var menuModel: null
    property Component delegateSource: null
    property string titleString: ""
    // The current row, or, when activeType is set, the row whose "type" role equals it; such a
    // selector also reports the chosen row's type instead of its index.
    property int currentIndex: -1
    property int activeType: -1
    property int delegateHeight: 28
    property int maxListHeight: 10 * delegateHeight
    property bool stepWhileClosed: true

    // Look; the defaults are those of the sign-in window.
    property int buttonHeight: height
    property int buttonTopMargin: 0
    property int buttonSideMargin: 0
    property int radius: 0
    property int textSideMargin: 8
    property int textSize: 13
    property string iconSource: brandedImgs ? brandedImgs.pathPrefix() + "components/arrows/dropdown_arrow_normal.png" : ""
    property int iconSize: 16
    property int iconRightMargin: 8
    property bool reversibleIcon: true
    property int popoverTopMargin: 0
    property color buttonColor: newZulkStyle.getColor("LoginCellBackground")
    property color borderColor: newZulkStyle.getColor(selector.activeFocus ? "LoginTextSelected" : "LoginCheckBox")
    property color textColor: newZulkStyle.getColor("PrimaryContentText")
    property color listColor: newZulkStyle.getColor("LoginCellBackground")

    readonly property bool expanded: list.opened

    signal activated(int type)
    signal nextItem()
    signal prevItem()

    function open() { list.open() }
    function close() { list.close() }

    function choose(index) {
        var row = entries.itemAtIndex(index)
        list.close()
        if (index < 0 || !row)
            return
        selector.activated(activeType >= 0 ? row.entry.type : index)
    }

    implicitHeight: 32
    activeFocusOnTab: true

    Accessible.role: Accessible.ComboBox
    Accessible.name: titleString

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Up:
            if (list.opened)
                entries.currentIndex = Math.max(0, entries.currentIndex - 1)
            else if (stepWhileClosed)
                selector.prevItem()
            break
        case Qt.Key_Down:
            if (list.opened)
                entries.currentIndex = Math.min(entries.count - 1, entries.currentIndex + 1)
            else if (stepWhileClosed)
                selector.nextItem()
            break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (list.opened)
                selector.choose(entries.currentIndex)
            else
                selector.open()
            break
        case Qt.Key_Escape:
            if (!list.opened)
                return
            list.close()
            break
        default:
            return
        }
        event.accepted = true
    }

    Rectangle {
        id: header
        x: selector.buttonSideMargin
        y: selector.buttonTopMargin
        width: selector.width - 2 * selector.buttonSideMargin
        height: selector.buttonHeight
        radius: selector.radius
        color: selector.buttonColor
        border.width: 1
        border.color: selector.borderColor

        TextLabel {
            objectName: "navSelectorTitle"
            anchors.left: parent.left
            anchors.leftMargin: selector.textSideMargin
            anchors.right: arrow.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: selector.textSize
            color: selector.textColor
            text: selector.titleString
        }
        Image {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: selector.iconRightMargin
            anchors.verticalCenter: parent.verticalCenter
            width: selector.iconSize
            height: selector.iconSize
            sourceSize: Qt.size(selector.iconSize, selector.iconSize)
            source: selector.iconSource
            rotation: selector.reversibleIcon && list.opened ? 180 : 0
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                selector.forceActiveFocus()
                if (list.opened)
                    list.close()
                else
                    selector.open()
            }
        }
    }

    // The list closes on a press outside it and when the window loses activation.
    Connections {
        target: selector.Window.window
        function onActiveChanged() {
            if (selector.Window.window && !selector.Window.window.active)
                list.close()
        }
    }

    QQC2.Popup {
        id: list
        objectName: "navSelectorList"
        x: header.x
        y: header.y + header.height + selector.popoverTopMargin
        width: header.width
        height: Math.min(selector.maxListHeight, 10 * selector.delegateHeight,
                         entries.contentHeight) + topPadding + bottomPadding
        padding: 1
        closePolicy: QQC2.Popup.CloseOnPressOutsideParent | QQC2.Popup.CloseOnEscape

        // The keys start from the current row.
        onOpened: {
            entries.currentIndex = -1
            for (var i = 0; i < entries.count; ++i) {
                var row = entries.itemAtIndex(i)
                if (row && row.current)
                    entries.currentIndex = i
            }
        }

        background: Rectangle {
            color: selector.listColor
            radius: selector.radius
            border.width: 1
            border.color: newZulkStyle.getColor("LoginCheckBox")
        }

        contentItem: ListView {
            id: entries
            objectName: "navSelectorEntries"
            clip: true
            model: selector.menuModel
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            delegate: Loader {
                id: row
                readonly property var entry: model
                readonly property int entryIndex: index
                readonly property bool current: selector.activeType >= 0 ? model.type === selector.activeType
                                                                        : index === selector.currentIndex
                readonly property bool highlighted: rowMouse.containsMouse || (list.opened && index === entries.currentIndex)
                width: entries.width
                height: selector.delegateHeight
                sourceComponent: selector.delegateSource

                Rectangle {
                    anchors.fill: parent
                    z: -1
                    color: newZulkStyle.getColor(row.highlighted ? "ListHoverBackground" : "ListSelectedBackground")
                    visible: row.highlighted || row.current
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: selector.choose(row.entryIndex)
                }
            }
        }
    }
}
