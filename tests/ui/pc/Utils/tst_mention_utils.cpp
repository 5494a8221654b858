// Mention pictures in a text input: one resource per participant, its size, the inputs it
// refuses, and the texts it leaves alone.
#include "Utils/mention_utils.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <log_capture.h>
#include <quick_scene.h>

#include <memory>

using Utils::MentionUtils;

namespace {
// The tests find the picture by looking for the exact highlight colour, so it has to differ from
// the black of the text and from the white of the scene.
const QColor kText(Qt::black);
const QColor kHighlight(0x20, 0x60, 0xc0);

// Names of the pictures in the document, in text order.
QStringList imageNames(QTextDocument* document)
{
    QStringList names;
    // Neighbouring characters with the same format form one fragment, so two equal pictures side
    // by side are a single fragment of length 2. The name is therefore added once per character,
    // not once per fragment.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    names << it.fragment().charFormat().toImageFormat().name();
    return names;
}
} // namespace

// Runs MentionUtils on real QML items built from source text, then reads the outcome back from the
// QTextDocument behind the item, from the log or from the drawn pixels.
class TestMentionUtils : public QObject
{
    Q_OBJECT

private:
    // Has to outlive the items created from it. Each test owns its item and drops it on return,
    // while the engine stays until the test object goes.
    QQmlEngine m_Engine;

    // Builds an item that the caller owns. It returns null, after printing the component's errors,
    // when the source does not compile or its root is no QQuickItem, so callers check the result
    // first.
    std::unique_ptr<QQuickItem> make(const QByteArray& qml)
    {
        QQmlComponent component(&m_Engine);
        component.setData(qml, QUrl());
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        if (!item)
            qWarning() << component.errors();
        return item;
    }
    static QTextDocument* documentOf(QQuickItem* item)
    {
        // Needs an item with a textDocument property. Without one the converted pointer is null
        // and is still dereferenced, so refusedInputs() does not come here.
        return item->property("textDocument").value<QQuickTextDocument*>()->textDocument();
    }

private slots:
    // Mentioning the same person twice draws once and inserts twice; another person gets
    // their own picture; the name drawn first stays.
    void onePicturePerParticipant()
    {
        auto input = make("import QtQuick 2.15\nTextEdit { textFormat: TextEdit.RichText; text: \"Hi \" }");
        QVERIFY(input);
        QTextDocument* document = documentOf(input.get());
        QFont font;
        font.setPixelSize(14);

        // Each at the end of "Hi ", so later ones come first.
        input->setProperty("cursorPosition", 3);
        MentionUtils::addMentionImageResource("p1", "Ines", input.get(), font, 1.0, kText, kHighlight);
        const QImage first = document->resource(QTextDocument::ImageResource, QUrl("textImage://p1")).value<QImage>();
        QVERIFY(!first.isNull());
        // Set before each call, so that the place of insertion does not depend on where the
        // previous one left the cursor.
        input->setProperty("cursorPosition", 3);
        MentionUtils::addMentionImageResource("p1", "Ines Longer Name", input.get(), font, 1.0, kText, kHighlight);
        input->setProperty("cursorPosition", 3);
        MentionUtils::addMentionImageResource("p2", "Bob", input.get(), font, 1.0, kText, kHighlight);

        // Each insertion at 3 pushes the earlier pictures right: p1, then p1 p1, then p2 p1 p1.
        QCOMPARE(imageNames(document), QStringList({"textImage://p2", "textImage://p1", "textImage://p1"}));
        const QImage again = document->resource(QTextDocument::ImageResource, QUrl("textImage://p1")).value<QImage>();
        // The second name is longer and would have made a wider picture, so equal images show that
        // the first drawing was kept.
        QCOMPARE(again, first);
        QVERIFY(!document->resource(QTextDocument::ImageResource, QUrl("textImage://p2")).isNull());
        QTextCursor cursor(document);
        // A cursor reports the format of the character before it, so position 4 reads the picture
        // at index 3, just behind "Hi ".
        cursor.setPosition(4);
        QCOMPARE(cursor.charFormat().toImageFormat().verticalAlignment(), QTextCharFormat::AlignBottom);
    }

