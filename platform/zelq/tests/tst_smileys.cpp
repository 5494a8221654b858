// The smiley table: its rows and roles, its picture mark-up and the way back to emoji text.
#include <Zelq/Models/Smileys.h>

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

using Zelq::Models::Smileys;

namespace {

const QString kHappyFile = QStringLiteral("qrc:/zelq/smileys/happy.png");
const QString kHeartFile = QStringLiteral("qrc:/zelq/smileys/heart.png");
// Given as UTF-8 bytes so that the source stays plain ASCII. In a QString this emoji takes two
// code units, the heart below only one, so both lengths get tested.
const QString kHappy = QString::fromUtf8("\xF0\x9F\x99\x82");
const QString kHeart = QString::fromUtf8("\xE2\x9D\xA4");

// Finds a role by the name views use, so the tests do not depend on role numbers. An unknown name
// gives -1, and the comparison that uses it then fails.
int roleOf(const QAbstractItemModel& model, const QByteArray& name)
{
    return model.roleNames().key(name, -1);
}

// The rich text that a text area gives back after the mark-up was inserted into it.
QString throughDocument(const QString& html)
{
    // Qt writes the HTML anew, with its own header, styles and attribute layout, so the result is
    // not the text that went in.
    QTextDocument document;
    document.setHtml(html);
    return document.toHtml();
}

// A picture that is still in the document appears in this text as one object replacement
// character.
QString plainText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

// Reads the model through its roles as a view would, then tests the two conversions: picture file
// to image tag, and rich text with pictures back to text with emojis.
class TestSmileys : public QObject
{
    Q_OBJECT

private slots:
    void passesTheModelTester()
    {
        Smileys smileys;
        // The tester checks the model as soon as it is constructed and reports problems as
        // failures of this test.
        QAbstractItemModelTester tester(&smileys, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(smileys.rowCount(), 30);
        // The model is a flat list, so a row used as parent has no rows of its own.
        QCOMPARE(smileys.rowCount(smileys.index(0, 0)), 0);
    }

    void rows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("emoji");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        // The kind is one more than the row: row 0 has kind 1 and row 29 has kind 30.
        QTest::newRow("first") << 0 << 1 << kHappy << ":)" << kHappyFile;
        QTest::newRow("wink") << 2 << 3 << QString::fromUtf8("\xF0\x9F\x98\x89") << ";)"
                              << "qrc:/zelq/smileys/wink.png";
        QTest::newRow("heart, one code unit") << 25 << 26 << kHeart << "<3" << kHeartFile;
        QTest::newRow("last") << 29 << 30 << QString::fromUtf8("\xF0\x9F\x98\xA0") << "X-("
                              << "qrc:/zelq/smileys/angry.png";
    }
    void rows()
    {
        QFETCH(int, row);
        QFETCH(int, type);
        QFETCH(QString, emoji);
        QFETCH(QString, text);
        QFETCH(QString, file);
        Smileys smileys;
        const QModelIndex index = smileys.index(row, 0);
        QCOMPARE(index.data(roleOf(smileys, "description")).toInt(), type);
        QCOMPARE(index.data(roleOf(smileys, "emoji")).toString(), emoji);
        QCOMPARE(index.data(roleOf(smileys, "smileyText")).toString(), text);
        // The decoration role holds a map, and the picture's address is its "fileName" entry.
        QCOMPARE(index.data(roleOf(smileys, "decoration")).toMap().value("fileName").toString(), file);
    }

    // Every row is a different smiley kind with a picture that loads.
    void everyRowHasItsOwnKindAndPicture()
    {
        Smileys smileys;
        QSet<int> types;
        QSet<QString> emojis;
        QSet<QString> texts;
        for (int row = 0; row < smileys.rowCount(); ++row) {
            const QModelIndex index = smileys.index(row, 0);
            types << index.data(roleOf(smileys, "description")).toInt();
            emojis << index.data(roleOf(smileys, "emoji")).toString();
            texts << index.data(roleOf(smileys, "smileyText")).toString();
            const QUrl picture(index.data(roleOf(smileys, "decoration")).toMap().value("fileName").toString());
            QCOMPARE(picture.scheme(), QStringLiteral("qrc"));
            // QImage does not read "qrc:" addresses; it wants a resource path with a leading
            // colon, so "qrc:/zelq/smileys/happy.png" is loaded as ":/zelq/smileys/happy.png".
            QVERIFY2(!QImage(QLatin1Char(':') + picture.path()).isNull(), qPrintable(picture.toString()));
        }
        // Thirty different whole numbers with lowest 1 and highest 30 can only be 1 to 30, each
        // used once.
        QCOMPARE(types.size(), 30);
        QCOMPARE(*std::min_element(types.cbegin(), types.cend()), 1);
        QCOMPARE(*std::max_element(types.cbegin(), types.cend()), 30);
        QCOMPARE(emojis.size(), 30);
        QCOMPARE(texts.size(), 30);
    }

    void imageTag_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("tag");
        QTest::newRow("picture") << kHappyFile << 13
                                 << "<img src=\"qrc:/zelq/smileys/happy.png\" width=\"13\" height=\"13\" />";
        // An unescaped quote would end the src attribute early and turn the rest of the name into
        // mark-up.
        QTest::newRow("quote in the name stays inside the attribute")
            << "a\"b.png" << 20 << "<img src=\"a&quot;b.png\" width=\"20\" height=\"20\" />";
    }
    void imageTag()
    {
        QFETCH(QString, file);
        QFETCH(int, size);
        QFETCH(QString, tag);
        QCOMPARE(Smileys().getSmileyImgTag(file, size, size), tag);
    }

    // Mark-up inserted into a rich-text document comes back as the emoji in the plain text.
    void emojisReplaceTheirPictures_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        // The two smileys are written differently on purpose, with double and single quotes, with
        // and without the closing slash; the document evens this out before the replacement.
        const QString happy = QStringLiteral("<img src=\"%1\" width=\"13\" height=\"13\" />").arg(kHappyFile);
        const QString heart = QStringLiteral("<img src='%1' width='13' height='13'>").arg(kHeartFile);
        const QString mention = QStringLiteral("<img src=\"textImage://42\" />");
        QTest::newRow("no picture") << "hello <b>world</b>" << "hello world";
        QTest::newRow("one smiley") << "hi " + happy << "hi " + kHappy;
        QTest::newRow("the same smiley twice, and another") << happy + happy + " ok " + heart
                                                            << kHappy + kHappy + " ok " + kHeart;
        // Only pictures from the smiley table may be replaced; a mention has another kind of
        // address and must survive.
        QTest::newRow("a mention picture stays a picture")
            << "to " + mention + " " + happy << QString("to ") + QChar(QChar::ObjectReplacementCharacter) + " " + kHappy;
        QTest::newRow("an unknown picture stays")
            << "<img src=\"qrc:/zelq/smileys/unknown.png\" />" << QString(QChar(QChar::ObjectReplacementCharacter));
    }
    void emojisReplaceTheirPictures()
    {
        QFETCH(QString, html);
        QFETCH(QString, plain);
        Smileys smileys;
        // Passing the mark-up through a document first gives the replacement the HTML it would get
        // from a text area, not the tidy tag of the row.
        const QString rich = throughDocument(html);
        QCOMPARE(plainText(smileys.replaceImagesWithEmojis(rich)), plain);
    }
};

int main(int argc, char** argv)
{
    // A display that is present is used; only without one are windows kept off screen. The choice
    // must be made before the application object is constructed.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestSmileys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smileys.moc"
