#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Controllers {
namespace Search {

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

private:
    QList<QPointer<SearchResult2>> m_Results;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
