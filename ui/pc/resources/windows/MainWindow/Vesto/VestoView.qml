import QtQuick 2.15

// The contextual web portal. Beside a conversation it hands the page the conversation's
// context document, addressed to the portal's own origin only.
WebEngineViewBase {
    id: vesto
    objectName: "vestoView"

    // The conversation's state object; null in the main window.
    property QtObject uiData: null

    function postContext() {
        if (!uiData || !urlLoader || !webView || webView.loading)
            return
        const origin = urlLoader.targetOrigin()
        const json = uiData.contextualJson
        if (origin === "" || json === "")
            return
        webView.runJavaScript("window.postMessage(" + json + ", " + JSON.stringify(origin) + ");")
    }

    onPageLoaded: function(initialLoad) {
        if (uiData)
            uiData.initializeVestoJson(initialLoad)
    }

    Connections {
        target: vesto.uiData
        function onContextualJsonChanged() { vesto.postContext() }
    }
}
