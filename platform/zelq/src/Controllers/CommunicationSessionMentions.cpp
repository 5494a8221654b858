/*
 * Builds the list of people a cloud conversation's message can mention: an entry for everybody,
 * followed by the participants. getPluvoMentionsParticipants makes the models on first use, keeps
 * them in the private data and hands out the same joined model afterwards; without m_Pluvo it
 * returns null. followMentionAll then adds or removes the entry for everybody as the session turns
 * into a group or stops being one.
 */
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include <QConcatenateTablesProxyModel>

namespace Zelq {
namespace Controllers {

QString CommunicationSession::pluvoMentionAllGuid() { return QStringLiteral("[{}]"); }

QAbstractItemModel* CommunicationSession::getPluvoMentionsParticipants()
{
    if (!d->m_Pluvo)
        return nullptr;
    if (d->m_MentionCandidates)
        return d->m_MentionCandidates;
    d->m_MentionAllContact = new Contacts::IContact(this);
    // Not one of the user's contacts: the list numbers those from 1 and the user is 0.
    d->m_MentionAllContact->setId(-1);
    d->m_MentionAllContact->setProperty(Contacts::Properties::DisplayName, tr("all"));
    d->m_MentionAllContact->setProperty(Contacts::Properties::PluvoGuid, pluvoMentionAllGuid());
    d->m_MentionAll = new Models::CommsSessionParticipants(this);
    auto* candidates = new QConcatenateTablesProxyModel(this);
    candidates->addSourceModel(d->m_MentionAll);
    candidates->addSourceModel(&d->m_Participants);
    d->m_MentionCandidates = candidates;
    // The model is the connection's context, so the slot cannot run once that model is gone. The
    // direct call after it covers the state the session is already in.
    connect(this, &CommunicationSession::sessionStateChanged, d->m_MentionAll, [this] { followMentionAll(); });
    followMentionAll();
    return d->m_MentionCandidates;
}

void CommunicationSession::followMentionAll()
{
    const QList<Data::CommsSessionParticipant*> listed = d->m_MentionAll->getParticipants();
    // The entry must be listed exactly when the session is a group. If both sides agree nothing
    // changes, so repeated state signals never list it twice.
    if (isGroup() == !listed.isEmpty())
        return;
    if (!listed.isEmpty()) {
        d->m_MentionAll->removeParticipant(listed.first());
        return;
    }
    auto* everybody = new Data::CommsSessionParticipant;
    everybody->setPluvoParticipantRole(Data::CommsSessionParticipant::GroupAll);
    everybody->setName(d->m_MentionAllContact->getDisplayName());
    everybody->setContact(d->m_MentionAllContact);
    d->m_MentionAll->addParticipant(everybody);
}

} // namespace Controllers
} // namespace Zelq
