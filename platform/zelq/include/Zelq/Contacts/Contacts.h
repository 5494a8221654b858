#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace Zelq {
namespace Simulation {
struct ContactRecord;
}
namespace Contacts {

class IContact;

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
    // Takes the contact into the list; the list owns it.
    void add(IContact* contact);
    // Follows the user-interface language; emits furiganaSelectedChanged when it changed.
    void updateFuriganaSelected();
    // A list model of the contacts of the kinds in the mask (132: those asking to see the
    // user's presence, one row each, "display" = their JID); a child of the list, made on
    // first use.
    QAbstractItemModel* getContactsModel(int kindMask);
    // Contact groups; the simulation keeps only their names.
    void addGroup(const QString& name);
    void removeGroup(const QString& name);
    QStringList groups() const { return m_Groups; }
    // A contact list of a newer version than the client's cannot be changed.
    bool isReadOnly() const { return false; }

signals:
    void furiganaSelectedChanged();
    void readOnlyChanged(bool readOnly);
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

    IContact* m_OwnContact;
    // Lower-case JID -> contact.
    QHash<QString, QPointer<IContact>> m_ByJid;
    // Account contact id -> contact.
    QHash<QString, QPointer<IContact>> m_ByAccountId;
    QMap<int, QAbstractItemModel*> m_Models;
    QStringList m_Groups;
    bool m_Following = false;
};

} // namespace Contacts
} // namespace Zelq
