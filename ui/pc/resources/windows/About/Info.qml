import QtQuick 2.15
import QtQuick.Controls 2.15
import Quorvane 2.0

Column {
    id: page
    spacing: 9

    signal showTooltip(string text)
    signal hideTooltip()

    property bool linksShown: false
    property var shortcutNames: activeShortcuts()
    readonly property var linkLabels: ({
        "showSessionDebugWindow": qsTr("Show session debug") + languageChangeProperty,
        "showQmlLoggerWindow": qsTr("Show QML Logger Window") + languageChangeProperty,
        "showStyleView": qsTr("Show style view") + languageChangeProperty
    })
    readonly property string versionLine: qsTr("Version %1").arg(AppInfo.patchVersion) + languageChangeProperty
    readonly property string buildLine: qsTr("Build %1").arg(AppInfo.version) + languageChangeProperty
    readonly property string accessCodeLine: AppInfo.isUCaaSVariant
                                             ? qsTr("Access Code %1").arg(AppInfo.accessCode) + languageChangeProperty
                                             : ""
    readonly property string description: qsTr("Leverage the power of %1 to allow users to access business communications and collaboration services from their favorite devices - wherever they happen to be.").arg(productName) + languageChangeProperty
    readonly property string rightsLine: qsTr("Copyright © %1 %2. All rights reserved.").arg(buildYear).arg(organizationName) + languageChangeProperty
    property string privacyPolicyUrl: AppInfo.privacyPolicyUrl
    readonly property string privacyUrl: privacyPolicyUrl.length > 0
                                         ? QmlHelper.resolvePrivacyPolicyUrl(privacyPolicyUrl) : ""
    // Brand data: the translation may give the maker's own web site and licence address.
    readonly property string webSiteText: qsTr("Web site: %1").arg(qsTr("https://www.kestrov.invalid")) + languageChangeProperty
    readonly property string licenceNotice: qsTr("%1 is licensed under its End User License Agreement, %2").arg(productName).arg(qsTr("https://www.kestrov.invalid/license")) + languageChangeProperty
    // Read by the "Info" tab for its accessible name; a line this variant lacks is left out.
    readonly property var accessibleParts: [productName, qsTr("All-in-one unified communications") + languageChangeProperty,
                                            description, versionLine, accessCodeLine, productName, rightsLine,
                                            webSiteText, licenceNotice, buildLine].filter(function(part) { return part.length > 0 })

    Connections {
        target: rootWindow
        function onShortcutsChanged() { page.shortcutNames = activeShortcuts() }
    }

    Item {
        width: page.width
        height: 180

        Image {
            id: logo
            objectName: "logo"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            source: newZulkStyle.logoSource
        }
        MouseArea {
            objectName: "logoArea"
            anchors.fill: parent
            onClicked: function(mouse) {
                if (mouse.modifiers & Qt.ControlModifier)
                    page.linksShown = true
            }
            onDoubleClicked: function(mouse) {
                if (mouse.modifiers & Qt.AltModifier)
                    shortcutLinkClicked("toggleSingleClick")
            }
        }
    }

    Column {
        objectName: "shortcutLinks"
        visible: page.linksShown
        spacing: 4
        Repeater {
            model: page.shortcutNames
            delegate: Text {
                objectName: "link_" + modelData
                text: "<a href=\"" + modelData + "\">" + (page.linkLabels[modelData] || modelData) + "</a>"
                textFormat: Text.RichText
                font.family: newZulkStyle.fontFamily
                font.pixelSize: 11
                onLinkActivated: function(link) { shortcutLinkClicked(link) }
            }
        }
    }

    Column {
        width: page.width
        AboutText {
            objectName: "productName"
            width: page.width
            font.bold: true
            font.pixelSize: 10
            text: productName
        }
        AboutText {
            objectName: "versionLine"
            width: page.width
            font.bold: true
            font.pixelSize: 10
            text: page.versionLine
        }
        AboutText {
            objectName: "buildLine"
            width: page.width
            font.bold: true
            font.pixelSize: 10
            text: page.buildLine
        }
        AboutText {
            objectName: "accessCodeLine"
            visible: AppInfo.isUCaaSVariant
            width: page.width
            font.bold: true
            font.pixelSize: 10
            text: page.accessCodeLine
        }
    }

    AboutText {
        objectName: "description"
        width: page.width
        text: page.description
    }

    Rectangle {
        width: page.width
        height: 1
        color: newZulkStyle.getColor("SecondaryLoginText")
    }

    AboutText {
        objectName: "rightsLine"
        width: page.width
        text: page.rightsLine
    }

    Rectangle {
        objectName: "privacySeparator"
        visible: page.privacyUrl.length > 0
        width: page.width
        height: 1
        color: newZulkStyle.getColor("SecondaryLoginText")
    }

    Text {
        objectName: "privacyPolicy"
        visible: page.privacyUrl.length > 0
        activeFocusOnTab: visible
        text: "<a href=\"" + page.privacyUrl + "\">" + qsTr("Privacy Policy") + languageChangeProperty + "</a>"
        textFormat: Text.RichText
        font.family: newZulkStyle.fontFamily
        font.pixelSize: 11
        Accessible.role: Accessible.Link
        Accessible.name: qsTr("Privacy Policy") + languageChangeProperty
        onLinkActivated: function(link) { Qt.openUrlExternally(link) }
        Keys.onReturnPressed: Qt.openUrlExternally(page.privacyUrl)
        Keys.onEnterPressed: Qt.openUrlExternally(page.privacyUrl)
        Keys.onSpacePressed: Qt.openUrlExternally(page.privacyUrl)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onEntered: page.showTooltip(page.privacyUrl)
            onExited: page.hideTooltip()
        }
    }
}
