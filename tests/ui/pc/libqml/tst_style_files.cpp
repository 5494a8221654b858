/*
 * Checks how a Style reads and writes its colours as comma-separated lines, and how branding
 * colours reach it, are cached on disk and are taken back. The first two tests feed ColorCsv
 * alone; the later ones build a Style and hand it files or branding colours. The simulated service
 * and the branding cache outlive a single test, so init() puts both back to a known state first.
 * Style objects built one after another share nothing here but that cache and the service, which
 * is how a restart of the program is played through. main() prepares the environment before the
 * application object exists.
 */
#include "style_test_support.h"

#include "libqml/utils/color_csv.h"
#include "libqml/utils/style.h"

#include <Zelq/Client.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/OnTheFlyBrandingCacheHelper.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>
#include <Zelq/Utils/Path.h>

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <sim_part.h>

using QML::ColorCsv;
using QML::Style;
using Zelq::Utils::OnTheFlyBrandingCacheHelper;

namespace {

// The helper hands out a file URL, while QFile::exists() and readAll() are given a plain path.
QString cachePath()
{
    return OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath().toLocalFile();
}

} // namespace

// Colour files in and out, and the branding colours of the service.
class TestStyleFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Files;
    // The folder lives as long as the test object, so files written by one test are still there
    // for the next. Tests that import "in.csv" write it anew first, and "nothing-here.csv" must
    // not be created by any of them.
    QString file(const QString& name) const { return m_Files.filePath(name); }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(file(name)); }

