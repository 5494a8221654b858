#pragma once

#include <QString>
#include <QtGlobal>

#include <utility>

namespace Zelq {
namespace Controllers {
namespace Search {

// The criteria of one query: the typed text and a mask of what to search.
class SearchData
{
public:
    SearchData() = default;
    SearchData(QString text, quint64 mask) : m_Text(std::move(text)), m_Mask(mask) {}

    const QString& text() const { return m_Text; }
    quint64 mask() const { return m_Mask; }

private:
    QString m_Text;
    quint64 m_Mask = 0;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
