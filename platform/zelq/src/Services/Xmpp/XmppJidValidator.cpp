/*
 * Translates between an owner's JID and the JID of that owner's room, and checks whether a text is
 * shaped like a JID. Building and parsing share prefix() and kConference, so a change to either
 * affects both directions alike.
 */
#include <Zelq/Services/Xmpp/XmppJidValidator.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

namespace {
const QString kConference = QStringLiteral("conference.");

// Any type other than the two rooms gives an empty prefix, which both callers treat as failure.
QString prefix(int roomType)
{
    switch (roomType) {
    case XmppJidValidator::AdHocRoom: return QStringLiteral("adhoc-");
    case XmppJidValidator::MyRoom: return QStringLiteral("myroom-");
    default: return QString();
    }
}
} // namespace

QString XmppJidValidator::getRoomJidPart(const QString& jid, int roomType)
{
    const QString kind = prefix(roomType);
    const QString bare = jid.section(QLatin1Char('/'), 0, 0).trimmed();
    const int at = bare.indexOf(QLatin1Char('@'));
    if (kind.isEmpty() || at < 0)
        return QString();
    // For MyRoom, user "myroom-ann" on host "conference.example" ends up as user "ann" on host
    // "example".
    const QString user = bare.left(at);
    const QString host = bare.mid(at + 1);
    // The size checks reject a prefix with nothing after it, which startsWith alone would accept.
    if (!user.startsWith(kind, Qt::CaseInsensitive) || user.size() == kind.size()
        || !host.startsWith(kConference, Qt::CaseInsensitive) || host.size() == kConference.size())
        return QString();
    return user.mid(kind.size()) + QLatin1Char('@') + host.mid(kConference.size());
}

bool XmppJidValidator::validateJid(const QString& jid)
{
    const QString bare = jid.section(QLatin1Char('/'), 0, 0);
    const int at = bare.indexOf(QLatin1Char('@'));
    // The first test covers both a missing separator and an empty user part; the last refuses a
    // second separator.
    if (at <= 0 || at == bare.size() - 1 || bare.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    for (const QChar c : bare)
        if (c.isSpace())
            return false;
    return true;
}

QString XmppJidValidator::roomJid(const QString& ownerJid, int roomType)
{
    const QString kind = prefix(roomType);
    const int at = ownerJid.indexOf(QLatin1Char('@'));
    if (kind.isEmpty() || at <= 0 || at == ownerJid.size() - 1)
        return QString();
    return kind + ownerJid.left(at) + QLatin1Char('@') + kConference + ownerJid.mid(at + 1);
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
