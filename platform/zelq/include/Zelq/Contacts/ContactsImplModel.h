/*
 * Presents contacts to Qt views as a flat list, whose rows change only through the private calls
 * open to the befriended ContactsImpl.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QVector>

namespace Zelq {
namespace Contacts {

class IContact;

// The rows of a ContactsImpl.
class ContactsImplModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ItemTypeRole = 323, ContactRole = 333 };

    explicit ContactsImplModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    friend class ContactsImpl;
    void append(IContact* contact);
    void remove(IContact* contact);
    QList<IContact*> takeAll();
    void touchAll();

    // QPointer owns nothing: an entry turns null once its contact is destroyed, without shrinking
    // the vector, so check it before use.
    QVector<QPointer<IContact>> m_Rows;
};

} // namespace Contacts
} // namespace Zelq
