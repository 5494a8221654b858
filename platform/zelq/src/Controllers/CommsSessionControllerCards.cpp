// Contact cards and the cloud service's meetings and chats, asked for by the main window.
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Utils/ContactCardModes.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

void CommsSessionController::showContactCard(Contacts::IContact* contact, bool fromSearch)
{
    Simulation::recordRequest(QStringLiteral("comms.showContactCard"),
                              {{QStringLiteral("contact"), contact ? contact->getId() : -1},
                               {QStringLiteral("fromSearch"), fromSearch}});
    if (!contact)
        return;
    // A conversation with the contact shows the card in its information pane; a contact made
    // for a call has no chat address, only its conversation.
    CommunicationSession* existing = getSession(contact->getJid());
    for (CommunicationSession* each : m_Sessions)
        if (!existing && each->getContact() == contact)
            existing = each;
    if (existing) {
        emit existing->contactCardModeChanged(Utils::ContactCardModes::ViewMode);
        emit showUiForSession(existing, true);
        return;
    }
    // Otherwise the card is a conversation of its own, shown in view mode.
    auto* session = new CommunicationSession(contact->getJid(), this);
    session->setContact(contact);
    m_Sessions.append(session);
    emit sessionCreated(session, false, Utils::ContactCardModes::ViewMode);
    emit sessionCountChanged();
    emit showUiForSession(session, true);
}

void CommsSessionController::joinPluvoMeeting(const QString& conversationId, const QString& meetingId)
{
    Simulation::recordRequest(QStringLiteral("comms.joinPluvoMeeting"),
                              {{QStringLiteral("conversationId"), conversationId},
                               {QStringLiteral("meetingId"), meetingId}});
}

void CommsSessionController::openPluvoChat(const QString& conversationId, const QString& messageId, bool activate)
{
    Simulation::recordRequest(QStringLiteral("comms.openPluvoChat"),
                              {{QStringLiteral("conversationId"), conversationId},
                               {QStringLiteral("messageId"), messageId},
                               {QStringLiteral("activate"), activate}});
}

} // namespace Controllers
} // namespace Zelq
