/*
 * Checks how branded images are found, coloured and delivered, using the real resource files. One
 * Style and one provider serve the whole run: the style maps an image path to a group and a colour
 * identifier, and the provider loads the file and paints that colour over its black pixels.
 * Because both objects are shared, init() puts colours and pixel ratio back before each test and
 * each data row. The tests go from the groupings file through path and colour lookup to complete
 * requestImage calls, and end with the counter in the image URLs and the provider's ownership.
 */
#include "style_test_support.h"

#include "Providers/branded_image_provider.h"
#include "libqml/utils/style.h"

#include <Zelq/KwoProvider.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QSet>
#include <QTest>

#include <memory>

using Providers::BrandedImageProvider;
using QML::Style;

namespace {

// Images that exist at standard density alone. The list is checked both ways in
// groupingsFileMatchesTheTable: a listed path must have no retina file, and a path missing here
// must have one, so adding or removing a retina asset means editing this list.
const QStringList kStandardOnly = {"components/spinners/loading_spinner_20.png",
                                   "components/spinners/loading_spinner_32.png",
                                   "components/spinners/login_spinner.png",
                                   "components/masks/chat_mask.png",
                                   "components/masks/share_mask.png",
                                   "components/masks/media_thumbnail_mask.png"};

// A file that is missing or not valid JSON yields an empty object rather than an error; the size
// check in groupingsFileMatchesTheTable is what turns that into a failure.
QJsonObject groupings()
{
    return QJsonDocument::fromJson(readAll(":/png_color_groupings.json")).object();
}

// Each black pixel of the source in the colour at its own alpha; the rest unchanged.
void verifyColoured(const QImage& result, const QString& sourceFile, const QColor& color)
{
    const QImage source = QImage(sourceFile).convertToFormat(QImage::Format_ARGB32);
    // A failing QCOMPARE returns from this helper only. The test is still recorded as failed, but
    // the calling function carries on with its next statement.
    QCOMPARE(result.size(), source.size());
    int black = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb in = source.pixel(x, y);
            const QRgb out = result.pixel(x, y);
            // The mask drops the alpha byte, so fully transparent black counts as black too.
            if ((in & 0xFFFFFF) == 0) {
                ++black;
                // RGB comes from the colour and alpha from the source: red over 0x80000000 must
                // give 0x80ff0000. The colour's own alpha plays no part.
                QCOMPARE(out, (color.rgb() & 0xFFFFFF) | (in & 0xFF000000));
            } else {
                QCOMPARE(out, in);
            }
        }
    }
    // Without a single black pixel the loop would merely prove that nothing changed, so such a
    // source must not pass.
    QVERIFY(black > 0);
}

} // namespace

class TestBrandedImageProvider : public QObject
{
    Q_OBJECT

    std::unique_ptr<Style> m_Style;
    // Owned by this test until an engine takes it over; theEngineOwnsTheProvider replaces the
    // pointer, and cleanupTestCase deletes whichever provider is current.
    BrandedImageProvider* m_Provider = nullptr;

private slots:
    void initTestCase()
    {
        // The style is made before the provider and released after it, so the provider does not
        // outlive the object it takes its colours from.
        m_Style = std::make_unique<Style>(true);
        m_Provider = BrandedImageProvider::instance();
        QCOMPARE(BrandedImageProvider::instance(), m_Provider);
        QCOMPARE(BrandedImageProvider::id(), QString("branded_imgs"));
    }
    void cleanupTestCase()
    {
        delete m_Provider;
        m_Style.reset();
    }
    void init()
    {
        // Tests here set colours and a ratio of 2.0 on the shared style; without this reset the
        // results would depend on the order in which they run.
        m_Style->setDefaults(Style::Advanced, false);
        m_Style->setPixelRatio(1.0, false);
    }

