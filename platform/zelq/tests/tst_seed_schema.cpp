// The seed validator: one passing and one failing case per keyword, bounded nesting, and
// every shipped seed against the shipped schema.
#include "Simulation/SeedFormat.h"
#include "Simulation/SeedSchema.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Zelq::Simulation;

namespace {

// Text that does not parse gives a null document, whose empty array returns Undefined from at(0).
// keywords() checks for that, so a typing slip in a row shows up there.
QJsonValue json(const QByteArray& text)
{
    // Wrapped, so that bare values parse too.
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

// An unreadable file, malformed JSON and a top level that is not an object all come back as an
// empty object. shippedSeedsValidate() treats that as a failure and prints the path.
QJsonObject readSeedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row, so a new
// case usually needs only a new row.
class TestSeedSchema : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a schema, a value and the exact message expected. An empty message means the
    // value must pass. Messages start with the path to the fault, where $ is the root value.
    void keywords_data()
    {
        QTest::addColumn<QByteArray>("schema");
        QTest::addColumn<QByteArray>("value");
        // The column types must match the types fetched in keywords(). Plain string literals
        // streamed into a row are stored as QString, which is why only the JSON texts need an
        // explicit QByteArray.
        QTest::addColumn<QString>("error");

        QTest::newRow("type") << QByteArray("{\"type\": \"string\"}") << QByteArray("\"a\"") << QString();
        QTest::newRow("type wrong") << QByteArray("{\"type\": \"string\"}") << QByteArray("1")
                                    << "$: expected string, got number";
        QTest::newRow("type list") << QByteArray("{\"type\": [\"string\", \"null\"]}") << QByteArray("null")
                                   << QString();
        QTest::newRow("type list wrong") << QByteArray("{\"type\": [\"string\", \"null\"]}")
                                         << QByteArray("true")
                                         << "$: expected one of string, null, got boolean";
        QTest::newRow("integer") << QByteArray("{\"type\": \"integer\"}") << QByteArray("3") << QString();
        // JSON has a single number type, so the validator has to look at the value itself: 3
        // passes as an integer, while 3.5 is reported as a number.
        QTest::newRow("integer with fraction") << QByteArray("{\"type\": \"integer\"}") << QByteArray("3.5")
                                               << "$: expected integer, got number";
        QTest::newRow("properties")
            << QByteArray("{\"properties\": {\"n\": {\"type\": \"integer\"}}}") << QByteArray("{\"n\": 1}")
            << QString();
        QTest::newRow("properties wrong")
            << QByteArray("{\"properties\": {\"n\": {\"type\": \"integer\"}}}") << QByteArray("{\"n\": \"1\"}")
            << "$.n: expected integer, got string";
        // The password is present but empty, and that is enough: the keyword asks for the key and
        // does not look at its value.
        QTest::newRow("required") << QByteArray("{\"required\": [\"password\"]}")
                                  << QByteArray("{\"password\": \"\"}") << QString();
        QTest::newRow("required missing") << QByteArray("{\"required\": [\"password\"]}")
                                          << QByteArray("{\"user\": \"x\"}")
                                          << "$: missing required property \"password\"";
        QTest::newRow("no additional") << QByteArray("{\"properties\": {\"a\": {}}, \"additionalProperties\": false}")
                                       << QByteArray("{\"a\": 1}") << QString();
        // "a" is declared with an empty schema, which accepts its value, so the fault is the
        // second key. "b c" contains a space, so the path quotes it in brackets instead of writing
        // it after a dot.
        QTest::newRow("no additional wrong")
            << QByteArray("{\"properties\": {\"a\": {}}, \"additionalProperties\": false}")
            << QByteArray("{\"a\": 1, \"b c\": 2}") << "$[\"b c\"]: unexpected property";
        QTest::newRow("additional schema")
            << QByteArray("{\"additionalProperties\": {\"type\": \"string\"}}") << QByteArray("{\"x\": \"y\"}")
            << QString();
        // Here additionalProperties is a schema, applied to keys that are not declared. Nothing is
        // declared, so "x" is checked against it, and the path names the key and not the schema.
        QTest::newRow("additional schema wrong")
            << QByteArray("{\"additionalProperties\": {\"type\": \"string\"}}") << QByteArray("{\"x\": 2}")
            << "$.x: expected string, got number";
        // A key matched by a pattern does not count as additional, so "125" is accepted even
        // though additionalProperties is false.
        QTest::newRow("pattern properties")
            << QByteArray("{\"patternProperties\": {\"^[0-9]+$\": {\"type\": \"boolean\"}}, \"additionalProperties\": false}")
            << QByteArray("{\"125\": true}") << QString();
        QTest::newRow("pattern properties wrong value")
            << QByteArray("{\"patternProperties\": {\"^[0-9]+$\": {\"type\": \"boolean\"}}, \"additionalProperties\": false}")
            << QByteArray("{\"125\": 1}") << "$[\"125\"]: expected boolean, got number";
        // The pattern is anchored at both ends, so the letter in "12a" stops the match. The key
        // then counts as additional and is refused before its value matters.
        QTest::newRow("pattern properties wrong key")
            << QByteArray("{\"patternProperties\": {\"^[0-9]+$\": {\"type\": \"boolean\"}}, \"additionalProperties\": false}")
            << QByteArray("{\"12a\": true}") << "$[\"12a\"]: unexpected property";
        QTest::newRow("items") << QByteArray("{\"items\": {\"type\": \"integer\"}}") << QByteArray("[1, 2]")
                               << QString();
        // Array positions in a path count from zero, so the string in second place is reported at
        // $[1].
        QTest::newRow("items wrong") << QByteArray("{\"items\": {\"type\": \"integer\"}}")
                                     << QByteArray("[1, \"2\"]") << "$[1]: expected integer, got string";
        QTest::newRow("enum") << QByteArray("{\"enum\": [\"desktop\", \"ucaas\"]}") << QByteArray("\"ucaas\"")
                              << QString();
        // The comparison is case-sensitive: "Desktop" differs from the allowed "desktop" only in
        // its capital letter.
        QTest::newRow("enum wrong") << QByteArray("{\"enum\": [\"desktop\", \"ucaas\"]}")
                                    << QByteArray("\"Desktop\"")
                                    << "$: \"Desktop\" is not one of the allowed values";
        QTest::newRow("const") << QByteArray("{\"const\": 4}") << QByteArray("4") << QString();
        QTest::newRow("const wrong") << QByteArray("{\"const\": 4}") << QByteArray("5") << "$: 5 is not 4";
        // Both bounds are inclusive: 0 passes a minimum of 0, and 33 passes a maximum of 33 below.
        QTest::newRow("minimum") << QByteArray("{\"minimum\": 0}") << QByteArray("0") << QString();
        QTest::newRow("minimum wrong") << QByteArray("{\"minimum\": 0}") << QByteArray("-1")
                                       << "$: -1 is below the minimum 0";
        QTest::newRow("maximum") << QByteArray("{\"maximum\": 33}") << QByteArray("33") << QString();
        // The first three contacts have no presence and pass, because a schema under properties
        // applies only when the key is there. The path then joins key, index and key down to the
        // fourth contact.
        QTest::newRow("maximum wrong")
            << QByteArray("{\"properties\": {\"contacts\": {\"items\": {\"properties\": {\"presence\": {\"maximum\": 33}}}}}}")
            << QByteArray("{\"contacts\": [{}, {}, {}, {\"presence\": 40}]}")
            << "$.contacts[3].presence: 40 is above the maximum 33";
        // The doubled backslash leaves the escape for the JSON parser, so the value is two
        // characters long, exactly the minimum.
        QTest::newRow("min length") << QByteArray("{\"minLength\": 2}") << QByteArray("\"\\u00e9\\u00e9\"")
                                    << QString();
        QTest::newRow("min length wrong") << QByteArray("{\"minLength\": 1}") << QByteArray("\"\"")
                                          << "$: \"\" is shorter than 1 characters";
        // An unanchored pattern may match anywhere in the string, so "@" is found in the middle of
        // "a@b". The next row needs ^ and $ to refuse a second @.
        QTest::newRow("pattern") << QByteArray("{\"pattern\": \"@\"}") << QByteArray("\"a@b\"") << QString();
        QTest::newRow("pattern wrong") << QByteArray("{\"pattern\": \"^[^@]+@[^@]+$\"}")
                                       << QByteArray("\"a@b@c\"") << "$: \"a@b@c\" does not match ^[^@]+@[^@]+$";
        // A pattern that does not compile makes validation fail with its own message, so a broken
        // schema cannot pass as a match.
        QTest::newRow("pattern invalid") << QByteArray("{\"pattern\": \"((\"}") << QByteArray("\"x\"")
                                         << "$: invalid pattern \"((\"";
        // The reference sits under items but is resolved from the root of the schema, where
        // definitions is. The check therefore has to carry the root along as it descends.
        QTest::newRow("ref") << QByteArray("{\"definitions\": {\"p\": {\"maximum\": 33}}, \"items\": {\"$ref\": \"#/definitions/p\"}}")
                             << QByteArray("[12]") << QString();
        QTest::newRow("ref wrong")
            << QByteArray("{\"definitions\": {\"p\": {\"maximum\": 33}}, \"items\": {\"$ref\": \"#/definitions/p\"}}")
            << QByteArray("[12, 34]") << "$[1]: 34 is above the maximum 33";
        QTest::newRow("ref unknown") << QByteArray("{\"$ref\": \"#/definitions/none\"}") << QByteArray("1")
                                     << "$: unknown reference #/definitions/none";
        // References outside the schema get a different message from local ones that name nothing,
        // as in the row above.
        QTest::newRow("ref outside") << QByteArray("{\"$ref\": \"http://example.invalid/s.json\"}")
                                     << QByteArray("1") << "$: unsupported reference http://example.invalid/s.json";
    }

    void keywords()
    {
        QFETCH(QByteArray, schema);
        QFETCH(QByteArray, value);
        QFETCH(QString, error);
        const QJsonValue parsedSchema = json(schema);
        const QJsonValue parsedValue = json(value);
        // toObject() turns anything that is not an object into an empty one, so a mistyped schema
        // has to be stopped here.
        QVERIFY(parsedSchema.isObject());
        QVERIFY(!parsedValue.isUndefined());
        // The marker text makes passing rows prove something: their expected message is empty, so
        // validate() must clear the string and not merely leave it alone.
        QString fault = QStringLiteral("unset");
        QCOMPARE(SeedSchema::validate(parsedValue, parsedSchema.toObject(), &fault), error.isEmpty());
        QCOMPARE(fault, error);
    }

    // depth is the number of arrays wrapped around the number 1. At depth 0 the value is that bare
    // number, so only the schema can cause the nesting.
    void nestingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("schema");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("valid");
        // The schema follows the value down.
        QTest::newRow("shallow value") << QByteArray("{\"items\": {\"$ref\": \"#\"}}") << 10 << true;
        QTest::newRow("deep value") << QByteArray("{\"items\": {\"$ref\": \"#\"}}") << 900 << false;
        // A schema that refers to itself without ever reaching the value.
        QTest::newRow("self reference") << QByteArray("{\"$ref\": \"#\"}") << 0 << false;
        // Definition a leads to b and b back to a, while the value stays the same. The limit must
        // count reference steps as well as levels of the value, or this would never end.
        QTest::newRow("reference loop")
            << QByteArray("{\"definitions\": {\"a\": {\"$ref\": \"#/definitions/b\"}, \"b\": {\"$ref\": \"#/definitions/a\"}}, \"$ref\": \"#/definitions/a\"}")
            << 0 << false;
        // A deep value the schema does not look into.
        QTest::newRow("deep value, flat schema") << QByteArray("{\"type\": \"array\"}") << 900 << true;
    }

