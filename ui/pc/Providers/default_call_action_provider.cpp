/*
 * Offers the ways to place a call as checkable actions and remembers which one is the default. The
 * constructor creates one action per index; initialize links those the core provider supports,
 * drops the others and picks the starting default from the user's settings. getMenu builds the
 * menu on demand from what is left, so initialize belongs before it. A click reaches
 * actionTriggered, which changes the default, announces it and has setSelectedAction tick and
 * store it.
 */
#include "Providers/default_call_action_provider.h"

#include "Providers/factory.h"
#include "Utils/connect_check.h"

#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace Providers {

using Id = Zelq::Actions::Action::Id;
using Zelq::Actions::Action;

namespace {
// Serves both as the number of actions and as the index for "not one of them": valid indexes are 0
// to 2.
const int kNoIndex = 3;
const int kUserStore = 0;
Zelq::Setting::SettingKey defaultKey()
{
    return Zelq::Setting::SettingKey(Zelq::Setting::UserKey::DefaultCallAction);
}
} // namespace

DefaultCallActionProvider::DefaultCallActionProvider(QObject* parent)
    : Zelq::Actions::Source(parent), m_AcceptedActions{Action::AudioCall, Action::VideoCall, Action::QorxCall}
{
    for (int index = 0; index < kNoIndex; ++index)
        addAction(index, new QAction(this));
}

DefaultCallActionProvider::~DefaultCallActionProvider()
{
    qDeleteAll(m_Actions);
    delete m_Menu;
    delete m_CoreProvider;
}

// The index is the key in m_Actions and sets the menu order. indexOf, idOf and textOf must agree
// on it: VideoCall gives 2, idOf(2) gives VideoCall back, and textOf(2) is its label.
int DefaultCallActionProvider::indexOf(Id id)
{
    switch (id) {
    case Action::AudioCall:
        return 0;
    case Action::QorxCall:
        return 1;
    case Action::VideoCall:
        return 2;
    default:
        return kNoIndex;
    }
}

Id DefaultCallActionProvider::idOf(int index)
{
    static const Id ids[] = {Action::AudioCall, Action::QorxCall, Action::VideoCall};
    return index >= 0 && index < kNoIndex ? ids[index] : Action::None;
}

QString DefaultCallActionProvider::textOf(int index)
{
    switch (index) {
    case 0:
        return QCoreApplication::translate("Providers::DefaultCallActionProvider", "Audio Call");
    case 1:
        return QCoreApplication::translate("Providers::DefaultCallActionProvider", "Call from Other Device");
    case 2:
        return QCoreApplication::translate("Providers::DefaultCallActionProvider", "Video Call");
    default:
        return QString();
    }
}

void DefaultCallActionProvider::addAction(int index, QAction* action)
{
    // Replaces an action already held under this index; for a free index take gives null, and
    // deleting null does nothing.
    delete m_Actions.take(index);
    action->setCheckable(true);
    action->setChecked(false);
    m_Actions.insert(index, action);
    action->setText(textOf(index));
    CHECKED_CONNECT(action, &QAction::triggered, this, &DefaultCallActionProvider::actionTriggered);
}

