#include "libqml/utils/qml_helper.h"

#include <QFontMetrics>
#include <QRegularExpression>

namespace QML {

QmlHelper::QmlHelper(QObject* parent) : QObject(parent) {}

QString QmlHelper::addHrefs(const QString& text) const
{
    static const QRegularExpression urlPattern(
        QStringLiteral("\\b(?:https?://|www\\.)[^\\s<>\"]+"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch match = urlPattern.match(result, from);
        if (!match.hasMatch())
            break;
        const QString found = match.captured();
        const QString link = QStringLiteral("<a href=\"%1\">%2</a>").arg(found.toHtmlEscaped(), found);
        result.replace(match.capturedStart(), match.capturedLength(), link);
        // Go on after the inserted link, so its own address is not matched again.
        from = match.capturedStart() + link.size() + 1;
    }
    return result;
}

// Tokens are not expanded yet: the address comes back as it was.
QString QmlHelper::resolvePrivacyPolicyUrl(const QString& url) const { return url; }

int QmlHelper::calcTextWidth(const QString& text, const QFont& font) const
{
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace QML
