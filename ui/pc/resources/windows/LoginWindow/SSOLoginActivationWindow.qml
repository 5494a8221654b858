import QtQuick 2.15
import QtWebEngine 1.8

// The identity provider's sign-in page. The user stays on it: no context menu to navigate away.
Item {
    id: root
    width: 510
    height: 670

    WebEngineProfile {
        id: ssoProfile
        storageName: "SSOLogin"
        httpCacheType: WebEngineProfile.DiskHttpCache
    }

    WebEngineView {
        id: webView
        objectName: "webView"
        anchors.fill: parent
        profile: ssoProfile

        onTitleChanged: rootWindow.setWindowTitle(title)
        onContextMenuRequested: function(request) { request.accepted = true }
        onLoadingChanged: function(loadRequest) {
            if (loadRequest.status === WebEngineView.LoadFailedStatus)
                console.log("Loading failed")
        }
    }

    Connections {
        target: rootWindow
        function onClosing() { ssoProfile.httpCacheType = WebEngineProfile.NoCache }
    }

    Component.onCompleted: {
        if (rootWindow.appWebCachePath.length > 0)
            ssoProfile.persistentStoragePath = rootWindow.appWebCachePath
        // Loaded only now, so the page is stored where the profile was told.
        webView.url = rootWindow.url
    }
}