    void groupingsFileMatchesTheTable()
    {
        const QJsonObject groups = groupings();
        QCOMPARE(groups.size(), 36);
        const QStringList ids = m_Style->colorNames(Style::Advanced);
        QSet<QString> seen;
        for (auto g = groups.begin(); g != groups.end(); ++g) {
            const QJsonObject group = g.value().toObject();
            // The normal colour is mandatory in every group, while the three other states are
            // checked only if the group has them.
            QVERIFY2(ids.contains(group.value("color_normal").toString()), qPrintable(g.key()));
            for (const char* state : {"color_hover", "color_active", "color_active_hover"}) {
                if (group.contains(state))
                    QVERIFY2(ids.contains(group.value(state).toString()), qPrintable(g.key()));
            }
            for (const QJsonValue& v : group.value("input_images").toArray()) {
                const QString path = v.toString();
                // A path may belong to one group only, otherwise its colour would be ambiguous.
                QVERIFY2(!seen.contains(path), qPrintable(path));
                seen.insert(path);
                const QImage standard(":/png_input_images/" + path);
                QVERIFY2(!standard.isNull(), qPrintable(path));
                const QImage retina(":/png_input_images/retina/" + path);
                // Compares two booleans, so it fails for a missing retina file as well as for an
                // unexpected one.
                QCOMPARE(retina.isNull(), kStandardOnly.contains(path));
                if (!retina.isNull())
                    QCOMPARE(retina.size(), standard.size() * 2);
            }
        }
        // The loop above sees only paths that occur in a group; this catches a stale entry in the
        // list that no group mentions.
        for (const QString& path : kStandardOnly)
            QVERIFY2(seen.contains(path), qPrintable(path));
        // The group24 rows of imageColor rely on this group having a normal colour but no hover
        // colour.
        QCOMPARE(groups.value("group24").toObject().value("color_normal").toString(),
                 QString("PrimaryContentText"));
        QVERIFY(!groups.value("group24").toObject().contains("color_hover"));
    }

    void otherAssets()
    {
        const QImage background(":/windows/LoginWindow/login_window_bg.png");
        QVERIFY(!background.isNull());
        // The size limit rejects a font resource that is absent or cut short, which readAll alone
        // would not show.
        for (const char* font : {"Italic", "Bold", "Light", "Medium", "Regular"})
            QVERIFY(readAll(QString(":/fonts/Roboto-%1.ttf").arg(font)).size() > 10000);
    }

