/*
 * Tells whether a number belongs to one of two lists of known bridges. Numbers are compared by
 * their digits alone, so "+1 (555) 010" and "1555-010" both become 1555010 and match. A leading
 * country code still counts: 555010 would not match them.
 */
#include <Zelq/Sessions/QorxSession.h>

namespace Zelq {
namespace Sessions {

namespace {
QString digits(const QString& number)
{
    QString out;
    for (const QChar c : number) {
        if (c.isDigit())
            out.append(c);
    }
    return out;
}

bool listed(const QStringList& bridges, const QString& number)
{
    // A text without digits never matches; otherwise it would equal any listed entry that has none
    // either.
    const QString wanted = digits(number);
    if (wanted.isEmpty())
        return false;
    for (const QString& bridge : bridges) {
        if (digits(bridge) == wanted)
            return true;
    }
    return false;
}
} // namespace

QorxSession::QorxSession(QObject* parent) : SubSession(SubSession::Qorx, parent) {}

bool QorxSession::isKnownDirectDialBridge(const QString& number) const { return listed(m_DirectDial, number); }

bool QorxSession::isKnownYrvBridge(const QString& number) const { return listed(m_Yrv, number); }

void QorxSession::setKnownBridges(const QStringList& directDial, const QStringList& yrv)
{
    m_DirectDial = directDial;
    m_Yrv = yrv;
}

} // namespace Sessions
} // namespace Zelq
