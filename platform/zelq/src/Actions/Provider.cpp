#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Actions/Source.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>

namespace Zelq {
namespace Actions {

Provider::Provider(QObject* parent) : QObject(parent) {}
Provider::~Provider() = default;

void Provider::setActionSource(Source* source) { m_Source = source; }
Source* Provider::getActionSource() const { return m_Source; }

void Provider::setSession(Sessions::SessionManagerBase* session) { m_Session = session; }

bool Provider::isOffered(Action::Id id) const
{
    if (!m_Session)
        return true;
    const Configuration::Config* config = m_Session->config();
    const auto on = [config](int key) { return config && config->value(key).toBool(); };
    switch (id) {
    case Action::AudioCall:
        return on(Configuration::KAudioCallsEnabled);
    case Action::VideoCall: {
        const MediaEngine::CallControllerBase* calls = m_Session->callController();
        return on(Configuration::KAudioCallsEnabled) && on(132) && calls
               && calls->GetMediaHandlerVideo();
    }
    case Action::QorxCall:
        return on(Configuration::KOtherDeviceCalls);
    default:
        return true;
    }
}

void Provider::setAcceptedActions(const QList<Action::Id>& ids, bool)
{
    m_Accepted = ids;
    for (Action::Id id : ids) {
        if (isOffered(id))
            getCreateAction(id);
    }
}

QList<Action::Id> Provider::getAcceptedActions() const { return m_Accepted; }

Action* Provider::getActionById(Action::Id id) const { return m_Actions.value(id, nullptr); }

Action* Provider::getCreateAction(Action::Id id)
{
    Action*& action = m_Actions[id];
    if (!action) {
        action = new Action(id, this);
        connect(action, &Action::triggered, this, &Provider::onActionTriggered);
    }
    return action;
}

void Provider::onActionTriggered()
{
    auto* action = qobject_cast<Action*>(sender());
    if (!action || !m_Source)
        return;
    ActionData data(action->getId());
    emit actionTriggered(data, *m_Source);
}

void Provider::linkQAction(QAction* action, Action::Id id)
{
    if (!action) {
        KWO_LOG(4) << "Zelq: Provider::linkQAction: no QAction for action " << int(id);
        return;
    }
    connect(action, &QAction::triggered, getCreateAction(id), &Action::trigger,
            Qt::UniqueConnection);
}

} // namespace Actions
} // namespace Zelq
