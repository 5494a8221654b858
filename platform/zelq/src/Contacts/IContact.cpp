/*
 * Holds a contact's data and announces its changes. Most values live in m_Properties; setProperty
 * and merge write them, refresh the cached display name, tell the owning list so that its look-ups
 * follow, and then emit signals. Subscription, keyed and group changes are also recorded as
 * requests, and some of them answer a pending presence request through the people server. The
 * furigana flag is the exception: it belongs to the module and is shared by all contacts.
 */
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include "ModuleState.h"
#include "Simulation/Parts.h"
#include "Simulation/PeopleServer.h"
#include <QStringList>
#include <Zelq/Models/Helper.h>
#include <Zelq/Setting/Settings.h>

namespace Zelq {
namespace Contacts {

namespace {
// The key that setKeyed takes as dismissing a presence request when its value is true.
const int kDismissPresenceRequest = 2;

void answerPendingPresenceRequest(const QString& jid)
{
    // Without a people server the answer is dropped silently.
    if (Simulation::PeopleServer* people = Simulation::people())
        people->answerPresenceRequest(jid);
}
} // namespace

IContact::IContact(QObject* parent) : Actions::Source(parent) {}

void IContact::setId(int id)
{
    if (id == m_Id)
        return;
    m_Id = id;
    emit idChanged();
}

QString IContact::getJid() const { return m_Properties.value(Properties::Jid).toString(); }

// Returns a cached text, so code that changes one of its sources must call updateDisplayName.
QString IContact::getDisplayName() const { return m_DisplayName; }

// Without a display name of its own, a contact is called by its first and last names (a
// directory leaves the display name out when it only repeats them), and only without those
// by its address.
void IContact::updateDisplayName()
{
    // The name for calls ranks above first and last names. With neither it nor a display name,
    // "Ann" and "Lee" give "Ann Lee".
    const QString name = m_Properties.value(Properties::DisplayName).toString();
    if (!name.isEmpty())
        m_DisplayName = name;
    else if (!m_DisplayNameForCall.isEmpty())
        m_DisplayName = m_DisplayNameForCall;
    else {
        // A directory entry may carry only its first and last names.
        const QString person = getUnsortedName();
        // The names come back trimmed, so ones made up of blanks also fall through to the JID.
        m_DisplayName = person.isEmpty() ? getJid() : person;
    }
}

// Unlike getDisplayName, it uses neither the name for calls nor the JID, and so may be empty.
QString IContact::getUnsortedName() const
{
    const QString name = m_Properties.value(Properties::DisplayName).toString().trimmed();
    if (!name.isEmpty())
        return name;
    const QString first = m_Properties.value(Properties::FirstName).toString().trimmed();
    const QString last = m_Properties.value(Properties::LastName).toString().trimmed();
    // The outer trim removes the joining space when one part is missing: an empty first name and
    // "Lee" give "Lee".
    return (first + QLatin1Char(' ') + last).trimmed();
}

QVariant IContact::getProperty(Properties::Key key) const { return m_Properties.value(key); }

void IContact::setProperty(Properties::Key key, const QVariant& value)
{
    // The old value is needed twice after the write: by the list, and to tell whether anything
    // changed.
    const QVariant before = m_Properties.value(key);
    m_Properties.insert(key, value);
    // Runs before the list is told and before the signals, so receivers already read the new name.
    if (key == Properties::DisplayName || key == Properties::Jid || key == Properties::FirstName
        || key == Properties::LastName)
        updateDisplayName();
    // The list keeps look-up tables over some properties.
    if (auto* list = qobject_cast<Contacts*>(parent()))
        list->propertyChanged(this, key, before);
    // The list has been told by now even if the value is the same; the signals are kept for real
    // changes.
    if (before == value)
        return;
    if (key == Properties::DisplayName || key == Properties::FirstName || key == Properties::LastName)
        emit nameChanged();
    else
        emit detailsChanged();
    // The work number counts because getCallDisplayName falls back to it when the contact has no
    // name to show.
    if (key == Properties::DisplayName || key == Properties::WorkPhone)
        emit callDisplayNameChanged();
    emit vCardUpdated();
}

// The bare property, without the fallbacks of getDisplayName; it may be empty.
QString IContact::getName() const { return m_Properties.value(Properties::DisplayName).toString(); }

// Last name first, so "Ann" and "Lee" sort as "Lee Ann". The display name steps in only when both
// parts are empty.
QString IContact::getSortKey() const
{
    const QString last = m_Properties.value(Properties::LastName).toString();
    const QString first = m_Properties.value(Properties::FirstName).toString();
    if (last.isEmpty() && first.isEmpty())
        return getName();
    return QStringList({last, first}).join(QLatin1Char(' ')).trimmed();
}

QString IContact::getShortName() const { return m_Properties.value(Properties::FirstName).toString(); }

QString IContact::getSecondName() const { return m_Properties.value(Properties::LastName).toString(); }

QString IContact::getThirdName() const { return m_Properties.value(Properties::Email).toString(); }

// The order of the keys is the order of preference: with a mobile and a home number set, the
// result is MobilePhone. 0 means that no number is set.
int IContact::getCallNumberKind() const
{
    for (Properties::Key key : {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone,
                                Properties::Extension, Properties::Pager, Properties::ConferenceNumber}) {
        if (!m_Properties.value(key).toString().isEmpty())
            return key;
    }
    return 0;
}

int IContact::getMeetingPlatform() const { return m_MeetingPlatform; }

void IContact::setMeetingPlatform(int platform)
{
    if (platform == m_MeetingPlatform)
        return;
    m_MeetingPlatform = platform;
    emit meetingPlatformChanged();
}

QString IContact::getPluvoMyPersonalRoomUrl() const { return m_PluvoMyPersonalRoomUrl; }

void IContact::setPluvoMyPersonalRoomUrl(const QString& url)
{
    if (url == m_PluvoMyPersonalRoomUrl)
        return;
    m_PluvoMyPersonalRoomUrl = url;
    emit pluvoMyPersonalRoomUrlChanged(url);
}

namespace {
}

// Sets the shared flag from a language the caller already knows; updateFuriganaSelected reads the
// language from the settings instead.
void IContact::initializeFuriganaSelected(const QString& language)
{
    Internal::moduleState().furiganaSelected = Models::Helper::furiganaSelected(language);
}

void IContact::updateFuriganaSelected()
{
    const Setting::Settings application(1);
    const QString language =
        application.value(Setting::SettingKey(Setting::ApplicationKey::UiLanguage)).toString();
    Internal::moduleState().furiganaSelected = Models::Helper::furiganaSelected(language);
}

bool IContact::isFuriganaSelected() { return Internal::moduleState().furiganaSelected; }

} // namespace Contacts
} // namespace Zelq

