#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QVector>

namespace Zelq {
namespace Contacts {

class Contacts;
class IContact;

// The stored contacts of the list, one row each, in the order they arrived. Rows carry the
// contact (333), its id (299) and whether it is available (320).
class ContactListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { IdRole = 299, AvailableRole = 320, ContactRole = 333 };

    explicit ContactListModel(Contacts* contacts);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The contact of a row without going through the model's data; null outside the rows.
    IContact* contactAt(int row) const { return m_Rows.value(row).data(); }

private:
    void append(IContact* contact);
    void remove(IContact* contact);
    void presenceChanged(IContact* contact);

    QVector<QPointer<IContact>> m_Rows;
    QHash<const IContact*, int> m_RowOf;

    // Presence changes of one burst are reported as one data change over their rows.
    void presenceBurst(bool started);
    bool m_InBurst = false;
    int m_BurstFirst = -1;
    int m_BurstLast = -1;
};

// The contact list as the views see it: offline contacts are left out under filter 16.
class ContactListFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    static constexpr int kHideOffline = 16;

    explicit ContactListFilter(ContactListModel* source, QObject* parent);
    void setFilter(int filter);
    int getFilter() const { return m_Filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_Filter = 0;
};

} // namespace Contacts
} // namespace Zelq
