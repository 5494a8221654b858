// One sign-in's main window on 10,000 contacts and 10,000 history entries: prints the
// milliseconds from making the window to its first frame on screen, and the process's peak
// memory. One measurement a process, so that the peak is this run's; main_window_first_frame.sh
// runs it several times and prints the medians.

#include "libqml/components/main_window.h"
#include "main_window_bench.h"

#include <main_window_fixture.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    TestSupport::WindowEnvironment environment;
    const int count = 10000;
    QTextStream out(stdout);

    TestSupport::MainWindowFixture fixture({{158, true}, {125, true}});
    Bench::seedContactsAndHistory(count);
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    QML::MainWindow* window = fixture.make();
    QEventLoop firstFrame;
    QObject::connect(window, &QQuickWindow::frameSwapped, &firstFrame, &QEventLoop::quit);
    window->activate();
    window->show();
    // A window that never draws ends the run as a failure rather than hanging it.
    QTimer::singleShot(120000, &firstFrame, [&firstFrame] { firstFrame.exit(1); });
    if (firstFrame.exec() != 0) {
        out << "no frame within two minutes\n";
        return 1;
    }
    const qint64 elapsed = timer.elapsed();
    QObject* contacts =
        QQmlEngine::contextForObject(window->getRootObject())->contextProperty("mainWindowBaseModel").value<QObject*>();
    out << "contacts_listed=" << (contacts ? qobject_cast<QAbstractItemModel*>(contacts)->rowCount() : 0) << "\n";
    out << "first_frame_ms=" << elapsed << "\n";
    out << "peak_kb=" << Bench::peakKilobytes() << "\n";
    return 0;
}
