#pragma once

#include <QList>
#include <QSortFilterProxyModel>

namespace Utils {

// Puts the fields of a contact card (Models::ContactCardFieldsModel) into display order;
// the furigana order puts the last name first.
class FieldProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit FieldProxyModel(QObject* parent = nullptr);

    // Picks the order for the current language and sorts by it.
    Q_INVOKABLE void updateFieldOrder();

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    // Whether names are written last name first.
    virtual bool isFuriganaOrder() const;

private:
    QList<int> m_Order;
};

} // namespace Utils
