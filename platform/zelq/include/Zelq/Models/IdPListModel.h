#pragma once

#include <QAbstractListModel>
#include <QUrl>

namespace Zelq {
namespace Models {

// Identity providers offered at sign-in.
class IdPListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit IdPListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void openUrl(const QUrl& url);
};

} // namespace Models
} // namespace Zelq
