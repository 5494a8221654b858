#pragma once

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Source.h>

#include <QList>
#include <QMap>
#include <QPointer>

class QAction;
class QMenu;

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {

class Factory;

// The call type (audio, call from another device, video) placed by a plain "call"; the
// user's choice is kept in user setting 32.
class DefaultCallActionProvider : public Zelq::Actions::Source
{
    Q_OBJECT
public:
    explicit DefaultCallActionProvider(QObject* parent);
    ~DefaultCallActionProvider() override;

    // Keeps the call types the session offers and announces the starting default.
    void initialize(Factory* factory);
    // "Dialing Service" with one checkable entry per call type, or null with fewer than two.
    QMenu* getMenu();
    // 0 before initialize or without any call type.
    Zelq::Actions::Action::Id getDefaultCallAction() const { return m_DefaultCallAction; }
    bool isDefaultCallActionEnabled() const;
    void retranslate();

    QList<Zelq::Actions::ActionData> getActions() override;
    Type getSourceType() const override { return DefaultCallAction; }

signals:
    void defaultCallActionChanged(Zelq::Actions::Action::Id action);

public slots:
    void actionTriggered();
    void setSelectedAction();

private:
    void addAction(int index, QAction* action);
    static int indexOf(Zelq::Actions::Action::Id id);
    static Zelq::Actions::Action::Id idOf(int index);
    static QString textOf(int index);

    QPointer<QMenu> m_Menu;
    QMap<int, QAction*> m_Actions;
    Zelq::Actions::Provider* m_CoreProvider = nullptr;
    QList<Zelq::Actions::Action::Id> m_AcceptedActions;
    Zelq::Actions::Action::Id m_DefaultCallAction = Zelq::Actions::Action::None;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Providers