void DefaultCallActionProvider::initialize(Factory* factory)
{
    GUARD_RETURN(factory);
    m_Session = factory->getSessionManager();
    Zelq::Actions::Provider* provider = factory->createActionsProvider(this, true, nullptr);
    // If the factory hands back the provider already in use, it must not be deleted, as it is
    // about to be set up again.
    if (provider != m_CoreProvider) {
        delete m_CoreProvider;
        m_CoreProvider = provider;
    }
    if (m_CoreProvider) {
        m_CoreProvider->setAcceptedActions(m_AcceptedActions, true);
        m_CoreProvider->setActionSource(this);
    }

    QList<Id> available;
    for (Id id : {Action::AudioCall, Action::QorxCall, Action::VideoCall}) {
        const int index = indexOf(id);
        QAction* action = m_Actions.value(index);
        if (m_CoreProvider && m_CoreProvider->getActionById(id) && action) {
            m_CoreProvider->linkQAction(action, id);
            available << id;
        } else if (action) {
            // Leaves the map at once, so the menu and the lookups no longer find it, while the
            // object itself is deleted later from the event loop.
            m_Actions.remove(index);
            action->deleteLater();
        }
    }
    KWO_LOG(0) << "Acceptable actions count: " << available.size();

    const Zelq::Setting::Settings user(kUserStore, m_Session ? m_Session->userLocalData() : nullptr);
    const Id stored = Id(user.value(defaultKey(), int(Action::AudioCall)).toInt());
    // A stored choice that is not available gives way to the first available one in the order of
    // the loop above: stored VideoCall with only audio and Qorx calls available becomes AudioCall.
    // With nothing available it is None.
    m_DefaultCallAction = available.contains(stored) ? stored : available.value(0, Action::None);
    KWO_LOG(1) << "Selecting default action to be: " << int(m_DefaultCallAction);
    // Sent even if the value has not changed, so listeners learn the starting default.
    emit defaultCallActionChanged(m_DefaultCallAction);
}

QMenu* DefaultCallActionProvider::getMenu()
{
    if (!m_Menu) {
        auto* menu = new QMenu();
        menu->setTitle(QCoreApplication::translate("Providers::DefaultCallActionProvider", "Dialing Service"));
        int added = 0;
        for (int index = 0; index < kNoIndex; ++index) {
            if (QAction* action = m_Actions.value(index)) {
                menu->addAction(action);
                ++added;
            }
        }
        // Set before setSelectedAction runs, which ticks nothing while m_Menu is null.
        m_Menu = menu;
        if (added > 1)
            setSelectedAction();
        else
            delete menu;
    }
    return m_Menu;
}

bool DefaultCallActionProvider::isDefaultCallActionEnabled() const
{
    // For None, indexOf gives 3, a key the map does not hold, so the result is false.
    QAction* action = m_Actions.value(indexOf(m_DefaultCallAction));
    return action && action->isEnabled();
}

void DefaultCallActionProvider::actionTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    GUARD_RETURN(action);
    // Finds the index from the action; one no longer in the map gives kNoIndex and leaves the
    // default as it is.
    const int index = m_Actions.key(action, kNoIndex);
    const Id chosen = index == kNoIndex ? m_DefaultCallAction : idOf(index);
    if (chosen != m_DefaultCallAction) {
        m_DefaultCallAction = chosen;
        emit defaultCallActionChanged(chosen);
    }
    // Needed even when the choice is the same: clicking a checkable action toggles it, so a click
    // on the current default would otherwise leave it unticked.
    setSelectedAction();
}

void DefaultCallActionProvider::setSelectedAction()
{
    // All ticks are cleared first, so at most one action ends up checked. setChecked does not emit
    // triggered, so this does not lead back into actionTriggered.
    for (QAction* action : qAsConst(m_Actions))
        action->setChecked(false);
    if (!m_Menu || m_DefaultCallAction == Action::None)
        return;
    if (QAction* action = m_Actions.value(indexOf(m_DefaultCallAction)))
        action->setChecked(true);
    // Written under the same store and key that initialize reads, so the choice is found again
    // there.
    Zelq::Setting::Settings user(kUserStore, m_Session ? m_Session->userLocalData() : nullptr);
    user.setValue(defaultKey(), int(m_DefaultCallAction));
}

void DefaultCallActionProvider::retranslate()
{
    if (!m_Menu)
        return;
    // Texts already set do not follow a change of language by themselves. The map's key is the
    // index textOf expects, so each action gets its own label again.
    m_Menu->setTitle(QCoreApplication::translate("Providers::DefaultCallActionProvider", "Dialing Service"));
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(textOf(it.key()));
}

QList<Zelq::Actions::ActionData> DefaultCallActionProvider::getActions()
{
    QList<Zelq::Actions::ActionData> actions;
    // Built from the accepted ids and not from m_Actions, so the list does not shrink when
    // initialize drops an action.
    for (Id id : qAsConst(m_AcceptedActions))
        actions.append(Zelq::Actions::ActionData(id));
    return actions;
}

} // namespace Providers
