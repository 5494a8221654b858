#include <Kwo/Sip/Uri.h>

#include <QScopedPointer>

namespace Kwo {
namespace Core {
namespace Refcounting {

SmartPtr<Sip::Uri>::SmartPtr(Sip::Uri* uri) : m_Uri(uri) {}

} // namespace Refcounting
} // namespace Core

namespace Sip {

namespace {

// Parts found in an address are empty, never null, so that only a missing display name
// reads as null.
Bytes part(const QByteArray& bytes) { return bytes.isNull() ? Bytes("") : Bytes(bytes); }

bool isSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-'
           || c == '.';
}

// The scheme written before the first ':' when that ':' comes before any '@'; null without one.
QByteArray schemeOf(const QByteArray& address)
{
    const int colon = address.indexOf(':');
    const int at = address.indexOf('@');
    if (colon <= 0 || (at >= 0 && at < colon))
        return {};
    const QByteArray scheme = address.left(colon);
    for (char c : scheme) {
        if (!isSchemeChar(c))
            return {};
    }
    const char first = scheme.at(0);
    return (first >= '0' && first <= '9') || first == '+' ? QByteArray() : scheme.toLower();
}

// No blanks, control characters or the delimiters of a header around a host name.
bool isHostText(const QByteArray& host)
{
    for (char c : host) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '<' || c == '>' || c == '"' || c == '@' || c == 0x7f)
            return false;
    }
    return true;
}

// A dialled number may hold blanks; brackets belong to IPv6 hosts only.
bool isUserText(const QByteArray& user)
{
    QByteArray withoutBlanks = user;
    return !user.contains('[') && !user.contains(']') && isHostText(withoutBlanks.replace(' ', QByteArray()));
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A quoted name from just after its opening quote; false when it never closes.
bool readQuoted(const QByteArray& text, int* pos, QByteArray* name)
{
    for (int i = *pos; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\\' && i + 1 < text.size()) {
            name->append(text.at(++i));
        } else if (c == '"') {
            *pos = i + 1;
            return true;
        } else {
            name->append(c);
        }
    }
    return false;
}

} // namespace

UriPtr Uri::parse(const Bytes& text)
{
    const QByteArray whole = text.toByteArray().trimmed();
    if (whole.isEmpty())
        return {};
    QScopedPointer<Uri> uri(new Uri);
    QByteArray rest = whole;
    if (whole.startsWith('"')) {
        QByteArray name("");
        int pos = 1;
        if (!readQuoted(whole, &pos, &name))
            return {};
        uri->m_DisplayName = Bytes(name);
        rest = whole.mid(pos).trimmed();
        if (!rest.startsWith('<'))
            return {};
    } else if (const int open = whole.indexOf('<'); open >= 0) {
        const QByteArray token = whole.left(open).trimmed();
        if (!token.isEmpty())
            uri->m_DisplayName = Bytes(token);
        rest = whole.mid(open);
    }
    if (rest.startsWith('<')) {
        const int close = rest.indexOf('>');
        if (close < 0)
            return {};
        // What follows '>' are the header's own parameters, not the address's.
        rest = rest.mid(1, close - 1).trimmed();
    }
    if (!uri->parseAddress(rest))
        return {};
    return UriPtr(uri.take());
}

