import QtQuick 2.12
import Quorvane 2.0

// Header line of the first row of a group. Only the name gives way when space is short.
MouseArea {
    id: header
    hoverEnabled: true
    height: 18

    // The row this header belongs to (a ChatDelegateBase).
    property Item row: null
    property bool incoming: true
    property bool inThreadView: false

    signal showTooltip(string text)
    signal hideTooltip()

    readonly property var contactObject: row && row.senderContact ? row.senderContact : null
    readonly property bool external: !!contactObject && !!contactObject.isPluvoExternal
    readonly property string externalDomain: {
        if (!external)
            return ""
        var mail = String(contactObject.pluvoEmail || "")
        var parts = mail.split("@")
        return parts.length > 1 ? parts[1] : ""
    }
    readonly property string senderEscaped: row && row.msgSender !== "" ? QmlHelper.toHtmlEscaped(row.msgSender) : ""
    readonly property string formattedTimeStamp: row && row.timeStamp
                                                 ? QmlHelper.formatHistoryEntryDay(row.timeStamp) + ", "
                                                   + QmlHelper.formatTime(row.timeStamp)
                                                 : ""
    readonly property bool edited: !!model.isEdited
    readonly property string nameText: incoming ? senderEscaped : qsTr("You") + rootWindow.languageChangeProperty
    readonly property string domainText: externalDomain !== "" ? "(" + externalDomain + ")" : ""
    readonly property string editedText: qsTr("Edited") + rootWindow.languageChangeProperty

    readonly property bool showFlag: !!row && row.flaggedMessage
    readonly property bool showThreadRoot: !!row && row.threadParent && !inThreadView
    readonly property bool showThreadIcon: showThreadRoot || (!!row && row.disconnectedReply)

    readonly property real nameWidth: QmlHelper.calcTextWidth(QmlHelper.toPlainText(nameText), nameLabel.font)
    readonly property real idealWidth: ((showFlag ? 20 : 0) + (showThreadRoot ? 20 : 0) + (showThreadIcon ? 20 : 0))
                                       + nameWidth + 8
                                       + (domainText !== "" ? QmlHelper.calcTextWidth(domainText, domainLabel.font) + 8 : 0)
                                       + QmlHelper.calcTextWidth(formattedTimeStamp, timeLabel.font)
                                       + (edited ? 8 + QmlHelper.calcTextWidth(editedText, editedLabel.font) : 0)
    readonly property bool truncated: idealWidth > width
    readonly property string headerText: {
        var spacer = "&nbsp;&nbsp; "
        var text = nameText + spacer
        if (domainText !== "")
            text += domainText + spacer
        text += formattedTimeStamp
        if (edited)
            text += spacer + editedText
        return text
    }

    readonly property color secondaryColor: newZulkStyle.getColor("SecondaryContentText")
    readonly property color noticeColor: newZulkStyle.getColor("AppNotification")

    function image(name) {
        return brandedImgs ? brandedImgs.pathPrefix() + "windows/Chat/" + name : ""
    }

    Row {
        height: header.height
        spacing: 8

        Image {
            objectName: "flagIcon"
            visible: header.showFlag
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: visible ? header.image("flag_button_selected_active.png") : ""
        }
        Image {
            objectName: "threadRootIcon"
            visible: header.showThreadRoot
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: visible ? header.image("self_chat_normal.png") : ""
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: header.showTooltip(qsTr("Beginning of a message thread") + rootWindow.languageChangeProperty)
                onExited: header.hideTooltip()
            }
        }
        Image {
            objectName: "threadIcon"
            visible: header.showThreadIcon
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: visible ? header.image("show_thread_button_active.png") : ""
            // Only while the icon shows. A thread root has no parent: its own id names the thread.
            Loader {
                objectName: "threadHoverLoader"
                anchors.centerIn: parent
                active: parent.visible
                sourceComponent: ChatHoverTarget {
                    parentId: model.parentId ? String(model.parentId) : (header.row ? header.row.myMessageId : "")
                    commsUiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
                    inAThread: !!header.row && header.row.inAThread
                    inThreadView: header.inThreadView
                }
            }
        }
        Text {
            id: nameLabel
            objectName: "nameLabel"
            anchors.verticalCenter: parent.verticalCenter
            height: 18
            verticalAlignment: Text.AlignVCenter
            width: header.truncated ? Math.max(0, Math.min(header.nameWidth, header.width + header.nameWidth - header.idealWidth))
                                    : header.nameWidth
            textFormat: Text.RichText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 12
            color: header.external && header.externalDomain === "" ? header.noticeColor : header.secondaryColor
            text: header.nameText
            Accessible.role: Accessible.StaticText
            Accessible.name: QmlHelper.toPlainText(text)
        }
        Text {
            id: domainLabel
            objectName: "domainLabel"
            visible: header.domainText !== ""
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: header.noticeColor
            text: header.domainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: timeLabel
            objectName: "timeLabel"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: header.secondaryColor
            text: header.formattedTimeStamp
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: editedLabel
            objectName: "editedLabel"
            visible: header.edited
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: header.secondaryColor
            text: header.editedText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