    void nestingIsBounded()
    {
        QFETCH(QByteArray, schema);
        QFETCH(int, depth);
        QFETCH(bool, valid);
        // Built from the inside out: a depth of 2 gives [[1]].
        QJsonValue value = 1;
        for (int i = 0; i < depth; ++i)
            value = QJsonArray{value};
        QString fault;
        // Only the end of the message is compared afterwards, because the path in front of it
        // depends on how far the value was followed.
        QCOMPARE(SeedSchema::validate(value, json(schema).toObject(), &fault), valid);
        if (!valid)
            QVERIFY2(fault.endsWith(QStringLiteral("nesting deeper than %1 levels").arg(SeedSchema::kMaxDepth)),
                     qPrintable(fault));
    }

    void shippedSeedsValidate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("resource") << QStringLiteral(":/zelq/simulation/seed.json");
        // QStringLiteral needs a literal, so the build must define KC_SEEDS_DIR as a quoted
        // string.
        const QDir seeds(QStringLiteral(KC_SEEDS_DIR));
        const QStringList files = seeds.entryList({QStringLiteral("*.json")}, QDir::Files);
        // Listing a wrong or missing directory gives no names and no error. Without this check
        // only the resource row would run and the test would still pass. Removing seeds may mean
        // lowering the number.
        QVERIFY(files.size() >= 7);
        for (const QString& name : files)
            QTest::newRow(qPrintable(name)) << seeds.filePath(name);
    }

    void shippedSeedsValidate()
    {
        QFETCH(QString, path);
        const QJsonObject schema = SeedFormat::shippedSchema();
        // An empty schema has no keyword to fail, so every seed would pass if the shipped schema
        // could not be loaded.
        QVERIFY(!schema.isEmpty());
        const QJsonObject seed = readSeedFile(path);
        QVERIFY2(!seed.isEmpty(), qPrintable(path));
        QString fault;
        QVERIFY2(SeedSchema::validate(seed, schema, &fault), qPrintable(fault));
    }

    // The schema's own strictness: the faults a seed author makes most often are caught.
    void shippedSchemaCatches_data()
    {
        QTest::addColumn<QByteArray>("seed");
        QTest::addColumn<QString>("error");    // the start of the message
        // The account and the required password, without the outer braces, so that a row can
        // append one more member after a comma. That addition is then the fault to be found.
        const QByteArray head = "\"account\": {\"user\": \"a@kestrov.invalid\"}, \"password\": \"p\"";
        QTest::newRow("no password") << QByteArray("{\"account\": {\"user\": \"a@kestrov.invalid\"}}")
                                     << "$: missing required property \"password\"";
        QTest::newRow("unknown key") << "{" + head + ", \"contact\": []}" << "$.contact: unexpected property";
        // The first contact has no presence and is accepted, so the message must point at index 1.
        QTest::newRow("presence too high")
            << "{" + head + ", \"contacts\": [{\"jid\": \"b@kestrov.invalid\"}, {\"jid\": \"c@kestrov.invalid\", \"presence\": 40}]}"
            << "$.contacts[1].presence: 40 is above the maximum 33";
        QTest::newRow("unknown variant") << "{" + head + ", \"variant\": \"mobile\"}"
                                         << "$.variant: \"mobile\" is not one of the allowed values";
        QTest::newRow("configuration key") << "{" + head + ", \"configuration\": {\"abc\": true}}"
                                           << "$.configuration.abc: unexpected property";
        QTest::newRow("call service 13") << "{" + head + ", \"callServices\": {\"13\": {\"assigned\": true}}}"
                                         << "$.callServices[\"13\"]: unexpected property";
        // The expected text stops before the pattern, so the schema's time pattern can be reworded
        // without touching this row.
        QTest::newRow("message time")
            << "{" + head + ", \"chats\": [{\"id\": \"x\", \"messages\": [{\"id\": \"m1\", \"time\": \"yesterday\"}]}]}"
            << "$.chats[0].messages[0].time: \"yesterday\" does not match ";
    }

    void shippedSchemaCatches()
    {
        QFETCH(QByteArray, seed);
        QFETCH(QString, error);
        QString fault;
        // A refusal alone could come from some other fault in the row, so the start of the message
        // is compared as well.
        QVERIFY(!SeedSchema::validate(json(seed), SeedFormat::shippedSchema(), &fault));
        QVERIFY2(fault.startsWith(error), qPrintable(fault));
    }
};

// Nothing here needs a GUI, so a core application is enough. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSeedSchema)
#include "tst_seed_schema.moc"
