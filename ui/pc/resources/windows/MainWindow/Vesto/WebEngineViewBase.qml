import QtQuick 2.15

// An embedded web view run by a URL loader: it loads the loader's address, reports failed
// loads to it, reloads when told and says so while the network is down. The web engine is
// only brought in once there is a loader and the view has been shown; it then stays.
Item {
    id: base

    property QtObject urlLoader: null
    readonly property QtObject webView: page.item
    property bool networkDown: false
    // True until the first load after the view was made or its address changed.
    property bool initialLoad: true
    property bool shown: false

    onVisibleChanged: if (visible) shown = true
    Component.onCompleted: shown = visible

    signal pageLoaded(bool initialLoad)

    function show(url) {
        if (!page.item)
            return
        base.initialLoad = true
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
        active: base.urlLoader !== null && base.shown
        source: "WebEnginePage.qml"
        onLoaded: {
            item.owner = base
            if (String(base.urlLoader.url) !== "")
                base.show(base.urlLoader.url)
            base.urlLoader.reload()
        }
    }

    Text {
        objectName: "networkDownText"
        anchors.centerIn: parent
        visible: base.networkDown
        text: qsTr("No network interface.")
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
