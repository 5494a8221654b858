#include <winapi/Windows.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QThread>

int WINAPI GetSystemMetrics(int index)
{
    if (index != SM_CYMENU)
        return 0;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return 0;
    // One item, so the height includes the text line as a real menu bar does.
    QMenuBar bar;
    bar.addAction(QStringLiteral("X"));
    return bar.sizeHint().height();
}
