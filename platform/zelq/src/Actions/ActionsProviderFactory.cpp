/*
 * Builds action providers already bound to one session and keeps the enablers that go with them.
 * The email and call services enablers are made once with the factory as their parent, so repeated
 * calls return the same object, which lives no longer than the factory.
 */
#include <Zelq/Actions/ActionsProviderFactory.h>
#include <Zelq/Actions/CallServicesEnabler.h>
#include <Zelq/Actions/EmailEnabler.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/MediaEngine/DeviceWatcher.h>

#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Actions {

ActionsProviderFactory::ActionsProviderFactory(Sessions::SessionManagerBase* session,
                                               QObject* parent)
    : QObject(parent)
    , m_Session(session)
    , m_EmailEnabler(new EmailEnabler(this))
    , m_CallServicesEnabler(new CallServicesEnabler(this))
    , m_DeviceWatcher(new MediaEngine::DeviceWatcher(this))
{
}

ActionsProviderFactory::~ActionsProviderFactory() = default;

Provider* ActionsProviderFactory::createActionsProvider(QObject* parent, bool,
                                                        const Configuration::Config*)
{
    auto* provider = new Provider(parent);
    // Bound before it is handed out, because isOffered() holds nothing back while a provider has
    // no session.
    provider->setSession(m_Session);
    return provider;
}

CallServicesEnabler* ActionsProviderFactory::getCallServicesEnabler() const { return m_CallServicesEnabler; }

EmailEnabler* ActionsProviderFactory::getDefaultEmailAppEnabler() const { return m_EmailEnabler; }

} // namespace Actions
} // namespace Zelq