#include "Simulation/Parts.h"

namespace Zelq {
namespace Contacts {

QString IContact::getLogText() const
{
    // Both texts go into one arg call, so a "%2" inside the name is not taken for a place marker.
    return QStringLiteral("%1 <%2>").arg(getDisplayName(), getJid());
}

QString IContact::getVarnholtUserId() const
{
    return m_Properties.value(Properties::VarnholtUserId).toString();
}

// Uses the same order of kinds as getCallNumberKind, so the first entry is the number that method
// picks. Empty numbers are left out, so findStoredContact cannot match two contacts on a missing
// one.
QList<QPair<Properties::Key, QString>> IContact::getPhoneEntries() const
{
    QList<QPair<Properties::Key, QString>> entries;
    for (Properties::Key key : {Properties::WorkPhone, Properties::MobilePhone, Properties::HomePhone,
                                Properties::Extension, Properties::Pager, Properties::ConferenceNumber}) {
        const QString number = m_Properties.value(key).toString();
        if (!number.isEmpty())
            entries.append({key, number});
    }
    return entries;
}

// As setProperty for each, so that look-ups and name bindings follow; each signal once.
void IContact::merge(const QMap<Properties::Key, QVariant>& properties,
                     const QMap<Properties::Key, QVariant>&, QObject*)
{
    // Null for a contact whose parent is not a contact list; there are then no look-ups to keep in
    // step.
    auto* list = qobject_cast<Contacts*>(parent());
    bool nameMoved = false;
    bool detailsMoved = false;
    bool callNameMoved = false;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const Properties::Key key = it.key();
        const QVariant before = m_Properties.value(key);
        m_Properties.insert(key, it.value());
        // Done inside the loop, so when the list hears of one property, those later in key order
        // still have their old values.
        if (key == Properties::DisplayName || key == Properties::Jid || key == Properties::FirstName
            || key == Properties::LastName)
            updateDisplayName();
        if (list)
            list->propertyChanged(this, key, before);
        // An unchanged value has still been passed to the list, but sets no flag.
        if (before == it.value())
            continue;
        const bool isName =
            key == Properties::DisplayName || key == Properties::FirstName || key == Properties::LastName;
        nameMoved |= isName;
        detailsMoved |= !isName;
        // A new work number alone sets the details and call name flags, so detailsChanged and
        // callDisplayNameChanged go out once each and nameChanged does not.
        callNameMoved |= key == Properties::DisplayName || key == Properties::WorkPhone;
    }
    if (nameMoved)
        emit nameChanged();
    if (detailsMoved)
        emit detailsChanged();
    if (callNameMoved)
        emit callDisplayNameChanged();
    // These two go out even if no value changed, whereas setProperty stays silent then.
    emit modified();
    emit vCardUpdated();
}

void IContact::setHitString(const QString& text) { m_HitString = text; }

// Does not record a request; the list's addFavorite and removeFavorite do that before calling
// here.
void IContact::setFavorite(bool favorite)
{
    if (favorite == m_Favorite)
        return;
    m_Favorite = favorite;
    emit modified();
    emit actionsChanged();
}

void IContact::setSubscribed(bool subscribed)
{
    if (subscribed == m_Subscribed)
        return;
    m_Subscribed = subscribed;
    emit actionsChanged();
}

// The request is recorded and the presence request answered even if the contact was already
// subscribed; just the signal depends on a change.
void IContact::subscribe()
{
    Simulation::recordRequest(QStringLiteral("contact.subscribe"), {{QStringLiteral("jid"), getJid()}});
    setSubscribed(true);
    answerPendingPresenceRequest(getJid());
}

void IContact::unsubscribe()
{
    Simulation::recordRequest(QStringLiteral("contact.unsubscribe"), {{QStringLiteral("jid"), getJid()}});
    setSubscribed(false);
    // Declining settles a pending request from this JID just as accepting does.
    answerPendingPresenceRequest(getJid());
}

void IContact::setKeyed(int key, const QVariant& value)
{
    Simulation::recordRequest(QStringLiteral("contact.setKeyed"),
                              {{QStringLiteral("jid"), getJid()}, {QStringLiteral("key"), key},
                               {QStringLiteral("value"), value}});
    // Other keys, and a false value for this one, are recorded and have no further effect here.
    if (key == kDismissPresenceRequest && value.toBool())
        answerPendingPresenceRequest(getJid());
}

// A contact without the property is in no group and gives an empty list.
QList<int> IContact::getGroupIds() const
{
    QList<int> ids;
    for (const QVariant& id : m_Properties.value(Properties::GroupIds).toList())
        ids << id.toInt();
    return ids;
}

// The group id is not checked against the list's groups. A repeated add is recorded but leaves the
// ids as they are.
void IContact::addToGroup(int groupId)
{
    Simulation::recordRequest(QStringLiteral("contact.addToGroup"),
                              {{QStringLiteral("contact"), m_Id}, {QStringLiteral("group"), groupId}});
    QList<int> ids = getGroupIds();
    if (ids.contains(groupId))
        return;
    ids << groupId;
    // Converted to a variant list, the form that getGroupIds reads back.
    QVariantList stored;
    for (int id : ids)
        stored << id;
    // Written directly rather than through setProperty, so groupIdsChanged is the one signal sent
    // and the list's propertyChanged is not called.
    m_Properties.insert(Properties::GroupIds, stored);
    emit groupIdsChanged();
}

void IContact::removeFromGroup(int groupId)
{
    Simulation::recordRequest(QStringLiteral("contact.removeFromGroup"),
                              {{QStringLiteral("contact"), m_Id}, {QStringLiteral("group"), groupId}});
    QList<int> ids = getGroupIds();
    // removeAll returns how many entries it took out; 0 means the contact was not in the group,
    // and nothing is written or signalled.
    if (!ids.removeAll(groupId))
        return;
    QVariantList stored;
    for (int id : ids)
        stored << id;
    m_Properties.insert(Properties::GroupIds, stored);
    emit groupIdsChanged();
}

} // namespace Contacts
} // namespace Zelq
