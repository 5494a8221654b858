import QtQuick 2.15
import QtWebEngine 1.10

// The web engine view of WebEngineViewBase.
WebEngineView {
    id: view
    objectName: "webView"

    // The WebEngineViewBase that shows this page.
    property QtObject owner: null

    // The owner's storage choice, made before the first page loads. Owners other than
    // WebEngineViewBase lack these settings and keep the defaults.
    onOwnerChanged: {
        if (!owner)
            return
        if (owner.offTheRecord === true)
            profile = privateProfile.createObject(view)
        else if (typeof owner.profileStoragePath === "string" && owner.profileStoragePath !== "")
            profile = storedProfile.createObject(view, { persistentStoragePath: owner.profileStoragePath })
    }

    Component {
        id: privateProfile
        WebEngineProfile {
            offTheRecord: true
            httpCacheType: WebEngineProfile.MemoryHttpCache
        }
    }

    Component {
        id: storedProfile
        WebEngineProfile {
            storageName: "Browser"
            offTheRecord: false
            httpCacheType: WebEngineProfile.MemoryHttpCache
        }
    }

    onLoadingChanged: function(loadRequest) {
        if (!owner)
            return
        if (typeof owner.loadingChanged === "function")
            owner.loadingChanged(loadRequest.status === WebEngineView.LoadStartedStatus)
        if (loadRequest.status === WebEngineView.LoadFailedStatus)
            owner.loadFailed()
        else if (loadRequest.status === WebEngineView.LoadSucceededStatus
                 || loadRequest.status === WebEngineView.LoadStoppedStatus)
            owner.loadFinished()
    }

    // A link or form of a page that the owner's page source serves goes there as well.
    onNavigationRequested: function(request) {
        if (!owner || !owner.pageSource)
            return
        if (request.navigationType !== WebEngineView.LinkClickedNavigation
                && request.navigationType !== WebEngineView.FormSubmittedNavigation)
            return
        if (!owner.pageSource.fetchesPage(request.url))
            return
        request.action = WebEngineView.IgnoreRequest
        owner.show(request.url)
    }

    onNewViewRequested: function(request) {
        if (owner && owner.openNewViewRequestInside === true)
            view.url = request.requestedUrl
    }

    onTooltipRequested: function(request) {
        if (!owner || owner.forwardsTooltips !== true)
            return
        request.accepted = true
        if (request.type === TooltipRequest.Show)
            owner.showTooltip(request.text)
        else
            owner.hideTooltip()
    }
}
