#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QMap>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace Zelq {
namespace Contacts {

class IContact;

// The contact list of a session; the own contact has id 0.
class Contacts : public QObject
{
    Q_OBJECT
public:
    explicit Contacts(QObject* parent = nullptr);
    ~Contacts() override;

    Utils::SharedPointer<IContact> ownContact() const;
    // The stored contact with that bare JID (letter case ignored), or null.
    Utils::SharedPointer<IContact> getContactByJid(const QString& jid) const;
    // Takes the contact into the list; the list owns it.
    void add(IContact* contact);
    // Follows the user-interface language; emits furiganaSelectedChanged when it changed.
    void updateFuriganaSelected();
    // A list model of the contacts of the kinds in the mask (132: those asking to see the
    // user's presence); a child of the list, made on first use.
    QAbstractItemModel* getContactsModel(int kindMask);
    // Contact groups; the simulation keeps only their names.
    void addGroup(const QString& name);
    void removeGroup(const QString& name);
    QStringList groups() const { return m_Groups; }

signals:
    void furiganaSelectedChanged();
    void groupAdded(const QString& name);
    void groupRemoved(const QString& name);

private:
    IContact* m_OwnContact;
    QList<QPointer<IContact>> m_Contacts;
    QMap<int, QAbstractItemModel*> m_Models;
    QStringList m_Groups;
};

} // namespace Contacts
} // namespace Zelq
