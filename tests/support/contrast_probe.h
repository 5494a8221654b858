#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QStringList>

#include <cmath>

namespace TestSupport {

// WCAG relative luminance and contrast ratio, written out here so a test does not trust the
// code it checks.
inline double relativeLuminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a) + 0.05;
    const double lb = relativeLuminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// What a rendered text box shows: its background (the commonest pixel) and the pixel that
// stands out most from it (a glyph's core).
struct ContrastProbe
{
    QColor background;
    QColor ink;
    double ratio = 1.0;

    static ContrastProbe measure(const QImage& image, const QRect& area)
    {
        ContrastProbe probe;
        const QRect r = area.intersected(image.rect());
        QHash<QRgb, int> counts;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++counts[image.pixel(x, y) | 0xff000000u];
        int best = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > best) {
                best = it.value();
                probe.background = QColor::fromRgb(it.key());
            }
        }
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const QColor c = QColor::fromRgb(it.key());
            const double ratio = contrastRatio(c, probe.background);
            if (ratio > probe.ratio) {
                probe.ratio = ratio;
                probe.ink = c;
            }
        }
        return probe;
    }
};

// Every shown text of an enabled item of a rendered Qt Quick scene whose glyphs stand out
// from their background by less than minimum: one line each, naming the item, its text and the measured colours.
// image is a grab of the scene whose content item is root, `scale` times its size.
inline void collectLowContrast(QQuickItem* item, const QImage& image, double minimum, QStringList& lines,
                               int scale = 1)
{
    if (!item || !item->isVisible() || item->opacity() <= 0.0)
        return;
    const QVariant text = item->property("text");
    const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextInput")
                        || item->inherits("QQuickTextEdit");
    // Disabled controls are exempt, as the accessibility guidelines have it.
    if (isText && item->isEnabled() && !text.toString().trimmed().isEmpty() && item->width() > 0
        && item->height() > 0) {
        // Where the text is drawn, cut by every clipping ancestor.
        QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
            if (up->clip())
                area &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
        const QRect box = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect().intersected(image.rect());
        if (box.width() > 2 && box.height() > 2) {
            const ContrastProbe probe = ContrastProbe::measure(image, box);
            if (probe.ratio < minimum)
                lines << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                             .arg(item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                               : item->objectName(),
                                  text.toString().left(40), probe.ink.name(), probe.background.name())
                             .arg(probe.ratio, 0, 'f', 2);
        }
    }
    for (QQuickItem* child : item->childItems())
        collectLowContrast(child, image, minimum, lines, scale);
}

inline QStringList lowContrastTexts(QQuickItem* root, const QImage& image, double minimum = 4.5, int scale = 1)
{
    QStringList lines;
    collectLowContrast(root, image, minimum, lines, scale);
    return lines;
}

} // namespace TestSupport