private slots:
    // QTest calls this before every test function and again for each data row. Branding is on from
    // here, so a test that needs it off switches it off itself. The cache is cleared because in
    // the "ucaas" variant a new Style imports the colours it finds there.
    void init()
    {
        Zelq::Simulation::Service::instance()->reset();
        Zelq::Simulation::Service::instance()->setOnTheFlyBrandingEnabled(true);
        OnTheFlyBrandingCacheHelper::clearCachedContents();
    }

    // The rows fix the rules of the format: which line ends count, which lines are dropped and
    // what is kept untouched.
    void parse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap two = {{"A", "#111111"}, {"B", "#222222"}};
        QTest::newRow("CR LF") << QByteArray("A,#111111\r\nB,#222222\r\n") << two;
        QTest::newRow("LF") << QByteArray("A,#111111\nB,#222222") << two;
        QTest::newRow("CR") << QByteArray("A,#111111\rB,#222222\r") << two;
        // Mixed line ends in a row produce nothing but empty lines, and these are skipped rather
        // than read as entries with an empty name.
        QTest::newRow("blank lines") << QByteArray("\r\n\nA,#111111\n\r\n\rB,#222222\n\n") << two;
        // A line counts when it has exactly one comma. "nocomma" has none, "X,1,2" and ",," have
        // two, so all three are dropped and the lines around them survive.
        QTest::newRow("not one comma") << QByteArray("A,#111111\nnocomma\nX,1,2\n,,\nB,#222222") << two;
        // Spaces are part of the name and of the value. importRefusesBadValuesKeepsTheRest()
        // relies on this: a value with a space is refused later, as a colour.
        QTest::newRow("kept as they stand")
            << QByteArray(" A , #111111 \n") << QVariantMap{{" A ", " #111111 "}};
        // One comma is enough even with nothing beside it, so "," becomes an empty name with an
        // empty value.
        QTest::newRow("empty parts") << QByteArray(",\nC,\n") << QVariantMap{{"", ""}, {"C", ""}};
        // A repeated name overwrites the earlier value: A is read as #000000 and then becomes
        // #111111.
        QTest::newRow("last wins") << QByteArray("A,#000000\nA,#111111\nB,#222222") << two;
        // The two escaped bytes are one character in UTF-8. The escape ends at the "n" because
        // that is not a hexadecimal digit.
        QTest::newRow("utf-8") << QByteArray("defaultFontFamilyWin,Fira S\xc3\xa4ns")
                               << QVariantMap{{"defaultFontFamilyWin", QString::fromUtf8("Fira S\xc3\xa4ns")}};
        QTest::newRow("empty") << QByteArray() << QVariantMap();
    }
    void parse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QVariantMap, expected);
        QCOMPARE(ColorCsv::parse(bytes), expected);
    }

    void generate()
    {
        // Six entries go in and three come out. A comma in the name, a line break in the value and
        // a comma in the value each drop the entry, since the format has no quoting that could
        // carry them.
        const QMap<QString, QString> entries = {{"b", "2"},           {"A", "1"},
                                                {"Bad,Key", "x"},     {"C", "line\nbreak"},
                                                {"D", "comma,value"}, {"E", "#abcdef"}};
        // The order is that of the QMap, which compares character codes: capital A and E come
        // before the small b.
        QCOMPARE(ColorCsv::generate(entries), QByteArray("A,1\r\nE,#abcdef\r\nb,2\r\n"));
        QCOMPARE(ColorCsv::parse(ColorCsv::generate(entries)),
                 QVariantMap({{"A", "1"}, {"E", "#abcdef"}, {"b", "2"}}));
    }

    void exportBytes()
    {
        // Exporting works with branding switched off, unlike importing, which
        // importWithBrandingOffChangesNothing() covers.
        Zelq::Simulation::Service::instance()->setOnTheFlyBrandingEnabled(false);
        Style style(false);
        style.exportCsv(url("all.csv"), true, Style::Advanced);
        const QByteArray all = readAll(file("all.csv"));
        QVERIFY(all.startsWith("AccentMissedCalls,#ff5c4a\r\nAccentSearchResults,#16a693\r\n"));
        QVERIFY(all.endsWith("WidgetReverse,#ffffff\r\ndefaultFontFamilyMac,Roboto\r\n"
                             "defaultFontFamilyWin,Roboto\r\n"));
        // Equal counts for both patterns prove that no line feed stands without its carriage
        // return. As the file also ends with a line end, it holds 103 lines.
        QCOMPARE(all.count("\r\n"), 103);
        QCOMPARE(all.count('\n'), 103);
        QVERIFY(all.contains("\r\nPrimarySeparator,#000000\r\n")); // no alpha in the file

        // With false and Basic the file shrinks to six colours, and the two font lines seen at the
        // end of the full export are gone.
        style.exportCsv(url("basic.csv"), false, Style::Basic);
        QCOMPARE(readAll(file("basic.csv")),
                 QByteArray("CellSelectedBackground,#0bc7e1\r\nChatBackground,#726b87\r\n"
                            "PrimaryBackground,#011b35\r\nPrimaryButton,#6a4aeb\r\n"
                            "SecondaryBackground,#f46c0e\r\nTertiaryBackground,#011b35\r\n"));

        // Replaces what was there; a folder that does not exist writes nothing.
        style.exportCsv(url("all.csv"), false, Style::Basic);
        // all.csv held 103 lines before this export and six after it, so any bytes left over from
        // the longer content would show up here.
        QCOMPARE(readAll(file("all.csv")), readAll(file("basic.csv")));
        // The folder is not created on the way, so there is no file afterwards.
        style.exportCsv(url("missing/x.csv"), true, Style::Advanced);
        QVERIFY(!QFile::exists(file("missing/x.csv")));
    }

    void importLevels_data()
    {
        // The same file is imported at three levels. Basic takes PrimaryButton, Standard takes
        // Icon as well, and Advanced adds Gray10 and even the unknown NewColor. A colour above the
        // level keeps its default, which is why Gray10 is still #f2f4f5 in the first two rows.
        QTest::addColumn<int>("level");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<bool>("derived");

        QTest::newRow("Basic") << int(Style::Basic)
                               << QVariantMap{{"PrimaryButton", "#ff0000"}, {"Icon", "#383c40"},
                                              {"Gray10", "#f2f4f5"}}
                               << true;
        QTest::newRow("Standard") << int(Style::Standard)
                                  << QVariantMap{{"PrimaryButton", "#ff0000"}, {"Icon", "#00ff00"},
                                                 {"Gray10", "#f2f4f5"}}
                                  << true;
        QTest::newRow("Advanced") << int(Style::Advanced)
                                  << QVariantMap{{"PrimaryButton", "#ff0000"}, {"Icon", "#00ff00"},
                                                 {"Gray10", "#0000ff"}, {"NewColor", "#123456"}}
                                  << false;
    }
    void importLevels()
    {
        QFETCH(int, level);
        QFETCH(QVariantMap, expected);
        QFETCH(bool, derived);
        // The line ends are mixed on purpose, so the import has to split the file by the same
        // rules as parse().
        QVERIFY(writeAll(file("in.csv"), "PrimaryButton,#ff0000\r\nIcon,#00ff00\n\nGray10,#0000ff\r"
                                         "NewColor,#123456\ndefaultFontFamilyWin,Arial\r\n"
                                         "defaultFontFamilyMac,Helvetica\r\n"));
        Style style(false);
        QSignalSpy font(&style, &Style::fontFamilyChanged);
        LogCapture log;
        style.importCsv(url("in.csv"), level);

        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // The name is appended to both sides so that a failed comparison says which colour was
            // wrong.
            QCOMPARE(style.getColor(it.key()).name() + " " + it.key(), it.value().toString() + " " + it.key());
            // Colours the level left alone still equal their default and are skipped. At Basic
            // this checks PrimaryButton but not Icon.
            if (style.getColor(it.key()).name() != style.colorEntry(it.key()).defaultValue)
                QVERIFY(style.colorEntry(it.key()).isExplicit);
        }
        QCOMPARE(style.colorNames(Style::Advanced).contains("NewColor"), level == Style::Advanced);
        if (level == Style::Advanced) {
            QCOMPARE(style.colorEntry("NewColor").level, int(Style::Advanced));
            QVERIFY(log.endsWith("Unsupported color id: NewColor", 3));
            // Outside macOS the Mac key is just an unknown colour.
            QVERIFY(log.endsWith("invalid color: Helvetica", 1));
        }
        // Below Advanced the pass runs, so AccentText follows the imported PrimaryButton.
        QCOMPARE(style.getColor("AccentText").name(), derived ? QString("#ff0000") : QString("#16a693"));
        // The font line is taken at each of the three levels, Basic included.
        QCOMPARE(style.fontFamily(), QString("Arial"));
        QCOMPARE(font.count(), 1);

        // The font line is applied even when the family does not change.
        style.importCsv(url("in.csv"), level);
        QCOMPARE(font.count(), 2);
    }

    void importRefusesBadValuesKeepsTheRest()
    {
        // A leading space, a trailing space and an eight-digit value with alpha are refused. The
        // three-digit #abc is valid and each digit is doubled, giving #aabbcc. It stands last to
        // show that refused lines do not stop the import.
        QVERIFY(writeAll(file("in.csv"), "PrimaryButton, #ff0000\nChatBackground,#00ff00 \n"
                                         "TertiaryBackground,#80ff0000\nSecondaryBackground,#abc\n"));
        Style style(false);
        LogCapture log;
        style.importCsv(url("in.csv"), Style::Basic);
        QVERIFY(log.endsWith("invalid color:  #ff0000", 1));
        QVERIFY(log.endsWith("invalid color: #00ff00 ", 1));
        QVERIFY(log.endsWith("invalid color: #80ff0000", 1));
        // A refused value leaves the colour at its default.
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#6a4aeb"));
        QCOMPARE(style.getColor("ChatBackground").name(), QString("#726b87"));
        QCOMPARE(style.getColor("TertiaryBackground").name(), QString("#011b35"));
        QCOMPARE(style.getColor("SecondaryBackground").name(), QString("#aabbcc"));
    }

    void importWithBrandingOffChangesNothing()
    {
        // Switched off before the Style is built, so neither its construction nor the two calls
        // below see branding enabled.
        Zelq::Simulation::Service::instance()->setOnTheFlyBrandingEnabled(false);
        QVERIFY(writeAll(file("in.csv"), "PrimaryButton,#ff0000\ndefaultFontFamilyWin,Arial\n"));
        Style style(false);
        QSignalSpy font(&style, &Style::fontFamilyChanged);
        const QVariantMap before = style.getColorMap();
        style.importCsv(url("in.csv"), Style::Advanced);
        style.colorsCsvFilePathChanged(url("in.csv"));
        QCOMPARE(style.getColorMap(), before);
        QCOMPARE(style.fontFamily(), QString("Roboto"));
        QCOMPARE(font.count(), 0);
    }

    void importOfMissingFileDoesNothing()
    {
        Style style(false);
        const QVariantMap before = style.getColorMap();
        // Neither a local file that does not exist nor an address that is not a local file may
        // change a colour, whatever the level.
        style.importCsv(url("nothing-here.csv"), Style::Standard);
        style.importCsv(QUrl("https://example.invalid/colors.csv"), Style::Advanced);
        QCOMPARE(style.getColorMap(), before);
    }

    void brandingInDesktopMode()
    {
        Style style(false);
        QSignalSpy logo(&style, &Style::logoSourceChanged);
        // A branding colour replaces the default as well as the value, and AccentText, which
        // follows PrimaryButton, gets both too.
        style.setOnTheFlyBrandingColors({{"PrimaryButton", "#ff0000"}});
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#ff0000"));
        QCOMPARE(style.colorEntry("PrimaryButton").defaultValue, QString("#ff0000"));
        QCOMPARE(style.getColor("AccentText").name(), QString("#ff0000"));
        QCOMPARE(style.colorEntry("AccentText").defaultValue, QString("#ff0000"));
        QCOMPARE(style.getColor("HighlightedBackground").alpha(), 20);
        // In this mode the colours are applied but not cached;
        // brandingCachedAppliedAgainAndReset() shows the mode that writes the file.
        QVERIFY(!QFile::exists(cachePath()));
        QCOMPARE(style.logoSource(), QString("qrc:/windows/LoginWindow/login_window_bg.png"));

        Zelq::Simulation::Service::instance()->setOnTheFlyBrandingEnabled(false);
        style.setOnTheFlyBrandingColors({{"PrimaryButton", "#00ff00"}});
        // With branding off the new colours are ignored, and those applied earlier stay.
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#ff0000"));
        QCOMPARE(logo.count(), 0);
    }

    void brandingCachedAppliedAgainAndReset()
    {
        auto* service = Zelq::Simulation::Service::instance();
        // The variant must be set before the first Style below, because it decides whether colours
        // are cached and read back.
        service->setVariant("ucaas");
        QVERIFY(Zelq::Setting::Settings::isDesktopUCaaSMode());
        {
            Style style(false);
            style.setOnTheFlyBrandingColors({{"PrimaryButton", "#ff0000"}, {"ChatBackground", "#00ff00"}});
            // ChatBackground comes first because the file is written in name order, not in the
            // order the colours were handed over.
            QCOMPARE(readAll(cachePath()), QByteArray("ChatBackground,#00ff00\r\nPrimaryButton,#ff0000\r\n"));
            QVERIFY(cachePath().startsWith(Zelq::Utils::Path::writableDataPath() + "/"));
        }
        {
            // The next start imports the cached colours.
            Style style(false);
            QCOMPARE(style.getColor("PrimaryButton").name(), QString("#ff0000"));
            QCOMPARE(style.getColor("ChatBackground").name(), QString("#00ff00"));
            QVERIFY(style.colorEntry("PrimaryButton").isExplicit);

            QSignalSpy logo(&style, &Style::logoSourceChanged);
            style.resetOnTheFlyBranding();
            QCOMPARE(logo.count(), 1);
            QVERIFY(!QFile::exists(cachePath()));
            QCOMPARE(style.getColor("PrimaryButton").name(), QString("#6a4aeb"));
            QCOMPARE(style.getColor("ChatBackground").name(), QString("#726b87"));
            // This is not the built-in #16a693 of AccentText: after the reset it follows the
            // restored PrimaryButton again.
            QCOMPARE(style.getColor("AccentText").name(), QString("#6a4aeb"));
        }
        {
            // The reset removed the cache file, so a third start finds nothing to import.
            Style style(false);
            QCOMPARE(style.getColor("PrimaryButton").name(), QString("#6a4aeb"));
        }
    }

    // A reset must not leave the branding behind as the defaults a later reset restores.
    void resetForgetsBrandedDefaults()
    {
        Style style(false);
        style.setOnTheFlyBrandingColors({{"PrimaryButton", "#ff0000"}});
        // Two layers now lie over the built-in #6a4aeb: the branded default #ff0000 and the
        // explicit value #0000ff. The reset has to undo both.
        style.changeColor("PrimaryButton", "#0000ff");
        style.resetOnTheFlyBranding();
        QCOMPARE(style.colorEntry("PrimaryButton").defaultValue, QString("#6a4aeb"));
        QVERIFY(!style.colorEntry("PrimaryButton").isExplicit);
        // setDefaults() restores the stored defaults, so a branded default left behind would bring
        // #ff0000 back here.
        style.setDefaults(Style::Advanced);
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#6a4aeb"));
        QCOMPARE(style.colorEntry("AccentText").defaultValue, QString("#16a693"));
    }

    void logoSourceFromTheCache()
    {
        auto* service = Zelq::Simulation::Service::instance();
        Style style(false);
        // The same Style answers differently as the variant and the cache change, with no call on
        // it in between, so the source is worked out anew when asked for.
        const QUrl cached = OnTheFlyBrandingCacheHelper::loginBgCacheFilePath();
        // Three bytes of text are enough: the answer depends on the file being there, not on a
        // picture that can be decoded.
        QVERIFY(writeAll(cached.toLocalFile(), "png"));
        QCOMPARE(style.logoSource(), QString("qrc:/windows/LoginWindow/login_window_bg.png"));
        service->setVariant("ucaas");
        QCOMPARE(style.logoSource(), cached.toString());
        OnTheFlyBrandingCacheHelper::clearCachedContents();
        QCOMPARE(style.logoSource(), QString("qrc:/windows/LoginWindow/login_window_bg.png"));
    }

    void serviceDeliversBrandingAtSignIn()
    {
        auto* service = Zelq::Simulation::Service::instance();
        service->setVariant("ucaas");
        // The colours have to be set before the session opens, since they are delivered at
        // sign-in. They travel from the service to the parser, whose colorsParsed signal hands
        // them to the Style.
        TestSupport::simSignIn().setBrandingColors({{"PrimaryButton", "#ff0000"}});
        Style style(false);
        Zelq::Utils::OnTheFlyBrandingParser parser;
        QVERIFY(connect(&parser, &Zelq::Utils::OnTheFlyBrandingParser::colorsParsed, &style,
                        &Style::setOnTheFlyBrandingColors));
        Zelq::Client client(nullptr, nullptr);
        // Creating the client alone delivers nothing; opening the session does.
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#6a4aeb"));
        service->openTestSession();
        // No event loop turn lies between opening the session and this check, so the delivery must
        // finish within the call.
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#ff0000"));
        QCOMPARE(readAll(cachePath()), QByteArray("PrimaryButton,#ff0000\r\n"));
        TestSupport::simSession().closeSession();

        // Nothing is delivered with branding off.
        service->setOnTheFlyBrandingEnabled(false);
        // Created after the first delivery, so the count covers the second session alone.
        QSignalSpy parsed(&parser, &Zelq::Utils::OnTheFlyBrandingParser::colorsParsed);
        service->openTestSession();
        QCOMPARE(parsed.count(), 0);
        TestSupport::simSession().closeSession();
    }
};

int main(int argc, char** argv)
{
    // Declared first and so destroyed last: the folder outlasts the application, the provider and
    // the test object. The environment is prepared from it before QGuiApplication starts.
    QTemporaryDir data;
    prepareStyleTestEnvironment(data);
    QGuiApplication app(argc, argv);
    Zelq::KwoProvider provider;
    TestStyleFiles tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_style_files.moc"
