import QtQuick 2.12
import Quorvane 2.0

// The protocol connections of the signed-in session, one row each, with their switches.
Rectangle {
    id: root
    width: 745
    height: 200
    color: newZulkStyle.getColor("ContentBackground")

    readonly property color textColor: newZulkStyle.getColor("PrimaryContentText")
    readonly property string fontFamily: newZulkStyle.fontFamily

    function typeName(type) {
        switch (type) {
        case SubSession.SIP: return "SIP"
        case SubSession.OndSip: return "OndSip"
        case SubSession.Qorx: return "Qorx"
        case SubSession.XMPP: return "XMPP"
        case SubSession.Ondrel: return "Ondrel"
        case SubSession.Pluvo: return "Pluvo"
        case SubSession.SelfContained: return qsTr("SelfContained") + languageChangeProperty
        }
        return qsTr("Default") + languageChangeProperty
    }

    function stateName(state) {
        switch (state) {
        case SubSession.None: return qsTr("None") + languageChangeProperty
        case SubSession.Initialized: return qsTr("Initialized") + languageChangeProperty
        case SubSession.Connecting: return qsTr("Connecting") + languageChangeProperty
        case SubSession.Connected: return qsTr("Connected") + languageChangeProperty
        case SubSession.Disconnecting: return qsTr("Disconnecting") + languageChangeProperty
        case SubSession.Reconnecting: return qsTr("Reconnecting") + languageChangeProperty
        }
        return qsTr("Unknown") + languageChangeProperty
    }

    Text {
        id: countLabel
        objectName: "sessionCount"
        anchors.top: parent.top
        anchors.topMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Sessions: ") + languageChangeProperty + list.count
        color: root.textColor
        font.family: root.fontFamily
    }

    ListView {
        id: list
        objectName: "sessionList"
        anchors.top: countLabel.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 2
        clip: true
        model: sessionModel

        delegate: Row {
            id: row
            objectName: "sessionRow" + index
            height: 17
            spacing: 2

            readonly property var subSession: model.subSession
            readonly property var forceIPv4: model.forceIPv4Setting
            readonly property var forceIPv6: model.forceIPv6Setting
            readonly property int sessionState: subSession ? subSession.state : -1
            readonly property bool running: sessionState === SubSession.Connected || sessionState === SubSession.Connecting

            Text {
                objectName: "typeText"
                width: 110
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: qsTr("Type: ") + languageChangeProperty + (row.subSession ? root.typeName(row.subSession.type) : "")
                color: root.textColor
                font.family: root.fontFamily
            }
            Rectangle { width: 1; height: parent.height; color: "black" }
            Text {
                objectName: "stateText"
                width: 120
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: qsTr("State: ") + languageChangeProperty + root.stateName(row.sessionState)
                color: root.textColor
                font.family: root.fontFamily
            }
            Rectangle { width: 1; height: parent.height; color: "black" }
            Text {
                objectName: "hostText"
                width: 280
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: qsTr("CurrentHost: ") + languageChangeProperty + (row.subSession ? row.subSession.currentHost : "")
                color: root.textColor
                font.family: root.fontFamily
            }
            SessionDebugButton {
                objectName: "forceIPv4Button"
                width: 80
                visible: !!row.forceIPv4
                switchedOn: !!row.forceIPv4 && row.forceIPv4.value
                text: qsTr("Force IPv4") + languageChangeProperty
                onClicked: {
                    row.forceIPv4.value = !row.forceIPv4.value
                    row.subSession.updateServiceDiscoveryRecordTypes()
                }
            }
            SessionDebugButton {
                objectName: "forceIPv6Button"
                width: 80
                visible: !!row.forceIPv6
                switchedOn: !!row.forceIPv6 && row.forceIPv6.value
                text: qsTr("Force IPv6") + languageChangeProperty
                onClicked: {
                    row.forceIPv6.value = !row.forceIPv6.value
                    row.subSession.updateServiceDiscoveryRecordTypes()
                }
            }
            SessionDebugButton {
                objectName: "startStopButton"
                width: 50
                text: (row.running ? qsTr("Stop") : qsTr("Start")) + languageChangeProperty
                onClicked: {
                    if (!row.subSession)
                        return
                    if (row.running)
                        row.subSession.stop()
                    else
                        row.subSession.start()
                }
            }
        }
    }
}
