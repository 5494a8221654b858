/*
 * Turns script JSON into a list of typed steps that are ready to call, or into one error text that
 * names the faulty step. parse() walks the steps in order, looks up each operation among the
 * public slots of a meta-object, lets Checker choose the form that takes the arguments, and notes
 * result names for later steps to refer to. Values go through convert(), so a step already holds
 * them in the slot's parameter types. No slot is called here, which is why a reference is kept as
 * a name and not as a value.
 */
#include "Simulation/ScriptParser.h"
#include <Zelq/Utils/JsonReader.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMetaMethod>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <climits>
#include <cmath>

namespace Zelq {
namespace Simulation {

namespace {

// Doubles hold whole numbers exactly up to here.
const double kExactWhole = 9007199254740992.0;

// Accepts a JSON number only if it is finite, has no fraction and lies within low and high, both
// included: 3.0 passes, 3.5 and the text "3" do not. The output is written only on success.
bool wholeNumber(const QJsonValue& value, double low, double high, double* out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // The range has to be checked on the double, because casting one that is out of range to an
    // integer type is undefined.
    if (!std::isfinite(d) || std::trunc(d) != d || d < low || d > high)
        return false;
    *out = d;
    return true;
}

// How a parameter type is written in a script; null for types a script cannot give.
const char* kindOf(int type)
{
    switch (type) {
    case QMetaType::QString: return "a text";
    case QMetaType::Bool: return "true or false";
    case QMetaType::Int:
    case QMetaType::LongLong: return "a whole number";
    case QMetaType::UInt:
    case QMetaType::ULongLong: return "a whole number of 0 or more";
    case QMetaType::Double: return "a number";
    case QMetaType::QVariantMap: return "an object";
    case QMetaType::QVariantList: return "an array";
    case QMetaType::QStringList: return "an array of texts";
    case QMetaType::QVariant: return "a value";
    case QMetaType::QDateTime: return "an ISO 8601 date-time text";
    case QMetaType::QUrl: return "an address text";
    default: return nullptr;
    }
}

// The operations called op: public slots the class itself declares, one per form (a slot
// with default arguments has a form for each count).
QVector<QMetaMethod> formsOf(const QMetaObject& ops, const QString& op)
{
    QVector<QMetaMethod> forms;
    const QByteArray name = op.toUtf8();
    // Starting at methodOffset() leaves out inherited methods, so a script cannot reach slots such
    // as QObject's deleteLater.
    for (int i = ops.methodOffset(); i < ops.methodCount(); ++i) {
        const QMetaMethod m = ops.method(i);
        if (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public
            && m.name() == name)
            forms.append(m);
    }
    return forms;
}

// Gives the "(token, error)" text that shows the known forms in an error message.
QString parameterList(const QMetaMethod& m)
{
    QStringList names;
    for (const QByteArray& n : m.parameterNames())
        names.append(QString::fromUtf8(n));
    return QLatin1Char('(') + names.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Fits the arguments of one step to the forms of its operation. A method that returns false has
// left the reason in error. The step is written only after every argument of a form has passed, so
// a form that fails leaves nothing behind for the next one tried.
struct Checker
{
    const QMap<QString, int>& results; // earlier "as" names and their result types
    QString error;

    // Checks argument i, either as a reference or as a plain value. For a reference, ref gets the
    // name and arg stays null, because the value exists only once the script runs.
    bool argument(const QJsonValue& value, const QMetaMethod& m, int i, QVariant* arg, QString* ref)
    {
        const int type = m.parameterType(i);
        const QString what = QStringLiteral("argument %1 (%2)")
                                 .arg(i + 1)
                                 .arg(QString::fromUtf8(m.parameterNames().value(i)));
        // A text that starts with $ is read as a reference whatever the parameter type is, even
        // for a text parameter.
        if (value.isString() && value.toString().startsWith(QLatin1Char('$'))) {
            const QString name = value.toString().mid(1);
            if (!results.contains(name)) {
                error = what + QStringLiteral(": $%1 names no earlier result").arg(name);
                return false;
            }
            const int resultType = results.value(name);
            // The types must be equal, not just convertible: an int result is refused for a
            // qlonglong parameter. Only a QVariant parameter takes a result of another type.
            if (resultType != type && type != QMetaType::QVariant) {
                error = what + QStringLiteral(": $%1 is a %2, not a %3")
                                   .arg(name, QString::fromLatin1(QMetaType::typeName(resultType)),
                                        QString::fromLatin1(m.parameterTypes().value(i)));
                return false;
            }
            *ref = name;
            *arg = QVariant();
            return true;
        }
        if (ScriptParser::convert(value, type, arg))
            return true;
        if (const char* kind = kindOf(type))
            error = what + QStringLiteral(" must be ") + QLatin1String(kind);
        else
            error = what + QStringLiteral(" is of type %1, which a script cannot give")
                               .arg(QString::fromLatin1(m.parameterTypes().value(i)));
        return false;
    }

    bool arguments(const QJsonArray& values, const QMetaMethod& m, ScriptParser::Step* step)
    {
        QVariantList args;
        QStringList refs;
        // There must be as many values as parameters: positional() compares the counts first, and
        // named() builds one value per parameter.
        for (int i = 0; i < values.size(); ++i) {
            QVariant arg;
            QString ref;
            if (!argument(values.at(i), m, i, &arg, &ref))
                return false;
            args.append(arg);
            refs.append(ref);
        }
        // This index counts from the topmost base class, so it also holds in the meta-object of a
        // class derived from the one searched.
        step->method = m.methodIndex();
        step->args = args;
        step->references = refs;
        return true;
    }

    // Positional: the forms that take that many arguments, first fit wins.
    bool positional(const QJsonArray& values, const QVector<QMetaMethod>& forms,
                    ScriptParser::Step* step)
    {
        QStringList counts;
        QString firstError;
        for (const QMetaMethod& m : forms) {
            counts.append(QString::number(m.parameterCount()));
            if (m.parameterCount() != values.size())
                continue;
            if (arguments(values, m, step))
                return true;
            // The first mismatch among forms of the right count is kept, as it says more than a
            // message about counts.
            if (firstError.isEmpty())
                firstError = error;
        }
        if (!firstError.isEmpty()) {
            error = firstError;
            return false;
        }
        counts.removeDuplicates();
        // Reached only if no form has the right count. Forms of 2 and 1 arguments given 3 values
        // report "takes 2 or 1 arguments, not 3".
        error = QStringLiteral("takes %1 arguments, not %2")
                    .arg(counts.join(QLatin1String(" or ")))
                    .arg(values.size());
        return false;
    }

    // Named: the form whose parameter names are exactly the given ones.
    bool named(const QJsonObject& values, const QVector<QMetaMethod>& forms, ScriptParser::Step* step)
    {
        const QStringList keys = values.keys();
        const QSet<QString> given(keys.begin(), keys.end());
        QStringList known;
        for (const QMetaMethod& m : forms) {
            known.append(parameterList(m));
            QSet<QString> names;
            QJsonArray ordered;
            // Puts the values into parameter order, whatever their order in the script: {"error":
            // true, "token": "x"} becomes ["x", true] for a form (token, error).
            for (const QByteArray& n : m.parameterNames()) {
                names.insert(QString::fromUtf8(n));
                ordered.append(values.value(QString::fromUtf8(n)));
            }
            // The names are compared as sets, so one name missing or too many rules the form out.
            // The first form that matches decides, even if one of its values then fails to
            // convert.
            if (names == given)
                return arguments(ordered, m, step);
        }
        QStringList sorted = keys;
        sorted.sort();
        error = QStringLiteral("no form takes the arguments (%1); it takes %2")
                    .arg(sorted.join(QLatin1String(", ")), known.join(QLatin1String(" or ")));
        return false;
    }
};

} // namespace

// The kind of JSON value must match the type: the text "5" does not fit an Int, and the number 5
// does not fit a QString. On false the output is left as it was.
bool ScriptParser::convert(const QJsonValue& value, int type, QVariant* out)
{
    double whole = 0;
    switch (type) {
    case QMetaType::QString:
        if (!value.isString())
            return false;
        *out = value.toString();
        return true;
    case QMetaType::Bool:
        if (!value.isBool())
            return false;
        *out = value.toBool();
        return true;
    case QMetaType::Int:
        if (!wholeNumber(value, INT_MIN, INT_MAX, &whole))
            return false;
        *out = int(whole);
        return true;
    case QMetaType::UInt:
        if (!wholeNumber(value, 0, UINT_MAX, &whole))
            return false;
        *out = uint(whole);
        return true;
    case QMetaType::LongLong:
        // The range is narrower than the type's, because beyond it neighbouring whole numbers
        // share one double and the value could differ from the one in the script.
        if (!wholeNumber(value, -kExactWhole, kExactWhole, &whole))
            return false;
        *out = qlonglong(whole);
        return true;
    case QMetaType::ULongLong:
        if (!wholeNumber(value, 0, kExactWhole, &whole))
            return false;
        *out = qulonglong(whole);
        return true;
    case QMetaType::Double:
        if (!value.isDouble())
            return false;
        *out = value.toDouble();
        return true;
    case QMetaType::QVariantMap:
        if (!value.isObject())
            return false;
        *out = value.toObject().toVariantMap();
        return true;
    case QMetaType::QVariantList:
        if (!value.isArray())
            return false;
        *out = value.toArray().toVariantList();
        return true;
    case QMetaType::QStringList: {
        // One element that is not a text makes the whole array unfit; an empty array fits.
        if (!value.isArray())
            return false;
        QStringList texts;
        for (const QJsonValue& v : value.toArray()) {
            if (!v.isString())
                return false;
            texts.append(v.toString());
        }
        *out = texts;
        return true;
    }
    case QMetaType::QVariant:
        // JSON null is accepted here; only an undefined value, such as that of an absent key, is
        // refused.
        if (value.isUndefined())
            return false;
        *out = value.toVariant();
        return true;
    case QMetaType::QDateTime: {
        const QDateTime when = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        if (!value.isString() || !when.isValid())
            return false;
        *out = when;
        return true;
    }
    case QMetaType::QUrl: {
        // Strict mode refuses a malformed address where the default mode would try to repair it.
        // An empty text gives an invalid QUrl and so is refused too.
        const QUrl url(value.toString(), QUrl::StrictMode);
        if (!value.isString() || !url.isValid())
            return false;
        *out = url;
        return true;
    }
    default:
        return false;
    }
}

QVector<ScriptParser::Step> ScriptParser::parse(const QByteArray& json, const QMetaObject& ops,
                                                QString* error)
{
    // With no parts given, an operation written as "part.op" fails as an unknown part.
    return parse(json, ops, {}, error);
}

QVector<ScriptParser::Step> ScriptParser::parse(const QByteArray& json, const QMetaObject& ops,
                                                const QMap<QString, const QMetaObject*>& parts,
                                                QString* error)
{
    // Callers tell success by the empty error and not by the returned steps, since a sound script
    // with an empty "steps" array returns none either.
    error->clear();
    Utils::JsonReader::Error parseError;
    const QJsonDocument doc = Utils::JsonReader::read(json, &parseError);
    if (!parseError.text.isEmpty()) {
        *error = QStringLiteral("not JSON (%1 at offset %2)")
                     .arg(parseError.text)
                     .arg(parseError.offset);
        return {};
    }
    const QJsonValue stepsValue = doc.object().value(QStringLiteral("steps"));
    if (!doc.isObject() || !stepsValue.isArray()) {
        *error = QStringLiteral("no \"steps\" array");
        return {};
    }

    static const QSet<QString> stepKeys = {QStringLiteral("at"), QStringLiteral("op"),
                                           QStringLiteral("args"), QStringLiteral("as")};
    static const QRegularExpression resultName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QJsonArray steps = stepsValue.toArray();
    QVector<Step> out;
    QMap<QString, int> results;
    int previousAt = 0;
    for (int i = 0; i < steps.size(); ++i) {
        QString where = QStringLiteral("step %1").arg(i + 1);
        // Captures where by reference, so messages after the operation is known also carry its
        // name.
        auto fail = [&](const QString& text) {
            *error = where + QStringLiteral(": ") + text;
            return QVector<Step>();
        };
        const QJsonObject object = steps.at(i).toObject();
        if (!steps.at(i).isObject())
            return fail(QStringLiteral("not an object"));
        Step step;
        step.op = object.value(QStringLiteral("op")).toString();
        if (step.op.isEmpty())
            return fail(QStringLiteral("no \"op\" text"));
        where += QStringLiteral(" (") + step.op + QLatin1Char(')');
        // Without this check a misspelt key such as "arg" would go unnoticed and the step would
        // count as one without arguments.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!stepKeys.contains(it.key()))
                return fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));

