#pragma once

#include <Zelq/Contacts/Properties.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;
class QStandardItemModel;

namespace Zelq {
namespace Simulation {
struct ContactRecord;
}
namespace Contacts {

class IContact;
class IGroup;

// The contact list of a session; the own contact has id 0.
class Contacts : public QObject
{
    Q_OBJECT
public:
    explicit Contacts(QObject* parent = nullptr);
    ~Contacts() override;

    // Fills the list from the simulated account and follows its changes from then on.
    // Called once, after the session made the list; later calls do nothing.
    void followAccount();

    Utils::SharedPointer<IContact> ownContact() const;
    // The stored contact with that bare JID (letter case ignored), or null.
    Utils::SharedPointer<IContact> getContactByJid(const QString& jid) const;
    // 0 gives the own contact; null for an unknown id.
    Utils::SharedPointer<IContact> getContact(int id) const;
    // The contact whose property (31 cloud user id or 78 cloud guid) has exactly that text;
    // null for an empty text or another key.
    Utils::SharedPointer<IContact> getContactByProperty(Properties::Key key, const QString& value) const;
    // Called by a contact of the list when one of its properties changed.
    void propertyChanged(IContact* contact, Properties::Key key, const QVariant& before);
    // Takes the contact into the list; the list owns it.
    void add(IContact* contact);
    // Follows the user-interface language; emits furiganaSelectedChanged when it changed.
    void updateFuriganaSelected();
    // A list model of the contacts of the kinds in the mask (1: the contact list as shown,
    // 3: all of its contacts, offline ones too; 132: those asking to see the
    // user's presence, one row each, "display" = their JID); a child of the list, made on
    // first use.
    QAbstractItemModel* getContactsModel(int kindMask);
    // The stored contacts, oldest first (the own contact is not among them).
    QList<Utils::SharedPointer<IContact>> getContacts() const;
    // 16 leaves offline contacts out of the contact list (kind 1), 0 shows everyone.
    void setFilter(int filter);
    // Contact groups; the simulation keeps only their names.
    void addGroup(const QString& name);
    void removeGroup(const QString& name);
    QStringList groups() const { return m_Groups; }

    // Takes the contact into the list as a stored one (recorded as "contacts.add").
    void add(IContact* contact, bool store, bool notify, bool sync);
    // The stored contact with the same address as contact (itself when stored), or null.
    Utils::SharedPointer<IContact> findStoredContact(IContact* contact, bool byNumbers) const;
    // Removes and deletes the contact (recorded as "contacts.remove").
    void remove(Utils::SharedPointer<IContact> contact);
    // Recorded as "contacts.addFavorite" / "contacts.removeFavorite".
    void addFavorite(int contactId);
    void removeFavorite(int contactId);

    // Groups by id, made from the account's groups and the built-in ones.
    Utils::SharedPointer<IGroup> getGroup(int id) const;
    // In the list's order; the built-in groups (favourites first, "My Contacts" last) unless
    // skipped.
    QList<Utils::SharedPointer<IGroup>> getGroups(bool skipBuiltIn) const;
    // Recorded as "contacts.removeGroup"; groupRemoved(name) follows.
    void removeGroup(int id);
    // Positions among the user groups (IGroup::getPosition).
    int groupPosition(int groupId) const;
    bool isFirstInGroup(int position) const;
    bool isLastInGroup(int position) const;
    void moveGroup(int groupId, int position);

    // A read-only list offers no group commands.
    bool isReadOnly() const { return m_ReadOnly; }
    void setReadOnly(bool readOnly);

signals:
    void readOnlyChanged(bool readOnly);
    void groupModified();
    void furiganaSelectedChanged();
    void groupAdded(const QString& name);
    void groupRemoved(const QString& name);
    void contactAdded(Zelq::Contacts::IContact* contact);
    // Emitted before the contact is deleted (later, with deleteLater).
    void contactRemoved(Zelq::Contacts::IContact* contact);

private:
    void index(IContact* contact);
    void addRecord(const Simulation::ContactRecord& record, bool announce);
    void removeRecord(const QString& id);
    void updatePresence(const QString& id);
    void updateOwn();
    void addPresenceRequest(const QString& jid);
    // Pending presence requests (model kind 132): the JID, the contact at role 333.
    QAbstractItemModel* presenceRequestsModel();
    void removePresenceRequest(const QString& jid);

