#pragma once

#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

#include <cstdio>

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
        // Qt aborts after a fatal message: it must be seen.
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "Fatal: %s\n", qPrintable(text));
            std::fflush(stderr);
        }
        // The offscreen platform cannot raise windows, pass size hints or let a native popup
        // grab the keyboard; and Qt's render loop, when a loaded machine delays a frame, may
        // stop an animation driver it has already stopped. That says nothing about the view.
        if (type != QtDebugMsg && type != QtInfoMsg
            && text != QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running")
            && text != QLatin1String("This plugin does not support raise()")
            && text != QLatin1String("This plugin does not support propagateSizeHints()")
            && text != QLatin1String("This plugin does not support grabbing the keyboard"))
            warnings() << text;
    }
};

// Collects Qt's warnings while it lives and puts the previous handler back when it goes,
// also when a check fails half-way.
class QtWarningCollector
{
public:
    QtWarningCollector()
    {
        QtWarnings::warnings().clear();
        m_Previous = qInstallMessageHandler(&QtWarnings::handler);
    }
    ~QtWarningCollector() { qInstallMessageHandler(m_Previous); }
    QtWarningCollector(const QtWarningCollector&) = delete;
    QtWarningCollector& operator=(const QtWarningCollector&) = delete;

    QStringList lines() const { return QtWarnings::warnings(); }

private:
    QtMessageHandler m_Previous = nullptr;
};

} // namespace TestSupport

// Fails the test on any warning the collector holds, listing them.
#define KC_VERIFY_NO_WARNINGS(collector)                                                           \
    QVERIFY2((collector).lines().isEmpty(), qPrintable((collector).lines().join(QLatin1Char('\n'))))
