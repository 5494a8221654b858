#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>

#include "ActionEffects.h"

#include <Zelq/Actions/Enabler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Actions/Source.h>
#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Models/TimelineEntry.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QAction>
#include <QSet>

#include <algorithm>

namespace Zelq {
namespace Actions {

namespace {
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

// The person a source stands for (a group conversation stands for nobody).
Contacts::IContact* personOf(QObject* object)
{
    auto* conversation = qobject_cast<Controllers::CommunicationSession*>(object);
    return conversation && conversation->isGroup() ? nullptr : contactOf(object);
}

// Someone the list could take: a person who is neither in the contact list nor the user.
bool addableToList(QObject* object, const Contacts::Contacts* list)
{
    Contacts::IContact* person = personOf(object);
    return person && !list->isOwnContact(person) && !list->findStoredContact(person, false);
}

// Whether an action makes sense for one source's kind; a composite offers what every member
// offers. With the session's contact list, "add to contacts" is for people not in it yet.
bool kindAllows(Action::Id id, QObject* object, const Contacts::Contacts* list)
{
    if (auto* composite = qobject_cast<SourceComposite*>(object)) {
        const QList<QObject*> members = composite->getSources();
        return !members.isEmpty()
               && std::all_of(members.cbegin(), members.cend(),
                              [id, list](QObject* member) { return kindAllows(id, member, list); });
    }
    auto* source = qobject_cast<Source*>(object);
    if (!source)
        return false;
    switch (source->getSourceType()) {
    case Source::Contact:
    case Source::ContactComposite:
        if (id == Action::AddContact && list)
            return addableToList(source, list);
        return !kConversationActions.contains(id) && !kMenuActions.contains(id);
    case Source::ActiveComms:
        if (id == Action::AddContact && list)
            return addableToList(source, list);
        return !kPersonActions.contains(id) && !kMenuActions.contains(id);
    default:
        return true;
    }
}

// The people a source stands for: each member's of a composite, or its own.
QList<Contacts::IContact*> peopleOf(QObject* object)
{
    QList<Contacts::IContact*> people;
    auto* composite = qobject_cast<SourceComposite*>(object);
    for (QObject* member : composite ? composite->getSources() : QList<QObject*>{object})
        if (Contacts::IContact* person = personOf(member))
            people << person;
    return people;
}

// Whether the action changes something for the person: the favourite and presence
// subscription entries each offer only the change from the person's present state.
bool changesState(Action::Id id, const Contacts::IContact* person)
{
    switch (id) {
    case Action::SetFavorite:
        return !person->isFavorite();
    case Action::RemoveFavorite:
        return person->isFavorite();
    case Action::Subscribe:
        return !person->isSubscribed();
    case Action::Unsubscribe:
        return person->isSubscribed();
    default:
        return true;
    }
}

// Whether an action makes sense for a source: its kind allows it, the subscription and
// deletion entries act on exactly one person, and the favourite and subscription entries are
// offered while at least one of the people is not yet in the state they lead to.
bool appliesTo(Action::Id id, QObject* object, const Contacts::Contacts* list)
{
    if (!kindAllows(id, object, list))
        return false;
    const bool singlePerson = id == Action::Subscribe || id == Action::Unsubscribe || id == Action::DeleteContact;
    const bool stateful = id == Action::SetFavorite || id == Action::RemoveFavorite || id == Action::Subscribe
                          || id == Action::Unsubscribe;
    if (!singlePerson && !stateful)
        return true;
    const QList<Contacts::IContact*> people = peopleOf(object);
    if (singlePerson) {
        auto* composite = qobject_cast<SourceComposite*>(object);
        if (people.size() != 1 || (composite && composite->getSources().size() != 1))
            return false;
    }
    return std::any_of(people.cbegin(), people.cend(),
                       [id](const Contacts::IContact* person) { return changesState(id, person); });
}

// The one contact a source stands for, or null.
Contacts::IContact* singleContact(Source* source)
{
    if (auto* contact = qobject_cast<Contacts::IContact*>(source))
        return contact;
    auto* composite = qobject_cast<SourceComposite*>(source);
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
    if (!m_Source || (composite && composite->getSources().isEmpty()))
        return m_AcceptedSet;
    return appliesTo(id, m_Source.data(), m_Contacts.data());
}

void Provider::syncActions()
{
    QList<Action::Id> candidates = m_Accepted;
    if (!m_AcceptedSet)
        for (int id = Action::AnswerCall; id <= Action::AddToConference; ++id)
            candidates << Action::Id(id);
    for (Action::Id id : qAsConst(candidates)) {
        const bool wanted = isOffered(id) && appliesToSource(id) && !m_Withdrawn.contains(id);
        if (wanted && !m_Actions.contains(id))
            getCreateAction(id);
        else if (!wanted && m_Actions.contains(id) && !m_Linked.contains(id))
            takeAction(id)->deleteLater();
    }
}

Source* Provider::getActionSource() const { return m_Source; }

void Provider::setSession(Sessions::SessionManagerBase* session)
{
    if (m_Contacts)
        disconnect(m_Contacts.data(), nullptr, this, nullptr);
    m_Session = session;
    m_Contacts = session ? session->contactsManager().Ptr() : nullptr;
    if (!m_Contacts)
        return;
    // Someone who joins or leaves the list is no longer, or again, someone to add.
    connect(m_Contacts.data(), &Contacts::Contacts::contactAdded, this, &Provider::onContactListChanged);
    connect(m_Contacts.data(), &Contacts::Contacts::contactRemoved, this, &Provider::onContactListChanged);
}

void Provider::onContactListChanged()
{
    const bool wanted = isOffered(Action::AddContact) && appliesToSource(Action::AddContact)
                        && !m_Withdrawn.contains(Action::AddContact)
                        && (!m_AcceptedSet || m_Accepted.contains(Action::AddContact));
    if (wanted != m_Actions.contains(Action::AddContact))
        refreshData();
}

Sessions::SessionManagerBase* Provider::getSession() const { return m_Session.data(); }
Configuration::Config* Provider::getConfig() const { return m_Session ? m_Session->config() : nullptr; }

bool Provider::isOffered(Action::Id id) const
{
    if (!m_Session)
        return true;
    using Configuration::configFlag;
    const Configuration::Config* config = m_Session->config();
    switch (id) {
    case Action::AudioCall:
        return configFlag(config, Configuration::KAudioCallsEnabled);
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
    m_Withdrawn.insert(id);
    delete takeAction(id);
}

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
    Action*& action = m_Actions[id];
    if (!action) {
        // Accepted actions keep the accepted order; others follow them.
        const int rank = m_Accepted.contains(id) ? m_Accepted.indexOf(id) : m_Accepted.size();
        int row = 0;
        while (row < m_Rows.size() && m_Accepted.contains(m_Rows.at(row))
               && m_Accepted.indexOf(m_Rows.at(row)) < rank)
            ++row;
        beginInsertRows(QModelIndex(), row, row);
        action = new Action(id, this);
        m_Rows.insert(row, id);
        endInsertRows();
        applyEnablers();
    }
    return action;
}

void Provider::refreshData()
{
    syncActions();
    Contacts::IContact* contact = singleContact(m_Source);
    for (Action* action : qAsConst(m_Actions)) {
        ActionData data(action->getId());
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
    m_Linked.insert(id);
    Action* core = getCreateAction(id);
    connect(action, &QAction::triggered, core, qOverload<>(&Action::trigger), Qt::UniqueConnection);
}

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

int Provider::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Rows.size(); }

QVariant Provider::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_Rows.size() || role != ActionRole)
        return {};
    return QVariant::fromValue<QObject*>(m_Actions.value(m_Rows.at(index.row())));
}

QHash<int, QByteArray> Provider::roleNames() const { return {{ActionRole, "action"}}; }

Action* Provider::actionAt(int row) const
{
    return row >= 0 && row < m_Rows.size() ? m_Actions.value(m_Rows.at(row)) : nullptr;
}

} // namespace Actions
} // namespace Zelq
