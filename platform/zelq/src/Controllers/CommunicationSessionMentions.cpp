#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include <QConcatenateTablesProxyModel>

namespace Zelq {
namespace Controllers {

QString CommunicationSession::pluvoMentionAllGuid() { return QStringLiteral("[{}]"); }

QAbstractItemModel* CommunicationSession::getPluvoMentionsParticipants()
{
    if (!m_Pluvo)
        return nullptr;
    if (m_MentionCandidates)
        return m_MentionCandidates;
    m_MentionAllContact = new Contacts::IContact(this);
    // Not one of the user's contacts: the list numbers those from 1 and the user is 0.
    m_MentionAllContact->setId(-1);
    m_MentionAllContact->setProperty(Contacts::Properties::DisplayName, tr("all"));
    m_MentionAllContact->setProperty(Contacts::Properties::PluvoGuid, pluvoMentionAllGuid());
    m_MentionAll = new Models::CommsSessionParticipants(this);
    auto* candidates = new QConcatenateTablesProxyModel(this);
    candidates->addSourceModel(m_MentionAll);
    candidates->addSourceModel(&m_Participants);
    m_MentionCandidates = candidates;
    connect(this, &CommunicationSession::sessionStateChanged, m_MentionAll, [this] { followMentionAll(); });
    followMentionAll();
    return m_MentionCandidates;
}

void CommunicationSession::followMentionAll()
{
    const QList<Data::CommsSessionParticipant*> listed = m_MentionAll->getParticipants();
    if (isGroup() == !listed.isEmpty())
        return;
    if (!listed.isEmpty()) {
        m_MentionAll->removeParticipant(listed.first());
        return;
    }
    auto* everybody = new Data::CommsSessionParticipant;
    everybody->setPluvoParticipantRole(Data::CommsSessionParticipant::GroupAll);
    everybody->setName(m_MentionAllContact->getDisplayName());
    everybody->setContact(m_MentionAllContact);
    m_MentionAll->addParticipant(everybody);
}

} // namespace Controllers
} // namespace Zelq
