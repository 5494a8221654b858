#pragma once

#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace Controllers {
namespace Search {
class SearchController;
class SearchResult2;
class SearchResultBase;
}
}
namespace Models {
class SearchGroups;
}
}

namespace Utils {
namespace Search {

class SearchResultContacts;

// One search source: runs the session's search of one type for a text and shows the contacts
// it finds as one group of the page's result list.
class Search : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool searching READ isSearching NOTIFY searching)
public:
    Search(Zelq::Controllers::Search::SearchController* controller, int type,
           Zelq::Models::SearchGroups* groups, QObject* parent = nullptr);
    ~Search() override;

    int type() const { return m_Type; }
    bool isSearching() const { return m_Searching; }
    // The result list the source's group shows.
    Zelq::Models::SearchGroups* getSearchGroups() const;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> getGroup() const { return m_Group; }
    // The contacts found (role 333 the contact).
    QAbstractItemModel* getResultModel() const;

public slots:
    // An empty text only stops the running query and clears the results.
    void search(const QString& text);
    void cancel();

signals:
    void searching(bool searching);

private:
    void setSearching(bool searching);
    void onResults(const QList<Zelq::Controllers::Search::SearchResultBase>& results, bool done);

    QPointer<Zelq::Controllers::Search::SearchController> m_Controller;
    int m_Type;
    QPointer<Zelq::Models::SearchGroups> m_Groups;
    SearchResultContacts* m_Results;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> m_Group;
    QPointer<Zelq::Controllers::Search::SearchResult2> m_Running;
    bool m_Searching = false;
};

} // namespace Search
} // namespace Utils
