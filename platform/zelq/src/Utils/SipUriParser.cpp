#include <Zelq/Utils/SipUriParser.h>

#include <QRegularExpression>
#include <QStringList>

namespace Zelq {
namespace Utils {

namespace {

// The address without a display name: the text of the last <...>, else all of it.
QString addressPart(const QString& text)
{
    const int open = text.lastIndexOf(QLatin1Char('<'));
    if (open < 0)
        return text;
    QString inner = text.mid(open + 1);
    const int close = inner.indexOf(QLatin1Char('>'));
    return close < 0 ? inner : inner.left(close);
}

// The text before its first ';' or '?' from `from` on, trimmed.
QString cutAtParams(const QString& text, int from)
{
    static const QRegularExpression paramsOrHeaders(QStringLiteral("[;?]"));
    const int end = text.indexOf(paramsOrHeaders, from);
    return (end < 0 ? text : text.left(end)).trimmed();
}

// user@host with schemes, parameters and headers removed. The user part may hold ';' and '?'
// of its own and ends at the '@', so the parameters are looked for after it.
QString bareAddress(const QString& uri)
{
    static const QStringList schemes = {QStringLiteral("sips:"), QStringLiteral("sip:"),
                                        QStringLiteral("tel:")};
    QString address = addressPart(uri.trimmed());
    for (bool stripped = true; stripped;) {
        address = address.trimmed();
        stripped = false;
        for (const QString& scheme : schemes) {
            if (address.startsWith(scheme, Qt::CaseInsensitive)) {
                address.remove(0, scheme.size());
                stripped = true;
            }
        }
    }
    return cutAtParams(address, address.indexOf(QLatin1Char('@')) + 1);
}

bool isPhoneNumber(const QString& user)
{
    bool digit = false;
    for (int i = 0; i < user.size(); ++i) {
        const QChar c = user.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (c == QLatin1Char('+') ? i != 0 : !QStringLiteral("-(). ").contains(c))
            return false;
    }
    return digit;
}

// The host without its ports.
QString hostPart(QString host)
{
    static const QRegularExpression port(QStringLiteral(":[0-9]*\\z"));
    for (int before = -1; before != host.size();) {
        before = host.size();
        host = host.trimmed();
        host.remove(port);
    }
    return host;
}

} // namespace

SipUriParser::SipUriParser(const Configuration::Config*) {}

QString SipUriParser::matchableUri(const QString& uri) const
{
    const QString address = bareAddress(uri).toLower();
    const int at = address.indexOf(QLatin1Char('@'));
    const QString host = at < 0 ? QString() : hostPart(address.mid(at + 1));
    // Without a host the form is a user alone, which ends at its first ';' or '?'.
    const QString user = at < 0 ? address : host.isEmpty() ? cutAtParams(address.left(at), 0)
                                                           : address.left(at).trimmed();
    if (user.isEmpty())
        return QString();
    // A number's own parameters (";isub=", ";phone-context=") leave the party the same.
    const QString number = user.section(QLatin1Char(';'), 0, 0);
    if (isPhoneNumber(number)) {
        QString digits = number.startsWith(QLatin1Char('+')) ? QStringLiteral("+") : QString();
        for (const QChar c : number) {
            if (c.isDigit())
                digits += c;
        }
        return digits;
    }
    return host.isEmpty() ? user : user + QLatin1Char('@') + host;
}

QString SipUriParser::displayNameFromUri(const QString& uri) const
{
    const QString text = uri.trimmed();
    const int open = text.lastIndexOf(QLatin1Char('<'));
    if (open > 0) {
        QString name = text.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\"")).trimmed();
        if (!name.isEmpty())
            return name;
    }
    const QString address = bareAddress(text);
    const int at = address.indexOf(QLatin1Char('@'));
    return (at < 0 ? address : address.left(at)).trimmed();
}

QString SipUriParser::displayNameFromUri(const Kwo::Sip::UriPtr& uri) const
{
    if (!uri)
        return QString();
    const QString name = uri->DisplayName().toString().trimmed();
    return name.isEmpty() ? uri->Username().toString().trimmed() : name;
}

} // namespace Utils
} // namespace Zelq
