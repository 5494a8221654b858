/*
 * Turns a telephone link into text for the dialpad. setUri() hands the link to dialString(), which
 * returns either a bare number or an empty string. That empty string stands for every kind of
 * rejection, and setUri() chooses between its two signals by it.
 */
#include <Zelq/Communications/ProtocolUriSchemeHandler.h>

#include "Simulation/Parts.h"

#include <QUrl>

namespace Zelq {
namespace Communications {

namespace {
// Longer numbers are not dial strings of any plan.
const int kMaxDialLength = 64;
} // namespace

ProtocolUriSchemeHandler::ProtocolUriSchemeHandler(QObject* parent) : QObject(parent) {}

QString ProtocolUriSchemeHandler::dialString(const QString& uri)
{
    const int colon = uri.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QString();
    const QString scheme = uri.left(colon).trimmed();
    if (scheme.compare(QLatin1String("tel"), Qt::CaseInsensitive) != 0
        && scheme.compare(QLatin1String("callto"), Qt::CaseInsensitive) != 0
        && scheme.compare(QLatin1String("torvo"), Qt::CaseInsensitive) != 0)
        return QString();

    // Escapes are decoded before the cut at ; and ?, so an escaped separator ends the number too.
    // For example, "tel:+1%20(555)%20010-2" comes out as "+15550102".
    QString rest = QUrl::fromPercentEncoding(uri.mid(colon + 1).toUtf8()).trimmed();
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    // Parameters (";phone-context=...", "?...") are not part of the number.
    for (const QChar stop : {QLatin1Char(';'), QLatin1Char('?')}) {
        const int at = rest.indexOf(stop);
        if (at >= 0)
            rest.truncate(at);
    }
    QString number;
    bool hasDigit = false;
    for (const QChar c : qAsConst(rest)) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.')
            || c == QLatin1Char('(') || c == QLatin1Char(')'))
            continue;
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // A plus counts only while nothing has been kept yet: "(+49" passes, "4+9" rejects the
        // whole link.
        const bool plus = c == QLatin1Char('+') && number.isEmpty();
        if (!digit && !plus && c != QLatin1Char('*') && c != QLatin1Char('#'))
            return QString();
        hasDigit = hasDigit || digit;
        number += c;
        if (number.size() > kMaxDialLength)
            return QString();
    }
    // Text such as "*#" passes the loop but has no digit to dial.
    return hasDigit ? number : QString();
}

void ProtocolUriSchemeHandler::setUri(const QString& uri)
{
    const QString number = dialString(uri);
    // Recorded before the check, so a rejected link is logged as well, with an empty number.
    Simulation::recordRequest(QStringLiteral("protocolUri.setUri"),
                               {{QStringLiteral("uri"), uri}, {QStringLiteral("number"), number}});
    if (number.isEmpty()) {
        emit invalidLinkError();
        return;
    }
    emit showDialpadWithText(number);
}

} // namespace Communications
} // namespace Zelq
