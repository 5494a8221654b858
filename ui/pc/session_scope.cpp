/*
 * Keeps the objects of one session in guarded pointers and hands them out through plain getters.
 * Every setter goes through adopt(), so replacing an object and taking ownership work the same way
 * for each slot. A slot turns null when its object is deleted elsewhere, so callers must expect
 * null from a getter even after a setter ran.
 */
#include "session_scope.h"

#include "MediaEngine/media_engine_configurator.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Utils/ContactNotification/contact_online_player.h"
#include "Utils/Ondrel/comms_window_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/external_service_verification.h"

#include <Zelq/Sessions/SessionManagerBase.h>

SessionScope::SessionScope(Zelq::Sessions::SessionManagerBase& session, QObject* parent)
    : QObject(parent), m_Session(&session)
{
}

SessionScope::~SessionScope()
{
    // QObject's own cleanup runs after this body and would follow its child list, not this order.
    // An object that is already gone reads as null, which delete ignores, and a child deleted here
    // leaves the parent's list, so nothing is deleted twice.
    delete m_CommsWindowHelper.data();
    delete m_CommWindowManager.data();
    delete m_ProvidersFactory.data();
    delete m_ContactOnlinePlayer.data();
    delete m_MediaEngineConfigurator.data();
    delete m_DefaultCallProvider.data();
    delete m_ExtServiceVerification.data();
}

template <typename T>
void SessionScope::adopt(QPointer<T>& slot, T* object)
{
    // Setting the stored object again must end here, or the delete below would destroy the very
    // object being kept.
    if (slot.data() == object)
        return;
    delete slot.data();
    // A null object just empties the slot: the old object is gone and no parent is set.
    slot = object;
    if (object)
        object->setParent(this);
}

Zelq::Sessions::SessionManagerBase* SessionScope::session() const { return m_Session; }

Utils::CommunicationsWindowManager* SessionScope::commWindowManager() const { return m_CommWindowManager; }
void SessionScope::setCommWindowManager(Utils::CommunicationsWindowManager* manager)
{
    adopt(m_CommWindowManager, manager);
}

Providers::Factory* SessionScope::providersFactory() const { return m_ProvidersFactory; }
void SessionScope::setProvidersFactory(Providers::Factory* factory) { adopt(m_ProvidersFactory, factory); }

Providers::DefaultCallActionProvider* SessionScope::defaultCallProvider() const { return m_DefaultCallProvider; }
void SessionScope::setDefaultCallProvider(Providers::DefaultCallActionProvider* provider)
{
    adopt(m_DefaultCallProvider, provider);
}

MediaEngineConfigurator* SessionScope::mediaEngineConfigurator() const { return m_MediaEngineConfigurator; }
void SessionScope::setMediaEngineConfigurator(MediaEngineConfigurator* configurator)
{
    adopt(m_MediaEngineConfigurator, configurator);
}

Utils::ContactNotification::ContactOnlinePlayer* SessionScope::contactOnlinePlayer() const
{
    return m_ContactOnlinePlayer;
}
void SessionScope::setContactOnlinePlayer(Utils::ContactNotification::ContactOnlinePlayer* player)
{
    adopt(m_ContactOnlinePlayer, player);
}

Utils::ExternalServiceVerification* SessionScope::extServiceVerification() const
{
    return m_ExtServiceVerification;
}
void SessionScope::setExtServiceVerification(Utils::ExternalServiceVerification* verification)
{
    adopt(m_ExtServiceVerification, verification);
}

Utils::Ondrel::CommsWindowHelper* SessionScope::commsWindowHelper() const { return m_CommsWindowHelper; }
void SessionScope::setCommsWindowHelper(Utils::Ondrel::CommsWindowHelper* helper)
{
    adopt(m_CommsWindowHelper, helper);
}