        double at = 0;
        // A missing "at" is undefined and therefore no number, so each step has to give its time.
        if (!wholeNumber(object.value(QStringLiteral("at")), 0, INT_MAX, &at))
            return fail(QStringLiteral("\"at\" must be a whole number of ms, 0 or more"));
        // Equal times are allowed: 100, 100, 250 passes, but 100, 50 does not. ScriptRunner uses
        // the difference between neighbouring steps as a delay, which must not be negative.
        if (int(at) < previousAt)
            return fail(QStringLiteral("\"at\" %1 comes before the step before it (%2)")
                            .arg(int(at))
                            .arg(previousAt));
        step.at = previousAt = int(at);

        // "part.op": an operation the part declares itself.
        const QMetaObject* declaring = &ops;
        QString name = step.op;
        // Only the first dot splits the name. A second one would stay in the slot name, which then
        // matches no slot.
        const int dot = step.op.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            step.part = step.op.left(dot);
            name = step.op.mid(dot + 1);
            declaring = parts.value(step.part);
            if (!declaring)
                return fail(QStringLiteral("unknown part"));
        }
        const QVector<QMetaMethod> forms = formsOf(*declaring, name);
        if (forms.isEmpty())
            return fail(QStringLiteral("unknown operation"));

        // At this point results holds earlier steps only, as this step's own name is added further
        // down. A step therefore cannot refer to itself or to a later one.
        Checker checker{results, {}};
        const QJsonValue args = object.value(QStringLiteral("args"));
        bool fits = false;
        // Missing and null "args" both count as an empty list, which fits only a form without
        // parameters.
        if (args.isUndefined() || args.isNull())
            fits = checker.positional(QJsonArray(), forms, &step);
        else if (args.isArray())
            fits = checker.positional(args.toArray(), forms, &step);
        else if (args.isObject())
            fits = checker.named(args.toObject(), forms, &step);
        else
            checker.error = QStringLiteral("\"args\" must be an array or an object");
        if (!fits)
            return fail(checker.error);

        const QJsonValue as = object.value(QStringLiteral("as"));
        if (!as.isUndefined()) {
            step.resultName = as.toString();
            if (!as.isString() || !resultName.match(step.resultName).hasMatch())
                return fail(QStringLiteral("\"as\" must be a name of letters, digits and _"));
            if (results.contains(step.resultName))
                return fail(QStringLiteral("\"as\" %1 is taken by an earlier step").arg(step.resultName));
            // The return type can be looked up only now, since step.method is set once a form has
            // fitted.
            const int type = declaring->method(step.method).returnType();
            if (type == QMetaType::Void || type == QMetaType::UnknownType)
                return fail(QStringLiteral("\"as\" given, but the operation has no result"));
            // Later steps are checked against this declared type, so a wrong reference is found
            // before the script starts.
            results.insert(step.resultName, type);
        }
        out.append(step);
    }
    return out;
}

} // namespace Simulation
} // namespace Zelq
