#pragma once

#include <Zelq/Actions/Action.h>

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QSet>
#include <QPointer>

class QAction;

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Actions {

class ActionData;
class Enabler;
class Source;

// The core actions offered for one source: a list model of its accepted actions, in the
// order they were accepted (role 345 = the action).
class Provider : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ActionRole = 345 };

    explicit Provider(QObject* parent = nullptr);
    ~Provider() override;

    // Held guarded; null once the source is gone. A single contact's phone numbers become
    // the sub-actions of the call actions.
    void setActionSource(Source* source);
    Source* getActionSource() const;

    // The session whose configuration decides the call actions offered and whose contact list
    // decides "add to contacts"; the factory sets it.
    void setSession(Sessions::SessionManagerBase* session);
    Sessions::SessionManagerBase* getSession() const;
    // The session's configuration; null without a session.
    Configuration::Config* getConfig() const;

    // Offers, of the accepted ids (every id until a list is given), those that the session
    // offers and that apply to the source. Without a session every id is offered; in a
    // session, audio call (4) needs configuration 125, video call (5) 125, 132 and a video
    // handler, call from another device (6) 418. A person (contact, participant, history
    // entry) has no conversation actions (park, end all, conference, transfer, web pop-up), a conversation none of a contact entry's own (copy number, favourites,
    // subscription, delete), neither the program's menu actions; a composite offers what all
    // of its members offer. In a session, add to contacts (20) is offered only for a person,
    // or a one-to-one conversation's party, who is neither in the session's contact list nor
    // the user, and comes and goes as the list changes. Without a source, or with an empty
    // composite, the accepted actions stand ready, and without accepted ids nothing is offered.
    void setAcceptedActions(const QList<Action::Id>& ids, bool unused);
    QList<Action::Id> getAcceptedActions() const;
    bool isOffered(Action::Id id) const;
    // Null for an id the provider has no action for.
    Q_INVOKABLE Zelq::Actions::Action* getActionById(Zelq::Actions::Action::Id id) const;
    // An action is enabled only while every registered enabler covering it votes for it.
    // Not owned; a destroyed enabler drops out.
    void registerActionEnabler(Enabler* enabler);
    void unregisterActionEnabler(Enabler* enabler);
    bool hasAction(Action::Id id) const;
    // The action goes (its row is removed and it is deleted) until the accepted actions are
    // set again; nothing when missing.
    void withdrawAction(Action::Id id);

    // Triggering the QAction triggers the core action; the action is made when missing.
    void linkQAction(QAction* action, Action::Id id);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The action of a row, or null.
    Action* actionAt(int row) const;

    // The action Enter and double-click run: the default call action when the source is a
    // single contact with a number and that action is enabled, else the default action when
    // enabled, else the first enabled action; null when none is enabled.
    Action* getDefaultAction() const;
    // The enabled actions in that order of preference.
    QList<Action*> getDefaultActions() const;
    void setDefaultAction(Action::Id id);
    void setDefaultCallAction(Action::Id id);

    // Runs the action for the source contact's number of that property type (a call to the
    // mobile phone, say); false when the action, a single contact or the number is missing.
    Q_INVOKABLE bool triggerForContactProperty(int id, int contactPropertyType);

public slots:
    // Triggers getDefaultAction(), when there is one.
    void triggerDefaultAction();

signals:
    // An action ran with its data for the source (the program carries out contact actions);
    // both forms are emitted.
    void actionTriggered(Zelq::Actions::ActionData& data);
    void actionTriggered(Zelq::Actions::ActionData& data, Zelq::Actions::Source& source);
    // The action wants the user's consent before it runs (calls over an active call,
    // joining a meeting, a second share).
    void actionConfirmationRequired(Zelq::Actions::Action& action, Zelq::Actions::ActionData& data,
                                    Zelq::Actions::Source& source);

private:
    Action* getCreateAction(Action::Id id);
    // Takes the action out of the rows; the caller deletes it.
    Action* takeAction(Action::Id id);
    void refreshData();
    bool appliesToSource(Action::Id id) const;
    // Makes the actions that are now offered and drops those no longer offered.
    void syncActions();

    // Someone joined or left the session's contact list.
    void onContactListChanged();

    QPointer<Sessions::SessionManagerBase> m_Session;
    QPointer<Contacts::Contacts> m_Contacts;
    QPointer<Source> m_Source;
    QList<Action::Id> m_Accepted;
    bool m_AcceptedSet = false;
    // Withdrawn by the source itself, and linked to a QAction: the source changes neither.
    QSet<Action::Id> m_Withdrawn;
    QSet<Action::Id> m_Linked;
    QList<Action::Id> m_Rows;
    QMap<Action::Id, Action*> m_Actions;
    Action::Id m_DefaultAction = Action::None;
    Action::Id m_DefaultCallAction = Action::None;
    QList<QPointer<Enabler>> m_Enablers;
    // Actions an enabler switched off; they come back when no enabler covers them.
    QSet<Action::Id> m_DisabledByEnablers;
    void applyEnablers();
};

} // namespace Actions
} // namespace Zelq
