/*
 * Runs SpellChecker on a data folder set up anew in each checking test and compares its verdicts,
 * its suggestions and the files it leaves there. With the default folder the checker works on a
 * small test dictionary, so the expected lists can be exact; with an empty folder it has to copy
 * the shipped files first. The folder is made before the checker, because the checker takes its
 * dictionary from there.
 */
#include "Utils/spell_checker.h"

#include <spell_data_folder.h>
#include <test_main.h>

#include <QFile>
#include <QGuiApplication>
#include <QTest>

using Utils::SpellChecker;

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a caller
// that needs content has to check for it.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSpellChecker : public QObject
{
    Q_OBJECT

private slots:
    // The dictionary of the test folder: "zat" has eight neighbours one letter away, the
    // "-thru" words reach their "-through" forms with three edits and their plurals with four,
    // and the Latin-1 "caf\xe9" and "na\xefve" do not decode.
    void suggest_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("correct word") << "hello" << QStringList();
        QTest::newRow("two edits away") << "recieve" << QStringList({"receive"});
        // Eight words are one edit away, so this row fixes both the cut at five and the order of
        // the five kept.
        QTest::newRow("at most five") << "zat" << QStringList({"sat", "rat", "cat", "mat", "pat"});
        QTest::newRow("short word, three edits") << "thru" << QStringList();
        QTest::newRow("eight letters, three edits") << "walkthru" << QStringList();
        // Inserting o, g and h makes "breakthrough", three edits; the plural needs a fourth for
        // its s and is left out. The eight-letter word above gets nothing for the same three
        // insertions.
        QTest::newRow("nine letters, three edits but not four") << "breakthru" << QStringList({"breakthrough"});
        QTest::newRow("undecodable at the end") << "cafe" << QStringList({"cafes"});
        QTest::newRow("undecodable inside") << "naive" << QStringList();
    }
    void suggest()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, expected);
        TestSupport::SpellDataFolder folder;
        QVERIFY(folder.isReady());
        SpellChecker checker;
        QCOMPARE(checker.suggest(word), expected);
    }

    void spell_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        QTest::newRow("known") << "hello" << true;
        QTest::newRow("capitalised") << "Hello" << true;
        QTest::newRow("misspelt") << "helo" << false;
        QTest::newRow("not in this dictionary") << "don't" << false;
    }
    void spell()
    {
        QFETCH(QString, word);
        QFETCH(bool, correct);
        TestSupport::SpellDataFolder folder;
        QVERIFY(folder.isReady());
        SpellChecker checker;
        QCOMPARE(checker.spell(word), correct);
        // A dictionary already there is kept.
        QCOMPARE(contents(folder.path() + QStringLiteral("/en_US.dic")),
                 contents(TestSupport::SpellDataFolder::testDictionaryFile(QStringLiteral("en_US.dic"))));
    }

    // Without files in the data path the shipped en_US pair and its licence are copied there.
    void copiesTheShippedDictionary()
    {
        TestSupport::SpellDataFolder folder(TestSupport::SpellDataFolder::Empty);
        QVERIFY(folder.isReady());
        SpellChecker checker;
        for (const QString& name : {QStringLiteral("en_US.aff"), QStringLiteral("en_US.dic"),
                                    QStringLiteral("en_US.copyright")}) {
            const QByteArray shipped = contents(QStringLiteral(":/spellchecker/") + name);
            // Two unreadable files would compare as equal empty arrays, so the shipped one must
            // first be shown to have content.
            QVERIFY2(!shipped.isEmpty(), qPrintable(name));
            QCOMPARE(contents(folder.path() + QLatin1Char('/') + name), shipped);
        }
        QVERIFY(checker.spell(QStringLiteral("receive")));
        // The test dictionary rejects this word, so accepting it shows that the shipped one is in
        // use.
        QVERIFY(checker.spell(QStringLiteral("don't")));
        QVERIFY(!checker.spell(QStringLiteral("recieve")));
        QVERIFY(checker.suggest(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
    }
};

KC_OFFSCREEN_TEST_MAIN(TestSpellChecker, QGuiApplication, Made)
#include "tst_spell_checker.moc"
