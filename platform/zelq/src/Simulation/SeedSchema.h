#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace Zelq {
namespace Simulation {
namespace SeedSchema {

// Checks a JSON value against a JSON-schema subset: type (one or a list), properties,
// required, additionalProperties (bool or schema), patternProperties, items, enum, const,
// minimum, maximum, minLength, pattern and "$ref": "#/definitions/<name>". Unknown keywords
// are ignored. On failure firstError (when given) names the JSON path and the fault, for
// example "$.contacts[3].presence: 40 is above the maximum 33". Nesting is bounded, so a
// hostile value or a self-referring schema fails instead of exhausting the stack.
bool validate(const QJsonValue& value, const QJsonObject& schema, QString* firstError);

// How deep value and schema nesting (including $ref hops) may go.
constexpr int kMaxDepth = 64;

} // namespace SeedSchema
} // namespace Simulation
} // namespace Zelq
