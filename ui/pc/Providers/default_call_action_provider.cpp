#include "Providers/default_call_action_provider.h"

#include "Providers/factory.h"

#include <Zelq/Actions/ActionData.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

namespace Providers {

using Id = Zelq::Actions::Action::Id;

DefaultCallActionProvider::DefaultCallActionProvider(QObject* application)
    : Zelq::Actions::Source(application)
{
}

DefaultCallActionProvider::~DefaultCallActionProvider() { delete m_Menu; }

void DefaultCallActionProvider::initialize(Factory* factory)
{
    m_Factory = factory;
    m_Available.clear();
    if (factory) {
        m_Available << Zelq::Actions::Action::AudioCall << Zelq::Actions::Action::VideoCall;
        if (factory->isCallFromOtherDeviceAvailable())
            m_Available << Zelq::Actions::Action::AnswerCallFromOtherDevice;
    }
    delete m_Menu;
    m_Menu = nullptr;
    m_Group = nullptr;
    setDefaultCallAction(m_Available.isEmpty() ? Zelq::Actions::Action::None : m_Available.first());
    emit actionsChanged();
}

void DefaultCallActionProvider::setDefaultCallAction(Id id)
{
    if (id == m_Default || (id != Zelq::Actions::Action::None && !m_Available.contains(id)))
        return;
    m_Default = id;
    if (m_Group) {
        for (QAction* action : m_Group->actions())
            action->setChecked(action->data().toInt() == int(id));
    }
    emit defaultCallActionChanged(id);
}

QString DefaultCallActionProvider::textFor(Id id) const
{
    switch (id) {
    case Zelq::Actions::Action::AudioCall:
        return QCoreApplication::translate("DefaultCallActionProvider", "Call");
    case Zelq::Actions::Action::VideoCall:
        return QCoreApplication::translate("DefaultCallActionProvider", "Video Call");
    case Zelq::Actions::Action::AnswerCallFromOtherDevice:
        return QCoreApplication::translate("DefaultCallActionProvider", "Call from Phone");
    default:
        return QString();
    }
}

QMenu* DefaultCallActionProvider::getMenu()
{
    if (m_Available.size() < 2)
        return nullptr;
    if (m_Menu)
        return m_Menu;
    m_Menu = new QMenu();
    m_Group = new QActionGroup(m_Menu);
    for (Id id : qAsConst(m_Available)) {
        QAction* action = m_Menu->addAction(textFor(id));
        action->setCheckable(true);
        action->setChecked(id == m_Default);
        action->setData(int(id));
        m_Group->addAction(action);
        connect(action, &QAction::triggered, this, [this, id] { setDefaultCallAction(id); });
    }
    retranslate();
    return m_Menu;
}

void DefaultCallActionProvider::retranslate()
{
    if (!m_Menu)
        return;
    m_Menu->setTitle(QCoreApplication::translate("DefaultCallActionProvider", "Dialing Service"));
    for (QAction* action : m_Menu->actions())
        action->setText(textFor(Id(action->data().toInt())));
}

QList<Zelq::Actions::ActionData> DefaultCallActionProvider::getActions()
{
    QList<Zelq::Actions::ActionData> actions;
    for (Id id : qAsConst(m_Available))
        actions.append(Zelq::Actions::ActionData(id));
    return actions;
}

} // namespace Providers
