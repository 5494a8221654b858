#pragma once

#include <QString>
#include <QVariantMap>

namespace Zelq {
namespace Utils {

// Renders a map as compact JSON text (no white space).
class JsonBuilder
{
public:
    explicit JsonBuilder(const QVariantMap& map);

    QString toString() const;

private:
    QVariantMap m_Map;
};

} // namespace Utils
} // namespace Zelq
