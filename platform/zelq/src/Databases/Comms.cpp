/*
 * Translates between conversations and integer context ids by searching the simulated account's
 * chats. A chat is found by its id or by its set of participants, together with its type, and
 * conversationOf() leads back from the index to the chat id. Without an account the lookups give
 * -1 or an empty string.
 */
#include <Zelq/Databases/Comms.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

#include <algorithm>

namespace Zelq {
namespace Databases {

namespace {
// Makes participant lists comparable regardless of case, order and repeats: {"B@x", "a@x", "b@x"}
// becomes {"a@x", "b@x"}.
QStringList normalised(QStringList jids)
{
    for (QString& jid : jids)
        jid = jid.toLower();
    std::sort(jids.begin(), jids.end());
    jids.removeDuplicates();
    return jids;
}
} // namespace

Comms::Comms(QObject* parent) : QObject(parent) {}

// A context is the chat's place in the store, which only grows while signed in.
int Comms::getContextId(const QString& jid, int chatType, bool) const
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account || jid.isEmpty())
        return -1;
    const QVector<Simulation::ChatRecord>& chats = account->chats();
    for (int i = 0; i < chats.size(); ++i) {
        if (chats.at(i).type == chatType && chats.at(i).id.compare(jid, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Comms::getContextId(const QStringList& jids, int chatType, bool) const
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account || jids.isEmpty())
        return -1;
    const QStringList wanted = normalised(jids);
    const QVector<Simulation::ChatRecord>& chats = account->chats();
    for (int i = 0; i < chats.size(); ++i) {
        // The participants must match completely; a chat with one more member is a different
        // context.
        if (chats.at(i).type == chatType && normalised(chats.at(i).participants) == wanted)
            return i;
    }
    return -1;
}

QString Comms::conversationOf(int contextId) const
{
    const Simulation::AccountModel* account = Simulation::account();
    // The range check also takes the -1 of a failed getContextId(), so its result can be passed on
    // unchecked.
    if (!account || contextId < 0 || contextId >= account->chats().size())
        return QString();
    return account->chats().at(contextId).id;
}

} // namespace Databases
} // namespace Zelq
