import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2

// A combo box in the window style: a framed button with an arrow and a pop-over list.
QQC2.ComboBox {
    id: combo

    property int textSize: 12

    implicitHeight: 28
    leftPadding: 8
    font.family: newZulkStyle.fontFamily
    font.pixelSize: textSize

    contentItem: TextLabel {
        leftPadding: 0
        rightPadding: combo.indicator.width + 4
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: combo.textSize
        text: combo.displayText
    }
    indicator: Image {
        x: combo.width - width - 8
        y: (combo.height - height) / 2
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        source: brandedImgs ? brandedImgs.pathPrefix() + "components/arrows/dropdown_arrow_normal.png" : ""
        rotation: combo.popup.visible ? 180 : 0
    }
    background: Rectangle {
        radius: 4
        color: "transparent"
        border.width: combo.visualFocus ? 2 : 1
        border.color: newZulkStyle.getColor(combo.visualFocus ? "FocusRing" : "Separators")
    }
    delegate: ComboBoxDelegate {
        width: combo.popup.width
        textSize: combo.textSize
        text: combo.textRole ? (Array.isArray(combo.model) ? modelData[combo.textRole] : model[combo.textRole]) : modelData
        current: combo.currentIndex === index
    }
    popup: QQC2.Popup {
        y: combo.height
        width: combo.width
        implicitHeight: Math.min(contentItem.implicitHeight + 2, 10 * 28 + 2)
        padding: 1
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: combo.popup.visible ? combo.delegateModel : null
            currentIndex: combo.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }
        background: PopOverBackground {}
        // An empty list has nothing to choose from: its pop-over closes before it is drawn.
        onOpened: if (combo.count === 0) close()
    }
}
