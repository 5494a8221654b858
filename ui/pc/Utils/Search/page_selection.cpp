/*
 * Ties a result page's selection to its model. The selection model's change signal is passed on
 * without its arguments, so listeners read the current selection from getSelectionModel.
 */
#include "Utils/Search/page_selection.h"

#include <QItemSelectionModel>

namespace Utils {
namespace Search {

PageSelection::PageSelection(QAbstractItemModel* model, int objectRole, QObject* parent)
    : QObject(parent), m_ObjectRole(objectRole), m_SelectionModel(new QItemSelectionModel(model, this))
{
    connect(m_SelectionModel, &QItemSelectionModel::selectionChanged, this, &PageSelection::selectionChanged);
}

void PageSelection::clearSelection() { m_SelectionModel->clearSelection(); }

} // namespace Search
} // namespace Utils
