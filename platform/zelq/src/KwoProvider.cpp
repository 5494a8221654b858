/*
 * Prepares the process for the library and takes it down again. The constructor registers the
 * types that travel through signals and variants, installs the log sink, and then creates the
 * simulation service and the media handler unless they exist. The destructor removes what this
 * object created, in reverse order. One provider should outlive the code that uses these shared
 * instances.
 */
#include <Zelq/Qorx/QorxErrorInfo.h>
#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/RedSkyEmergencyCallApi/RedSkyE911Manager.h>
#include <Zelq/KwoProvider.h>

#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Data/Message/Data.h>

#include "Logging/LogSink.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/RoomApprovalState.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <BrixClient/BrixClient.h>
#include <Zelq/Controllers/Search/SearchResultBase.h>
#include <Zelq/Utils/ContactCardModes.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Credentials/UserCredentials.h>
#include <Zelq/Utils/SettingsMap.h>

#include <QMetaType>

namespace Zelq {

KwoProvider::KwoProvider()
{
    // A queued connection copies its arguments into an event and needs their types registered by
    // then, so the registrations come before any service is created.
    qRegisterMetaType<Sessions::SessionManagerBase::State>();
    qRegisterMetaType<Sessions::SessionManagerBase::Error>();
    qRegisterMetaType<Sessions::SessionManagerBase*>();
    qRegisterMetaType<LoginHandler::LoginState>();
    qRegisterMetaType<Sessions::SubSession::State>();
    qRegisterMetaType<Qorx::QorxErrorInfo>();
    qRegisterMetaType<Utils::Credentials::UserCredentials>();
    qRegisterMetaType<Utils::Credentials::CredentialsData>();
    qRegisterMetaType<Utils::Credentials::Type>();
    qRegisterMetaType<Qorx::QorxCallback::Error>();
    qRegisterMetaType<RedSkyEmergencyCallApi::LocationResponse>();
    qRegisterMetaType<QVector<RedSkyEmergencyCallApi::Address>>();
    qRegisterMetaType<RedSkyEmergencyCallApi::ErrorType>();
    qRegisterMetaType<const Sessions::SubSession*>();
    // Registered under the full name, so that a signal or a lookup that spells the type this way
    // finds it.
    qRegisterMetaType<Utils::SettingsMap>("Zelq::Utils::SettingsMap");
    qRegisterMetaType<MediaEngine::Call>("Zelq::MediaEngine::Call");
    qRegisterMetaType<Controllers::CommunicationSession*>();
    qRegisterMetaType<Utils::ContactCardModes::Mode>();
    qRegisterMetaType<Presence::PresenceState::IMPState>();
    qRegisterMetaType<Contacts::IContact*>();
    qRegisterMetaType<Controllers::Search::SearchResultBase>();
    qRegisterMetaType<QList<Controllers::Search::SearchResultBase>>();
    // Conversation state: room approval, share errors and the meeting's SIP connection.
    qRegisterMetaType<Controllers::RoomApprovalState::State>();
    qRegisterMetaType<Controllers::ShareHandler::Error>();
    qRegisterMetaType<BrixClient::BrixLIBERROR>();
    qRegisterMetaType<BrixClient::ErrorType>();
    // To the meta-type system this is another type than the const pointer registered above, so
    // both are needed.
    qRegisterMetaType<Sessions::SubSession*>();
    qRegisterMetaType<MediaEngine::CallBasePtr*>();
    qRegisterMetaType<Data::Message::Data>();
    qRegisterMetaType<Data::CommsSessionParticipant::ChatAffiliation>();
    qRegisterMetaType<Data::CommsSessionParticipant::ParticipantLeaveReason>();

    // Before the service: its seed loading may log.
    Logging::Sink::install();
    // An instance made earlier by someone else is used as it is and not marked as owned, so the
    // destructor leaves it alive.
    if (!Simulation::Service::instance()) {
        // The pointer is not kept here; the destructor reaches the object again through
        // instance().
        new Simulation::Service;
        m_OwnsService = true;
    }
    if (!MediaEngine::MediaHandlerBase::This()) {
        new MediaEngine::MediaHandlerBase;
        m_OwnsMediaEngine = true;
    }
}

KwoProvider::~KwoProvider()
{
    // The media handler was created after the service, so it goes first.
    if (m_OwnsMediaEngine)
        delete MediaEngine::MediaHandlerBase::This();
    if (m_OwnsService)
        delete Simulation::Service::instance();
    // Comes last because it also stops the logger; lines logged while the two objects are being
    // deleted can still reach the file.
    Logging::Sink::uninstall();
}

} // namespace Zelq
