#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace TestSupport {

// Collects Qt's warnings (QML ones included) once installed with qInstallMessageHandler,
// so that a test can fail on any of them.
struct QtWarnings
{
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // The offscreen platform cannot raise windows; that says nothing about the view.
        if (type != QtDebugMsg && type != QtInfoMsg
            && text != QLatin1String("This plugin does not support raise()"))
            warnings() << text;
    }
};

} // namespace TestSupport
