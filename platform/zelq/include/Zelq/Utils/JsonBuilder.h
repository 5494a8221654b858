#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace Zelq {
namespace Utils {

// Writes into a map in place and renders maps as compact JSON text (no white space).
class JsonBuilder
{
public:
    // A copy of the map, for rendering.
    explicit JsonBuilder(const QVariantMap& map);
    // Writes go straight into root, which must outlive the builder.
    explicit JsonBuilder(QVariantMap* root);
    JsonBuilder(const JsonBuilder&) = delete;
    JsonBuilder& operator=(const JsonBuilder&) = delete;

    QString toString() const;
    static QString toString(const QVariantMap& map, bool indented);

    void set(const QString& key, const QVariant& value);
    // Missing objects on the path are created.
    void set(const QStringList& path, const QVariant& value);
    // A write changed the map.
    bool hasChanges() const { return m_Changed; }

private:
    QVariantMap m_Own;
    QVariantMap* m_Root;
    bool m_Changed = false;
};

} // namespace Utils
} // namespace Zelq
