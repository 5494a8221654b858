#include "Utils/Search/search_pages_model.h"

namespace Utils {
namespace Search {

SearchPagesModel::SearchPagesModel(QObject* parent) : QAbstractListModel(parent) {}

int SearchPagesModel::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant SearchPagesModel::data(const QModelIndex&, int) const { return QVariant(); }

} // namespace Search
} // namespace Utils
