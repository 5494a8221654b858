#include "Utils/Menu/participant_menu_actions.h"

#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/XmppChatController.h>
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

void ParticipantMenuActions::lockConferenceTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = getSession())
        session->lockConference(true);
}

void ParticipantMenuActions::unlockConferenceTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = getSession())
        session->lockConference(false);
}

void ParticipantMenuActions::muteAllTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = getSession())
        session->muteAllParticipants(true);
}

void ParticipantMenuActions::unmuteAllTriggered()
{
    if (Zelq::Controllers::CommunicationSession* session = getSession())
        session->muteAllParticipants(false);
}

void ParticipantMenuActions::copyAttendeesTriggered()
{
    Zelq::Controllers::CommunicationSession* session = getSession();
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
    if (Zelq::Controllers::CommunicationSession* session = getSession())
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

namespace {

const char kParticipantIds[] = "participantids";
const char kRoomJid[] = "roomJid";

// How the service names a participant: by the contact's address, else by the name.
QString participantAddress(const Zelq::Data::CommsSessionParticipant* participant)
{
    Zelq::Contacts::IContact* contact = participant->getContact();
    return contact ? contact->getJid() : participant->getName();
}

} // namespace

void ParticipantMenuActions::setParticipantIds(const QList<Zelq::Data::CommsSessionParticipant*>& participants,
                                               QObject* object)
{
    GUARD_RETURN(object);
    QVariantList ids;
    for (const Zelq::Data::CommsSessionParticipant* participant : participants)
        if (participant)
            ids << participant->getId();
    object->setProperty(kParticipantIds, ids);
}

Zelq::Controllers::CommunicationSession* ParticipantMenuActions::getSession() const
{
    return m_UiData ? m_UiData->getSession() : nullptr;
}

QList<Zelq::Data::CommsSessionParticipant*> ParticipantMenuActions::senderParticipants() const
{
    QList<Zelq::Data::CommsSessionParticipant*> found;
    QObject* item = sender();
    GUARD_RETURN_VALUE(item, found);
    Zelq::Controllers::CommunicationSession* session = getSession();
    Zelq::Models::CommsSessionParticipants* participants =
        m_Participants ? m_Participants : session ? session->getParticipants() : nullptr;
    GUARD_RETURN_VALUE(participants, found);
    const QVariantList ids = item->property(kParticipantIds).toList();
    for (Zelq::Data::CommsSessionParticipant* participant : participants->getParticipants())
        if (ids.contains(participant->getId()))
            found << participant;
    return found;
}

void ParticipantMenuActions::onParticipantMuteToggled()
{
    Zelq::Controllers::CommunicationSession* session = getSession();
    GUARD_RETURN(session);
    for (Zelq::Data::CommsSessionParticipant* participant : senderParticipants())
        session->muteParticipant(participantAddress(participant), !participant->getCallMuted());
}

void ParticipantMenuActions::dismissTriggered()
{
    const QString roomJid = sender() ? sender()->property(kRoomJid).toString() : QString();
    const QList<Zelq::Data::CommsSessionParticipant*> participants = senderParticipants();
    if (roomJid.isEmpty()) {
        Zelq::Controllers::CommunicationSession* session = getSession();
        GUARD_RETURN(session);
        for (Zelq::Data::CommsSessionParticipant* participant : participants)
            session->dismissParticipant(participantAddress(participant));
        return;
    }
    Zelq::Controllers::XmppChatController* rooms =
        m_SessionManager ? m_SessionManager->xmppChatController() : nullptr;
    GUARD_RETURN(rooms);
    for (Zelq::Data::CommsSessionParticipant* participant : participants)
        rooms->kickParticipant(roomJid, participantAddress(participant));
}

void ParticipantMenuActions::promoteTriggered()
{
    const QString roomJid = sender() ? sender()->property(kRoomJid).toString() : QString();
    Zelq::Controllers::XmppChatController* rooms =
        m_SessionManager ? m_SessionManager->xmppChatController() : nullptr;
    GUARD_RETURN(rooms);
    for (Zelq::Data::CommsSessionParticipant* participant : senderParticipants())
        rooms->promoteParticipant(roomJid, participantAddress(participant));
}

void ParticipantMenuActions::demoteTriggered()
{
    const QString roomJid = sender() ? sender()->property(kRoomJid).toString() : QString();
    Zelq::Controllers::XmppChatController* rooms =
        m_SessionManager ? m_SessionManager->xmppChatController() : nullptr;
    GUARD_RETURN(rooms);
    for (Zelq::Data::CommsSessionParticipant* participant : senderParticipants())
        rooms->demoteParticipant(roomJid, participantAddress(participant));
}

void ParticipantMenuActions::privateGroupChatTriggered()
{
    const QList<Zelq::Data::CommsSessionParticipant*> participants = senderParticipants();
    // A private chat is with one person.
    GUARD_RETURN(participants.size() == 1);
    Zelq::Contacts::IContact* contact = participants.first()->getContact();
    GUARD_RETURN(contact);
    Zelq::Controllers::CommsSessionController* comms =
        m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    GUARD_RETURN(comms);
    comms->createChat({Zelq::Contacts::ContactPtr(contact)}, false, QString(), QString(), QString(), true, false);
}

} // namespace Actions
} // namespace Utils
