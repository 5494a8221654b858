/*
 * Parses a JSON text once and offers its top-level members as variants. Text that fails to parse,
 * repeats a member name or is not an object leaves the helper empty and not valid, so lookups
 * return invalid variants.
 */
#include <Zelq/Utils/JsonHelper.h>
#include <Zelq/Utils/JsonReader.h>

#include <QJsonDocument>
#include <QJsonParseError>

namespace Zelq {
namespace Utils {

JsonHelper::JsonHelper(const QByteArray& json)
{
    JsonReader::Error error;
    const QJsonDocument document = JsonReader::read(json, &error);
    if (!error.text.isEmpty() || !document.isObject())
        return;
    m_Object = document.object();
    m_Valid = true;
}

bool JsonHelper::contains(const QString& key) const { return m_Object.contains(key); }

QVariant JsonHelper::operator[](const QString& key) const
{
    return m_Object.contains(key) ? m_Object.value(key).toVariant() : QVariant();
}

QVariantMap JsonHelper::toVariantMap() const { return m_Object.toVariantMap(); }

} // namespace Utils
} // namespace Zelq
