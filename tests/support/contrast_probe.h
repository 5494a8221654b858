#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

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

} // namespace TestSupport
