#pragma once

#include <QByteArray>

namespace TestSupport {

// QML standing in for the save dialog: records how it was opened; the test accepts or
// rejects it.
inline const QByteArray kSaveDialogStub = "import QtQml 2.12\n"
                                          "QtObject {\n"
                                          "    property bool saveMode: false\n"
                                          "    property string fileName: \"\"\n"
                                          "    property url folder\n"
                                          "    property url fileUrl\n"
                                          "    property int openCount: 0\n"
                                          "    signal accepted()\n"
                                          "    signal rejected()\n"
                                          "    function openIn(folderUrl) { folder = folderUrl; openCount++ }\n"
                                          "}\n";

} // namespace TestSupport
