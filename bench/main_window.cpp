// Builds and activates the main window on 10,000 contacts and 10,000 history entries,
// selects every contact and then clicks one; prints the milliseconds of each step and the
// peak memory of the process.

#include "libqml/components/main_window.h"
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

#include <sys/resource.h>

namespace {
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    TestSupport::WindowEnvironment environment;
    const int count = 10000;
    QTextStream out(stdout);
    QElapsedTimer timer;

    TestSupport::MainWindowFixture fixture({{158, true}, {125, true}});
    timer.start();
    for (int i = 0; i < count; ++i) {
        TestSupport::simService()->addContact({{"jid", QStringLiteral("c%1@bench.invalid").arg(i)},
                                               {"displayName", QStringLiteral("Contact %1").arg(i)}});
        TestSupport::simService()->addHistoryEntry({{"type", 0},
                                                    {"party", QStringLiteral("c%1@bench.invalid").arg(i)},
                                                    {"direction", i % 2},
                                                    {"missed", i % 7 == 0}});
    }
    QCoreApplication::processEvents();
    out << "seeded " << count << " contacts and " << count << " history entries: " << timer.elapsed() << " ms\n";

    timer.restart();
    QML::MainWindow* window = fixture.make();
    window->activate();
    out << "built and activated: " << timer.elapsed() << " ms\n";

    auto* handler = qobject_cast<Utils::ContactSelectionHandler*>(
        QQmlEngine::contextForObject(window->getRootObject())->contextProperty("contactSelectionHandler").value<QObject*>());
    QAbstractItemModel* list = handler->getSelectionModel()->model();
    timer.restart();
    handler->getSelectionModel()->select(QItemSelection(list->index(0, 0), list->index(list->rowCount() - 1, 0)),
                                         QItemSelectionModel::ClearAndSelect);
    out << "selected all " << list->rowCount() << " contacts: " << timer.elapsed() << " ms\n";
    timer.restart();
    handler->getSelectionModel()->select(list->index(list->rowCount() / 2, 0), QItemSelectionModel::ClearAndSelect);
    out << "clicked one contact: " << timer.elapsed() << " ms\n";
    out << "peak memory: " << peakKilobytes() / 1024 << " MB\n";
    return 0;
}
