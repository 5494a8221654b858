#pragma once

#include <Zelq/Contacts/IGroup.h>

#include <QPointer>

class QAbstractItemModel;

namespace Zelq {
namespace Configuration {
class Config;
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

private:
    QPointer<QAbstractItemModel> m_Model;
};

} // namespace Contacts
} // namespace Zelq
