#pragma once

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Source.h>

#include <QList>
#include <QPointer>

class QAction;
class QActionGroup;
class QMenu;

namespace Providers {

class Factory;

// The call type (audio, video, call from other device) used for a plain "call".
class DefaultCallActionProvider : public Zelq::Actions::Source
{
    Q_OBJECT
public:
    explicit DefaultCallActionProvider(QObject* application);
    ~DefaultCallActionProvider() override;

    // Builds the call-type actions the session accepts.
    void initialize(Factory* factory);
    Zelq::Actions::Action::Id getDefaultCallAction() const { return m_Default; }
    void setDefaultCallAction(Zelq::Actions::Action::Id id);
    // "Dialing Service" with one action per call type, or null with fewer than two types.
    QMenu* getMenu();
    void retranslate();

    QList<Zelq::Actions::ActionData> getActions() override;
    Type getSourceType() const override { return DefaultCallAction; }

signals:
    void defaultCallActionChanged(Zelq::Actions::Action::Id id);

private:
    QString textFor(Zelq::Actions::Action::Id id) const;

    QPointer<Factory> m_Factory;
    QList<Zelq::Actions::Action::Id> m_Available;
    Zelq::Actions::Action::Id m_Default = Zelq::Actions::Action::None;
    QMenu* m_Menu = nullptr;
    QActionGroup* m_Group = nullptr;
};

} // namespace Providers
