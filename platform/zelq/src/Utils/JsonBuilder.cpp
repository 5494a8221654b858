/*
 * Builds a JSON object in a variant map, either its own or one the caller passes in. Writes go
 * through setPath, which reports whether anything changed, and m_Changed stays set after the first
 * real change.
 */
#include <Zelq/Utils/JsonBuilder.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace Zelq {
namespace Utils {

namespace {
// Returns whether the write changed the map.
bool setPath(QVariantMap& map, const QStringList& path, int at, const QVariant& value)
{
    const QString& key = path.at(at);
    if (at == path.size() - 1) {
        if (map.contains(key) && map.value(key) == value)
            return false;
        map.insert(key, value);
        return true;
    }
    // A missing or non-map value yields an empty map, so a scalar in the way is replaced: writing
    // 1 at a/b into {"a":5} gives {"a":{"b":1}}.
    QVariantMap child = map.value(key).toMap();
    const bool created = !map.contains(key) || map.value(key).type() != QVariant::Map;
    const bool changed = setPath(child, path, at + 1, value);
    if (changed || created)
        map.insert(key, child);
    return changed || created;
}
} // namespace

JsonBuilder::JsonBuilder(const QVariantMap& map) : m_Own(map), m_Root(&m_Own) {}

// The caller's map is edited in place and must outlive the builder; null falls back to the
// builder's own map.
JsonBuilder::JsonBuilder(QVariantMap* root) : m_Root(root ? root : &m_Own) {}

QString JsonBuilder::toString() const { return toString(*m_Root, false); }

QString JsonBuilder::toString(const QVariantMap& map, bool indented)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map))
                                 .toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact));
}

void JsonBuilder::set(const QString& key, const QVariant& value) { set(QStringList{key}, value); }

void JsonBuilder::set(const QStringList& path, const QVariant& value)
{
    if (path.isEmpty())
        return;
    if (setPath(*m_Root, path, 0, value))
        m_Changed = true;
}

} // namespace Utils
} // namespace Zelq
