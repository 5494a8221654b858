#include <Zelq/Actions/ActionsProviderFactory.h>
#include <Zelq/Actions/EmailEnabler.h>
#include <Zelq/Actions/Provider.h>

#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Actions {

ActionsProviderFactory::ActionsProviderFactory(Sessions::SessionManagerBase* session,
                                               QObject* parent)
    : QObject(parent), m_Session(session), m_EmailEnabler(new EmailEnabler(this))
{
}

ActionsProviderFactory::~ActionsProviderFactory() = default;

Provider* ActionsProviderFactory::createActionsProvider(QObject* parent, bool,
                                                        const Configuration::Config*)
{
    return new Provider(parent);
}

EmailEnabler* ActionsProviderFactory::getDefaultEmailAppEnabler() const { return m_EmailEnabler; }

} // namespace Actions
} // namespace Zelq
