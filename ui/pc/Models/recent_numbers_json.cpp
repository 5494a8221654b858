/*
 * Turns the list of recent numbers into JSON text and back. write() puts the current version
 * beside the entries; read() checks the version first and then takes over the entries one by one.
 * Neither side limits their count or removes duplicates.
 */
#include "Models/recent_numbers_json.h"

#include <Zelq/Utils/JsonBuilder.h>
#include <Zelq/Utils/JsonHelper.h>

#include <QVariantList>
#include <QVariantMap>

namespace Models {

QList<RecentNumber> RecentNumbersJson::read(const QByteArray& json, int* version)
{
    // Set before parsing, so that the caller has a value even when the text is unreadable.
    if (version)
        *version = kVersion;
    const Zelq::Utils::JsonHelper helper(json);
    if (!helper)
        return {};
    const QVariant storedVersion = helper[QStringLiteral("version")];
    if (storedVersion.isValid()) {
        const int stored = storedVersion.toInt();
        if (version)
            *version = stored;
        // Older versions are still read with the same code.
        if (stored > kVersion)
            return {};
    }
    QList<RecentNumber> numbers;
    for (const QVariant& element : helper[QStringLiteral("numbers")].toList()) {
        const QVariantMap entry = element.toMap();
        RecentNumber number;
        number.number = entry.value(QStringLiteral("number")).toString();
        // Only this entry is skipped, the rest is kept; a missing name is accepted.
        if (number.number.isEmpty())
            continue;
        number.name = entry.value(QStringLiteral("name")).toString();
        // A missing type converts to 0, which is None; a stored 7 also ends as None.
        const int type = entry.value(QStringLiteral("type")).toInt();
        // An unknown kind would show an empty kind text: it counts as none.
        number.type = (type >= RecentNumber::Work && type <= RecentNumber::Extension) ? type : RecentNumber::None;
        numbers.append(number);
    }
    return numbers;
}

QString RecentNumbersJson::write(const QList<RecentNumber>& numbers)
{
    QVariantList list;
    for (const RecentNumber& number : numbers)
        list.append(QVariantMap{{QStringLiteral("name"), number.name},
                                {QStringLiteral("number"), number.number},
                                {QStringLiteral("type"), number.type}});
    return Zelq::Utils::JsonBuilder({{QStringLiteral("version"), kVersion}, {QStringLiteral("numbers"), list}})
        .toString();
}

} // namespace Models
