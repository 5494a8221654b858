// The control object's operations for the chat histories that creation tabs preview.
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Utils.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Simulation {

// Fills the account model with a chat and its texts, in the given order, and returns the
// conversation id, or a null QString when there is no account or the id is empty.
QString Service::addChatHistory(const QString& conversation, int type, const QStringList& participants,
                                const QStringList& texts)
{
    AccountModel* model = account();
    if (!model || conversation.isEmpty())
        return QString();
    model->ensureChat(conversation, type, participants);
    for (const QString& text : texts) {
        ChatMessageRecord message;
        // All messages come from the first participant; an empty list gives an empty sender.
        message.from = participants.value(0);
        message.text = text;
        message.time = Utils::now();
        model->appendMessage(conversation, message);
    }
    return conversation;
}

} // namespace Simulation
} // namespace Zelq
