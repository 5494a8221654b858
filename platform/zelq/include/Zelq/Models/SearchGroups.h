#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Models {

// The groups of a search result list, flattened: each group's row is followed by the rows of
// its model.
class SearchGroups : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Roles { ItemTypeRole = 323, ModelItemRole = 332 };
    enum ItemType { Group = 0, Contact = 1, Timeline = 2, Message = 7, RecentSearch = 8 };
    Q_ENUM(ItemType)

    explicit SearchGroups(const Configuration::Config* config, QObject* parent = nullptr);
    ~SearchGroups() override;

    // A new group heading the model's rows, a child of the list: taken out, it can be added
    // again. Groups stand by q-value, lowest first; atTop puts a group before the others of
    // its q-value.
    Utils::SharedPointer<Contacts::IGroup> addSearchModel(QAbstractItemModel* model, bool atTop);
    // The group's rows are those of its model (Contacts::GroupImpl); other groups show
    // only their own row.
    void addGroup(Utils::SharedPointer<Contacts::IGroup> group, bool atTop);
    void removeGroup(Utils::SharedPointer<Contacts::IGroup> group);
    bool hasGroup(Utils::SharedPointer<Contacts::IGroup> group) const;
    // The contacts of all groups, in row order.
    QList<Contacts::ContactPtr> getContacts() const;
    bool hasContacts() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Entry;
    int groupOf(const QAbstractItemModel* model) const;
    int firstRowOf(int group) const;
    int rowsOf(int group) const;
    int qValueOf(int group) const;
    int placeFor(int qValue, bool atTop) const;
    void replace(Contacts::IGroup* group);
    void insertEntry(const Entry& entry, bool atTop);
    void connectModel(QAbstractItemModel* model);

    const Configuration::Config* m_Config;
    QList<Entry*> m_Entries;
};

} // namespace Models
} // namespace Zelq
