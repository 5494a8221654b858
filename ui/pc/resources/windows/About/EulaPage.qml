import QtQuick 2.15
import Quorvane 2.0

// The licence agreement; the brand's translation supplies its text.
AboutText {
    id: page
    signal showTooltip(string text)
    signal hideTooltip()
    objectName: "eulaText"
    text: QmlHelper.addHrefs(qsTr("EULA") + languageChangeProperty).replace(/\n/g, "<br>")
}
