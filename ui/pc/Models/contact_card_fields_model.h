#pragma once

#include "Models/field_data.h"

#include <QAbstractListModel>
#include <QList>

namespace Zelq {
namespace Configuration {
class Config;
}
} // namespace Zelq

namespace Models {

// The fields of one contact card, in the order they were made: the configuration decides
// which exist and which the user may edit; the contact adds or removes the display name and
// the cloud e-mail field. Utils::FieldProxyModel gives the display order.
class ContactCardFieldsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        FieldEditableRole = Qt::EditRole,
        FieldGroupRole = 322,
        ContactPropertyRole = 359,
        FieldTypeRole = 360,
        FieldNameRole = 361,
    };

    ContactCardFieldsModel(const Zelq::Configuration::Config* config, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    // hasNoDisplayName: the contact's display name is empty and it has a service name;
    // isPluvoOnly: the contact exists only on the cloud service.
    void contactDataChanged(bool hasNoDisplayName, bool isPluvoOnly);

protected:
    bool event(QEvent* event) override;

private:
    void addField(FieldData::FieldType type, bool editable);
    void removeField(FieldData::FieldType type);
    int rowOf(FieldData::FieldType type) const;

    QList<FieldData> m_Fields;
    bool m_DisplayNameRule = false;
    bool m_LastDisplayNameState = false;
};

} // namespace Models
