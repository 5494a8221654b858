/*
 * Searches the chat history and shows its hits as messages instead of contacts. Search handles the
 * query and the group; the overrides here send each batch to a ChatMessagesModel and empty it on
 * reset. That model gets its contacts and chat sessions from the session's managers, or null for
 * both when there is no session.
 */
#include "Utils/Search/search_chat_messages.h"

#include "Utils/Search/chat_messages_model.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace Search {

SearchChatMessages::SearchChatMessages(Zelq::Sessions::SessionManagerBase* session,
                                       Zelq::Controllers::Search::SearchController* searchController,
                                       const Zelq::Configuration::Config* config,
                                       Zelq::Models::SearchGroups* searchGroups, QObject* parent)
    : Search(session, searchController, config, searchGroups, true, parent),
      m_MessagesModel(new ChatMessagesModel(session ? session->contactsManager() : nullptr,
                                            session ? session->commsSessionController() : nullptr, this))
{
    setMinimumSearchLength(3);
}

int SearchChatMessages::getType() const { return 9; }

QString SearchChatMessages::getName() const
{
    // Chosen and translated on each call, so Search gets the right title when it asks again after
    // a language change.
    return Zelq::Setting::Settings::isPluvoVariant() ? tr("Archived Messages") : tr("Messages");
}

void SearchChatMessages::processResults(QList<Zelq::Controllers::Search::SearchResultBase> results)
{
    m_MessagesModel->setData(results);
}

void SearchChatMessages::resetResults() { m_MessagesModel->clear(); }

QAbstractItemModel* SearchChatMessages::getModel() { return m_MessagesModel; }

} // namespace Search
} // namespace Utils
