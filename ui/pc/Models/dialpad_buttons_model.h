#pragma once

#include <QSortFilterProxyModel>

namespace Models {

// The call buttons under the dial pad, picked from an action provider (role 345 = action):
// audio, video and other-device calls, with the one drawn large marked.
class DialpadButtonsModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum Roles { ActionRole = 345, IsDefaultActionRole = 346 };

    explicit DialpadButtonsModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int actionIdOf(const QModelIndex& sourceIndex) const;
    int acceptedRowCount() const;
    void onSourceRowsChanged();
};

} // namespace Models
