// Builds and activates the main window on 10,000 contacts and 10,000 history entries,
// selects every contact and then clicks one; prints the milliseconds of each step and the
// peak memory of the process.

#include "libqml/components/main_window.h"
#include "main_window_bench.h"
#include "Utils/contact_selection_handler.h"

#include <main_window_fixture.h>
#include <env_guard.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTextStream>

// Seeds the session first, so that the window is built on full lists, then drives the contact
// selection through its selection model instead of mouse events. One timer is restarted before
// each step, and each time is read as soon as the calls return.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    TestSupport::WindowEnvironment environment;
    const int count = 10000;
    QTextStream out(stdout);
    QElapsedTimer timer;

    TestSupport::MainWindowFixture fixture({{158, true}, {125, true}});
    // Started after the fixture is made, so setting up the session is left out of the seeding
    // time.
    timer.start();
    Bench::seedContactsAndHistory(count);
    QCoreApplication::processEvents();
    out << "seeded " << count << " contacts and " << count << " history entries: " << timer.elapsed() << " ms\n";

    timer.restart();
    QML::MainWindow* window = fixture.make();
    window->activate();
    // No event loop runs between making the window and this reading, so it is not the time to a
    // first frame.
    out << "built and activated: " << timer.elapsed() << " ms\n";

    auto* handler = qobject_cast<Utils::ContactSelectionHandler*>(
        QQmlEngine::contextForObject(window->getRootObject())->contextProperty("contactSelectionHandler").value<QObject*>());
    // Indexes must come from the selection model's own model to be selectable in it.
    QAbstractItemModel* list = handler->getSelectionModel()->model();
    timer.restart();
    // A single range from the first row to the last, not one call for each row.
    handler->getSelectionModel()->select(QItemSelection(list->index(0, 0), list->index(list->rowCount() - 1, 0)),
                                         QItemSelectionModel::ClearAndSelect);
    out << "selected all " << list->rowCount() << " contacts: " << timer.elapsed() << " ms\n";
    timer.restart();
    // Replaces the whole selection: with 10,000 rows, row 5000 stays selected and the other 9,999
    // are dropped, which this time includes.
    handler->getSelectionModel()->select(list->index(list->rowCount() / 2, 0), QItemSelectionModel::ClearAndSelect);
    out << "clicked one contact: " << timer.elapsed() << " ms\n";
    out << "peak memory: " << Bench::peakKilobytes() / 1024 << " MB\n";
    return 0;
}
