// A colour file chosen by the user, or the branding cache, read back.
#include "libqml/utils/color_csv.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QVariantMap parsed = QML::ColorCsv::parse(bytes);

    QMap<QString, QString> entries;
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it) {
        const QString value = it.value().toString();
        // A line never carries a line end, and splits at exactly one comma.
        for (const QString& part : {it.key(), value}) {
            if (part.contains(QLatin1Char('\r')) || part.contains(QLatin1Char('\n'))
                || part.contains(QLatin1Char(',')))
                std::abort();
        }
        entries.insert(it.key(), value);
    }
    // What was read is written back to the same entries.
    if (QML::ColorCsv::parse(QML::ColorCsv::generate(entries)) != parsed)
        std::abort();
    return 0;
}