    void imageColor_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("colorId"); // empty: an invalid colour
        QTest::newRow("normal") << "components/arrows/dropdown_arrow_normal.png" << "PrimaryText";
        // A path without a state suffix is treated like the normal state, so it shares the
        // expectation of the row above.
        QTest::newRow("no suffix") << "components/arrows/dropdown_arrow.png" << "PrimaryText";
        QTest::newRow("active") << "components/arrows/dropdown_arrow_active.png" << "PrimaryContentText";
        QTest::newRow("active hover") << "components/arrows/dropdown_arrow_active_hover.png" << "PrimaryLoginText";
        QTest::newRow("normal hover") << "components/arrows/dropdown_arrow_normal_hover.png" << "PrimaryText";
        QTest::newRow("tab normal") << "windows/Tabs/tab_close_normal.png" << "Icon";
        QTest::newRow("tab hover") << "windows/Tabs/tab_close_hover.png" << "SelectedIcon";
        QTest::newRow("tab active") << "windows/Tabs/tab_close_active.png" << "SymbolicRed";
        QTest::newRow("group24 normal") << "components/spinners/loading_spinner_32.png" << "PrimaryContentText";
        // The group has no entry for this state, so an empty identifier reaches getColor, whose
        // guard logs and returns an invalid colour.
        QTest::newRow("group24 hover") << "components/spinners/loading_spinner_32_hover.png" << "";
        QTest::newRow("group24 active") << "components/spinners/loading_spinner_32_active.png" << "";
    }
    void imageColor()
    {
        QFETCH(QString, path);
        QFETCH(QString, colorId);
        // A colour of its own for each identifier, so only the right state can match.
        const QStringList ids = {"PrimaryText", "PrimaryContentText", "PrimaryLoginText",
                                 "Icon",        "SelectedIcon",       "SymbolicRed"};
        // The number is padded to six decimal digits, so the colours run from #000001 for
        // PrimaryText to #000006 for SymbolicRed.
        for (int i = 0; i < ids.size(); ++i)
            m_Style->setColor(ids[i], QString("#%1").arg(i + 1, 6, 10, QChar('0')), Style::Advanced, false, true);

        QVERIFY(m_Style->isBrandedImage(path));
        LogCapture log;
        const QColor c = m_Style->getImageColor(path);
        if (colorId.isEmpty()) {
            QVERIFY(!c.isValid());
            QVERIFY(log.endsWith("id.length() && !id.contains(' ') failed. Returning from failed assertion with return value", 4));
        } else {
            QCOMPARE(c, m_Style->getColor(colorId));
        }
    }

    void unbrandedImage()
    {
        LogCapture log;
        QVERIFY(!m_Style->isBrandedImage("windows/Nowhere/nothing.png"));
        // The fallback for an unknown image is opaque black, not an invalid colour.
        QCOMPARE(m_Style->getImageColor("windows/Nowhere/nothing.png"), QColor(0, 0, 0, 255));
        QVERIFY(log.endsWith("isBrandedImage( imagePath ) failed. Returning from failed assertion with return value", 4));
        QCOMPARE(m_Style->getOriginalImagePath("windows/Nowhere/nothing"), QString());
        QVERIFY(log.endsWith("isBrandedImage( imageBase ) failed. Returning from failed assertion with return value", 4));
        // The argument is a base path without extension; the result is the file name listed in the
        // group.
        QCOMPARE(m_Style->getOriginalImagePath("windows/Toolbar/alert_on"), QString("windows/Toolbar/alert_on.png"));

        // The leading 1 is the number segment, which the provider strips before the lookup. A null
        // size pointer is accepted.
        QImage img = m_Provider->requestImage("1/windows/Nowhere/nothing.png", nullptr, QSize());
        QVERIFY(img.isNull());
        QVERIFY(log.endsWith("style->isBrandedImage( imagePath ) failed. Returning from failed assertion with return value", 4));
    }

    void imageBase_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        QTest::newRow("active hover") << "components/arrows/dropdown_arrow_active_hover.png" << "components/arrows/dropdown_arrow";
        QTest::newRow("normal") << "components/arrows/dropdown_arrow_normal.png" << "components/arrows/dropdown_arrow";
        // Suffixes and extensions are removed anywhere in the path, not just at its end: the
        // _hover in the directory, both .png parts and _normal all go, which leaves a/b.
        QTest::newRow("every occurrence") << "a_hover/b.png.png_normal" << "a/b";
        QTest::newRow("case matters") << "a_Hover.PNG" << "a_Hover.PNG";
    }
    void imageBase()
    {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QCOMPARE(Style::getImageBase(path), base);
    }

    void retinaPrefix_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("1.0") << 1.0 << "";
        QTest::newRow("0.75") << 0.75 << "";
        // A ratio above 1.0 selects the retina files even when it is well short of 2.0.
        QTest::newRow("1.25") << 1.25 << "retina/";
        QTest::newRow("2.0") << 2.0 << "retina/";
    }
    void retinaPrefix()
    {
        QFETCH(double, ratio);
        QFETCH(QString, prefix);
        m_Style->setPixelRatio(ratio, false);
        QCOMPARE(m_Style->getRetinaPrefix(), prefix);
    }

    void colorize_data()
    {
        QTest::addColumn<QColor>("pixel");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("expected");
        const QColor teal(0x16, 0xa6, 0x93);
        QTest::newRow("black, half alpha") << QColor(0, 0, 0, 128) << teal << QColor(0x16, 0xa6, 0x93, 128);
        QTest::newRow("black, opaque") << QColor(0, 0, 0, 255) << teal << teal;
        // The colour channels are replaced even where the pixel is invisible, giving #0016a693.
        QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << teal << QColor(0x16, 0xa6, 0x93, 0);
        // One step away from black is enough to leave a pixel alone; there is no tolerance.
        QTest::newRow("nearly black") << QColor(1, 0, 0, 255) << teal << QColor(1, 0, 0, 255);
        QTest::newRow("white") << QColor(255, 255, 255, 200) << teal << QColor(255, 255, 255, 200);
        // The pixel keeps its alpha of 90; the 10 of the colour is ignored.
        QTest::newRow("colour alpha unused") << QColor(0, 0, 0, 90) << QColor(255, 0, 0, 10) << QColor(255, 0, 0, 90);
        QTest::newRow("invalid colour") << QColor(0, 0, 0, 255) << QColor() << QColor(0, 0, 0, 255);
    }
    void colorize()
    {
        QFETCH(QColor, pixel);
        QFETCH(QColor, color);
        QFETCH(QColor, expected);
        for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage image(3, 2, QImage::Format_ARGB32);
            image.fill(pixel);
            image = image.convertToFormat(format);
            BrandedImageProvider::colorizeImage(image, color);
            // Pixel (2, 1) is the last of the 3x2 image, so a loop that stops one row or column
            // early is noticed. Comparing names keeps the check at eight bits per channel.
            QCOMPARE(image.pixelColor(2, 1).name(QColor::HexArgb), expected.name(QColor::HexArgb));
        }
    }

    void requestAtBothDensities()
    {
        QSize size;
        QImage img = m_Provider->requestImage("3/windows/Toolbar/alert_on.png", &size, QSize());
        QCOMPARE(size, QSize(16, 16));
        verifyColoured(img, ":/png_input_images/windows/Toolbar/alert_on.png", m_Style->getColor("Icon"));

        m_Style->setPixelRatio(2.0, false);
        m_Style->changeColor("Icon", "#ff0000");
        // The same id as in the first request must now give the new colour and the larger file, so
        // a result kept from before would fail here.
        img = m_Provider->requestImage("3/windows/Toolbar/alert_on.png", &size, QSize());
        QCOMPARE(size, QSize(32, 32));
        verifyColoured(img, ":/png_input_images/retina/windows/Toolbar/alert_on.png", QColor("#ff0000"));

        // The state comes from the requested path, the file from the group.
        img = m_Provider->requestImage("0/windows/Toolbar/alert_on_hover.png", &size, QSize());
        verifyColoured(img, ":/png_input_images/retina/windows/Toolbar/alert_on.png",
                       m_Style->getColor("SelectedIcon"));
    }

    void standardDensityFallback()
    {
        m_Style->setPixelRatio(2.0, false);
        QSize size;
        // The ratio asks for a retina file, but this path is in kStandardOnly. The standard file
        // is delivered at its own 20x20, not scaled up.
        const QImage img = m_Provider->requestImage("7/components/spinners/loading_spinner_20.png", &size, QSize());
        QCOMPARE(size, QSize(20, 20));
        verifyColoured(img, ":/png_input_images/components/spinners/loading_spinner_20.png",
                       m_Style->getColor("PrimaryButton"));
    }

    void requestedSize_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("none") << QSize() << QSize(16, 16);
        // A zero in either dimension counts as no request, so the native 16x16 comes back.
        QTest::newRow("0x16") << QSize(0, 16) << QSize(16, 16);
        QTest::newRow("16x0") << QSize(16, 0) << QSize(16, 16);
        // Both dimensions are taken literally: the square image is stretched to 24x16 without
        // keeping its proportions.
        QTest::newRow("24x16") << QSize(24, 16) << QSize(24, 16);
        QTest::newRow("8x8") << QSize(8, 8) << QSize(8, 8);
    }
    void requestedSize()
    {
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QSize size;
        const QImage img = m_Provider->requestImage("1/windows/Tabs/tab_close_normal.png", &size, requested);
        QCOMPARE(img.size(), expected);
        QCOMPARE(size, expected);
    }

    void idWithoutNumber()
    {
        // The first segment is taken as the number, so this path is not found.
        QVERIFY(m_Provider->requestImage("windows/Tabs/tab_close_normal.png", nullptr, QSize()).isNull());
        QVERIFY(m_Provider->requestImage("tab_close_normal.png", nullptr, QSize()).isNull());
    }

    void prefixCountsColourChanges()
    {
        const QString start = m_Provider->pathPrefix();
        QVERIFY(start.startsWith("image://branded_imgs/"));
        QVERIFY(start.endsWith("/"));
        // Line the counter up at 0.
        while (m_Provider->pathPrefix() != "image://branded_imgs/0/")
            m_Provider->updateNumber();
        m_Style->changeColor("Icon", "#123456");
        QCOMPARE(m_Provider->pathPrefix(), QString("image://branded_imgs/1/"));
        // Starting at 1, the 9999 signals bring the count to 10000, which wraps to 0.
        for (int i = 1; i < 10000; ++i)
            emit m_Style->colorsChanged();
        QCOMPARE(m_Provider->pathPrefix(), QString("image://branded_imgs/0/"));
    }

    void theEngineOwnsTheProvider()
    {
        auto engine = std::make_unique<QQmlEngine>();
        // addImageProvider hands ownership to the engine, so destroying the engine deletes the
        // provider and leaves m_Provider dangling until it is reassigned below.
        engine->addImageProvider(BrandedImageProvider::id(), m_Provider);
        QCOMPARE(engine->imageProvider("branded_imgs"), m_Provider);
        engine.reset();
        // A new one is made on the next use.
        m_Provider = BrandedImageProvider::instance();
        QVERIFY(m_Provider);
        QCOMPARE(m_Provider->pathPrefix(), QString("image://branded_imgs/0/"));
    }
};

int main(int argc, char** argv)
{
    // Declared first and therefore destroyed last, so the directory is still there while the
    // application and the test object are being torn down.
    QTemporaryDir data;
    prepareStyleTestEnvironment(data);
    QGuiApplication app(argc, argv);
    Zelq::KwoProvider provider;
    // Registers the resource collection explicitly, as Qt requires when it is linked in from a
    // static library. The ":/" paths used above depend on it.
    Q_INIT_RESOURCE(resources);
    TestBrandedImageProvider tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_branded_image_provider.moc"
