/*
 * Holds the application's colour table, font family and image colour groups, and tells the views
 * when they change. Each colour is an entry with a current value, a default, a level and an
 * explicit mark. Construction fills the table from the shipped defaults, then applyDerivedColors
 * computes further colours from others; later changes by users, colour files, branding or dark
 * mode go through setColor or applyColor. An explicit mark shields an entry from the derived pass.
 * The flags m_Initializing and m_ApplyingBranding decide whether a written value also becomes the
 * default, so the order in which they are switched matters.
 */
#include "libqml/utils/style.h"

#include "Utils/connect_check.h"
#include "Utils/shared_qml_engine_helper.h"
#include "libqml/utils/color_csv.h"
#include "libqml/utils/style_defaults.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/OnTheFlyBrandingCacheHelper.h>
#include <Zelq/Utils/SystemInfo.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QTime>
#include <QtMath>

#include <cmath>

// Rendered icons, the sign-in background and the fonts are built into their own resource.
static void initStyleResources()
{
    // Q_INIT_RESOURCE declares an external function and so cannot be used inside a namespace; that
    // is why this wrapper stands at file level, outside QML.
    Q_INIT_RESOURCE(branding_assets);
}

namespace QML {

namespace {

// This path is opened with QFile and needs the ":/" form, while the login background is handed out
// as a URL and needs "qrc:/".
const char* const kColorGroupingsFile = ":/png_color_groupings.json";
const char* const kDefaultFontFamily = "Roboto";
const char* const kLoginBackground = "qrc:/windows/LoginWindow/login_window_bg.png";

// Views only exist on the shared QML engine; without it nobody listens to colour changes.
bool sharedEngineExists() { return Utils::SharedQmlEngineHelper::getSharedQmlEngine() != nullptr; }

// As QColor reads a colour name; blanks are never part of a colour text and the alpha form
// "#aarrggbb" is kept out.
bool isColorText(const QString& text)
{
    if (!QColor::isValidColor(text))
        return false;
    for (const QChar c : text) {
        if (c.isSpace())
            return false;
    }
    // Seven characters are "#rrggbb", the longest form with a hash that is accepted; short forms
    // such as "#fff" pass, and so do colour names.
    return !(text.startsWith(QLatin1Char('#')) && text.size() > 7);
}

// Colour files carry one font row for each platform; systems other than macOS read the Windows
// row. exportCsv writes both keys, so a change here has to be made there too.
QString fontKey()
{
    return Zelq::Utils::SystemInfo::isMacOs() ? QStringLiteral("defaultFontFamilyMac")
                                              : QStringLiteral("defaultFontFamilyWin");
}

} // namespace

// Points to the instance built last and does not own it; the destructor clears it only if it still
// points to the object being destroyed.
Style* Style::m_self = nullptr;

// The order of the steps matters: resources come before the fonts that are loaded from them, and
// defaults before the import that overrides them. A second instance is logged but still takes over
// as the current one.
Style::Style(bool withImageColors, QObject* parent)
    : QObject(parent), m_FontFamily(QString::fromLatin1(kDefaultFontFamily))
{
    initStyleResources();
    if (m_self)
        KWO_LOG(4) << "!m_self" << " failed";
    m_Random.seed(quint32(QTime::currentTime().msec()));
    m_self = this;

    setFontFamily(QString::fromLatin1(kDefaultFontFamily), false);
    buildDefaultColors();
    if (withImageColors)
        readImageColors();
    // From here on setColor refuses text that is no colour, applyColor respects explicit marks,
    // and new values no longer become defaults. The import below depends on this: its colours are
    // overrides, and setDefaults can still go back to the shipped values.
    m_Initializing = false;

    if (Zelq::Setting::Settings::isDesktopUCaaSMode()
        && Zelq::Setting::Settings::isOnTheFlyBrandingEnabled())
        importCsv(Zelq::Utils::OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath(),
                  Advanced);

    for (const char* font : {":/fonts/Roboto-Italic.ttf", ":/fonts/Roboto-Bold.ttf",
                             ":/fonts/Roboto-Light.ttf", ":/fonts/Roboto-Medium.ttf",
                             ":/fonts/Roboto-Regular.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    // Needed although setFontFamily ran above: the family already had that value from the
    // initializer list, so the call returned early. Applying it here also comes after the font
    // files are registered, when the family name can be resolved.
    applyApplicationFont();
}

// Gives the application back the font it had before the first change, provided this is still the
// current instance; otherwise a newer Style would lose its font. The cast covers shutdown, when
// the QApplication may already be gone.
Style::~Style()
{
    if (m_ApplicationFontSet && m_self == this && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(m_ApplicationFont);
    if (m_self == this)
        m_self = nullptr;
}

// Returns null, after a log entry, when no Style exists, so callers have to be ready for that.
Style* Style::instance()
{
    if (!m_self)
        KWO_LOG(4) << "m_self" << " failed";
    return m_self;
}

QString Style::fontFamily() const { return m_FontFamily; }

// Prefers a downloaded sign-in background, but only in UCaaS mode and only if the file is really
// in the cache. The lookup is done anew on each call, so after the cache is cleared the built-in
// image comes back once logoSourceChanged makes the views ask again.
QString Style::logoSource() const
{
    if (Zelq::Setting::Settings::isDesktopUCaaSMode()) {
        const QUrl cached = Zelq::Utils::OnTheFlyBrandingCacheHelper::loginBgCacheFilePath();
        if (QFile::exists(cached.toLocalFile()))
            return cached.toString();
    }
    return QString::fromLatin1(kLoginBackground);
}

void Style::setFontFamilyProperty(const QString& family) { setFontFamily(family, false); }

// With force the font is applied and the signal sent even if the family is unchanged; importCsv
// uses that for the font row of a colour file.
void Style::setFontFamily(const QString& family, bool force)
{
    if (family == m_FontFamily && !force)
        return;
    m_FontFamily = family;
    applyApplicationFont();
    emit fontFamilyChanged();
}

// Windows, tooltips and message boxes take the style's family unless they name their own.
void Style::applyApplicationFont()
{
    if (m_FontFamily.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The original font is saved once, before the first change. Saving on each call would store
    // the style's own font and leave the destructor nothing to restore.
    if (!m_ApplicationFontSet) {
        m_ApplicationFont = QApplication::font();
        m_ApplicationFontSet = true;
    }
    // Starts from the current application font and swaps only the family, so size and weight stay
    // as they are.
    QFont font = QApplication::font();
    font.setFamily(m_FontFamily);
    QApplication::setFont(font);
}

// The one way to store a colour given as text. It replaces the whole entry, but carries over the
// default and the alpha of an existing one. The explicit mark is set only if asked for and the
// text is a real colour.
void Style::setColor(const QString& id, const QString& color, int level, bool notify,
                     bool markExplicit)
{
    const QColor current = getColor(id);
    // name() is lower-case "#rrggbb" without alpha, so the comparison is one of spelling:
    // "#FF0000" is not seen as equal to a stored red and simply runs through to the same colour. A
    // match leaves the entry as it is and sends no signal.
    if (current.isValid() && current.name() == color)
        return;

    // While the defaults are being built, text that is no colour is stored as an invalid colour on
    // purpose of the derived pass: applyColor fills such an entry from its source. Later on it is
    // logged and dropped, and the old colour stays.
    const bool parses = isColorText(color);
    if (!m_Initializing && !parses) {
        KWO_LOG(1) << "invalid color: " << color;
        return;
    }

    const auto existing = m_Colors.constFind(id);
    ColorEntry entry;
    entry.color = QColor(color);
    entry.isExplicit = markExplicit && parses;
    entry.level = level;
    // Shipped and branding colours become the value that setDefaults returns to; other changes
    // keep the earlier default.
    if (m_Initializing || m_ApplyingBranding)
        entry.defaultValue = color;
    else if (existing != m_Colors.constEnd())
        entry.defaultValue = existing->defaultValue;
    // Colour texts carry no alpha, so the old one is kept: a separator with alpha 25 that is set
    // to "#ff0000" becomes a red with alpha 25 and not a solid one.
    if (existing != m_Colors.constEnd())
        entry.color.setAlpha(existing->color.alpha());

    m_Colors.insert(id, entry);
    if (notify)
        signalColorsChanged();
}

QColor Style::getColor(QString id) const
{
    GUARD_RETURN_VALUE(id.length() && !id.contains(' '), QColor());
    const auto it = m_Colors.constFind(id);
    // The log entry is held back during construction, when setColor asks for ids that are not in
    // the table yet.
    if (!m_Initializing && (it == m_Colors.constEnd() || !it->color.isValid()))
        KWO_LOG(3) << "Unsupported color id: " << id;
    return it == m_Colors.constEnd() ? QColor() : it->color;
}

// Gives the entry "to" the colour of "from", which may be a colour text or another id, and the
// given opacity. An empty "from" changes the opacity alone. The check at the top only logs; an
// unknown target is still added to the table.
void Style::applyColor(const QString& to, const QString& from, double opacity)
{
    if (!(m_Colors.contains(to)
          && (from.isEmpty() || QColor(from).isValid() || m_Colors.value(from).color.isValid())))
        KWO_LOG(4) << "m_Colors.contains( to ) && ( from.isEmpty() || QColor( from ).isValid() || "
                      "m_Colors.value( from ).color.isValid() )"
                   << " failed";

    ColorEntry entry = m_Colors.value(to);
    // Colours set by the user, a colour file or branding are not overwritten by derived ones.
    if (!m_Initializing && entry.isExplicit)
        return;

    QColor color = entry.color;
    // In the first pass a shipped colour that is valid wins over its source and just receives the
    // opacity; only an entry without a valid colour is filled. In later passes the source applies
    // to entries that are not explicit.
    const bool sourceApplies = m_ApplyingBranding || !m_Initializing || !entry.color.isValid();
    // Both branches drop the alpha of the source, through rgb() or name(), so a colour derived
    // from a translucent one does not inherit its transparency.
    if (!from.isEmpty() && sourceApplies) {
        if (QColor::isValidColor(from))
            color = QColor(QColor(from).rgb());
        else
            color = QColor(m_Colors.value(from).color.name());
    }
    // The product is cut, not rounded: opacity 0.08 gives 20.4 and so alpha 20, and 0.1 gives 25.
    color.setAlpha(int(opacity * 255));

    entry.color = color;
    if (m_Initializing || m_ApplyingBranding)
        entry.defaultValue = color.name();
    m_Colors.insert(to, entry);
}

void Style::buildDefaultColors()
{
    // Defaults carry no explicit mark, so the derived colours follow dark mode, branding and
    // imports once the first pass after construction has run.
    for (const StyleDefaults::Entry& e : StyleDefaults::colors())
        setColor(QString::fromLatin1(e.id), QString::fromLatin1(e.color), e.level, false, false);
    applyDerivedColors(false);
    signalColorsChanged();
}

// Relative luminance from 0 for black to 1 for white. The channels are made linear before
// weighting, because stored values do not grow evenly with light; the weights add up to 1.
double Style::getLuminance(const QColor& color)
{
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF())
           + 0.0722 * linear(color.blueF());
}

// True when the dark text colour Gray100 would not read well on the given background. The
// background is the numerator, so the ratio is 21 for white under black text and sinks as the
// background darkens; one darker than the text gives less than 1 and counts as low too.
bool Style::hasLowContrastToText(const QColor& color) const
{
    const QColor text = m_Colors.value(QStringLiteral("Gray100")).color;
    return (getLuminance(color) + 0.05) / (getLuminance(text) + 0.05) < 4.5;
}

// Recomputes the derived colours from the table. The order of the rules is part of the logic,
// since some read what earlier ones wrote: PrimaryContentText comes before the chat texts,
// AppNotification before its background, and CallButton before the active list colours. Moving a
// rule above its source makes it use the value of the previous pass.
void Style::applyDerivedColors(bool notify)
{
    const bool dark = m_IsDarkMode;
    // A null dark source means "as light".
    const auto rule = [this, dark](const char* to, const char* light, const char* darkSource = nullptr,
                                   double opacity = 1.0) {
        const char* from = dark && darkSource ? darkSource : light;
        applyColor(QLatin1String(to), QLatin1String(from), opacity);
    };

    rule("LoginBackground", "PureWhite");
    // Asked only after LoginBackground has been written, so that the login text colours below are
    // chosen for the new background and not for the old one.
    const bool lb = hasLowContrastToText(getColor(QStringLiteral("LoginBackground")));
    rule("PrimaryText", "Gray100", "Gray10");
    rule("SecondaryText", "Gray70", "Gray40");
    // Dark mode, or a dark primary background in light mode, calls for light icons on it.
    const bool pb = dark || hasLowContrastToText(getColor(QStringLiteral("PrimaryBackground")));
    rule("NavIcon", pb ? "PureWhite" : "Gray90");
    const bool eq = getColor(QStringLiteral("PrimaryBackground")).rgba()
                    == getColor(QStringLiteral("SecondaryBackground")).rgba();
    const bool sb = dark && hasLowContrastToText(getColor(QStringLiteral("SecondaryBackground")));
    {
        // If both backgrounds are the same, the secondary background would vanish as an icon
        // colour on the primary one, so the normal icon colour is used. In dark mode a dark
        // secondary background gives way to white for the same reason.
        const char* light = eq ? "NavIcon" : "SecondaryBackground";
        rule("SelectedNavIcon", light, sb ? "PureWhite" : light);
    }
    rule("SelectedNavIconBackground", "PrimaryBackground", "Gray100");
    rule("Icon", "Gray80", "Gray30");
    rule("SelectedIcon", "PrimaryButton");
    rule("AccentText", "PrimaryButton");
    rule("AvatarBackground", "Gray30");
    rule("AvatarIcon", "Gray80");
    rule("SelectedTab", "Gray30", "Gray70");
    rule("PrimaryButtonReverse", "PureWhite");
    rule("PrimarySeparator", "PureBlack", "PureWhite", 0.1);
    rule("HighlightedBackground", "PrimaryButton", nullptr, 0.08);
    rule("CallBackground", "PureWhite", "Gray80");
    rule("ContentBackground", "PureWhite", "Gray80");
    rule("MainBackground", "Gray10", "Gray90");
    rule("PrimaryContentText", "Gray100", "Gray10");
    rule("SecondaryContentText", "Gray70", "Gray40");
    rule("IncomingChatText", "PrimaryContentText");
    rule("OutgoingChatText", "PrimaryContentText");
    rule("Headers", "Gray50");
    rule("Separators", "PureBlack", "PureWhite", 0.1);
    rule("BadgeBackground", "SymbolicRed");
    rule("BadgeText", "PureWhite");
    rule("UnselectedTabBackground", "Gray10", "Gray90");
    rule("UnselectedTabText", "PrimaryContentText");
    rule("AppNotification", "SymbolicOrange");
    rule("AppNotificationBackground", "AppNotification", nullptr, 0.08);
    rule("AppNotificationText", "SecondaryContentText");
    rule("AccentUnread", "PureBlack", "PureWhite");
    rule("AccentMissedCalls", "SymbolicRed");
    rule("AccentSearchResults", "PrimaryButton");
    rule("PrimaryLoginText", lb ? "Gray10" : "Gray100");
    rule("SecondaryLoginText", lb ? "Gray40" : "Gray70");
    rule("LoginCheckBox", lb ? "Gray70" : "Gray30");
    rule("LoginTextSelected", "PrimaryButton");
    // The field takes the background's side, so the login text (chosen against the background)
    // reads on it too.
    rule("LoginCellBackground", lb ? "PureBlack" : "PureWhite");
    rule("CallButton", "TertiaryBackground");
    rule("CallButtonReverse", "PureWhite");
    rule("ChatButton", "ChatBackground");
    rule("ChatButtonReverse", "PureWhite");
    rule("CallControlButton", "Gray80", "Gray70");
    rule("CallControlButtonSelected", "PrimaryButton");
    rule("CallControlButtonReverse", "PureWhite");
    rule("MainHeaderButton", "PureWhite");
    rule("MainHeaderButtonIcon", "Gray80");
    rule("SearchBackground", "PureBlack", "PureWhite", 0.08);
    rule("SearchBackgroundFocus", "PureBlack", "PureWhite", 0.16);
    rule("InfoButton", "Gray60");
    rule("InfoButtonReverse", "PureWhite");
    rule("FileAvatarBackground", "Gray30", "Gray60");
    rule("WidgetOn", "PrimaryButton");
    rule("WidgetOff", "Gray30");
    rule("WidgetReverse", "PrimaryButtonReverse");
    rule("TooltipBackground", "Gray80");
    rule("TooltipText", "PureWhite");
    rule("ToasterBackground", "Gray20", "Gray90", 0.92);
    rule("ToasterOutline", "Gray10", "Gray80");
    rule("ToasterText", "Gray100", "Gray10");
    rule("NotificationBackground", "PureBlack", nullptr, 0.8);
    rule("NotificationOutline", "PureBlack", nullptr, 0.2);
    rule("NotificationText", "PureWhite");
    rule("DimmedText", "Gray50", nullptr, 0.8);
    rule("DisabledText", "Gray50", nullptr, 0.4);
    rule("DisabledBackground", "Gray60", nullptr, 0.2);
    rule("ErrorText", "SymbolicRed");
    rule("SharingBarText", pb ? "PureWhite" : "Gray90");
    rule("SharingBarBackground", "PrimaryBackground");
    rule("ScrollBar", "Gray60", nullptr, 0.8);
    rule("ListHoverBackground", "CellSelectedBackground", nullptr, 0.08);
    rule("ListSelectedBackground", "CellSelectedBackground", nullptr, 0.16);
    rule("ErrorBackground", "SymbolicRed", nullptr, 0.12);
    rule("HoverBackground", "PureBlack", "PureWhite", 0.12);
    rule("ActiveListHoverBackground", "CallButton", nullptr, 0.08);
    rule("ActiveListSelectedBackground", "CallButton", nullptr, 0.16);
    rule("ActiveListBackgroundMask", "PureBlack", "PureWhite", 0.08);

    if (notify && !m_Initializing)
        emit colorsChanged();
}

// Meant for a single change by the user: the entry keeps its level, an unknown id gets level 0,
// and the explicit mark protects the choice from the derived pass that follows. That pass then
// carries the new colour on to whatever is derived from it.
void Style::changeColor(QString colorId, QString color)
{
    const auto it = m_Colors.constFind(colorId);
    const int level = it == m_Colors.constEnd() ? 0 : it->level;
    setColor(colorId, color, level, true, true);
    applyDerivedColors(true);
}

void Style::setDefaults(int level, bool signalChange)
{
    // The loop runs over a copy because setColor inserts into m_Colors; the copy is cheap, as QMap
    // shares its data until one side is written.
    const QMap<QString, ColorEntry> snapshot = m_Colors;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        // Writes the default without an explicit mark, so a colour that was changed before can
        // follow its source again.
        if (it->level <= level)
            setColor(it.key(), it->defaultValue, it->level, false, false);
    }
    if (level < Advanced)
        applyDerivedColors(signalChange);
    setFontFamily(QString::fromLatin1(kDefaultFontFamily), false);
    if (signalChange)
        signalColorsChanged();
}

void Style::invertAll(int level)
{
    const QMap<QString, ColorEntry> snapshot = m_Colors;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        if (it->level > level)
            continue;
        ColorEntry entry = it.value();
        // Flips red, green and blue and leaves the alpha byte alone: "#102030" becomes "#efdfcf".
        // Defaults and explicit marks stay untouched, so setDefaults can undo the inversion.
        entry.color = QColor::fromRgba(entry.color.rgba() ^ 0x00FFFFFFu);
        m_Colors.insert(it.key(), entry);
    }
    if (level < Advanced)
        applyDerivedColors(false);
    signalColorsChanged();
}

// Gives each visible entry up to the level its own random colour. The entries are marked explicit,
// since otherwise the derived pass at the end would replace many of them.
void Style::randomizeAll(int level)
{
    QSet<QRgb> drawn;
    const QMap<QString, ColorEntry> snapshot = m_Colors;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        // A fully transparent entry would stay invisible, as setColor keeps the alpha, so no
        // colour is spent on it.
        if (it->level > level || it->color.alpha() == 0)
            continue;
        QRgb rgb;
        // Draws again until the colour is new in this run, so that no two entries share one and
        // each can be told apart on screen.
        do {
            rgb = qRgb(0, 0, 0) | (m_Random.generate() & 0xFFFFFFu);
        } while (drawn.contains(rgb));
        drawn.insert(rgb);
        setColor(it.key(), QColor(rgb).name(), it->level, false, true);
    }
    if (level < Advanced)
        applyDerivedColors(false);
    signalColorsChanged();
}

// Only the derived colours depend on the mode, so the shipped base colours and explicit entries
// stay as they are.
void Style::setDarkMode(bool dark)
{
    if (dark == m_IsDarkMode)
        return;
    m_IsDarkMode = dark;
    applyDerivedColors(false);
    signalColorsChanged();
}

// The ratio decides which folder getRetinaPrefix names; the colour signal serves to announce the
// change.
void Style::setPixelRatio(double ratio, bool notify)
{
    m_PixelRatio = ratio;
    if (notify)
        signalColorsChanged();
}

QStringList Style::colorNames(int level) const
{
    QStringList names;
    for (auto it = m_Colors.cbegin(); it != m_Colors.cend(); ++it) {
        if (it->level <= level)
            names << it.key();
    }
    return names;
}

// The names are "#rrggbb", so the alpha of translucent entries is not part of the map.
QVariantMap Style::getColorMap() const
{
    QVariantMap map;
    for (auto it = m_Colors.cbegin(); it != m_Colors.cend(); ++it)
        map.insert(it.key(), it->color.name());
    return map;
}

void Style::signalColorsChanged()
{
    if (sharedEngineExists())
        emit colorsChanged();
}

Style::ColorEntry Style::colorEntry(const QString& id) const { return m_Colors.value(id); }

// Colour files, branding colours and image colour groups.

void Style::colorsCsvFilePathChanged(QUrl filename) { importCsv(filename, Advanced); }

// Reads a colour file at a given level: rows for ids above that level are skipped, and an id not
// yet in the table counts as Advanced. If branding is off or the file cannot be opened, nothing
// changes and no signal is sent. Colours are marked explicit, so later derived passes leave them
// alone.
void Style::importCsv(QUrl filename, int level)
{
    if (!Zelq::Setting::Settings::isOnTheFlyBrandingEnabled())
        return;
    QFile file(filename.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return;

    const QString font = fontKey();
    const QVariantMap entries = ColorCsv::parse(file.readAll());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString value = it.value().toString();
        if (it.key() == font) {
            // The font row is no colour and must not reach setColor, which would log and drop it.
            // The row of the other platform gets no such treatment.
            setFontFamily(value, true);
            continue;
        }
        const auto existing = m_Colors.constFind(it.key());
        const int entryLevel = existing == m_Colors.constEnd() ? int(Advanced) : existing->level;
        if (level >= entryLevel)
            setColor(it.key(), value, entryLevel, false, true);
    }
    if (level < Advanced)
        applyDerivedColors(false);
    signalColorsChanged();
}

// Writes the colours up to a level without their alpha; an import puts them back on entries that
// keep their own alpha, so nothing is lost between tables with the same opacities.
void Style::exportCsv(QUrl filename, bool exportFont, int level)
{
    QMap<QString, QString> entries;
    for (const QString& id : colorNames(level))
        entries.insert(id, getColor(id).name());
    if (exportFont) {
        entries.insert(QStringLiteral("defaultFontFamilyMac"), m_FontFamily);
        entries.insert(QStringLiteral("defaultFontFamilyWin"), m_FontFamily);
    }
    writeCsv(entries, filename);
}

void Style::writeCsv(const QMap<QString, QString>& entries, const QUrl& file)
{
    QFile out(file.toLocalFile());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    out.write(ColorCsv::generate(entries));
}

// Makes a set of branding colours the new defaults. In UCaaS mode they are also written to the
// cache file, which the constructor imports at the next start.
void Style::setOnTheFlyBrandingColors(QMap<QString, QString> colors)
{
    if (!Zelq::Setting::Settings::isOnTheFlyBrandingEnabled())
        return;
    if (Zelq::Setting::Settings::isDesktopUCaaSMode())
        writeCsv(colors, Zelq::Utils::OnTheFlyBrandingCacheHelper::onTheFlyBrandingColorsCSVFilePath());

    // Goes back to the stored defaults first, so that single changes made before do not mix with
    // the branding.
    setDefaults(Advanced, false);
    // While this is set, setColor and applyColor record each value they store as the default too.
    // It has to stay on through the derived pass, or the derived colours would keep their former
    // defaults.
    m_ApplyingBranding = true;
    for (auto it = colors.cbegin(); it != colors.cend(); ++it) {
        const auto existing = m_Colors.constFind(it.key());
        const int level = existing == m_Colors.constEnd() ? int(Advanced) : existing->level;
        setColor(it.key(), it.value(), level, false, true);
    }
    applyDerivedColors(false);
    m_ApplyingBranding = false;
    signalColorsChanged();
}

void Style::resetOnTheFlyBranding()
{
    Zelq::Utils::OnTheFlyBrandingCacheHelper::clearCachedContents();
    // Branding made its colours the defaults; give the shipped table back its own, so a later
    // reset to defaults does not bring the cleared branding back.
    for (const StyleDefaults::Entry& e : StyleDefaults::colors()) {
        const auto it = m_Colors.find(QString::fromLatin1(e.id));
        if (it == m_Colors.end())
            continue;
        it->defaultValue = QString::fromLatin1(e.color);
        it->isExplicit = false;
    }
    // The marks were cleared just above, since applyColor would otherwise skip those entries and
    // leave them out of the derived pass that runs in here.
    buildDefaultColors();
    emit logoSourceChanged();
}

// Reads which colour ids belong to which images. Each group names an id for each image state and
// lists its images; every image is stored under its base name, so a later image with the same base
// replaces the earlier one. A file that cannot be read or parsed leaves the table empty.
void Style::readImageColors()
{
    QFile colorGroupingsFile(QString::fromLatin1(kColorGroupingsFile));
    GUARD_RETURN(colorGroupingsFile.exists());
    if (!colorGroupingsFile.open(QIODevice::ReadOnly)) {
        KWO_LOG(3) << "Reading " << kColorGroupingsFile << " failed";
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(colorGroupingsFile.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        KWO_LOG(3) << "Parsing " << kColorGroupingsFile << " failed with error: "
                   << parseError.errorString();
    GUARD_RETURN(parseError.error == QJsonParseError::NoError);

    const QJsonObject groups = document.object();
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        const QJsonObject g = group.value().toObject();
        ImageColors colors;
        colors.normal = g.value(QLatin1String("color_normal")).toString();
        colors.active = g.value(QLatin1String("color_active")).toString();
        colors.hover = g.value(QLatin1String("color_hover")).toString();
        colors.activeHover = g.value(QLatin1String("color_active_hover")).toString();
        const QJsonArray images = g.value(QLatin1String("input_images")).toArray();
        for (const QJsonValue& image : images) {
            // The same object is reused for all images of the group; only the path differs, and
            // the insert stores a copy.
            colors.sourcePath = image.toString();
            m_ImageColors.insert(getImageBase(colors.sourcePath), colors);
        }
    }
}

bool Style::isBrandedImage(const QString& imagePath) const
{
    return m_ImageColors.contains(getImageBase(imagePath));
}

// The state is read from the end of the file name and the id found for it is looked up in the
// current table, so the result follows colour changes. An image outside the groups gives opaque
// black.
QColor Style::getImageColor(const QString& imagePath) const
{
    GUARD_RETURN_VALUE(isBrandedImage( imagePath ), QColor(0, 0, 0, 255));
    const ImageColors colors = m_ImageColors.value(getImageBase(imagePath));
    QString id;
    // "_active_hover.png" also ends in "_hover.png" and so has to be tested before it; the other
    // way round an active, hovered image would get the plain hover colour.
    if (imagePath.endsWith(QLatin1String("_active.png")))
        id = colors.active;
    else if (imagePath.endsWith(QLatin1String("_active_hover.png")))
        id = colors.activeHover;
    else if (imagePath.endsWith(QLatin1String("_hover.png")))
        id = colors.hover;
    else
        id = colors.normal;
    return getColor(id);
}

QString Style::getOriginalImagePath(const QString& imageBase) const
{
    GUARD_RETURN_VALUE(isBrandedImage( imageBase ), QString());
    return m_ImageColors.value(getImageBase(imageBase)).sourcePath;
}

// Reduces the variants of an image to one key: "call_active_hover.png" and "call_normal.png" both
// become "call". The directory stays part of the key, and the suffixes are removed wherever they
// occur in the path, so directory names must not contain them if they are to be kept.
QString Style::getImageBase(const QString& path)
{
    QString base = path;
    base.remove(QLatin1String(".png"));
    base.remove(QLatin1String("_hover"));
    base.remove(QLatin1String("_active"));
    base.remove(QLatin1String("_normal"));
    return base;
}

QString Style::getRetinaPrefix() const
{
    return m_PixelRatio > 1.0 ? QStringLiteral("retina/") : QString();
}

} // namespace QML
