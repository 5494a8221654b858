/*
 * Runs the cloud searches of types 11, 12 and 13 with one class, where the type given at
 * construction selects both the query and the title. Hits go into a PluvoMessagesModel instead of
 * the base class's contact list, so processResults, resetResults and getModel are all overridden
 * to use that same model.
 */
#include "Utils/Search/pluvo/search_pluvo.h"

#include "Utils/Search/pluvo/pluvo_messages_model.h"
#include "Utils/Search/search_log.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QHash>

namespace Utils {
namespace Search {

SearchPluvo::SearchPluvo(Zelq::Sessions::SessionManagerBase* session,
                         Zelq::Controllers::Search::SearchController* searchController, int type,
                         const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                         QObject* parent)
    : Search(session, searchController, config, searchGroups, true, parent), m_Type(type),
      m_MessagesModel(new PluvoMessagesModel(session ? session->contactsManager() : nullptr,
                                             session ? session->commsSessionController() : nullptr, this))
{
    // Search leaves stars out of the count, so "ab*" is still too short here.
    setMinimumSearchLength(3);
}

int SearchPluvo::getType() const { return m_Type; }

QString SearchPluvo::getName() const
{
    // Untranslated keys: tr() runs on every call, so the title follows the language.
    static const QHash<int, const char*> titles = {
        {11, QT_TR_NOOP("Messages")},
        {12, QT_TR_NOOP("Files")},
        {13, QT_TR_NOOP("Spaces")},
    };
    // A type missing from the table gives a null title, and with it an empty group name.
    const char* title = titles.value(m_Type, nullptr);
    if (!title) {
        SEARCH_LOG(4) << "false" << " failed";
        return QString();
    }
    return tr(title);
}

void SearchPluvo::processResults(QList<Zelq::Controllers::Search::SearchResultBase> results)
{
    // Replaces the base version completely, so no contacts are built from these hits.
    m_MessagesModel->setData(results);
}

void SearchPluvo::resetResults() { m_MessagesModel->clear(); }

QAbstractItemModel* SearchPluvo::getModel() { return m_MessagesModel; }

} // namespace Search
} // namespace Utils
