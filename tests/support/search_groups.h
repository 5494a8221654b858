#pragma once

// Reading a search result list (the core's flattened groups): the groups by name and the
// rows under each.

#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Models/SearchGroups.h>

#include <QAbstractItemModel>
#include <QStringList>

namespace TestSupport {

inline bool isGroupRow(const QAbstractItemModel* model, int row)
{
    return model->index(row, 0).data(Zelq::Models::SearchGroups::ItemTypeRole).toInt()
           == Zelq::Models::SearchGroups::Group;
}

// The names of the list's groups, in row order.
inline QStringList groupNames(const QAbstractItemModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        if (isGroupRow(model, row))
            names << model->index(row, 0).data().toString();
    return names;
}

// The group row of that name; -1 when there is none.
inline int groupRow(const QAbstractItemModel* model, const QString& name)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (isGroupRow(model, row) && model->index(row, 0).data().toString() == name)
            return row;
    return -1;
}

inline Zelq::Contacts::IGroup* groupNamed(const QAbstractItemModel* model, const QString& name)
{
    const int row = groupRow(model, name);
    if (row < 0)
        return nullptr;
    return qobject_cast<Zelq::Contacts::IGroup*>(
        model->index(row, 0).data(Zelq::Models::SearchGroups::ModelItemRole).value<QObject*>());
}

// The display texts of the rows under the group, up to the next group.
inline QStringList rowsOfGroup(const QAbstractItemModel* model, const QString& name)
{
    QStringList rows;
    const int first = groupRow(model, name);
    if (first < 0)
        return rows;
    for (int row = first + 1; row < model->rowCount() && !isGroupRow(model, row); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

} // namespace TestSupport
