/*
 * Builds the short line of participant names for a conversation hit and keeps it up to date. The
 * constructor subscribes to the name changes of the participants' contacts and to language
 * changes, and both lead to onParticipantsChanged, which rebuilds the whole line and signals only
 * a real difference. Contacts are looked up through the owning model.
 */
#include "Utils/Search/message.h"

#include "Utils/Search/messages_model.h"
#include "Utils/Search/search_log.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/Search/MessagingGroupSearchResultPtr.h>

namespace Utils {
namespace Search {

using Zelq::Controllers::ChatType;
using Zelq::Controllers::Search::MessagingGroupSearchResultPtr;

namespace {
const int kShownParticipantNames = 3;
} // namespace

Message::Message(QObject* result, MessagesModel* model) : m_Result(result), m_Model(model)
{
    auto* conversation = qobject_cast<MessagingGroupSearchResultPtr*>(result);
    // A cloud conversation is named by the core; it has no participant names here.
    if (!conversation || conversation->getChatType() == ChatType::EPluvoChat)
        return;
    if (model) {
        for (const QString& participant : conversation->getParticipants()) {
            const Zelq::Contacts::ContactPtr contact = model->getContact(participant);
            // Id 0 marks the user's own contact, which is left out of the line, so its name
            // changes don't matter.
            if (contact && contact->getId() != 0)
                CHECKED_CONNECT(contact.Ptr(), &Zelq::Contacts::IContact::nameChanged, this,
                                &Message::onParticipantsChanged);
        }
    }
    // The separator and the "more" suffix are translated, so a language change alters the line
    // too.
    LanguageChangeHelper::connectAndExec(this, [this] { onParticipantsChanged(); });
}

void Message::onParticipantsChanged()
{
    SEARCH_GUARD_RETURN(m_Model);
    auto* messageResult = qobject_cast<MessagingGroupSearchResultPtr*>(m_Result);
    SEARCH_GUARD_RETURN(messageResult);

    const QStringList participants = messageResult->getParticipants();
    QStringList names;
    bool ownLeftOut = false;
    for (const QString& participant : participants) {
        // Only names count towards the limit; skipping the user does not use up a place.
        if (names.size() >= kShownParticipantNames)
            break;
        const Zelq::Contacts::ContactPtr contact = m_Model->getContact(participant);
        if (!contact) {
            names << participant;
        } else if (contact->getId() == 0) {
            // The user is not named among the others.
            ownLeftOut = true;
        } else {
            // Falls back from short name to full name to display name, taking the first that is
            // not empty.
            QString name = contact->getShortName();
            if (name.isEmpty())
                name = contact->getName();
            if (name.isEmpty())
                name = contact->getDisplayName();
            names << name;
        }
    }
    QString text = names.join(tr(", "));
    // With the user, A, B, C and D, the loop stops after A, B and C with ownLeftOut set: 5 - 3 - 1
    // = 1, giving "A, B, C + 1 more".
    const int more = participants.size() - names.size() - (ownLeftOut ? 1 : 0);
    if (more > 0)
        text += tr(" + %1 more").arg(more);
    if (text != m_ParticipantNames) {
        m_ParticipantNames = text;
        emit participantNamesChanged(text);
    }
    SEARCH_LOG(2) << "participantNames: " << m_ParticipantNames;
}

} // namespace Search
} // namespace Utils
