import QtQuick 2.15

Column {
    id: page
    signal showTooltip(string text)
    signal hideTooltip()
    readonly property string legalNoticesUrl: qsTr("https://www.kestrov.invalid/legal-notices") + languageChangeProperty

    AboutText {
        id: notice
        objectName: "legalNotices"
        width: page.width
        text: qsTr("Please see the legal notices ") + languageChangeProperty
              + "<a href=\"" + page.legalNoticesUrl + "\">" + qsTr("here") + languageChangeProperty + "</a>"
        onHoveredLinkChanged: hoveredLink.length > 0 ? page.showTooltip(hoveredLink) : page.hideTooltip()
    }
}
