// One keystroke batch of the main window's search: a name typed key by key, one debounced
// search for it over "My Contacts" (10,000 contacts) and "Recents" (100,000 history entries),
// and the server directory's answer put into its group. Prints the milliseconds of each batch
// and their median. Not a test: run it by hand.

#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"

#include <configured_session.h>
#include <env_guard.h>

#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <sim_part.h>

namespace {
const int kContacts = 10000;
const int kHistory = 100000;
const int kDirectoryHits = 50;
const int kBatches = 9;
const int kServerDirectory = 1;
const int kSearchSources = 227;
const int kAudioCalls = 125;

QString nameOf(int i) { return QStringLiteral("Contact %1").arg(i); }

// The directory's answer to the next search for text.
void answerDirectory(const QString& text)
{
    QVariantList hits;
    for (int i = 0; i < kDirectoryHits; ++i)
        hits << QVariantMap{{"displayName", QStringLiteral("%1 directory %2").arg(text).arg(i)},
                            {"jid", QStringLiteral("d%1-%2@bench.invalid").arg(text.size()).arg(i)}};
    TestSupport::simSearch().setSearchResults(kServerDirectory, text, {}, hits);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir data;
    TestSupport::EnvGuard dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    TestSupport::SimClient client;
    TestSupport::ConfiguredSession signedIn({{kSearchSources, true}, {kAudioCalls, true}});
    for (int i = 0; i < kContacts; ++i)
        TestSupport::simPeople().addContact(
            {{"jid", QStringLiteral("c%1@bench.invalid").arg(i)}, {"displayName", nameOf(i)}});
    for (int i = 0; i < kHistory; ++i)
        TestSupport::simCalls().addHistoryEntry(
            {{"type", 0}, {"party", QStringLiteral("c%1@bench.invalid").arg(i % kContacts)}, {"direction", i % 2}});
    QCoreApplication::processEvents();

    Zelq::Sessions::SessionManagerBase* session = signedIn.session();
    Zelq::Models::Timeline timeline(session, session->contactsManager(), 1);
    // The wait itself is not what is measured.
    Utils::Search::SearchManager::setDebounceInterval(0);
    Utils::Search::SearchManager manager(session, session->searchController(), &timeline, 0, nullptr);
    manager.setActive(true);
    manager.onActiveViewChanged(Models::LeftPaneButtonsModel::Contacts);

    auto* pagesModel = qobject_cast<Utils::Search::SearchPagesModel*>(manager.getPagesModel());
    const int contactsRow = manager.pageIndex();

    QTextStream out(stdout);
    out << "contacts " << kContacts << ", history entries " << timeline.rowCount() << "\n";
    QList<qint64> times;
    QElapsedTimer timer;
    for (int batch = 0; batch < kBatches; ++batch) {
        // A different name each batch, so each one is a new search.
        const QString text = nameOf(1000 + 37 * batch);
        answerDirectory(text);
        QSignalSpy started(&manager, &Utils::Search::SearchManager::searchingStarted);
        timer.start();
        for (int length = 1; length <= text.size(); ++length)
            manager.setSearchText(text.left(length));
        while (started.isEmpty() || manager.isSearching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Only the current page searches; the Calls tab filters "Recents" when it is shown.
        manager.setPageIndex(pagesModel->indexOfPage(Utils::Search::SearchPagesModel::Calls, 0));
        manager.setPageIndex(contactsRow);
        const qint64 ms = timer.elapsed();
        times << ms;
        int rows = 0;
        for (Utils::Search::SearchPagesModel::Page page :
             {Utils::Search::SearchPagesModel::Contacts, Utils::Search::SearchPagesModel::Calls})
            if (Utils::Search::SearchPage* shown = manager.getPage(page))
                rows += shown->getModel()->rowCount();
        out << "batch " << batch + 1 << " \"" << text << "\": " << ms << " ms, " << rows << " rows\n";
        out.flush();
        manager.clearSearches();
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    out << "median per batch: " << times.at(times.size() / 2) << " ms\n";
    Utils::Search::SearchManager::setDebounceInterval(Utils::Search::SearchManager::DefaultDebounceMs);
    return 0;
}