bool Uri::parseAddress(const QByteArray& text)
{
    QByteArray address = text;
    // The user part may hold '?' and ';' of its own; an unescaped '@' stands nowhere but after
    // it, so the headers begin at the first '?' behind that '@'.
    if (const int headers = address.indexOf('?', address.indexOf('@') + 1); headers >= 0)
        address.truncate(headers);
    const QByteArray scheme = schemeOf(address);
    if (!scheme.isNull()) {
        if (scheme != "sip" && scheme != "sips" && scheme != "tel")
            return false;
        address = address.mid(scheme.size() + 1);
    }
    m_Scheme = part(scheme.isNull() ? QByteArray("sip") : scheme);

    QByteArray hostAndParams;
    const int at = address.indexOf('@');
    if (scheme == "tel" || (at < 0 && scheme.isNull())) {
        // A number (or a bare name) with parameters and no host.
        const int semicolon = address.indexOf(';');
        m_Username = part(semicolon < 0 ? address : address.left(semicolon));
        m_Host = part(QByteArray(""));
        // Without a scheme a ':' can only be a scheme this reader does not know.
        if (scheme.isNull() && m_Username.toByteArray().contains(':'))
            return false;
        hostAndParams = semicolon < 0 ? QByteArray() : address.mid(semicolon);
    } else {
        const QByteArray userInfo = at < 0 ? QByteArray("") : address.left(at);
        // A password after the user name is never kept.
        m_Username = part(userInfo.left(userInfo.indexOf(':') < 0 ? userInfo.size() : userInfo.indexOf(':')));
        hostAndParams = address.mid(at + 1);
        const int semicolon = hostAndParams.indexOf(';');
        QByteArray hostPort = semicolon < 0 ? hostAndParams : hostAndParams.left(semicolon);
        hostAndParams = semicolon < 0 ? QByteArray() : hostAndParams.mid(semicolon);
        int portAt = hostPort.lastIndexOf(':');
        if (hostPort.startsWith('[')) {
            const int close = hostPort.indexOf(']');
            if (close < 0)
                return false;
            portAt = close + 1 < hostPort.size() && hostPort.at(close + 1) == ':' ? close + 1 : -1;
            if (portAt < 0 && close + 1 != hostPort.size())
                return false;
        }
        if (portAt >= 0) {
            const QByteArray port = hostPort.mid(portAt + 1);
            bool ok = false;
            const int value = port.toInt(&ok);
            if (!ok || value < 0 || value > 65535 || port.startsWith('+') || port.startsWith('-'))
                return false;
            m_Port = value;
            hostPort.truncate(portAt);
        }
        hostPort = hostPort.trimmed();
        // Only a bracketed IPv6 host may hold ':'.
        if ((!hostPort.startsWith('[') && hostPort.contains(':')) || !isHostText(hostPort)
            || (at >= 0 && hostPort.isEmpty()))
            return false;
        m_Host = part(hostPort);
    }
    if ((m_Username.isEmpty() && m_Host.isEmpty()) || !isUserText(m_Username.toByteArray()))
        return false;
    for (const QByteArray& param : hostAndParams.split(';')) {
        const QByteArray trimmed = param.trimmed();
        if (trimmed.isEmpty())
            continue;
        const int equals = trimmed.indexOf('=');
        m_Params.append({part(equals < 0 ? trimmed : trimmed.left(equals).trimmed()),
                         part(equals < 0 ? QByteArray("") : trimmed.mid(equals + 1).trimmed())});
    }
    return true;
}

Bytes Uri::Param(const QByteArray& name) const
{
    for (const QPair<Bytes, Bytes>& param : m_Params) {
        if (param.first.toByteArray().compare(name, Qt::CaseInsensitive) == 0)
            return param.second;
    }
    return {};
}

Bytes UrlDecode(const Bytes& text)
{
    if (text.isNull())
        return {};
    const QByteArray& in = text.toByteArray();
    QByteArray out("");
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        if (in.at(i) == '%' && i + 2 < in.size()) {
            const int high = hexValue(in.at(i + 1));
            const int low = hexValue(in.at(i + 2));
            if (high >= 0 && low >= 0) {
                out.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.append(in.at(i));
    }
    return Bytes(out);
}

QString userPartOf(QString address)
{
    address = address.trimmed();
    if (address.contains(QLatin1Char('<')))
        address = address.section(QLatin1Char('<'), -1).section(QLatin1Char('>'), 0, 0);
    for (const char* scheme : {"sips:", "sip:", "tel:"}) {
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) {
            address = address.mid(int(qstrlen(scheme)));
            break;
        }
    }
    // Up to the '@' when there is one: a user part may hold ';' of its own.
    if (address.contains(QLatin1Char('@')))
        return address.section(QLatin1Char('@'), 0, 0);
    return address.section(QLatin1Char(';'), 0, 0);
}

} // namespace Sip
} // namespace Kwo

QString UTQS(const Kwo::Sip::UriPtr& uri, bool withParams)
{
    if (!uri)
        return {};
    QByteArray text = uri->Scheme().toByteArray() + ':';
    if (!uri->Username().isEmpty()) {
        text += uri->Username().toByteArray();
        if (!uri->Host().isEmpty())
            text += '@' + uri->Host().toByteArray();
    } else {
        text += uri->Host().toByteArray();
    }
    if (withParams) {
        for (const QPair<Kwo::Bytes, Kwo::Bytes>& param : uri->Params()) {
            text += ';' + param.first.toByteArray();
            if (!param.second.isEmpty())
                text += '=' + param.second.toByteArray();
        }
    }
    return QString::fromUtf8(text);
}
