#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVector>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Contacts {

class IContact;
class ContactsImplModel;

// A private container of contacts outside the contact list, such as one search's hits. It
// owns what it took; its list model shows them in the order they came.
class ContactsImpl : public QObject
{
    Q_OBJECT
public:
    // The list the views show, and the one presence on demand follows (display = address).
    enum ModelKind { ListKind = 3, PresenceKind = 0x10000 };

    ContactsImpl(const Configuration::Config* config, Sessions::SessionManagerBase* session,
                 QObject* parent = nullptr);
    ~ContactsImpl() override;

    // A new contact, not yet in the container; -1: no list id. The caller owns it until
    // addContact took it.
    IContact* createContact(int id);
    // False when the contact is null, already held, or has the address of one held (chat
    // address, else SIP address, else cloud identifier; letter case ignored).
    bool addContact(IContact* contact, bool store, bool notify, bool sync);
    void reset();
    // The contacts in arrival order: 333 the contact, 323 the item type 1; display is the
    // name, under PresenceKind the presence address. Other kinds give the list.
    QAbstractItemModel* getModel(int kind);
    // The held contacts by their place in arrival order.
    QMap<int, Utils::SharedPointer<IContact>> getContacts() const;
    Utils::SharedPointer<IContact> getContactByPluvoUid(const QString& guid) const;
    void removeAndDeleteContact(IContact* contact);
    // The user changed how contacts sort or read: views re-read every row.
    void updatePrimarySortField();
    void updateFuriganaSelected();

signals:
    // Emitted for every contact taken, so its personal-room action can follow it.
    void syncContactMyRoomAction(Zelq::Contacts::IContact* contact);

private:
    const Configuration::Config* m_Config;
    QPointer<Sessions::SessionManagerBase> m_Session;
    ContactsImplModel* m_Model;
    QAbstractItemModel* m_PresenceModel = nullptr;
};

} // namespace Contacts
} // namespace Zelq
