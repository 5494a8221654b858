#pragma once

#include <Zelq/Contacts/IGroup.h>

#include <QList>
#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Models {
class ItemCountLimitFilter;
}
namespace Contacts {

// A group made by a view rather than the contact list: it heads the rows of one model.
class GroupImpl : public IGroup
{
    Q_OBJECT
public:
    GroupImpl(int id, const Configuration::Config* config, Contacts* contacts = nullptr,
              QObject* parent = nullptr);

    QAbstractItemModel* getModel() const { return m_Model; }
    void setModel(QAbstractItemModel* model);
    // The place among the other groups of a list; lower comes first.
    int getQValue() const override { return m_QValue; }
    void setQValue(int qValue);

    int itemCount() const override;
    int unFilteredItemCount() const override;
    bool canFetchMore() const override;
    bool isExpanded() const override;
    int contactCount() const override;
    void fetchMore() override;
    void reset() override;

private:
    // The row limit over the group's rows, when the model is one.
    Models::ItemCountLimitFilter* limitFilter() const;
    void followModel(QAbstractItemModel* model);

    QPointer<QAbstractItemModel> m_Model;
    QList<QMetaObject::Connection> m_Followed;
    int m_QValue = 0;
};

} // namespace Contacts
} // namespace Zelq
