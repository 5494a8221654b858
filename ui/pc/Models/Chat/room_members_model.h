#pragma once

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractListModel>
#include <QList>
#include <QPair>
#include <QStringList>

namespace Models {
namespace Chat {

// The members of a group-chat room, each with a check box, in the order they arrived.
class RoomMembersModel : public QAbstractListModel
{
    Q_OBJECT
public:
    RoomMembersModel(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QObject* parent);

    // Appends one unchecked row per JID, named by its contact or by the JID itself.
    void addMembers(const QStringList& jids);
    QStringList checkedJids() const;
    void removeChecked();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QList<QPair<QString, QString>> m_Members; // JID, display name
    QList<int> m_CheckStates;
};

} // namespace Chat
} // namespace Models
