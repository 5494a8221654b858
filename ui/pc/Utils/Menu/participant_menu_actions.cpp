#include "Utils/Menu/participant_menu_actions.h"

#include "Utils/communication_session_ui_data.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/ContactCardModes.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>

namespace Utils {
namespace Actions {

ParticipantMenuActions::ParticipantMenuActions(Zelq::Sessions::SessionManagerBase* sessionManager,
                                               Zelq::Actions::Provider* actionsProvider,
                                               CommunicationSessionUiData* uiData, QObject* parent)
    : QObject(parent)
    , m_SessionManager(sessionManager)
    , m_ActionsProvider(actionsProvider)
    , m_UiData(uiData)
{
}

void ParticipantMenuActions::setParticipants(Zelq::Models::CommsSessionParticipants* participants)
{
    m_Participants = participants;
}

void ParticipantMenuActions::setCallActionsHandler(Zelq::Communications::CallActionsHandler* handler)
{
    m_CallActionsHandler = handler;
}

Zelq::Controllers::CommunicationSession* ParticipantMenuActions::conferenceSession() const
{
    return m_UiData ? m_UiData->getSession() : nullptr;
}

void ParticipantMenuActions::lockConferenceTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = conferenceSession())
        session->lockConference(true);
}

void ParticipantMenuActions::unlockConferenceTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = conferenceSession())
        session->lockConference(false);
}

void ParticipantMenuActions::muteAllTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = conferenceSession())
        session->muteAllParticipants(true);
}

void ParticipantMenuActions::unmuteAllTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = conferenceSession())
        session->muteAllParticipants(false);
}

void ParticipantMenuActions::copyAttendeesTriggered()
{
    Zelq::Controllers::CommunicationSession* session = conferenceSession();
    if (!session)
        return;
    QStringList names;
    for (Zelq::Data::CommsSessionParticipant* participant : session->getParticipants()->getParticipants()) {
        if (!participant->isOwnParticipant())
            names << participant->getName();
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(names.join(QLatin1Char('\n')));
}

void ParticipantMenuActions::dismissAllTriggered(const QString& roomId, QObject* share)
{
    if (Zelq::Controllers::CommunicationSession* session = conferenceSession())
        session->dismissAllParticipants(roomId, share != nullptr);
}

void ParticipantMenuActions::addOwnParticipantMenuActions(
    QMenu* menu, Zelq::Controllers::CommunicationSession* session, bool hasPendingGuests)
{
    Q_UNUSED(hasPendingGuests)
    if (!menu)
        return;
    Zelq::MediaEngine::CallBasePtr* call = session ? session->getCall() : nullptr;
    if (call) {
        QAction* mute = menu->addAction(call->isMicrophoneMuted() ? tr("Unmute Microphone")
                                                                  : tr("Mute Microphone"));
        connect(mute, &QAction::triggered, this, &ParticipantMenuActions::toggleMuteSelf);
    }
    Zelq::Contacts::Contacts* contacts =
        m_SessionManager ? m_SessionManager->contactsManager().Ptr() : nullptr;
    const Zelq::Contacts::ContactPtr own = contacts ? contacts->ownContact() : nullptr;
    if (own) {
        QAction* profile = menu->addAction(tr("View My Profile"));
        connect(profile, &QAction::triggered, this, [this, own] {
            if (own)
                emit showParticipantProfile(own, Zelq::Utils::ContactCardModes::ViewMode);
        });
    }
}

QMenu* ParticipantMenuActions::createParticipantMenu(Zelq::Controllers::CommunicationSession* session,
                                                     const QList<QObject*>& participants)
{
    Q_UNUSED(session)
    auto* menu = new QMenu();
    // A profile belongs to one contact: several participants offer none.
    if (participants.size() != 1)
        return menu;
    auto* participant = qobject_cast<Zelq::Data::CommsSessionParticipant*>(participants.first());
    const Zelq::Contacts::ContactPtr contact = participant ? participant->getContact() : nullptr;
    if (!contact)
        return menu;
    QAction* profile = menu->addAction(tr("View Profile"));
    connect(profile, &QAction::triggered, this, [this, contact] {
        if (contact)
            emit showParticipantProfile(contact, Zelq::Utils::ContactCardModes::ViewMode);
    });
    return menu;
}

} // namespace Actions
} // namespace Utils
