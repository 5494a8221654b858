#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Zelq {
namespace Utils {

// Reads one JSON object from UTF-8 text; anything else (an array, a scalar, broken text)
// counts as not parsed.
class JsonHelper
{
public:
    explicit JsonHelper(const QByteArray& json);

    explicit operator bool() const { return m_Valid; }
    bool contains(const QString& key) const;
    // Invalid when the member is missing or nothing was parsed.
    QVariant operator[](const QString& key) const;
    QVariantMap toVariantMap() const;

private:
    QJsonObject m_Object;
    bool m_Valid = false;
};

} // namespace Utils
} // namespace Zelq
