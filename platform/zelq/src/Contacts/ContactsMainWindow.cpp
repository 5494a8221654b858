#include <Zelq/Contacts/Contacts.h>

#include "Simulation/Parts.h"
#include <Zelq/Contacts/ContactListModel.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Simulation/AccountModel.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStandardItemModel>

namespace Zelq {
namespace Contacts {

namespace {
} // namespace

Utils::SharedPointer<IContact> Contacts::createContact(int id)
{
    auto* contact = new IContact(this);
    contact->setId(id);
    contact->setNotStored(true);
    contact->setOutsideList(true);
    return contact;
}

QAbstractItemModel* Contacts::executivesModel()
{
    auto* model = new QStandardItemModel(this);
    model->setItemRoleNames({{Qt::DisplayRole, "display"}, {ContactListModel::ContactRole, "contact"}});
    const Simulation::AccountModel* account = Simulation::account();
    const QJsonArray executives =
        account ? account->section(QStringLiteral("executives")).toArray() : QJsonArray();
    for (const QJsonValue& value : executives) {
        const QJsonObject entry = value.toObject();
        IContact* contact = m_ByAccountId.value(entry.value(QStringLiteral("contact")).toString());
        if (!contact || entry.value(QStringLiteral("role")).toString() != QLatin1String("executive"))
            continue;
        auto* item = new QStandardItem(contact->getDisplayName());
        item->setData(QVariant::fromValue<QObject*>(contact), ContactListModel::ContactRole);
        model->appendRow(item);
    }
    return model;
}

} // namespace Contacts
} // namespace Zelq
