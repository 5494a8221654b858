/*
 * Tests the XML parser on a small tree, on prefixed names, on input it must refuse and at its
 * depth limit, and then the null, empty and boolean rules of Bytes. An accepted document gives its
 * root element; a refused one gives a null element, never a partial tree.
 */
#include <Kwo/Bytes.h>
#include <Kwo/Xml/Parser.h>

#include <QTest>

using Kwo::Xml::Element;
using Kwo::Xml::Parser;

class TestXml : public QObject
{
    Q_OBJECT

private slots:
    void tree()
    {
        const Element root = Parser::parse(QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ringers a=\"1\"><ringer file=\"x.wav\" default=\"true\"/>text<!-- c -->"
            "<other><ringer file=\"deep\"/></other><ringer file=\"&amp;y\"/></ringers>"));
        QVERIFY(!root.isNull());
        QCOMPARE(root.name(), QStringLiteral("ringers"));
        QCOMPARE(root.attribute("a"), QStringLiteral("1"));
        QCOMPARE(root.text(), QStringLiteral("text"));
        // Only direct children count: the ringer inside "other" is reached through "other". The
        // XML comment adds neither a child nor text.
        QCOMPARE(root.children().size(), 3);
        QCOMPARE(root.children().at(0).attribute("file"), QStringLiteral("x.wav"));
        QCOMPARE(root.children().at(0).attribute("default"), QStringLiteral("true"));
        QVERIFY(root.children().at(0).attribute("missing").isNull());
        QCOMPARE(root.children().at(1).name(), QStringLiteral("other"));
        QCOMPARE(root.children().at(1).children().at(0).attribute("file"), QStringLiteral("deep"));
        // &amp; is predefined in XML, so it is resolved without any document type.
        QCOMPARE(root.children().at(2).attribute("file"), QStringLiteral("&y"));
    }

    // Names are read without their namespace prefix.
    void namespaces()
    {
        const Element root = Parser::parse(QByteArray(
            "<k:list xmlns:k=\"urn:k\"><k:ringer k:file=\"a\" file=\"b\"/></k:list>"));
        QCOMPARE(root.name(), QStringLiteral("list"));
        QCOMPARE(root.children().at(0).name(), QStringLiteral("ringer"));
        // Without prefixes both attributes are called "file"; the first one, "a", is kept.
        QCOMPARE(root.children().at(0).attribute("file"), QStringLiteral("a"));
    }

    void rejected_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("null") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("text only") << QByteArray("ringers");
        QTest::newRow("unclosed") << QByteArray("<a><b></a>");
        // The first root is already complete when the reader meets the second, so only the error
        // check after the parser's loop makes the result null.
        QTest::newRow("two roots") << QByteArray("<a/><b/>");
        QTest::newRow("duplicate attribute") << QByteArray("<a x=\"1\" x=\"2\"/>");
        QTest::newRow("undeclared prefix") << QByteArray("<k:a/>");
        // Entity declarations in outside text could expand without bound.
        QTest::newRow("document type") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
        // One level past the limit: the last start tag finds s_MaxDepth elements open and is
        // refused.
        QTest::newRow("too deep") << QByteArray("<a>").repeated(Parser::s_MaxDepth + 1)
                                         + QByteArray("</a>").repeated(Parser::s_MaxDepth + 1);
    }
    void rejected()
    {
        QFETCH(QByteArray, document);
        QVERIFY(Parser::parse(Kwo::Bytes(document)).isNull());
    }

    // At exactly the limit the last start tag finds s_MaxDepth - 1 elements open and still passes.
    void deepestAccepted()
    {
        const Element root = Parser::parse(QByteArray("<a>").repeated(Parser::s_MaxDepth)
                                           + QByteArray("</a>").repeated(Parser::s_MaxDepth));
        QVERIFY(!root.isNull());
    }

    void bytes()
    {
        QVERIFY(Kwo::Bytes().isNull());
        QVERIFY(!Kwo::Bytes("").isNull());
        QVERIFY(Kwo::Bytes("").isEmpty());
        QVERIFY(Kwo::Bytes::fromString(QString()).isNull());
        QVERIFY(!Kwo::Bytes::fromString(QStringLiteral("")).isNull());
        // A character outside ASCII must survive the round trip.
        QCOMPARE(Kwo::Bytes::fromString(QStringLiteral("ä")).toString(), QStringLiteral("ä"));
        // Only lower-case "true" is accepted here; other case and null give false.
        QVERIFY(Kwo::Bytes("true").toBool());
        QVERIFY(!Kwo::Bytes("TRUE").toBool());
        QVERIFY(!Kwo::Bytes().toBool());
    }
};

QTEST_APPLESS_MAIN(TestXml)
#include "tst_xml.moc"
