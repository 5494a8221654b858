#pragma once

// Qt Core only: the fuzz build compiles this file on its own.
#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

struct QMetaObject;

namespace Zelq {
namespace Simulation {

// Reads a script {"steps": [{"at": ms, "op": name, "args": [...] or {...}, "as": name}]} and
// checks each step against the operations (the public slots declared by the class itself) of
// a meta-object: the operation exists, one of its forms takes the arguments, every argument
// converts to its parameter type. Named arguments are matched by parameter name. A text
// argument "$name" stands for the result of an earlier step that said "as": "name".
// An operation "part.op" is a public slot of the part's meta-object named in parts.
class ScriptParser
{
public:
    struct Step
    {
        int at = 0; // ms after the script starts; never less than the step before
        QString op;
        QString part;       // the part that declares the operation; empty: the ops meta-object
        int method = -1;    // index in the meta-object
        QVariantList args;  // already of the parameter types; null where references says so
        QStringList references; // per argument: the earlier result it takes, or empty
        QString resultName; // "as"
    };

    // The steps of a sound script; otherwise none, and *error names the first fault
    // ("step 3 (incomingCall): …", steps numbered from 1).
    static QVector<Step> parse(const QByteArray& json, const QMetaObject& ops, QString* error);
    static QVector<Step> parse(const QByteArray& json, const QMetaObject& ops,
                               const QMap<QString, const QMetaObject*>& parts, QString* error);

    // A JSON value as a value of the meta-type; false when it does not fit.
    static bool convert(const QJsonValue& value, int type, QVariant* out);
};

} // namespace Simulation
} // namespace Zelq
