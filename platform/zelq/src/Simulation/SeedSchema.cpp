/*
 * Walks a JSON value and a schema together and stops at the first mismatch. validate() makes one
 * Validator for the root schema. Its check() applies the keywords that fit any value, then hands
 * over to the number, string, object or array check, and the last two call check() again for their
 * children. References go back through check() as well, so one depth counter bounds both kinds of
 * recursion.
 */
#include "SeedSchema.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QVector>

#include <cmath>

namespace Zelq {
namespace Simulation {
namespace SeedSchema {

namespace {

const QLatin1String kDefinitions("#/definitions/");

QString typeOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("boolean");
    case QJsonValue::Double: return QStringLiteral("number");
    case QJsonValue::String: return QStringLiteral("string");
    case QJsonValue::Array: return QStringLiteral("array");
    case QJsonValue::Object: return QStringLiteral("object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("undefined");
}

bool isInteger(const QJsonValue& value)
{
    const double number = value.toDouble();
    return value.isDouble() && std::isfinite(number) && std::floor(number) == number;
}

bool hasType(const QJsonValue& value, const QString& type)
{
    if (type == QLatin1String("integer"))
        return isInteger(value);
    return typeOf(value) == type;
}

// A short form of the value for messages: texts are quoted and cut.
QString describe(const QJsonValue& value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isString()) {
        const QString text = value.toString();
        return QLatin1Char('"') + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text)
               + QLatin1Char('"');
    }
    return typeOf(value);
}

// QString stores a character outside the basic plane as two UTF-16 units, which must count once. A
// letter and an emoji have size() 3 and give 2; a surrogate without its partner counts as one.
int codePoints(const QString& text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

class Validator
{
public:
    explicit Validator(const QJsonObject& root) : m_Root(root) {}

    // All keywords present must hold, and those beside a "$ref" still apply after the referenced
    // schema has passed. depth grows by one for each child and each reference hop, so an array
    // item described by a "$ref" uses two levels.
    bool check(const QJsonValue& value, const QJsonObject& schema, int depth)
    {
        // Levels 0 to 64 pass and 65 fails. A reference keeps the same value, so a cycle of
        // references ends only here.
        if (depth > kMaxDepth)
            return fail(QStringLiteral("nesting deeper than %1 levels").arg(kMaxDepth));
        if (schema.contains(QLatin1String("$ref")) && !checkRef(value, schema, depth))
            return false;
        if (schema.contains(QLatin1String("type")) && !checkType(value, schema.value(QLatin1String("type"))))
            return false;
        if (schema.contains(QLatin1String("enum")) && !checkEnum(value, schema.value(QLatin1String("enum"))))
            return false;
        if (schema.contains(QLatin1String("const")) && value != schema.value(QLatin1String("const")))
            return fail(describe(value) + QStringLiteral(" is not ")
                        + describe(schema.value(QLatin1String("const"))));
        // The value's own type picks the keywords from here on: a "minimum" says nothing about a
        // string, which passes unless "type" forbids it.
        if (value.isDouble())
            return checkNumber(value.toDouble(), schema);
        if (value.isString())
            return checkString(value.toString(), schema);
        if (value.isObject())
            return checkObject(value.toObject(), schema, depth);
        if (value.isArray())
            return checkArray(value.toArray(), schema, depth);
        return true;
    }

    QString error;

private:
    // One hop from a value to its child: an object key with index -1, or an array position with an
    // empty key.
    struct Step
    {
        QString key;
        int index;
    };

    // Keeps the path in step with the recursion, also on an early return.
    struct PathGuard
    {
        QVector<Step>& path;
        PathGuard(QVector<Step>& p, Step step) : path(p) { path.append(step); }
        ~PathGuard() { path.removeLast(); }
    };

    // Must run while the guards of the failing child are still alive, because the path is read
    // here. It returns false so that a check can return its result directly.
    bool fail(const QString& what)
    {
        if (error.isEmpty())
            error = path() + QStringLiteral(": ") + what;
        return false;
    }

    // Key "contacts", index 3 and key "a-b" give $.contacts[3]["a-b"]; a key takes the dot form
    // only when it reads as a plain identifier.
    QString path() const
    {
        static const QRegularExpression plainKey(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        QString text = QStringLiteral("$");
        for (const Step& step : m_Path) {
            if (step.index >= 0)
                text += QLatin1Char('[') + QString::number(step.index) + QLatin1Char(']');
            else if (plainKey.match(step.key).hasMatch())
                text += QLatin1Char('.') + step.key;
            else
                text += QStringLiteral("[\"") + step.key + QStringLiteral("\"]");
        }
        return text;
    }

    // The target is looked up from the root schema, wherever the reference stands. A reference
    // that does not resolve fails the value instead of letting it pass unchecked.
    bool checkRef(const QJsonValue& value, const QJsonObject& schema, int depth)
    {
        const QString ref = schema.value(QLatin1String("$ref")).toString();
        QJsonObject target;
        if (ref == QLatin1String("#")) {
            target = m_Root;
        } else if (ref.startsWith(kDefinitions)) {
            const QJsonValue found =
                m_Root.value(QLatin1String("definitions")).toObject().value(ref.mid(kDefinitions.size()));
            if (!found.isObject())
                return fail(QStringLiteral("unknown reference ") + ref);
            target = found.toObject();
        } else {
            return fail(QStringLiteral("unsupported reference ") + ref);
        }
        return check(value, target, depth + 1);
    }

    bool checkType(const QJsonValue& value, const QJsonValue& type)
    {
        QStringList allowed;
        // With a list, one match is enough: ["string", "null"] accepts a text or null.
        if (type.isArray()) {
            for (const QJsonValue& one : type.toArray())
                allowed << one.toString();
        } else {
            allowed << type.toString();
        }
        for (const QString& one : qAsConst(allowed))
            if (hasType(value, one))
                return true;
        const QString expected = allowed.size() == 1 ? allowed.first()
                                                     : QStringLiteral("one of ") + allowed.join(QStringLiteral(", "));
        return fail(QStringLiteral("expected %1, got %2").arg(expected, typeOf(value)));
    }

    bool checkEnum(const QJsonValue& value, const QJsonValue& choices)
    {
        const QJsonArray list = choices.toArray();
        for (const QJsonValue& choice : list)
            if (choice == value)
                return true;
        return fail(describe(value) + QStringLiteral(" is not one of the allowed values"));
    }

    // Both bounds are inclusive: with minimum 0 and maximum 33, 0 and 33 pass. An absent bound
    // reads as undefined, fails isDouble() and is passed over.
    bool checkNumber(double number, const QJsonObject& schema)
    {
        const QJsonValue minimum = schema.value(QLatin1String("minimum"));
        if (minimum.isDouble() && number < minimum.toDouble())
            return fail(QStringLiteral("%1 is below the minimum %2")
                            .arg(describe(number), describe(minimum)));
        const QJsonValue maximum = schema.value(QLatin1String("maximum"));
        if (maximum.isDouble() && number > maximum.toDouble())
            return fail(QStringLiteral("%1 is above the maximum %2")
                            .arg(describe(number), describe(maximum)));
        return true;
    }

    bool checkString(const QString& text, const QJsonObject& schema)
    {
        const QJsonValue minLength = schema.value(QLatin1String("minLength"));
        if (minLength.isDouble() && codePoints(text) < minLength.toDouble())
            return fail(QStringLiteral("%1 is shorter than %2 characters")
                            .arg(describe(text), describe(minLength)));
        const QJsonValue pattern = schema.value(QLatin1String("pattern"));
        if (pattern.isString()) {
            // The pattern may match anywhere in the text; one that must cover all of it needs its
            // own ^ and $.
            const QRegularExpression& expression = regex(pattern.toString());
            if (!expression.isValid())
                return fail(QStringLiteral("invalid pattern ") + describe(pattern));
            // Both texts go into one arg() call, because a chained second call would also replace
            // a %2 that is part of the checked text.
            if (!expression.match(text).hasMatch())
                return fail(QStringLiteral("%1 does not match %2").arg(describe(text), pattern.toString()));
        }
        return true;
    }

    bool checkObject(const QJsonObject& object, const QJsonObject& schema, int depth)
    {
        const QJsonArray required = schema.value(QLatin1String("required")).toArray();
        // Looked for before the path is extended, so the message names the object that lacks the
        // key.
        for (const QJsonValue& name : required)
            if (!object.contains(name.toString()))
                return fail(QStringLiteral("missing required property \"%1\"").arg(name.toString()));

        const QJsonObject properties = schema.value(QLatin1String("properties")).toObject();
        const QJsonObject patterns = schema.value(QLatin1String("patternProperties")).toObject();
        const QJsonValue additional = schema.value(QLatin1String("additionalProperties"));
        // QJsonObject iterates in key order, so of two faulty members the one whose key sorts
        // first is reported, whatever their order in the text.
        for (auto it = object.begin(); it != object.end(); ++it) {
            PathGuard step(m_Path, {it.key(), -1});
            bool matched = false;
            const auto property = properties.constFind(it.key());
            if (property != properties.constEnd()) {
                matched = true;
                if (!check(it.value(), property.value().toObject(), depth + 1))
                    return false;
            }
            // A key found in properties is tested against the patterns too, and each schema that
            // applies must accept the value.
            for (auto p = patterns.begin(); p != patterns.end(); ++p) {
                const QRegularExpression& expression = regex(p.key());
                if (!expression.isValid())
                    return fail(QStringLiteral("invalid pattern \"%1\"").arg(p.key()));
                if (!expression.match(it.key()).hasMatch())
                    continue;
                matched = true;
                if (!check(it.value(), p.value().toObject(), depth + 1))
                    return false;
            }
            // additionalProperties speaks for keys that neither properties nor a pattern covers.
            // When it is absent or true, they pass unchecked.
            if (matched)
                continue;
            if (additional.isBool() && !additional.toBool())
                return fail(QStringLiteral("unexpected property"));
            if (additional.isObject() && !check(it.value(), additional.toObject(), depth + 1))
                return false;
        }
        return true;
    }

    bool checkArray(const QJsonArray& array, const QJsonObject& schema, int depth)
    {
        const QJsonValue items = schema.value(QLatin1String("items"));
        // One schema for all elements is applied; without one, or with a list of schemas, the
        // elements are not looked at.
        if (!items.isObject())
            return true;
        const QJsonObject itemSchema = items.toObject();
        for (int i = 0; i < array.size(); ++i) {
            PathGuard step(m_Path, {QString(), i});
            if (!check(array.at(i), itemSchema, depth + 1))
                return false;
        }
        return true;
    }

    // Compiles a pattern on first use and keeps it for the rest of the walk. The reference points
    // into the hash, so use it before a call that may insert another pattern, as checkObject()
    // does by matching before it recurses.
    const QRegularExpression& regex(const QString& pattern)
    {
        auto it = m_Regex.find(pattern);
        if (it == m_Regex.end())
            it = m_Regex.insert(pattern, QRegularExpression(pattern));
        return it.value();
    }

    QJsonObject m_Root;
    QVector<Step> m_Path;
    QHash<QString, QRegularExpression> m_Regex;
};

} // namespace

// The schema is its own root for references. firstError may be null; on success it is emptied, so
// a string reused from an earlier call keeps no old message.
bool validate(const QJsonValue& value, const QJsonObject& schema, QString* firstError)
{
    Validator validator(schema);
    const bool valid = validator.check(value, schema, 0);
    if (firstError)
        *firstError = valid ? QString() : validator.error;
    return valid;
}

} // namespace SeedSchema
} // namespace Simulation
} // namespace Zelq
