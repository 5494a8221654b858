/*
 * Passes a source model through unchanged and holds the selection model that goes with it,
 * clearing that selection when the source changes.
 */
#include <Zelq/Models/SelectionHandler.h>

#include <QItemSelectionModel>

namespace Zelq {
namespace Models {

SelectionHandler::SelectionHandler(QAbstractItemModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
{
    QIdentityProxyModel::setSourceModel(source);
}

void SelectionHandler::setSourceModel(QAbstractItemModel* source)
{
    if (source == sourceModel())
        return;
    // Runs before the swap, so the selection is dropped while its indexes still have their source.
    if (m_SelectionModel)
        m_SelectionModel->clear();
    QIdentityProxyModel::setSourceModel(source);
}

void SelectionHandler::setSelectionModel(QItemSelectionModel* selectionModel)
{
    if (m_SelectionModel == selectionModel)
        return;
    m_SelectionModel = selectionModel;
    emit selectionModelChanged();
}

QItemSelectionModel* SelectionHandler::getSelectionModel() const { return m_SelectionModel; }

} // namespace Models
} // namespace Zelq
