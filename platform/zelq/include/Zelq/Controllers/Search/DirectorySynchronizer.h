#pragma once

#include <Zelq/Contacts/Properties.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Controllers {
namespace Search {

class ContactSyncResult;
class SearchController;

// Keeps contacts in step with the company directory: looks a contact up, or searches the
// directory by one of its properties. Each answer is a ContactSyncResult, a child of the
// synchroniser, that reports syncDone (or syncError) after the search delay.
class DirectorySynchronizer : public QObject
{
    Q_OBJECT
public:
    DirectorySynchronizer(SearchController* searchController, QObject* parent = nullptr);

    // The directory can be asked (the session's server directory is enabled).
    bool isAvailable() const;
    // Looks the contact up by its address or number (the listed properties, all without a
    // list); null without a contact, for one with neither, or while the directory cannot be
    // asked. Recorded as
    // "search.requestContactSync".
    ContactSyncResult* startLookup(Contacts::IContact* contact, const QList<Contacts::Properties::Key>& keys = {});
    // Searches the directory for the entry whose property has that value; null for an
    // empty value or while the directory cannot be asked. Recorded as
    // "directory.searchByProperty".
    ContactSyncResult* searchByProperty(Contacts::Properties::Key key, const QString& value);

private:
    QPointer<SearchController> m_SearchController;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
