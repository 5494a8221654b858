#pragma once

#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Controllers/Search/SearchResultBase.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class ContactsImpl;
class IContact;
}
namespace Controllers {
namespace Search {
class ContactSearchResultPtr;
class SearchController;
class SearchData;
class SearchResult2;
}
}
namespace Models {
class SearchGroups;
}
namespace Sessions {
class SessionManagerBase;
}
}

namespace Utils {
namespace Search {

// One search source: runs the session's search of one type for a text, keeps what it finds
// and shows it as one group of the page's result list. Made only through createSearch.
class Search : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool searching READ isSearching NOTIFY searching)
    Q_PROPERTY(int minimumSearchLength READ getMinimumSearchLength CONSTANT)
public:
    using SearchResultBase = Zelq::Controllers::Search::SearchResultBase;

    Search(Zelq::Sessions::SessionManagerBase* session,
           Zelq::Controllers::Search::SearchController* searchController,
           const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups, bool initialLoad,
           QObject* parent);
    ~Search() override;

    // The source of that type; null for a type without one.
    static Search* createSearch(Zelq::Sessions::SessionManagerBase* session,
                                Zelq::Controllers::Search::SearchController* searchController, int type,
                                const Zelq::Configuration::Config* config,
                                Zelq::Models::SearchGroups* searchGroups, QObject* parent);

    virtual bool isEnabled() const;
    virtual bool isAvailable() const;
    virtual bool isVisible() const;
    virtual bool isSearchable() const;
    virtual void loadInitialResults();
    virtual void updatePrimarySortField();
    virtual void updateFuriganaSelected();
    virtual int getType() const = 0;
    // The translated group title.
    virtual QString getName() const = 0;
    virtual void clearResults();
    virtual Zelq::Contacts::IContact* addContactFromResult(Zelq::Controllers::Search::ContactSearchResultPtr* result);
    virtual void processResults(QList<SearchResultBase> results);
    virtual void resetResults();
    virtual QAbstractItemModel* getModel();

    // Starts a query for the text, or cancels when the text may not be searched.
    void search(const QString& text);
    void cancel();
    void insertGroup();
    void removeGroup();
    bool isGroupInserted() const;
    // Once, right after creation: a sort proxy (contact sources) and a limit over the results.
    void createFilterAndSort(Zelq::Sessions::SessionManagerBase* session, bool withLimit, int limit);
    // The other source's contacts take precedence over this one's.
    void setSearchForAdditionalResults(Search* search);
    void setRequiredFields(QList<int> keys);
    Zelq::Contacts::ContactsImpl* getResults() const { return m_Results; }
    // The model the group shows.
    QAbstractItemModel* getResultsModel();
    bool isSearching() const { return m_Searching; }
    int getMinimumSearchLength() const { return m_MinimumSearchLength; }
    bool isContactSearch() const;
    void startSearch(const Zelq::Controllers::Search::SearchData& data);
    void stopSearch();
    void setSearching(bool searching);

    Zelq::Models::SearchGroups* getSearchGroups() const;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> getGroup() const { return m_Group; }

signals:
    void searching(bool searching);
    void updateContactHitString(Zelq::Contacts::IContact* contact);
    void searchFinished();

protected slots:
    virtual void onPartialResult(QList<Zelq::Controllers::Search::SearchResultBase> results);
    virtual void onSearchDone(QList<Zelq::Controllers::Search::SearchResultBase> results);
    virtual void onSearchError(int code, QString error);
    void onAdditionalSearchFinished();

protected:
    bool event(QEvent* e) override;
    void setMinimumSearchLength(int length) { m_MinimumSearchLength = length; }
    // What the configured minimum search length holds, as a number (0 when it is none).
    int configuredMinimumLength() const;

    QPointer<Zelq::Controllers::Search::SearchController> m_SearchController;
    const Zelq::Configuration::Config* m_Config;
    bool m_InitialLoadPending;

private:
    bool keepDisplayName(const Zelq::Controllers::Search::ContactSearchResultPtr& result) const;

    QPointer<Search> m_AdditionalSearch;
    QPointer<Zelq::Controllers::Search::SearchResult2> m_Result;
    Zelq::Contacts::ContactsImpl* m_Results;
    QAbstractItemModel* m_OverrideModel = nullptr;
    QPointer<Zelq::Models::SearchGroups> m_SearchGroups;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> m_Group;
    int m_MinimumSearchLength = 1;
    bool m_Searching = false;
    QList<int> m_RequiredFields;
};

} // namespace Search
} // namespace Utils
