/*
 * Holds the account's contacts and the tables that find them by id, address, account id or
 * external user id. The constructor sets up the user's own contact and two fixed groups;
 * followAccount() then imports the account once and connects its signals, so later additions,
 * removals and presence changes arrive one by one. Account records enter through addRecord() and
 * leave through removeRecord(), while add() takes contacts made elsewhere. The tables hold guarded
 * pointers, so a contact that has been deleted is simply not found.
 */
#include <Zelq/Contacts/Contacts.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>

#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"
#include "Simulation/PeopleServer.h"

#include <QImage>
#include <QJsonObject>
#include <QStandardItemModel>

namespace {
// What watchers are sent: the server works a contact's automatic state (33) out as available
// (12), the state it stands for while nothing else is known.
int watchedPresence(const Zelq::Simulation::ContactRecord& record)
{
    return record.presence == 33 ? 12 : record.presence;
}
} // namespace

namespace Zelq {
namespace Contacts {

Contacts::Contacts(QObject* parent) : QObject(parent), m_OwnContact(new IContact(this))
{
    // Id 0 belongs to the user. index() treats ids of zero or below as unset, so no other contact
    // is filed under it there.
    m_OwnContact->setId(0);
    m_OwnContact->m_Excluded = true;
    m_ById.insert(0, m_OwnContact);
    makeGroup(IGroup::KFavoritesId, QStringLiteral("Favorites"));
    makeGroup(IGroup::KMyContactsId, QStringLiteral("My Contacts"));
}
Contacts::~Contacts() = default;

Utils::SharedPointer<IContact> Contacts::ownContact() const { return m_OwnContact; }

Utils::SharedPointer<IContact> Contacts::getContactByJid(const QString& jid) const
{
    if (jid.isEmpty())
        return {};
    // index() files addresses in lower case, so the query has to be folded the same way.
    return m_ByJid.value(jid.toLower()).data();
}

Utils::SharedPointer<IContact> Contacts::getContact(int id) const
{
    if (id == 0)
        return m_OwnContact;
    return m_ById.value(id).data();
}

Utils::SharedPointer<IContact> Contacts::getContactByProperty(Properties::Key key,
                                                               const QString& value) const
{
    // Values are compared exactly, case included, unlike addresses. A key without a table of its
    // own gives an empty result.
    if (value.isEmpty() || !isLookupKey(key))
        return {};
    return m_ByProperty.value(key).value(value).data();
}

bool Contacts::isLookupKey(Properties::Key key)
{
    return key == Properties::PluvoUserId || key == Properties::PluvoGuid;
}

// Moves a contact's entry when one of its lookup properties changes. It has to be called after the
// change, with the old value in before: going from "u1" to "u2" drops "u1" and files the contact
// under "u2".
void Contacts::propertyChanged(IContact* contact, Properties::Key key, const QVariant& before)
{
    if (!contact || contact == m_OwnContact || !isLookupKey(key))
        return;
    QHash<QString, QPointer<IContact>>& table = m_ByProperty[key];
    const QString old = before.toString();
    // Another contact may have taken over the old value meanwhile; its entry must stay.
    if (!old.isEmpty() && table.value(old) == contact)
        table.remove(old);
    const QString now = contact->getProperty(key).toString();
    if (!now.isEmpty())
        table.insert(now, contact);
}

// Files the contact in the tables, giving it the next free-running id if it has none, as with an
// id of -1. When two contacts share an address or a property value, the one indexed last is found.
void Contacts::index(IContact* contact)
{
    if (contact->getId() <= 0)
        contact->setId(++m_LastId);
    m_ById.insert(contact->getId(), contact);
    const QString jid = contact->getJid().toLower();
    if (!jid.isEmpty())
        m_ByJid.insert(jid, contact);
    for (Properties::Key key : {Properties::PluvoUserId, Properties::PluvoGuid}) {
        const QString text = contact->getProperty(key).toString();
        if (!text.isEmpty())
            m_ByProperty[key].insert(text, contact);
    }
}

// The reverse of index(), to be called while the contact still holds the values it was filed
// under. Each entry is removed only if it still points to this contact: if A and B share an
// address and B came later, removing A leaves B's entry alone.
void Contacts::unindex(IContact* contact)
{
    if (m_ById.value(contact->getId()) == contact)
        m_ById.remove(contact->getId());
    const QString jid = contact->getJid().toLower();
    if (m_ByJid.value(jid) == contact)
        m_ByJid.remove(jid);
    for (Properties::Key key : {Properties::PluvoUserId, Properties::PluvoGuid}) {
        const QString text = contact->getProperty(key).toString();
        if (m_ByProperty.value(key).value(text) == contact)
            m_ByProperty[key].remove(text);
    }
}

void Contacts::add(IContact* contact)
{
    if (!contact || contact == m_OwnContact)
        return;
    // A contact the list made (createContact) is its child before it is stored.
    if (contact->parent() == this && m_ById.value(contact->getId()) == contact)
        return;
    contact->setParent(this);
    index(contact);
    // Sent last, so a listener can already look the contact up.
    emit contactAdded(contact);
}

void Contacts::updateFuriganaSelected()
{
    // The selection is shared by all contacts as static state, so comparing it before and after
    // tells whether anything changed.
    const bool before = IContact::isFuriganaSelected();
    IContact::updateFuriganaSelected();
    if (IContact::isFuriganaSelected() != before)
        emit furiganaSelectedChanged();
}

void Contacts::followAccount()
{
    Simulation::AccountModel* account = Simulation::account();
    // The import and the connections must happen only once, or every signal would be handled
    // twice. Without an account the flag stays unset, so a later call can still succeed.
    if (m_Following || !account)
        return;
    m_Following = true;
    updateOwn();
    for (const Simulation::GroupRecord& group : account->groups())
        if (!m_GroupsById.contains(group.id)) {
            makeGroup(group.id, group.name);
            m_Groups.append(group.name);
        }
    // Making room in one step spares repeated rehashing during the import: the own contact alone
    // plus 500 records reserves 501 places.
    const int expected = m_ById.size() + account->contacts().size();
    m_ById.reserve(expected);
    m_ByJid.reserve(expected);
    m_ByAccountId.reserve(expected);
    // The first import sends no contactAdded; whoever needs these contacts reads them from the
    // list. Records that arrive later are announced.
    for (const Simulation::ContactRecord& record : account->contacts())
        addRecord(record, false);
    connect(account, &Simulation::AccountModel::contactAdded, this, [this, account](const QString& id) {
        if (const Simulation::ContactRecord* record = account->contact(id))
            addRecord(*record, true);
    });
    connect(account, &Simulation::AccountModel::contactRemoved, this, &Contacts::removeRecord);
    connect(account, &Simulation::AccountModel::presenceChanged, this, &Contacts::updatePresence);
    connect(account, &Simulation::AccountModel::ownPresenceChanged, this, &Contacts::updateOwn);
    if (Simulation::PeopleServer* people = Simulation::people()) {
        // Requests already waiting are taken over by hand, because the connection below hears only
        // what comes after it.
        for (const QString& jid : people->data().presenceRequests)
            addPresenceRequest(jid);
        connect(people, &Simulation::PeopleServer::presenceRequestReceived, this,
                &Contacts::addPresenceRequest);
        connect(people, &Simulation::PeopleServer::presenceRequestAnswered, this,
                &Contacts::removePresenceRequest);
        connect(people, &Simulation::PeopleServer::contactPropertiesChanged, this,
                [this](const QString& jid, const QVariantMap& properties) {
                    // The word "own" stands for the user instead of an address. Property keys
                    // arrive as decimal text, so "12" becomes key 12.
                    Utils::SharedPointer<IContact> target =
                        jid == QLatin1String("own") ? ownContact() : getContactByJid(jid);
                    if (!target)
                        return;
                    QMap<Properties::Key, QVariant> changed;
                    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
                        changed.insert(Properties::Key(it.key().toInt()), it.value());
                    target->merge(changed, {}, nullptr);
                });
        connect(people, &Simulation::PeopleServer::ownMeetingRoomChanged, this,
                [this](int platform, const QString& url) {
                    if (Utils::SharedPointer<IContact> own = ownContact()) {
                        own->setMeetingPlatform(platform);
                        own->setPluvoMyPersonalRoomUrl(url);
                    }
                });
    }
}

// Turns an account record into a stored contact. An account id that is already known is ignored,
// so its contact is neither doubled nor updated.
void Contacts::addRecord(const Simulation::ContactRecord& record, bool announce)
{
    if (m_ByAccountId.contains(record.id))
        return;
    // Not yet a child of the list: the tables are built once, by index(). Nothing watches
    // the new contact yet, so its properties are filled without a change check each.
    auto* contact = new IContact(nullptr);
    QMap<int, QVariant>& properties = contact->m_Properties;
    properties = record.properties;
    // Inserted after the record's own properties were copied, so these two values win over entries
    // with the same keys.
    properties.insert(Properties::Jid, record.jid);
    properties.insert(Properties::DisplayName, record.displayName);
    contact->presence()->setReceived(watchedPresence(record), record.statusText);
    if (!record.avatar.isEmpty())
        contact->presence()->setAvatar(QImage(record.avatar));
    QVariantList groups;
    groups.reserve(record.groups.size());
    for (int group : record.groups)
        groups << group;
    properties.insert(Properties::GroupIds, groups);
    // The properties were written straight into the map, so the name is brought up to date here,
    // once all of them are in.
    contact->updateDisplayName();
    contact->setFavorite(record.favorite);
    contact->setSubscribed(record.subscribed);
    contact->setParent(this);
    // The account id has a table of its own outside index(), needed by removeRecord() and
    // updatePresence().
    m_ByAccountId.insert(record.id, contact);
    index(contact);
    if (announce)
        emit contactAdded(contact);
}

// take() and unindex() clear the tables before the signal, so listeners no longer find the contact
// but can still read it through the pointer. Deletion waits for the event loop, after directly
// connected listeners such as the list model have let go of it.
void Contacts::removeRecord(const QString& id)
{
    IContact* contact = m_ByAccountId.take(id).data();
    if (!contact)
        return;
    unindex(contact);
    emit contactRemoved(contact);
    contact->deleteLater();
}

void Contacts::updatePresence(const QString& id)
{
    IContact* contact = m_ByAccountId.value(id).data();
    const Simulation::AccountModel* account = Simulation::account();
    const Simulation::ContactRecord* record = account ? account->contact(id) : nullptr;
    // Either side may be gone by the time the signal is handled; then there is nothing to update.
    if (contact && record)
        contact->presence()->setReceived(watchedPresence(*record), record->statusText);
}

// Copies the user's data afresh from the account, at the start and on each change of the own
// presence. A field missing from the room section becomes empty text, which also clears an older
// value.
void Contacts::updateOwn()
{
    const Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    const Simulation::OwnAccount& own = account->account();
    m_OwnContact->setProperty(Properties::Jid, own.jid);
    m_OwnContact->setProperty(Properties::DisplayName, own.displayName);
    m_OwnContact->setProperty(Properties::Extension, own.extension);
    // The personal room's bridge: its number and codes show in the room's tool tip.
    const QJsonObject room = account->section(QStringLiteral("myRoom")).toObject();
    m_OwnContact->setProperty(Properties::ConferenceNumber, room.value(QStringLiteral("dialInNumber")).toString());
    m_OwnContact->setProperty(Properties::ConferenceId, room.value(QStringLiteral("pin1")).toString());
    m_OwnContact->setProperty(Properties::ConferencePin, room.value(QStringLiteral("pin2")).toString());
    m_OwnContact->setProperty(Properties::ModeratorPin, room.value(QStringLiteral("hostPin")).toString());
    m_OwnContact->presence()->setReceived(own.presence, own.statusText);
}

} // namespace Contacts
} // namespace Zelq
