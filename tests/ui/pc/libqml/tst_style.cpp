/*
 * Covers the colour table behind Style: defaults, validated changes, the derivation pass that
 * computes dependent colours, dark mode, bulk operations and change signals. Each test builds its
 * own Style on the stack, so nothing carries over and instance() refers to that object while it
 * lives. A fresh style holds the table values; derived colours move only once a pass runs, through
 * applyDerivedColors, changeColor, setDefaults or a real change of mode. Whether colorsChanged is
 * emitted depends in most setters on a shared QML engine, so some tests create one and others
 * leave it out on purpose.
 */
#include "style_fixture.h"
#include "style_test_support.h"

#include "Utils/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"
#include "libqml/utils/style_defaults.h"

#include <Zelq/KwoProvider.h>

#include <QGuiApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using QML::Style;

namespace {

// Alphas of the derived colours whose rule has an opacity; everything else is opaque.
const QMap<QString, int> kDerivedAlphas = {
    {"PrimarySeparator", 25},          {"HighlightedBackground", 20},
    {"Separators", 25},                {"AppNotificationBackground", 20},
    {"SearchBackground", 20},          {"SearchBackgroundFocus", 40},
    {"ToasterBackground", 234},        {"NotificationBackground", 204},
    {"NotificationOutline", 51},       {"DimmedText", 204},
    {"DisabledText", 102},             {"DisabledBackground", 51},
    {"ScrollBar", 204},                {"ListHoverBackground", 20},
    {"ListSelectedBackground", 40},    {"ErrorBackground", 30},
    {"HoverBackground", 30},           {"ActiveListHoverBackground", 20},
    {"ActiveListSelectedBackground", 40}, {"ActiveListBackgroundMask", 20},
};

// An invalid QColor would otherwise print as opaque black and could not be told apart from a real
// black.
QString argb(const QColor& c) { return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid"); }

} // namespace

class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void instanceFollowsTheObject()
    {
        LogCapture log;
        QCOMPARE(Style::instance(), nullptr);
        // Asking for the instance when there is none is logged as a failed check and gives null.
        QVERIFY(log.endsWith("m_self failed", 4));
        {
            // The inner scope ends the object's life, after which the instance pointer must be
            // cleared again.
            Style style(false);
            QCOMPARE(Style::instance(), &style);
        }
        QCOMPARE(Style::instance(), nullptr);
    }

