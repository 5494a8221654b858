import QtQuick 2.15
import Quorvane 2.0
import Quorvane.Controls 2.0
import "MainWindow/Vesto"

// One web page in a window of its own, titled with the page's title, with a spinner while a
// page starts loading.
Rectangle {
    id: root
    objectName: "browserWindowView"

    width: 800
    height: 600
    color: newZulkStyle.getColor("ContentBackground")

    Binding {
        target: rootWindow
        property: "title"
        value: web.webView ? web.webView.title : ""
        when: web.webView !== null
    }

    WebEngineViewBase {
        id: web
        objectName: "browserView"
        anchors.fill: parent
        url: rootWindow.url
        openNewViewRequestInside: true
        offTheRecord: rootWindow.userWebCachePath === ""
        profileStoragePath: rootWindow.userWebCachePath
        forwardsTooltips: true
        pageSource: rootWindow

        // Disabled only while a load has started; a failed load leaves it usable.
        onLoadingChanged: function(started) {
            web.enabled = !started
            root.fitPending = true
            root.fitToPage()
        }
        onShowTooltip: function(text) { tooltip.showToolTip(text) }
        onHideTooltip: tooltip.hideToolTip()
    }

    BusyIndicator {
        objectName: "browserBusyIndicator"
        anchors.fill: parent
        waiting: !web.enabled
    }

    ToolTip {
        id: tooltip
    }

    // The engine knows a page's size only after it has laid the page out, often after the load
    // has ended: a fit asked for by a load waits for that size, once.
    property bool fitPending: false
    Connections {
        target: web.webView
        function onContentsSizeChanged() {
            if (root.fitPending)
                root.fitToPage()
        }
    }

    // The window takes the page's size, kept on its screen and centred there.
    function fitToPage() {
        const page = web.webView
        if (!page)
            return
        const size = page.contentsSize
        if (size.width <= 0 || size.height <= 0)
            return
        root.fitPending = false
        if (Math.round(size.width) === rootWindow.width && Math.round(size.height) === rootWindow.height)
            return
        rootWindow.width = Math.round(size.width)
        rootWindow.height = Math.round(size.height)
        rootWindow.ensureWindowFitsScreen(Qt.size(Math.round(size.width), Math.round(size.height)))
        rootWindow.positionWindowToCenter()
    }
}
