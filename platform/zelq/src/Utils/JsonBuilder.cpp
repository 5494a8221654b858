#include <Zelq/Utils/JsonBuilder.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace Zelq {
namespace Utils {

JsonBuilder::JsonBuilder(const QVariantMap& map) : m_Map(map) {}

QString JsonBuilder::toString() const
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(m_Map)).toJson(QJsonDocument::Compact));
}

} // namespace Utils
} // namespace Zelq