    IContact* m_OwnContact;
    void unindex(IContact* contact);
    static bool isLookupKey(Properties::Key key);

    // Contact id -> contact (the own contact is not in it).
    QHash<int, QPointer<IContact>> m_ById;
    // Property key -> text -> contact, for the keys of getContactByProperty.
    QHash<int, QHash<QString, QPointer<IContact>>> m_ByProperty;
    int m_LastId = 0;
    // Lower-case JID -> contact.
    QHash<QString, QPointer<IContact>> m_ByJid;
    // Account contact id -> contact.
    QHash<QString, QPointer<IContact>> m_ByAccountId;
    QMap<int, QAbstractItemModel*> m_Models;
    QStringList m_Groups;
    bool m_Following = false;

    IGroup* makeGroup(int id, const QString& name);
    QHash<int, QPointer<IGroup>> m_GroupsById;
    // User groups in their order.
    QList<int> m_GroupOrder;
    // qValueChanged of the user groups at these positions.
    void announceGroupPositions(int first, int last);
    int m_NextGroupId = 1000;
    bool m_ReadOnly = false;

    // Main window
public:
    // A contact of the manager that is not in the list and never stored (-1: no list id).
    Utils::SharedPointer<IContact> createContact(int id);

private:
    // The account's executives (model kind 0x8000), the contact at role 333; a removed
    // contact's row goes with it.
    QAbstractItemModel* executivesModel();
    void placeExecutives(const QList<IContact*>& executives);
    QPointer<QStandardItemModel> m_ExecutivesModel;
    // The model's rows of a contact leave with its removal, before it is deleted.
    void dropRowsOfRemoved(QStandardItemModel* model);

public:
    // The executives become these contacts (account ids or JIDs), in this order; the
    // executives model follows with row signals.
    void setExecutives(const QStringList& contacts);

    // Creation tabs
public:
    // A new user group with the contacts (recorded as "contacts.createGroup"); the meaning
    // of parentId -1 and flags 0 is the server's. groupAdded(name) follows.
    virtual void createGroup(const QString& name, int parentId, int flags, const QList<int>& contactIds);
    // Busy-lamp field
public:
    // A contact standing for a dialled text (a pick-up code and a line's number), not stored
    // and kept for that text; null for an empty text.
    Utils::SharedPointer<IContact> getContactForDialString(const QString& dialString);

private:
    // The monitored lines (model kind 0x4000): the contact at role 333, 323 = 1; a removed
    // contact's line goes with it.
    QAbstractItemModel* blfModel();
    QHash<QString, QPointer<IContact>> m_DialStringContacts;
    // Participants: addresses typed by the user.
public:
    // The contact an address names ("sip:"/"xmpp:" prefixes ignored): a stored contact, the
    // own contact, else an ad-hoc contact of the manager for an address or a number; null
    // for a text that is neither.
    Utils::SharedPointer<IContact> resolveAddress(const QString& address);
    bool isOwnContact(const IContact* contact) const;
    // A new empty contact of the manager with an id of its own, not in the list.
    Utils::SharedPointer<IContact> createContact();
    // Executive calls: the stored contact whose chat or SIP address has that user part
    // (letter case ignored; the lowest id when several do), or null.
public:
    Utils::SharedPointer<IContact> getContactByUserPart(const QString& userPart) const;
    // Caller names: the stored contact an address names, or null. The flags: matchable, the
    // address is already in the matchable form (SipUriParser::matchableUri), else it is read
    // as a SIP address first; byNumbers, a phone number also matches a stored contact's
    // numbers, not only its JID.
    Utils::SharedPointer<IContact> lookupByAddress(const QString& address, bool matchable, bool byNumbers) const;

    // Participants of search hits.
public:
    // The own or stored contact with that JID (letter case ignored), else, with create, a
    // contact of the manager kept for that JID (not stored; store is not simulated).
    Utils::SharedPointer<IContact> getCreateContact(const QString& jid, bool create, bool store);
    // The own or stored contact with that cloud identifier, else a contact of the manager
    // kept for it (not stored; store is not simulated); null for an empty identifier.
    Utils::SharedPointer<IContact> getCreateContactByPluvoId(const QString& guid, bool store);

private:
    // Lower-case JID or cloud identifier -> the contact made for it.
    QHash<QString, QPointer<IContact>> m_MadeForSearch;
};

} // namespace Contacts
} // namespace Zelq
