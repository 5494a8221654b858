import QtQuick 2.15
import QtQuick.Controls 2.15

// The page of a configured web button: its page in an embedded web view, or its list of
// links. Addresses an embedded view cannot show are left to the helper, which opens them
// elsewhere. The web engine is brought in only once the view has been shown.
Item {
    id: view
    objectName: "webButtonPage"

    property int webButtonIndex: -1
    property QtObject helper: null
    property QtObject handler: null
    // The button's links (WebButtonLink objects).
    property var links: []

    readonly property string configUrl: handler ? handler.configUrl : ""
    readonly property bool localView: helper !== null && configUrl !== "" && !helper.isZulk(configUrl)
                                      && helper.delegatesLocallyAllowed(configUrl)
    readonly property string tooltip: helper && handler ? helper.getTooltip(handler.errorValue) : ""
    readonly property QtObject webView: page.item
    property bool shown: false
    // The helper whose button was last chosen, so that rebinding the same one does not reopen it.
    property QtObject chosen: null

    // Only web pages load in the view: an empty or relative address would resolve to this
    // very document.
    function isWebAddress(url) { return /^https?:\/\/./i.test(String(url)) }

    function choose() {
        if (!helper || helper === chosen)
            return
        chosen = helper
        helper.handleLink()
    }

    // A link that needs a login token is asked for again, so that a fresh token is fetched.
    function reload() {
        if (!helper)
            return
        if (helper.unresolvedUrl !== "" && helper.isLoginTokenRequired(helper.unresolvedUrl))
            helper.handleLink(helper.unresolvedUrl, true)
        else if (page.item)
            page.item.reload()
    }

    // Called by the page; a failed load leaves the page as the engine shows it.
    function loadFailed() {}
    function loadFinished() {}

    onHelperChanged: choose()
    onVisibleChanged: if (visible) shown = true
    Component.onCompleted: {
        shown = visible
        choose()
    }

    Shortcut {
        sequence: StandardKey.Refresh
        enabled: view.visible
        onActivated: view.reload()
    }

    Loader {
        id: page
        objectName: "webPage"
        anchors.fill: parent
        visible: view.links.length === 0
        active: view.localView && view.shown && view.isWebAddress(view.helper.url)
        source: "Vesto/WebEnginePage.qml"
        onLoaded: {
            item.owner = view
            item.url = view.helper.url
        }
    }

    Connections {
        target: view.helper
        function onUrlChanged() {
            if (page.item && view.isWebAddress(view.helper.url))
                page.item.url = view.helper.url
        }
    }

    Text {
        objectName: "webEmptyState"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: !page.active && view.links.length === 0
        color: newZulkStyle.getColor("SecondaryContentText")
        text: qsTr("There is no page to show here yet.")
    }

    ListView {
        id: linkList
        objectName: "linkList"
        anchors.fill: parent
        visible: view.links.length > 0
        model: view.links
        delegate: Text {
            objectName: "link"
            width: linkList.width
            padding: 8
            text: modelData.url
            elide: Text.ElideRight
            color: newZulkStyle.getColor("PrimaryContentText")

            ToolTip.text: view.tooltip
            ToolTip.visible: view.tooltip !== "" && linkArea.containsMouse

            MouseArea {
                id: linkArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: view.helper.handleLink(modelData)
            }
        }
    }
}