    void defaultTable_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("level");
        for (const auto& e : StyleFixture::defaultColours())
            QTest::newRow(e.id) << QString::fromLatin1(e.id) << QString::fromLatin1(e.color) << e.level;
        // The sign-in colours are being redesigned; their rows still follow the shipped table.
        for (const auto& e : QML::StyleDefaults::colors())
            if (QByteArray(e.id).contains("Login"))
                QTest::newRow(e.id) << QString::fromLatin1(e.id) << QString::fromLatin1(e.color) << e.level;
    }
    void defaultTable()
    {
        QFETCH(QString, id);
        QFETCH(QString, value);
        QFETCH(int, level);
        Style style(false);
        const QColor c = style.getColor(id);
        QCOMPARE(c.name(), value);
        // The table text has no alpha, so opacity is checked on its own; identifiers missing from
        // kDerivedAlphas must be opaque.
        QCOMPARE(c.alpha(), kDerivedAlphas.value(id, 255));
        const Style::ColorEntry entry = style.colorEntry(id);
        QCOMPARE(entry.defaultValue, value);
        QCOMPARE(entry.level, level);
        QVERIFY(!entry.isExplicit);
    }

    void tableShapeAndNamedValues()
    {
        Style style(false);
        // Names come back sorted, so the literal list has to be in alphabetical order.
        QCOMPARE(style.colorNames(Style::Basic),
                 QStringList({"CellSelectedBackground", "ChatBackground", "PrimaryBackground",
                              "PrimaryButton", "SecondaryBackground", "TertiaryBackground"}));
        QCOMPARE(style.colorNames(Style::Standard).size(), 25);
        const QStringList all = style.colorNames(Style::Advanced);
        // Advanced takes in the lower levels too: its 101 names are as many as the whole colour
        // map holds.
        QCOMPARE(all.size(), 101);
        // Sorting is by text, not by number, which puts Gray100 between Gray10 and Gray20.
        QVERIFY(all.indexOf("Gray10") < all.indexOf("Gray100"));
        QVERIFY(all.indexOf("Gray100") < all.indexOf("Gray20"));

        QCOMPARE(argb(style.getColor("PrimaryText")), QString("#ff171b1f"));
        // The alpha of 25 from kDerivedAlphas is 0x19 in hexadecimal.
        QCOMPARE(argb(style.getColor("PrimarySeparator")), QString("#19000000"));
        QCOMPARE(style.getColor("NavIcon").name(), QString("#ffffff"));
        QCOMPARE(style.getColor("LoginCheckBox").name(), QString("#d2d5d6"));
        // The map gives "#rrggbb" text without alpha. Comparing two maps therefore says nothing
        // about opacity, which tests have to check separately.
        QCOMPARE(style.getColorMap().value("PrimaryButton").toString(), QString("#6a4aeb"));
        QCOMPARE(style.getColorMap().size(), 101);
    }

    // The first derivation pass moves exactly the sixteen colours whose default is not what
    // their light rule gives, and the two that follow CallButton.
    void firstPassMovesOnlyOwnDefaults()
    {
        Style style(false);
        const QVariantMap before = style.getColorMap();
        style.applyDerivedColors(false);
        const QVariantMap after = style.getColorMap();
        QStringList moved;
        // QVariantMap iterates in key order, so the collected names are already sorted like the
        // expected list.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (after.value(it.key()) != it.value())
                moved << it.key();
        }
        QCOMPARE(moved,
                 QStringList({"AccentSearchResults", "AccentText", "ActiveListHoverBackground",
                              "ActiveListSelectedBackground", "CallButton",
                              "CallControlButtonSelected", "ChatButton", "HighlightedBackground",
                              "IncomingChatText", "ListHoverBackground", "ListSelectedBackground",
                              "LoginTextSelected", "OutgoingChatText", "SelectedIcon",
                              "SelectedNavIcon", "SelectedNavIconBackground", "SharingBarBackground",
                              "WidgetOn"}));
        QCOMPARE(after.value("ActiveListHoverBackground").toString(), QString("#011b35"));
        // AccentText takes over PrimaryButton's colour, here still the default.
        QCOMPARE(after.value("AccentText").toString(), QString("#6a4aeb"));
        QCOMPARE(style.getColor("HighlightedBackground").alpha(), 20);
    }

    void getColorRefusesBadIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("logged");
        const QString guard = "id.length() && !id.contains(' ') failed. Returning from failed "
                              "assertion with return value";
        QTest::newRow("empty") << QString() << 4 << guard;
        QTest::newRow("blank inside") << "Primary Text" << 4 << guard;
        // The guard refuses a blank at any position instead of trimming it, so this does not
        // resolve to PrimaryText.
        QTest::newRow("blank after") << "PrimaryText " << 4 << guard;
        // A well-formed but unknown identifier passes the guard and fails at the lookup, with a
        // different message and level.
        QTest::newRow("unknown") << "NoSuchColor" << 3 << "Unsupported color id: NoSuchColor";
    }
    void getColorRefusesBadIds()
    {
        QFETCH(QString, id);
        QFETCH(int, level);
        QFETCH(QString, logged);
        Style style(false);
        LogCapture log;
        QVERIFY(!style.getColor(id).isValid());
        QVERIFY2(log.endsWith(logged, level), qPrintable(log.lines().join('\n')));
    }

    void setColorValidation_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("markExplicit");
        QTest::addColumn<QString>("expected"); // "#aarrggbb" after the call
        QTest::addColumn<bool>("isExplicit");
        QTest::addColumn<int>("signalCount");
        QTest::addColumn<bool>("refused");

        QTest::newRow("#rgb") << "PrimaryButton" << "#f00" << true << "#ffff0000" << true << 1 << false;
        QTest::newRow("#rrggbb") << "PrimaryButton" << "#12ab34" << true << "#ff12ab34" << true << 1 << false;
        QTest::newRow("not marked") << "PrimaryButton" << "#12ab34" << false << "#ff12ab34" << false << 1 << false;
        // Only RGB is replaced. The entry's alpha of 25 stays, so #ff0000 turns into #19ff0000.
        QTest::newRow("keeps alpha") << "PrimarySeparator" << "#ff0000" << true << "#19ff0000" << true << 1 << false;
        QTest::newRow("name") << "PrimaryButton" << "red" << true << "#ffff0000" << true << 1 << false;
        // QColor would parse this form, but the setter refuses it; the opacity belongs to the
        // entry and cannot be given in the text.
        QTest::newRow("#aarrggbb") << "PrimaryButton" << "#80ff0000" << true << "#ff6a4aeb" << false << 0 << true;
        QTest::newRow("no colour") << "PrimaryButton" << "reddish" << true << "#ff6a4aeb" << false << 0 << true;
        QTest::newRow("empty") << "PrimaryButton" << "" << true << "#ff6a4aeb" << false << 0 << true;
        QTest::newRow("blank before") << "PrimaryButton" << " #ff0000" << true << "#ff6a4aeb" << false << 0 << true;
        QTest::newRow("blank after") << "PrimaryButton" << "#ff0000 " << true << "#ff6a4aeb" << false << 0 << true;
        // The refusal of blanks applies to colour names as well, not just to the # forms.
        QTest::newRow("name with blank") << "PrimaryButton" << "red " << true << "#ff6a4aeb" << false << 0 << true;
        // Setting the text already stored is no change: no signal, and the entry is not marked
        // explicit even though that was asked for.
        QTest::newRow("same, lower case") << "PrimaryButton" << "#6a4aeb" << true << "#ff6a4aeb" << false << 0 << false;
        // The comparison is by text and case-sensitive, so the same colour in capitals counts as a
        // change, marks the entry and emits the signal.
        QTest::newRow("same, upper case") << "PrimaryButton" << "#6A4AEB" << true << "#ff6a4aeb" << true << 1 << false;
        // An unknown identifier is not refused but added as a new opaque entry.
        QTest::newRow("new id") << "BrandNew" << "#010203" << true << "#ff010203" << true << 1 << false;
    }
    void setColorValidation()
    {
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(bool, markExplicit);
        QFETCH(QString, expected);
        QFETCH(bool, isExplicit);
        QFETCH(int, signalCount);
        QFETCH(bool, refused);

        // Without a shared engine setColor would not emit colorsChanged, and the signal counts of
        // the rows could not be met.
        Utils::SharedQmlEngineHelper engine(nullptr);
        Style style(false);
        QSignalSpy changed(&style, &Style::colorsChanged);
        LogCapture log;
        style.setColor(id, text, Style::Advanced, true, markExplicit);
        QCOMPARE(argb(style.getColor(id)), expected);
        QCOMPARE(style.colorEntry(id).isExplicit, isExplicit);
        QCOMPARE(changed.count(), signalCount);
        // Checks both directions: a refused text must be logged, and an accepted one must not be.
        QCOMPARE(log.endsWith("invalid color: " + text, 1), refused);
        // A change leaves the stored default alone, so setDefaults can still go back to it. The
        // BrandNew row is left out because it has no table default.
        if (!refused && id == "PrimaryButton")
            QCOMPARE(style.colorEntry(id).defaultValue, QString("#6a4aeb"));
    }

    void changeColorAndDefaults()
    {
        Style style(false);
        QSignalSpy changed(&style, &Style::colorsChanged);
        style.changeColor("PrimaryButton", "#ff0000");
        QCOMPARE(argb(style.getColor("PrimaryButton")), QString("#ffff0000"));
        QVERIFY(style.colorEntry("PrimaryButton").isExplicit);
        QCOMPARE(style.colorEntry("PrimaryButton").defaultValue, QString("#6a4aeb"));
        QCOMPARE(changed.count(), 1); // no engine: only the derivation pass announces it
        // The pass after the change lets the derived colours follow.
        QCOMPARE(style.getColor("AccentText").name(), QString("#ff0000"));
        QCOMPARE(style.getColor("HighlightedBackground").alpha(), 20);

        style.changeColor("PrimarySeparator", "#00ff00");
        // As with setColor, the entry's alpha of 0x19 survives the change.
        QCOMPARE(argb(style.getColor("PrimarySeparator")), QString("#1900ff00"));

        LogCapture log;
        style.changeColor("PrimaryButton", "#80123456");
        QVERIFY(log.endsWith("invalid color: #80123456", 1));
        // A refused change keeps the current colour; it does not fall back to the default.
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#ff0000"));

        style.setDefaults(Style::Basic);
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#6a4aeb"));
        QVERIFY(!style.colorEntry("PrimaryButton").isExplicit);
        // Resetting also runs a derivation pass, or AccentText would still show the red it took
        // from PrimaryButton.
        QCOMPARE(style.getColor("AccentText").name(), QString("#6a4aeb"));
        // Below Advanced only Basic entries go back; the explicit separator stays.
        QCOMPARE(style.getColor("PrimarySeparator").name(), QString("#00ff00"));
        style.setDefaults(Style::Advanced);
        QCOMPARE(argb(style.getColor("PrimarySeparator")), QString("#19000000"));
    }

    void darkMode()
    {
        Style style(false);
        style.setDarkMode(true);
        QCOMPARE(style.getColor("PrimaryText").name(), QString("#f2f4f5"));
        QCOMPARE(style.getColor("ContentBackground").name(), QString("#383c40"));
        QCOMPARE(argb(style.getColor("PrimarySeparator")), QString("#19ffffff"));
        QCOMPARE(style.getColor("ToasterBackground").alpha(), 234);

        // The same mode again runs no pass: a palette change is not picked up.
        style.setColor("Gray10", "#eeeeee", Style::Advanced, false, true);
        style.setDarkMode(true);
        QCOMPARE(style.getColor("PrimaryText").name(), QString("#f2f4f5"));

        style.setDarkMode(false);
        QCOMPARE(style.getColor("PrimaryText").name(), QString("#171b1f"));
        QCOMPARE(style.getColor("ContentBackground").name(), QString("#ffffff"));
        // Now the mode really changes, the pass runs and the altered Gray10 reaches PrimaryText.
        style.setDarkMode(true);
        QCOMPARE(style.getColor("PrimaryText").name(), QString("#eeeeee"));
    }

    void colorsChangedNeedsTheSharedEngine()
    {
        Style style(false);
        QSignalSpy changed(&style, &Style::colorsChanged);
        style.setDarkMode(true);
        // The second argument asks for an announcement, but without a shared engine even that
        // stays silent.
        style.setPixelRatio(2.0, true);
        QCOMPARE(changed.count(), 0);
        {
            // The helper provides the shared engine for as long as this block lasts; after it the
            // style is silent again.
            Utils::SharedQmlEngineHelper engine(nullptr);
            style.setDarkMode(false);
            QCOMPARE(changed.count(), 1);
            style.setPixelRatio(1.0, false);
            QCOMPARE(changed.count(), 1);
            style.setPixelRatio(1.5, true);
            QCOMPARE(changed.count(), 2);
        }
        style.setDarkMode(true);
        QCOMPARE(changed.count(), 2);
    }

    // A palette fixture that flips each of the four conditions of the derivation pass.
    void derivationConditions_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QVariantMap>("palette");
        QTest::addColumn<QVariantMap>("expected");

        // These seven colours depend on the conditions under test. The other rows copy this map
        // and change just the entries their palette affects.
        const QVariantMap light = {{"NavIcon", "#ffffff"},          {"SelectedNavIcon", "#f46c0e"},
                                   {"SharingBarText", "#ffffff"},   {"PrimaryLoginText", "#171b1f"},
                                   {"SecondaryLoginText", "#535759"}, {"LoginCheckBox", "#d2d5d6"},
                                   {"LoginCellBackground", "#ffffff"}};
        QTest::newRow("light, defaults") << false << QVariantMap() << light;

        QVariantMap noPb = light;
        // White icons and text would vanish on a white PrimaryBackground, so both switch to a dark
        // grey.
        noPb["NavIcon"] = "#24282b";
        noPb["SharingBarText"] = "#24282b";
        QTest::newRow("light, pale PrimaryBackground")
            << false << QVariantMap{{"PrimaryBackground", "#ffffff"}} << noPb;

        // Starts from the pale case because #f46c0e, too, counts as having enough contrast to the
        // dark text, so NavIcon is dark here as well.
        QVariantMap eq = noPb;
        eq["SelectedNavIcon"] = "#24282b"; // follows NavIcon
        QTest::newRow("light, equal backgrounds")
            << false << QVariantMap{{"PrimaryBackground", "#f46c0e"}} << eq;

        // A dark sign-in background turns the sign-in texts light, while the navigation colours
        // stay as they were.
        QVariantMap lb = light;
        lb["PrimaryLoginText"] = "#f2f4f5";
        lb["SecondaryLoginText"] = "#b4b6b8";
        lb["LoginCheckBox"] = "#535759";
        lb["LoginCellBackground"] = "#000000";
        QTest::newRow("light, dark LoginBackground")
            << false << QVariantMap{{"LoginBackground", "#101010"}} << lb;

        QTest::newRow("dark, defaults") << true << QVariantMap() << light;
        // The same white background that darkens NavIcon in light mode has no such effect in dark
        // mode, so the light defaults are expected.
        QTest::newRow("dark, pale PrimaryBackground")
            << true << QVariantMap{{"PrimaryBackground", "#ffffff"}} << light;

        QVariantMap sb = light;
        // The default #f46c0e gives way to white once the secondary background is dark.
        sb["SelectedNavIcon"] = "#ffffff";
        QTest::newRow("dark, dark SecondaryBackground")
            << true << QVariantMap{{"SecondaryBackground", "#202020"}} << sb;
        QTest::newRow("dark, equal dark backgrounds")
            << true << QVariantMap{{"SecondaryBackground", "#011b35"}} << sb;
    }
    void derivationConditions()
    {
        QFETCH(bool, dark);
        QFETCH(QVariantMap, palette);
        QFETCH(QVariantMap, expected);
        Style style(false);
        // The palette is entered without a derivation pass, so the single pass below sees all of
        // it at once.
        for (auto it = palette.cbegin(); it != palette.cend(); ++it)
            style.setColor(it.key(), it.value().toString(), Style::Advanced, false, true);
        // A new style is already in light mode and setDarkMode(false) would run no pass, so the
        // light rows have to call it directly.
        if (dark)
            style.setDarkMode(true);
        else
            style.applyDerivedColors(false);
        // The identifier is appended to both sides so that a failure message shows which colour is
        // wrong.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(style.getColor(it.key()).name() + " " + it.key(), it.value().toString() + " " + it.key());
    }

    void luminanceAndContrast()
    {
        QCOMPARE(Style::getLuminance(Qt::white), 1.0);
        QCOMPARE(Style::getLuminance(Qt::black), 0.0);
        Style style(false);
        // The default text is the dark #171b1f, so a dark blue is too close to it while white and
        // orange are not.
        QVERIFY(style.hasLowContrastToText(QColor("#011b35")));
        QVERIFY(!style.hasLowContrastToText(QColor("#ffffff")));
        QVERIFY(!style.hasLowContrastToText(QColor("#f46c0e")));
        // Alpha plays no part.
        QVERIFY(style.hasLowContrastToText(QColor(1, 27, 53, 0)));
    }

    void invertTwiceRestores()
    {
        Style style(false);
        const QVariantMap before = style.getColorMap();
        style.invertAll(Style::Advanced);
        QCOMPARE(argb(style.getColor("PrimarySeparator")), QString("#19ffffff"));
        // Each channel becomes 255 minus itself: 6a, 4a, eb turn into 95, b5, 14. The alpha is not
        // inverted.
        QCOMPARE(style.getColor("PrimaryButton").name(), QString("#95b514"));
        style.invertAll(Style::Advanced);
        QCOMPARE(style.getColorMap(), before);
        // The map comparison above covers RGB only, so the opacity needs its own check.
        QCOMPARE(style.getColor("PrimarySeparator").alpha(), 25);
    }

    void randomizeAll()
    {
        Style style(false);
        // An invisible colour is left alone.
        style.applyColor("PrimaryButton", QString(), 0.0);
        QCOMPARE(style.getColor("PrimaryButton").alpha(), 0);
        // Gray50 lies outside the Standard level, so randomising that level must not change it.
        const QString gray = style.getColor("Gray50").name();

        style.randomizeAll(Style::Standard);
        QCOMPARE(argb(style.getColor("PrimaryButton")), QString("#006a4aeb"));
        QCOMPARE(style.getColor("Gray50").name(), gray);
        QSet<QString> drawn;
        int count = 0;
        for (const QString& id : style.colorNames(Style::Standard)) {
            if (id == "PrimaryButton")
                continue;
            QVERIFY(style.colorEntry(id).isExplicit);
            drawn.insert(style.getColor(id).name());
            ++count;
        }
        // The set drops duplicates, so equal counts mean that no two entries were given the same
        // colour.
        QCOMPARE(drawn.size(), count);
        QCOMPARE(style.getColor("PrimarySeparator").alpha(), 25);
    }

    void fontFamily()
    {
        Style style(false);
        QCOMPARE(style.fontFamily(), QString("Roboto"));
        QSignalSpy changed(&style, &Style::fontFamilyChanged);
        QVERIFY(style.setProperty("fontFamily", "Arial"));
        // Setting the same family again through the property is silent, so the count stays at one.
        QVERIFY(style.setProperty("fontFamily", "Arial"));
        QCOMPARE(changed.count(), 1);
        // With true as second argument the signal is emitted even though the family has not
        // changed.
        style.setFontFamily("Arial", true);
        QCOMPARE(changed.count(), 2);
        style.setDefaults(Style::Advanced, false);
        QCOMPARE(style.fontFamily(), QString("Roboto"));
    }
};

int main(int argc, char** argv)
{
    // The environment is prepared before the application object exists, and the directory outlives
    // it because it is declared first.
    QTemporaryDir data;
    prepareStyleTestEnvironment(data);
    QGuiApplication app(argc, argv);
    Zelq::KwoProvider provider;
    TestStyle tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_style.moc"
