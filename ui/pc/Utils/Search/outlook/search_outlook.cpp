/*
 * Specialises the general search for Outlook by supplying its type number and translated name, and
 * by turning error codes into readable log text.
 */
#include "Utils/Search/outlook/search_outlook.h"

#include "Utils/Search/search_log.h"

namespace Utils {
namespace Search {

SearchOutlook::SearchOutlook(Zelq::Sessions::SessionManagerBase* session,
                             Zelq::Controllers::Search::SearchController* searchController,
                             const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                             QObject* parent)
    : Search(session, searchController, config, searchGroups, true, parent)
{
}

int SearchOutlook::getType() const { return 6; }

QString SearchOutlook::getName() const { return QObject::tr("Outlook"); }

void SearchOutlook::onSearchError(int code, QString error)
{
    // The base class handles the error first; what follows only works out the text for the log.
    Search::onSearchError(code, error);
    QString text;
    // Code 3 carries its own text: with "Busy" the log shows "Busy", but with an empty string it
    // falls through to the general message, as code 4 does.
    if (code == 1)
        text = tr("Outlook search is initializing", "ERROR");
    else if (code == 2)
        text = tr("Operation timeout", "ERROR");
    else if (code == 3 && !error.isEmpty())
        text = error;
    else
        text = tr("Unknown error while obtaining contacts from Outlook", "ERROR");
    SEARCH_LOG(4) << "Outlook error: " << text;
}

} // namespace Search
} // namespace Utils
