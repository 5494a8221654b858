/*
 * Converts between a byte buffer of comma-separated pairs and a map. The two directions share no
 * state, and generate() leaves out what parse() could not read back.
 */
#include "color_csv.h"

#include <QRegularExpression>
#include <QStringList>

namespace QML {

QVariantMap ColorCsv::parse(const QByteArray& bytes)
{
    // Each character splits on its own, so CR LF leaves an empty piece between its two characters,
    // which SkipEmptyParts drops.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    QVariantMap result;
    const QStringList lines = QString::fromUtf8(bytes).split(lineEnd, Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        // "a" gives one part and "a,b,c" three, so both are skipped; "a," gives two and stores an
        // empty value.
        if (parts.size() != 2)
            continue;
        result.insert(parts.at(0), parts.at(1));
    }
    return result;
}

QByteArray ColorCsv::generate(const QMap<QString, QString>& entries)
{
    const auto writable = [](const QString& text) {
        return !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('\r'))
               && !text.contains(QLatin1Char('\n'));
    };
    QString text;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!writable(it.key()) || !writable(it.value()))
            continue;
        text += it.key() + QLatin1Char(',') + it.value() + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace QML
