import QtQuick 2.15

// An embedded web view run by a URL loader: it loads the loader's address, reports failed
// loads to it, reloads when told and says so while the network is down. Without a loader it
// shows its plain url. The web engine is only brought in once the view has been shown with a
// web page to load; it then stays.
Item {
    id: base

    property QtObject urlLoader: null
    // The page to show when there is no URL loader.
    property url url: ""
    // A link that asks for a new window opens in this view.
    property bool openNewViewRequestInside: false
    // Nothing of the page is kept on disk.
    property bool offTheRecord: false
    // Folder for the profile's storage; empty keeps the engine's default profile.
    property string profileStoragePath: ""
    // The page's tooltips go to showTooltip and hideTooltip instead of the engine's own.
    property bool forwardsTooltips: false
    // Takes the pages its fetchesPage(url) accepts from fetchPage(url), answered by
    // pageFetched(html, url), instead of the web engine's network: links and forms of such a
    // page go there too.
    property QtObject pageSource: null
    readonly property QtObject webView: page.item
    property bool networkDown: false
    // True until the first load after the view was made or its address changed.
    property bool initialLoad: true
    property bool shown: false
    readonly property color textColor: newZulkStyle.getColor("SecondaryContentText")

    // The loader has a web page to show. Anything else (an empty or relative address would
    // resolve to this very document) leaves the web engine unstarted.
    readonly property bool hasPage: urlLoader !== null ? isWebAddress(String(urlLoader.url))
                                                       : isWebAddress(String(url))

    onVisibleChanged: if (visible) shown = true
    // Once started the page stays, whatever address comes later.
    property bool pageStarted: false
    onShownChanged: requestPage()
    onUrlLoaderChanged: requestPage()
    onUrlChanged: if (!urlLoader) show(url)
    onHasPageChanged: requestPage()
    Component.onCompleted: shown = visible

    signal pageLoaded(bool initialLoad)
    // Every change of the page's loading; started is true when a load begins.
    signal loadingChanged(bool started)
    signal showTooltip(string text)
    signal hideTooltip()

    function isWebAddress(url) { return /^https?:\/\/./i.test(url) }
    // A shown view without a page asks its loader for the address.
    function requestPage() {
        if (shown && hasPage)
            pageStarted = true
        else if (shown && urlLoader && !hasPage && !pageStarted)
            askForAddress.restart()
    }
    // The loader may answer at once, and its new address changes hasPage: asked once the
    // change that called for it is over, so the answer never re-enters that binding.
    Timer {
        id: askForAddress
        interval: 0
        onTriggered: {
            if (base.shown && base.urlLoader && !base.hasPage && !base.pageStarted)
                base.urlLoader.reload()
        }
    }

    function show(url) {
        if (!page.item || !isWebAddress(String(url)))
            return
        base.initialLoad = true
        if (base.pageSource && base.pageSource.fetchesPage(url)) {
            base.pageSource.fetchPage(url)
            return
        }
        if (String(page.item.url) === String(url))
            page.item.reload()
        else
            page.item.url = url
    }

    function loadFailed() {
        if (base.urlLoader)
            base.urlLoader.viewFailedToLoad()
    }

    function loadFinished() {
        base.networkDown = false
        const first = base.initialLoad
        base.initialLoad = false
        base.pageLoaded(first)
    }

    Loader {
        id: page
        objectName: "webPage"
        anchors.fill: parent
        visible: !base.networkDown
        active: base.pageStarted
        source: "WebEnginePage.qml"
        onLoaded: {
            item.owner = base
            if (!base.urlLoader) {
                base.show(base.url)
                return
            }
            if (String(base.urlLoader.url) !== "")
                base.show(base.urlLoader.url)
            base.urlLoader.reload()
        }
    }

    Text {
        objectName: "networkDownText"
        anchors.centerIn: parent
        visible: base.networkDown
        color: base.textColor
        text: qsTr("No network interface.")
    }

    Text {
        objectName: "webEmptyState"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: !base.pageStarted && !base.networkDown
        color: base.textColor
        text: qsTr("There is no page to show here yet.")
    }

    Connections {
        target: base.pageSource
        ignoreUnknownSignals: true
        function onPageFetched(html, url) {
            if (page.item)
                page.item.loadHtml(html, url)
        }
    }

    Connections {
        target: base.urlLoader
        function onUrlChanged(url) {
            base.networkDown = false
            base.show(url)
        }
        function onReloadView() {
            if (page.item)
                page.item.reload()
        }
        function onCannotLoadNetworkDown() { base.networkDown = true }
    }
}
