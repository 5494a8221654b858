#pragma once

#include <Zelq/Controllers/Search/SearchResultBase.h>

#include <QList>
#include <QObject>
#include <QString>

namespace Zelq {
namespace Controllers {
namespace Search {

class SearchController;

// The answer to one query, owned by the SearchController. Its signals come later on the
// GUI thread, never from within search(); after cancel() none come.
class SearchResult2 : public QObject
{
    Q_OBJECT
public:
    // searchError codes of the client itself.
    enum Error { NotEnabledError = 1 };

    int type() const { return m_Type; }
    bool isCancelled() const { return m_Cancelled; }

signals:
    void partialResult(const QList<Zelq::Controllers::Search::SearchResultBase>& results);
    void searchDone(const QList<Zelq::Controllers::Search::SearchResultBase>& results);
    void searchError(int code, const QString& text);

private:
    friend class SearchController;
    SearchResult2(int type, SearchController* parent);

    void deliverPartial(const QList<SearchResultBase>& results);
    void deliverDone(const QList<SearchResultBase>& results);
    void deliverError(int code, const QString& text);

    int m_Type;
    bool m_Cancelled = false;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
