#pragma once

#include "AccountData.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace Zelq {
namespace Simulation {
namespace SeedFormat {

// Top-level keys whose content later parts read as it is.
const QStringList& sectionKeys();

// Parses seed text; false with a reason when it is not a JSON object.
bool parse(const QByteArray& text, QJsonObject* seed, QString* error);
// The schema shipped beside the seed (empty when the resource is missing).
QJsonObject shippedSchema();

// Reads a seed that passed the schema. Times are ISO 8601 ("time") or seconds before now
// ("ago"). Entries whose id or JID repeats an earlier one are left out and named in problems.
AccountData read(const QJsonObject& seed, const QDateTime& now, QStringList* problems);
// The data in the seed's shape, without the password.
QJsonObject write(const AccountData& data);

QDateTime readTime(const QJsonObject& entry, const QDateTime& now);
QString timeText(const QDateTime& time);

} // namespace SeedFormat
} // namespace Simulation
} // namespace Zelq
