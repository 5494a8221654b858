// Switches the main window between Contacts, Directory and CallHistory and changes the
// contact sort order, over 10,000 contacts and 10,000 history entries; prints the
// milliseconds of each step.

#include "libqml/components/main_window.h"
#include "main_window_bench.h"

#include <main_window_fixture.h>

#include <Zelq/Models/Helper.h>
#include <Zelq/Setting/Settings.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

namespace {
using SortField = Zelq::Models::Helper::PrimarySortField;

// The user's sort order, as the preferences store it, then the window's reaction.
void changeSortOrder(QML::MainWindow* window, Zelq::Sessions::SessionManagerBase* session, SortField field)
{
    // Must come before the call below, so that whatever rereads the preference while the window
    // reacts finds the new order. A field other than FirstName is stored as LAST_NAME.
    Zelq::Setting::Settings(0, session->userLocalData())
        .setValue(Zelq::Setting::SettingKey(Zelq::Setting::PrimarySortField),
                  field == Zelq::Models::Helper::FirstName ? Zelq::Models::Helper::FIRST_NAME
                                                           : Zelq::Models::Helper::LAST_NAME);
    window->contactSortByNameChanged(field);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Registers the resources explicitly, since a linker may drop their initialiser when they sit
    // in a static library.
    Q_INIT_RESOURCE(resources);
    // Declared after the application and before the fixture: destruction runs in reverse, so the
    // fixture goes first and the application last.
    TestSupport::WindowEnvironment environment;
    const int count = 10000;
    const int rounds = 5;
    QTextStream out(stdout);
    QElapsedTimer timer;

    TestSupport::MainWindowFixture fixture({{158, true}, {125, true}});
    Bench::seedContactsAndHistory(count, true);
    QCoreApplication::processEvents();
    QML::MainWindow* window = fixture.make();
    // The first activation and call log fetch are drained here, outside the timer, so their events
    // are not charged to round 1's first step.
    window->activate();
    emit window->fetchCallLogs();
    QCoreApplication::processEvents();

    // A step's time covers the call itself plus the events pending after it, handled by
    // processEvents. The flush follows the reading and the next step restarts the timer, so
    // writing the output is not counted.
    const auto step = [&](const QString& name, const std::function<void()>& run) {
        timer.restart();
        run();
        QCoreApplication::processEvents();
        out << name << ": " << timer.elapsed() << " ms\n";
        out.flush();
    };
    Zelq::Sessions::SessionManagerBase* session = fixture.session();
    // Steps build on the state the previous one left. Rounds 2 to 5 start in Contacts sorted by
    // last name, so their first step asks for the view already chosen and their first sort is a
    // real change; compare round 1 separately.
    for (int round = 1; round <= rounds; ++round) {
        out << "round " << round << "\n";
        step(QStringLiteral("  to Contacts"), [window] { window->showContactList(); });
        step(QStringLiteral("  sort by first name (Contacts)"),
             [&] { changeSortOrder(window, session, Zelq::Models::Helper::FirstName); });
        step(QStringLiteral("  to Directory"), [window] { window->showEnterpriseDirectory(); });
        step(QStringLiteral("  sort by last name (Directory)"),
             [&] { changeSortOrder(window, session, Zelq::Models::Helper::LastName); });
        step(QStringLiteral("  to CallHistory"), [window] { window->showCallHistory(); });
        step(QStringLiteral("  calls filter"), [window] { window->setTimelineFilter(0); });
        step(QStringLiteral("  back to Contacts"), [window] { window->showContactList(); });
        step(QStringLiteral("  sort by last name (Contacts)"),
             [&] { changeSortOrder(window, session, Zelq::Models::Helper::LastName); });
    }
    return 0;
}
