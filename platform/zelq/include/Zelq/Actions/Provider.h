#pragma once

#include <Zelq/Actions/Action.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class QAction;

namespace Zelq {
namespace Actions {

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

    // Makes an action for every id not yet present; earlier ones stay.
    void setAcceptedActions(const QList<Action::Id>& ids, bool unused);
    QList<Action::Id> getAcceptedActions() const;
    // Null for an id the provider has no action for.
    Action* getActionById(Action::Id id) const;

    // Triggering the QAction triggers the core action; the action is made when missing.
    void linkQAction(QAction* action, Action::Id id);

private:
    Action* getCreateAction(Action::Id id);

    QPointer<Source> m_Source;
    QList<Action::Id> m_Accepted;
    QMap<Action::Id, Action*> m_Actions;
};

} // namespace Actions
} // namespace Zelq
