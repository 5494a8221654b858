#include "Utils/log_redaction.h"

#include <QUrl>

namespace Utils {
namespace LogRedaction {

QString link(const QString& text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    // A scheme is short and plain; anything else is not one and stays out of the log.
    QString scheme;
    if (colon > 0 && colon <= 12) {
        scheme = text.left(colon + 1);
        for (const QChar c : scheme.left(colon)) {
            if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-')
                  || c == QLatin1Char('.'))) {
                scheme.clear();
                break;
            }
        }
    }
    return scheme + QStringLiteral("<%1 characters>").arg(text.size() - scheme.size());
}

QString link(const QUrl& url)
{
    return link(url.toString(QUrl::FullyEncoded));
}

} // namespace LogRedaction
} // namespace Utils
