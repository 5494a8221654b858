/*
 * Turns list clicks into changes of a QItemSelectionModel and reads the selected rows back as
 * QObjects. select() applies user input with its modifiers, while setCurrentIndex() and the
 * lookups by value replace the selection from code. The selection model's signals are passed on as
 * this class's own, so a view hears of a change from either path. Subclasses decide through
 * getObjectRole() and isSelectable() which role holds the object and which rows qualify.
 */
#include "Utils/selection_handler_base.h"

#include "Utils/connect_check.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

namespace Utils {

SelectionHandlerBase::SelectionHandlerBase(QAbstractItemModel* model,
                                           QItemSelectionModel* selectionModel, QObject* parent)
    : QObject(parent), m_Model(model), m_SelectionModel(selectionModel)
{
    // Without a selection model no signal is connected; the methods below test the pointer before
    // they use it.
    if (!selectionModel) {
        KWO_LOG(4) << "(m_SelectionModel)" << " failed. "
                   << "\"Signal receiver must not be NULL because it causes a crash.\"";
        return;
    }
    // Rows going away would leave stale objects in the selection.
    if (selectionModel->model())
        CHECKED_CONNECT(selectionModel->model(), &QAbstractItemModel::rowsAboutToBeRemoved,
                        selectionModel, &QItemSelectionModel::clearSelection);
    CHECKED_CONNECT(selectionModel, &QItemSelectionModel::currentChanged, this,
                    &SelectionHandlerBase::currentIndexChanged);
    CHECKED_CONNECT(selectionModel, &QItemSelectionModel::selectionChanged, this,
                    &SelectionHandlerBase::selectionChanged);
}

Qt::KeyboardModifiers SelectionHandlerBase::getLastSelectionModifiers() const
{
    return Qt::KeyboardModifiers(m_LastModifiers);
}

void SelectionHandlerBase::select(int index, int modifiers)
{
    // Stored before the selection changes, so a slot on selectionChanged already reads the
    // modifiers of this click.
    m_LastModifiers = modifiers;
    if (!m_Model || !m_SelectionModel)
        return;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const QModelIndex target = m_Model->index(index, 0);

    // A range runs from the current row, or from row 0 without one, and its ends are sorted
    // because the click may lie above. With row 5 current, a shift-click on 2 selects 2 to 5 and
    // leaves 5 current, so a following shift-click on 7 gives 5 to 7.
    if (shift) {
        const QModelIndex current = m_SelectionModel->currentIndex();
        const QModelIndex start = current.isValid() ? current : m_Model->index(0, 0);
        const QModelIndex top = start.row() <= target.row() ? start : target;
        const QModelIndex bottom = start.row() <= target.row() ? target : start;
        m_SelectionModel->select(QItemSelection(top, bottom),
                                 ctrl ? QItemSelectionModel::Select
                                      : QItemSelectionModel::ClearAndSelect);
        // The current index stays the anchor of the next shift-click.
        if (m_SelectionModel->selectedIndexes().size() != 1)
            return;
    } else if (ctrl) {
        m_SelectionModel->select(target, m_SelectionModel->isSelected(target)
                                             ? QItemSelectionModel::Deselect
                                             : QItemSelectionModel::Select);
    } else {
        m_SelectionModel->select(target, QItemSelectionModel::ClearAndSelect);
    }
    // NoUpdate moves the current index without touching the selection, so a row just deselected
    // with ctrl stays deselected.
    m_SelectionModel->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
}

bool SelectionHandlerBase::isRowSelected(int row) const
{
    if (!m_Model || !m_SelectionModel || row < 0 || row >= m_Model->rowCount())
        return false;
    return m_SelectionModel->isSelected(m_Model->index(row, 0));
}

void SelectionHandlerBase::selectFirstSelectable()
{
    if (!m_Model)
        return;
    const int rows = m_Model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (isSelectable(m_Model->index(row, 0))) {
            select(row, 0);
            return;
        }
    }
}

int SelectionHandlerBase::getCurrentIndex() const
{
    if (!m_SelectionModel)
        return -1;
    const QModelIndex current = m_SelectionModel->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Rows out of range or without ItemIsSelectable are ignored. The stored modifiers stay those of
// the last select().
void SelectionHandlerBase::setCurrentIndex(int row)
{
    if (!m_Model || !m_SelectionModel || row < 0 || row >= m_Model->rowCount())
        return;
    const QModelIndex index = m_Model->index(row, 0);
    if (!index.isValid() || !(m_Model->flags(index) & Qt::ItemIsSelectable))
        return;
    m_SelectionModel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QList<QObject*> SelectionHandlerBase::getSelection() const
{
    QList<QObject*> result;
    if (!m_SelectionModel)
        return result;
    const int role = getObjectRole();
    const QModelIndexList selected = m_SelectionModel->selectedIndexes();
    for (const QModelIndex& index : selected) {
        // Group headings of grouped lists carry item type 0; plain lists have no item type.
        const QVariant type = index.data(ItemTypeRole);
        // An invalid QVariant also converts to 0, so isValid() has to come first or plain lists
        // would return nothing.
        if (type.isValid() && type.toInt() == 0)
            continue;
        QObject* object = index.data(role).value<QObject*>();
        if (object && !result.contains(object))
            result.append(object);
    }
    return result;
}

void SelectionHandlerBase::clearSelection()
{
    // clear() drops the current index too, so a shift-click right after it starts its range at row
    // 0.
    if (m_SelectionModel)
        m_SelectionModel->clear();
}

void SelectionHandlerBase::selectByModelItem(const QVariant& value)
{
    selectByRole(ModelItemRole, value);
}

void SelectionHandlerBase::selectByContact(const QVariant& value) { selectByRole(ContactRole, value); }

// Searches the top-level rows from row 0 for an exact match and takes the first hit; when that row
// is not selectable, setCurrentIndex() leaves the selection alone.
void SelectionHandlerBase::selectByRole(int role, const QVariant& value)
{
    if (!m_Model || value.isNull() || m_Model->rowCount() == 0)
        return;
    const QModelIndexList hits =
        m_Model->match(m_Model->index(0, 0), role, value, 1, Qt::MatchFlags());
    if (!hits.isEmpty())
        setCurrentIndex(hits.first().row());
}

} // namespace Utils