    // At a pixel ratio of 1 the picture is the name's advance wide and 0.9 of the font
    // height tall, both truncated; the name sits on the highlight.
    void pictureSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("short") << "Bo" << 12;
        QTest::newRow("long") << "Ines Fairweather-Longname" << 14;
        QTest::newRow("large font") << "Ines" << 31;
    }
    void pictureSize()
    {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        auto input = make("import QtQuick 2.15\nTextEdit {}");
        QVERIFY(input);
        QFont font;
        font.setPixelSize(pixelSize);
        const QFontMetricsF metrics(font);

        MentionUtils::addMentionImageResource("p", name, input.get(), font, 1.0, kText, kHighlight);
        const QImage picture =
            documentOf(input.get())->resource(QTextDocument::ImageResource, QUrl("textImage://p")).value<QImage>();
        QCOMPARE(picture.width(), int(metrics.horizontalAdvance(name)));
        // Truncation matters here: for a font height of 14, 0.9 * 14 is 12.6 and the picture is 12
        // tall, where rounding would give 13.
        QCOMPARE(picture.height(), int(0.9 * metrics.height()));
        QCOMPARE(picture.pixelColor(0, picture.height() - 1).rgb(), kHighlight.rgb());
    }

    // Without a text document nothing is inserted and the failure is logged.
    void refusedInputs_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no item") << QByteArray() << "textItem";
        // The item does have a cursorPosition, so the missing text document is the only reason
        // left to refuse it.
        QTest::newRow("no textDocument") << QByteArray("import QtQuick 2.15\nItem { property int cursorPosition: 0 }")
                                         << "quickTextDocument";
    }
    void refusedInputs()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, logged);
        std::unique_ptr<QQuickItem> item;
        if (!qml.isEmpty())
            item = make(qml);
        // A null item is wanted only in the row without QML. Elsewhere it would mean that the
        // source failed to compile, and the wrong refusal would be tested.
        QVERIFY(qml.isEmpty() || item);
        TestSupport::LogCapture log;
        MentionUtils::addMentionImageResource("p", "Ines", item.get(), QFont(), 1.0, kText, kHighlight);
        QVERIFY2(log.indexOf(logged) >= 0, qPrintable(log.lines().join('\n')));
    }

    // The input draws the picture from its document: the highlight shows where it stands.
    void pictureShowsInTheInput()
    {
        TestSupport::QuickScene scene(QSize(300, 60), Qt::white);
        QVERIFY(scene.exposed());
        auto input = make("import QtQuick 2.15\nTextEdit { width: 300; height: 60; text: \"Hi \" }");
        QVERIFY(input);
        // This sets the visual parent only. The unique_ptr still owns the input and, being
        // declared after the scene, destroys it first.
        input->setParentItem(scene.root());
        QFont font;
        font.setPixelSize(20);
        input->setProperty("cursorPosition", 3);
        MentionUtils::addMentionImageResource("p1", "Ines", input.get(), font, 1.0, kText, kHighlight);
        const QImage shot = TestSupport::QuickScene::grab(input.get());
        QVERIFY(!shot.isNull());
        int highlighted = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                highlighted += shot.pixelColor(x, y).rgb() == kHighlight.rgb();
        // The bound is loose because the share of the picture that the letters cover depends on
        // the font.
        QVERIFY2(highlighted > 20, qPrintable(QString::number(highlighted)));
    }

    void everybody() { QCOMPARE(MentionUtils::getPluvoMentionAllGuid(), QStringLiteral("[{}]")); }

    void messagesStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<bool>("firstLineOnly");
        QTest::newRow("plain") << "hello" << 100 << false;
        // Neither a width of 10 nor the first-line flag may shorten the text or touch its tags.
        QTest::newRow("mark-up") << "<a href=\"glimra-mention:p1\">@Ines</a> hi" << 10 << true;
        QTest::newRow("empty") << "" << 0 << false;
    }
    void messagesStayAsTheyAre()
    {
        QFETCH(QString, message);
        QFETCH(int, maxWidth);
        QFETCH(bool, firstLineOnly);
        QCOMPARE(MentionUtils::processPluvoMentionsInMessage(message, maxWidth, QFont(), kText, firstLineOnly),
                 message);
    }
};

int main(int argc, char** argv)
{
    // The platform is chosen while QGuiApplication is constructed, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestMentionUtils test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mention_utils.moc"
