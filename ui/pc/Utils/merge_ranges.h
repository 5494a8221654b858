#pragma once

#include <QList>
#include <QPair>

namespace Utils {

// Ranges are (start, length). Walking them in their given order, a range identical to or
// overlapping the current one widens it; one that is disjoint or only touches closes it.
QList<QPair<int, int>> mergeOverlappingRanges(const QList<QPair<int, int>>& ranges);

} // namespace Utils
