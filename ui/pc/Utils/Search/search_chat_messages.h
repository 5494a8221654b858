#pragma once

#include "Utils/Search/search.h"

namespace Utils {
namespace Search {

class ChatMessagesModel;

// The chat history (type 9): its hits are messages, shown by a message-hits model.
class SearchChatMessages : public Search
{
    Q_OBJECT
public:
    SearchChatMessages(Zelq::Sessions::SessionManagerBase* session,
                       Zelq::Controllers::Search::SearchController* searchController,
                       const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                       QObject* parent);

    int getType() const override;
    QString getName() const override;
    void processResults(QList<Zelq::Controllers::Search::SearchResultBase> results) override;
    void resetResults() override;
    QAbstractItemModel* getModel() override;

private:
    ChatMessagesModel* m_MessagesModel;
};

} // namespace Search
} // namespace Utils
