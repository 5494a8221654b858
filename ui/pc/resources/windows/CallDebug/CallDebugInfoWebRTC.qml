import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

Rectangle {
    id: root
    width: 400
    height: 600
    color: "white"
    focus: true

    // Counted on the panel area, inside the side margins.
    readonly property int columnCount: Math.floor(grid.width / 400) + 1
    readonly property string nsModesText: "NsModes:\nkNsUnchanged = 0,  // previously set mode\nkNsDefault,  // platform default\nkNsConference,  // conferencing default\nkNsLowSuppression,  // lowest suppression\nkNsModerateSuppression,\nkNsHighSuppression,\nkNsVeryHighSuppression  // highest suppression"
    readonly property string agcModesText: "AgcModes:\nkAgcUnchanged = 0,  // previously set mode\nkAgcDefault,  // platform default\nkAgcAdaptiveAnalog,  // adaptive mode for use when analog volume control exists (e.g. for PC softphone)\nkAgcAdaptiveDigital,  // scaling takes place in the digital domain (e.g. for conference servers and embedded devices)\nkAgcFixedDigital  // can be used on embedded devices where the capture signal level is predictable"
    readonly property string ecModesText: "EcModes:\nkEcUnchanged = 0,  // previously set mode\nkEcDefault,  // platform default\nkEcConference,  // conferencing default (aggressive AEC)\nkEcAec,  // Acoustic Echo Cancellation\nkEcAecm  // AEC mobile"

    function at(list, index) {
        return list && list.length > index ? list[index] : ""
    }
    function size(value) {
        return value ? value.width + "x" + value.height : ""
    }
    function showHover(text) {
        if (text.length > 0)
            toolTip.showToolTip(text)
        else
            toolTip.hideToolTip()
    }

    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_F5) {
            debugInfo.init()
            event.accepted = true
        }
    }

    Text {
        id: lastError
        objectName: "lastError"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        wrapMode: Text.Wrap
        color: "black"
        text: debugInfo.lastError
    }

    Flickable {
        id: area
        objectName: "panelArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: lastError.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 4
        clip: true
        contentWidth: width
        contentHeight: grid.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Grid {
            id: grid
            objectName: "panelGrid"
            width: area.width
            columns: root.columnCount
            spacing: 10
            readonly property real cellWidth: (width - spacing) / columns

            DebugPanel {
                width: grid.cellWidth
                title: "Video (Sent) statistics"
                lines: [["Codec : ", debugInfo.sendVidCodecName], ["Size : ", root.size(debugInfo.sendVidCodecSize)],
                        ["PlType : ", debugInfo.sendVidCodecType], ["Framerate : ", debugInfo.outFrameRate],
                        ["Bitrate (kbps): ", debugInfo.outBitRate], ["Sent Keyframes : ", debugInfo.sentVidKeyFrames],
                        ["Sent Deltaframes : ", debugInfo.sentVidDeltaFrames], ["Send delay (avg) : ", debugInfo.vidSendDelayAvg],
                        ["Send delay (max) : ", debugInfo.vidSendDelayMax], ["FPS(max) : ", debugInfo.sendVidCodecMaxFramerate],
                        ["Bitrate(min) : ", debugInfo.sendVidCodecMinBitrate], ["Bitrate(start) : ", debugInfo.sendVidCodecStartBitrate],
                        ["Bitrate(target) : ", debugInfo.sendVidCodecTargetBitrate], ["Bitrate(max) : ", debugInfo.sendVidCodecMaxBitrate],
                        ["Rate Ctrl Target : ", debugInfo.vidCodecTargetBitrate]]
            }

            Repeater {
                model: 6
                delegate: DebugPanel {
                    objectName: "recvPanel" + index
                    width: grid.cellWidth
                    title: "Video (Recv" + index + ") statistics"
                    highlighted: root.at(debugInfo.recvVidTalkerStatus, index) === true
                    lines: [["Codec : ", root.at(debugInfo.recvVidCodecName, index)], ["Size : ", root.at(debugInfo.recvVidCodecSize, index)],
                            ["PlType : ", root.at(debugInfo.recvVidCodecType, index)], ["Framerate : ", root.at(debugInfo.recvFrameRate, index)],
                            ["Bitrate (kbps): ", root.at(debugInfo.recvBitRate, index)], ["Recv Keyframes : ", root.at(debugInfo.recvVidKeyFrames, index)],
                            ["Recv Deltaframes : ", root.at(debugInfo.recvVidDeltaFrames, index)], ["Recv delay : ", root.at(debugInfo.receiveSideDelayMs, index)],
                            ["Last Cumulative Lost : ", root.at(debugInfo.recvVidLastCumulativeLost, index)], ["SSRC : ", root.at(debugInfo.recvVidSsrc, index)],
                            ["CNAME : ", root.at(debugInfo.recvVidCname, index)], ["ID : ", root.at(debugInfo.recvVidId, index)],
                            ["Active Talker : ", root.at(debugInfo.recvVidTalkerStatus, index)], ["Decode (ms): ", root.at(debugInfo.decodeMs, index)],
                            ["Decode Max (ms): ", root.at(debugInfo.decodeMaxMs, index)], ["Decode Current delay (ms): ", root.at(debugInfo.decodeCurDelay, index)],
                            ["Decode Target delay (ms): ", root.at(debugInfo.decodeTarDelay, index)], ["Jitter Buffer (ms): ", root.at(debugInfo.decodeJitBufMs, index)],
                            ["Min Play Delay (ms): ", root.at(debugInfo.decodeMinPlayDelay, index)], ["Render Delay (ms):", root.at(debugInfo.decodeRenderDelay, index)]]
                }
            }

            DebugPanel {
                width: grid.cellWidth
                title: "Audio Codecs"
                lines: [["Sent pltype: ", debugInfo.SendApltype], ["Sent codec: ", debugInfo.SendAplname],
                        ["Sent pl.freq (Hz): ", debugInfo.SendAplfreq], ["Sent pack size (samples): ", debugInfo.SendApacsize],
                        ["Sent channels: ", debugInfo.SendAchannels], ["Sent rate (bps): ", debugInfo.SendArate],
                        ["Recv pltype: ", debugInfo.RecvApltype], ["Recv codec: ", debugInfo.RecvAplname],
                        ["Recv pl.freq (Hz): ", debugInfo.RecvAplfreq], ["Recv pack size (samples): ", debugInfo.RecvApacsize],
                        ["Recv channels: ", debugInfo.RecvAchannels], ["Recv rate (bps): ", debugInfo.RecvArate],
                        ["Mic Level : ", debugInfo.SpeakerVolume]]
            }

            DebugPanel {
                width: grid.cellWidth
                title: "Audio statistics"
                onHoverText: function(text) { root.showHover(text) }
                lines: [["NsStatus : ", debugInfo.NsStatus], ["NsModes : ", debugInfo.NsModes, root.nsModesText],
                        ["AgcStatus : ", debugInfo.AgcStatus], ["AgcStatusMode : ", debugInfo.AgcStatusMode, root.agcModesText],
                        ["EcStatus : ", debugInfo.EcStatus], ["EcMode : ", debugInfo.EcModes, root.ecModesText],
                        ["AecmMode : ", debugInfo.AecmMode], ["EnabledAecmCNG : ", debugInfo.EnabledAecmCNG],
                        ["EcMetric : ", debugInfo.EcMetric], ["BuiltinECAvailable : ", debugInfo.BuiltinECAvailable],
                        ["BuiltinECInUse : ", debugInfo.BuiltinECInUse], ["ERL : ", debugInfo.ERL], ["ERLE : ", debugInfo.ERLE],
                        ["RERL : ", debugInfo.RERL], ["Delay_median (ms) : ", debugInfo.DelayMedian],
                        ["Delay_std (ms) : ", debugInfo.DelayStd], ["TransientSuppression : ", debugInfo.TransientSuppression],
                        ["FEC packets : ", debugInfo.FecPackets]]
            }

            DebugPanel {
                width: grid.cellWidth
                title: "Audio modes"
                ModeInput {
                    objectName: "nsMode"
                    caption: "NsMode"
                    onApplied: function(value) { debugInfo.NsModes = value }
                }
                ModeInput {
                    objectName: "agcMode"
                    caption: "AgcMode"
                    onApplied: function(value) { debugInfo.AgcStatusMode = value }
                }
                ModeInput {
                    objectName: "ecMode"
                    caption: "EcMode"
                    onApplied: function(value) { debugInfo.EcModes = value }
                }
                ModeInput {
                    objectName: "transientSuppression"
                    caption: "TransientSuppression"
                    onApplied: function(value) { debugInfo.TransientSuppression = value }
                }
                CheckBox {
                    id: builtinEc
                    objectName: "useBuiltinEc"
                    text: "UseBuiltinEC      ."
                    enabled: debugInfo.BuiltinECAvailable
                    checked: debugInfo.BuiltinECInUse
                    focusPolicy: Qt.NoFocus
                    onClicked: debugInfo.BuiltinECInUse = checked
                    Connections {
                        target: debugInfo
                        function onAudioStatisticsChanged() { builtinEc.checked = debugInfo.BuiltinECInUse }
                    }
                }
                Text {
                    font.pixelSize: 10
                    color: "black"
                    text: "Mouse-over modes in Audio statistics to see descriptions\n\t0 to disable."
                }
            }

            Repeater {
                model: ["Local", "Remote"]
                delegate: DebugPanel {
                    readonly property string side: modelData
                    width: grid.cellWidth
                    title: side + " RTCP-XR Metrics"
                    lines: [["MOSLQ : ", debugInfo["getMOSLQ" + side]], ["MOSCQ : ", debugInfo["getMOSCQ" + side]],
                            ["Loss Rate : ", debugInfo["getLossRate" + side]], ["Discard Rate : ", debugInfo["getDiscardRate" + side]],
                            ["Burst Density : ", debugInfo["getBurstDensity" + side]], ["Gap Density : ", debugInfo["getGapDensity" + side]],
                            ["Burst Duration : ", debugInfo["getBurstDuration" + side]], ["Gap Duration : ", debugInfo["getGapDuration" + side]],
                            ["Round-trip Delay : ", debugInfo["getRoundTripDelay" + side]], ["End-system Delay : ", debugInfo["getEndSystemDelay" + side]],
                            ["Signal Level : ", debugInfo["getSignalLevel" + side]], ["Noise Level : ", debugInfo["getNoiseLevel" + side]],
                            ["Residual Echo Return Loss : ", debugInfo["getRERL" + side]], ["GMin : ", debugInfo["getGmin" + side]],
                            ["R-Factor : ", debugInfo["getRFactor" + side]], ["Ext R-Factor : ", debugInfo["getExtRFactor" + side]],
                            ["Rx Config : ", debugInfo["getRXConfig" + side]], ["Nominal Delay : ", debugInfo["getJBNominal" + side]],
                            ["Maximum Delay : ", debugInfo["getJBMax" + side]], ["Absolute Maximum Delay : ", debugInfo["getJBAbsMax" + side]]]
                }
            }
        }
    }

    ToolTip {
        id: toolTip
        objectName: "toolTip"
    }
}
