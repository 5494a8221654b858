#pragma once

#include <Zelq/Actions/Action.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace Actions {

class ActionData;
class Source;

// The core actions offered for one source.
class Provider : public QObject
{
    Q_OBJECT
public:
    explicit Provider(QObject* parent = nullptr);
    ~Provider() override;

    // Held guarded; null once the source is gone.
    void setActionSource(Source* source);
    Source* getActionSource() const;

    // The session whose configuration decides the call actions offered; the factory sets it.
    void setSession(Sessions::SessionManagerBase* session);

    // Makes an action for every offered id not yet present; earlier ones stay. Without a
    // session every id is offered; in a session, audio call (4) needs configuration 125,
    // video call (5) 125, 132 and a video handler, call from another device (6) 418.
    void setAcceptedActions(const QList<Action::Id>& ids, bool unused);
    QList<Action::Id> getAcceptedActions() const;
    bool isOffered(Action::Id id) const;
    // Null for an id the provider has no action for.
    Action* getActionById(Action::Id id) const;

    // Triggering the QAction triggers the core action; the action is made when missing.
    void linkQAction(QAction* action, Action::Id id);

signals:
    // A linked action was triggered while the source existed.
    void actionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source);
    void actionConfirmationRequired(Zelq::Actions::Action& action, Zelq::Actions::ActionData& data,
                                    Zelq::Actions::Source& source);

private:
    Action* getCreateAction(Action::Id id);
    void onActionTriggered();

    QPointer<Sessions::SessionManagerBase> m_Session;
    QPointer<Source> m_Source;
    QList<Action::Id> m_Accepted;
    QMap<Action::Id, Action*> m_Actions;
};

} // namespace Actions
} // namespace Zelq
