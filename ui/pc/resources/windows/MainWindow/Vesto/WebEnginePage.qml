import QtQuick 2.15
import QtWebEngine 1.8

// The web engine view of WebEngineViewBase.
WebEngineView {
    objectName: "webView"

    // The WebEngineViewBase that shows this page.
    property QtObject owner: null

    onLoadingChanged: function(loadRequest) {
        if (!owner)
            return
        if (loadRequest.status === WebEngineView.LoadFailedStatus)
            owner.loadFailed()
        else if (loadRequest.status === WebEngineView.LoadSucceededStatus
                 || loadRequest.status === WebEngineView.LoadStoppedStatus)
            owner.loadFinished()
    }
}
