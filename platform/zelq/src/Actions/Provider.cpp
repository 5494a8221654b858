/*
 * Keeps the actions that suit the current source and exposes them as a list model. syncActions()
 * filters the candidates by settings, source and withdrawals and creates or removes Action
 * objects; refreshData() runs it and then gives call actions the numbers of a single contact.
 * m_Actions finds an action by id while m_Rows holds the row order, so both must change together
 * between the model's begin and end calls. setActionSource() and setAcceptedActions() start a
 * refresh but setSession() does not, so the session should be set before them.
 */
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>

#include <Zelq/Actions/Enabler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Actions/Source.h>
#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/IContact.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>
#include <QSet>

#include <algorithm>

namespace Zelq {
namespace Actions {

namespace {
// The actions that carry a contact's phone numbers as sub-actions; copying a number needs the same
// choice of numbers as calling one.
bool isCallAction(Action::Id id)
{
    return id == Action::AudioCall || id == Action::VideoCall || id == Action::QorxCall
           || id == Action::CopyPhoneNumber;
}

// Actions that act on a conversation; those of the program's own menus; those of a person's
// entry in the list (copy number, favourites, subscription, delete).
const QSet<Action::Id> kConversationActions = {Action::CallPark,          Action::Reserved29,
                                               Action::EndAllCalls,       Action::EndAllChats,
                                               Action::AddParticipantsTo, Action::CallTransferTo,
                                               Action::WebPopup,          Action::AddToConference};
const QSet<Action::Id> kMenuActions = {Action::RetrieveParkedCall, Action::RetrieveParkedCallWithPhone,
                                       Action::PullCall,           Action::TestCall,
                                       Action::CopyGuestLink,      Action::EmailGuestLink,
                                       Action::ResetGuestLink,     Action::CallCenterQueues};
const QSet<Action::Id> kPersonActions = {Action::CopyPhoneNumber, Action::SetFavorite, Action::RemoveFavorite,
                                         Action::Subscribe,       Action::Unsubscribe, Action::DeleteContact};

// Whether an action makes sense for one source; a composite offers what every member offers.
bool appliesTo(Action::Id id, QObject* object)
{
    if (auto* composite = qobject_cast<SourceComposite*>(object)) {
        const QList<QObject*> members = composite->getSources();
        // Deleting asks about one contact; several go together through the program's own
        // Delete Contacts.
        if (id == Action::DeleteContact && members.size() > 1)
            return false;
        // all_of is true for an empty list, so an empty composite has to be ruled out first.
        return !members.isEmpty()
               && std::all_of(members.cbegin(), members.cend(),
                              [id](QObject* member) { return appliesTo(id, member); });
    }
    auto* source = qobject_cast<Source*>(object);
    if (!source)
        return false;
    // Contacts refuse conversation actions, conversations refuse person actions, and both refuse
    // menu actions. AddToConference, for instance, applies to a conversation but not to a contact,
    // and SetFavorite the other way round. Other source types are not filtered.
    switch (source->getSourceType()) {
    case Source::Contact:
    case Source::ContactComposite:
        return !kConversationActions.contains(id) && !kMenuActions.contains(id);
    case Source::ActiveComms:
        return !kPersonActions.contains(id) && !kMenuActions.contains(id);
    default:
        return true;
    }
}

// The one contact a source stands for, or null.
Contacts::IContact* singleContact(Source* source)
{
    if (auto* contact = qobject_cast<Contacts::IContact*>(source))
        return contact;
    auto* composite = qobject_cast<SourceComposite*>(source);
    // Two selected contacts give null, so no numbers are offered for them. A null source also ends
    // as null, because qobject_cast passes null through.
    if (composite && composite->getSources().size() == 1)
        return qobject_cast<Contacts::IContact*>(composite->getSources().first());
    return nullptr;
}
} // namespace

Provider::Provider(QObject* parent) : QAbstractListModel(parent) {}
Provider::~Provider()
{
    // Enablers may be children: their destruction must not reach this half-destroyed object.
    for (const QPointer<Enabler>& enabler : m_Enablers) {
        if (enabler)
            disconnect(enabler, nullptr, this, nullptr);
    }
}

void Provider::setActionSource(Source* source)
{
    // The former source may live on, and its changes must no longer refresh this list.
    if (m_Source)
        disconnect(m_Source.data(), &Source::actionsChanged, this, &Provider::refreshData);
    m_Source = source;
    // A selection that grows or shrinks changes which actions apply and whose numbers the
    // call actions offer.
    if (m_Source)
        connect(m_Source.data(), &Source::actionsChanged, this, &Provider::refreshData);
    refreshData();
}

bool Provider::appliesToSource(Action::Id id) const
{
    // Not yet bound, or bound to an empty selection: the accepted actions stand ready (a dial
    // pad's call buttons before a number is typed).
    auto* composite = qobject_cast<SourceComposite*>(m_Source.data());
    // Until a list of accepted actions is set, nothing applies in this state.
    if (!m_Source || (composite && composite->getSources().isEmpty()))
        return m_AcceptedSet;
    return appliesTo(id, m_Source.data());
}

void Provider::syncActions()
{
    // Once an accepted list is set, only its ids are tried; before that, the whole range from
    // AnswerCall to AddToConference is.
    QList<Action::Id> candidates = m_Accepted;
    if (!m_AcceptedSet)
        for (int id = Action::AnswerCall; id <= Action::AddToConference; ++id)
            candidates << Action::Id(id);
    for (Action::Id id : qAsConst(candidates)) {
        const bool wanted = isOffered(id) && appliesToSource(id) && !m_Withdrawn.contains(id);
        // A wanted action that already exists keeps its object, so pointers and connections to it
        // stay good. An unwanted one leaves the model at once but is deleted later, so that a call
        // still running in it can finish. A linked one stays, because a QAction triggers it.
        if (wanted && !m_Actions.contains(id))
            getCreateAction(id);
        else if (!wanted && m_Actions.contains(id) && !m_Linked.contains(id))
            takeAction(id)->deleteLater();
    }
}

Source* Provider::getActionSource() const { return m_Source; }

void Provider::setSession(Sessions::SessionManagerBase* session) { m_Session = session; }

Sessions::SessionManagerBase* Provider::getSession() const { return m_Session.data(); }
Configuration::Config* Provider::getConfig() const { return m_Session ? m_Session->config() : nullptr; }

bool Provider::isOffered(Action::Id id) const
{
    // Without a session there is no configuration to ask, so nothing is held back.
    if (!m_Session)
        return true;
    using Configuration::configFlag;
    const Configuration::Config* config = m_Session->config();
    switch (id) {
    case Action::AudioCall:
        return configFlag(config, Configuration::KAudioCallsEnabled);
    // Video needs the audio call setting as well as the call type choice, and a call controller
    // that has a video handler; if one of these is missing, the action is not offered.
    case Action::VideoCall: {
        const MediaEngine::CallControllerBase* calls = m_Session->callController();
        return configFlag(config, Configuration::KAudioCallsEnabled)
               && configFlag(config, Configuration::KDefaultCallTypeChoice) && calls && calls->GetMediaHandlerVideo();
    }
    case Action::QorxCall:
        return configFlag(config, Configuration::KOtherDeviceCalls);
    default:
        return true;
    }
}

void Provider::setAcceptedActions(const QList<Action::Id>& ids, bool)
{
    m_Accepted = ids;
    m_AcceptedSet = true;
    // Accepting an action again lifts an earlier withdrawal.
    for (Action::Id id : ids)
        m_Withdrawn.remove(id);
    refreshData();
}

QList<Action::Id> Provider::getAcceptedActions() const { return m_Accepted; }

Action* Provider::getActionById(Action::Id id) const { return m_Actions.value(id, nullptr); }

bool Provider::hasAction(Action::Id id) const { return m_Actions.contains(id); }

void Provider::withdrawAction(Action::Id id)
{
    if (!m_Actions.contains(id))
        return;
    // Remembered so that later refreshes do not bring the action back.
    m_Withdrawn.insert(id);
    // Deleted right away, unlike in syncActions(): a pointer obtained from getActionById() must
    // not be used after this.
    delete takeAction(id);
}

// Takes the action out of both the rows and the map and leaves its deletion to the caller. The id
// must be present, since indexOf() would otherwise give -1, which is not a row that can be
// removed.
Action* Provider::takeAction(Action::Id id)
{
    const int row = m_Rows.indexOf(id);
    beginRemoveRows(QModelIndex(), row, row);
    m_Rows.removeAt(row);
    Action* action = m_Actions.take(id);
    endRemoveRows();
    return action;
}

Action* Provider::getCreateAction(Action::Id id)
{
    // For a new id operator[] inserts a null entry, and the reference lets the assignment below
    // fill that same entry.
    Action*& action = m_Actions[id];
    if (!action) {
        // Accepted actions keep the accepted order; others follow them.
        const int rank = m_Accepted.contains(id) ? m_Accepted.indexOf(id) : m_Accepted.size();
        // Passes the rows that rank before the new one. With AudioCall, VideoCall and QorxCall
        // accepted and rows AudioCall and QorxCall, VideoCall has rank 1: row 0 (rank 0) is
        // passed, row 1 (rank 2) stops the loop, and it goes in at row 1. An id outside the list
        // gets rank 3 and so lands after both.
        int row = 0;
        while (row < m_Rows.size() && m_Accepted.contains(m_Rows.at(row))
               && m_Accepted.indexOf(m_Rows.at(row)) < rank)
            ++row;
        beginInsertRows(QModelIndex(), row, row);
        action = new Action(id, this);
        m_Rows.insert(row, id);
        endInsertRows();
        // The enablers may already have ruled on this id, so their state has to be applied to the
        // new action.
        applyEnablers();
    }
    return action;
}

void Provider::refreshData()
{
    // Comes first, so that actions created for a new source also get their data in the loop below.
    syncActions();
    Contacts::IContact* contact = singleContact(m_Source);
    for (Action* action : qAsConst(m_Actions)) {
        ActionData data(action->getId());
        // Each phone entry becomes a sub-action with the same id, its type and its number. Other
        // actions, and call actions without a single contact, get data without numbers.
        if (contact && isCallAction(action->getId())) {
            QList<ActionData> numbers;
            for (const auto& entry : contact->getPhoneEntries())
                numbers << ActionData(action->getId(), entry.first, entry.second);
            data.setSubActions(numbers);
        }
        action->setData(data);
    }
}

void Provider::linkQAction(QAction* action, Action::Id id)
{
    if (!action) {
        KWO_LOG(4) << "Zelq: Provider::linkQAction: no QAction for action " << int(id);
        return;
    }
    // Marked so that syncActions() keeps the action even when it does not suit the source.
    m_Linked.insert(id);
    // Creates the action if need be, whether or not it is accepted or offered, so the link has a
    // target.
    Action* core = getCreateAction(id);
    // Linking the same pair twice adds no second connection, so one click triggers once.
    connect(action, &QAction::triggered, core, qOverload<>(&Action::trigger), Qt::UniqueConnection);
}

// Triggers the action with the contact's first non-empty number of the given type. False means
// nothing was triggered: the action is absent, the source is not a single contact, or it has no
// such number.
bool Provider::triggerForContactProperty(int id, int contactPropertyType)
{
    Action* action = getActionById(Action::Id(id));
    Contacts::IContact* contact = singleContact(m_Source);
    if (!action || !contact)
        return false;
    // Read now: the numbers may have changed since the source was set.
    for (const auto& entry : contact->getPhoneEntries()) {
        if (int(entry.first) == contactPropertyType && !entry.second.isEmpty()) {
            action->trigger(ActionData(id, contactPropertyType, entry.second));
            return true;
        }
    }
    KWO_LOG(4) << "Zelq: Provider: no number of type " << contactPropertyType << " for action " << id;
    return false;
}

// A valid parent is itself a row, and rows of a flat list have no children.
int Provider::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows.size(); }

QVariant Provider::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_Rows.size() || role != ActionRole)
        return {};
    // Wrapped as a QObject pointer, so value<QObject*>() is the way to read it back.
    return QVariant::fromValue<QObject*>(m_Actions.value(m_Rows.at(index.row())));
}

QHash<int, QByteArray> Provider::roleNames() const { return {{ActionRole, "action"}}; }

Action* Provider::actionAt(int row) const
{
    return row >= 0 && row < m_Rows.size() ? m_Actions.value(m_Rows.at(row)) : nullptr;
}

} // namespace Actions
} // namespace Zelq
