#pragma once

#include <QIdentityProxyModel>
#include <QPointer>

class QItemSelectionModel;

namespace Zelq {
namespace Models {

// A list as the views show it, together with the selection kept over it, so a view can
// switch what it shows and keep one place to find the selection.
class SelectionHandler : public QIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QItemSelectionModel* selectionModel READ getSelectionModel NOTIFY selectionModelChanged)
public:
    explicit SelectionHandler(QAbstractItemModel* source, QObject* parent = nullptr);

    // A new source drops the selection: its rows belong to the old one.
    void setSourceModel(QAbstractItemModel* source) override;
    void setSelectionModel(QItemSelectionModel* selectionModel);
    QItemSelectionModel* getSelectionModel() const;

signals:
    void selectionModelChanged();

private:
    QPointer<QItemSelectionModel> m_SelectionModel;
};

} // namespace Models
} // namespace Zelq
