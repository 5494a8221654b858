#pragma once

#include <Zelq/Contacts/Properties.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class IContact;
}
namespace Controllers {
namespace Search {

class ContactSyncResult;
class SearchData;
class SearchResult2;

// Queries of the session's directories and stores. Types: 1 server directory, 2 enterprise
// directory, 6 Outlook, 7 LDAP, 9 chat messages, 10 cloud directory, 11 cloud messages,
// 12 cloud files, 13 cloud spaces.
class SearchController : public QObject
{
    Q_OBJECT
public:
    explicit SearchController(QObject* parent = nullptr);
    ~SearchController() override;

    virtual bool isEnabled(int type) const;
    virtual bool isAvailable(int type) const;
    virtual bool isVisible(int type) const;
    virtual bool isSearchable(int type) const;

    // A new result object, owned by the controller until cancel(); its signals come later.
    virtual SearchResult2* search(int type, const SearchData& data);
    // No further signals from the result; it is deleted later. Unknown pointers are ignored.
    virtual void cancel(SearchResult2* result);

    // Looks the contact up in the directory by the listed properties; the result, a child
    // of the controller, reports syncDone (or syncError) after the search delay. Null without
    // a contact. The simulated directory knows the contact by its JID, else by its number.
    // Recorded as "search.requestContactSync".
    ContactSyncResult* requestContactSync(bool byPhone, Contacts::IContact* contact, bool unused,
                                          const QList<Contacts::Properties::Key>& keys, int unused2,
                                          int unused3, int fromNumbers);

    // The stored contact with a phone number that normalises to the number's form, else,
    // with createCallOnly, a new call-only contact (not stored, no parent) that the caller
    // owns and deletes; null otherwise. Recorded as "search.lookupByNumber".
    Contacts::IContact* lookupByNumber(const QString& number, bool createCallOnly);

private:
    QList<QPointer<SearchResult2>> m_Results;

public:
    // Asks the directory for the contact's first and last name (requestContactSync).
    ContactSyncResult* syncContact(Contacts::IContact* contact);

    // The configuration of the session the controller belongs to; null without one.
    const Configuration::Config* config() const;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
