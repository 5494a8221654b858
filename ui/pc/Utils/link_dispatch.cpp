/*
 * Turns a single-instance message or a list of process arguments into an ordered list of
 * invitation, meeting and call steps. A message is one string, so it is first cut at every "--"
 * and each piece is matched against the prefixes; arguments arrive separated and are matched as
 * they are. For a call, the piece only shows that a link exists: its text is cut from the whole
 * message, because the link may itself contain "--". No state is kept between calls.
 */
#include "Utils/link_dispatch.h"

namespace Utils {

namespace {
const QString kSeparator = QStringLiteral("--");
const QString kInvitation = QStringLiteral("--zulk:");
const QString kMeeting = QStringLiteral("--zvmeet:");
const QString kTel = QStringLiteral("--tel:");
const QString kCallto = QStringLiteral("--callto:");
const QString kTorvo = QStringLiteral("--torvo:");

// From the first occurrence of the prefix to the start of the next argument, without "--".
QString callLink(const QString& message, const QString& prefix, Qt::CaseSensitivity cs)
{
    // The prefix must occur in the message; readMessage has found it in a token before calling. In
    // "--tel:12--34 --zulk:x" the next " --" is at 12, so the result is "tel:12--34", inner
    // hyphens included.
    const int from = message.indexOf(prefix, 0, cs);
    int to = message.indexOf(QStringLiteral(" --"), from + prefix.size());
    if (to < 0)
        to = message.size();
    return message.mid(from, to - from).trimmed().mid(2);
}
} // namespace

bool LinkDispatch::isActivation(const QString& message)
{
    return message.startsWith(QLatin1String("activate!"), Qt::CaseInsensitive);
}

bool LinkDispatch::isIgnored(const QString& message)
{
    return message.contains(QLatin1String("/lync"));
}

QStringList LinkDispatch::messageTokens(const QString& message)
{
    QStringList tokens;
    int from = 0;
    int next = message.indexOf(kSeparator);
    while (next >= 0) {
        tokens << message.mid(from, next - from);
        from = next;
        // Searching behind the separator just found keeps it from being found again. "--tel:1"
        // gives an empty first token and then "--tel:1".
        next = message.indexOf(kSeparator, from + kSeparator.size());
    }
    tokens << message.mid(from);
    return tokens;
}

QVector<LinkDispatch::Step> LinkDispatch::readMessage(const QString& message, QStringList* tokens)
{
    QVector<Step> steps;
    // This return leaves *tokens as the caller passed it.
    if (message.isEmpty() || isActivation(message) || isIgnored(message))
        return steps;
    const struct
    {
        const QString& prefix;
        Qt::CaseSensitivity cs;
    } calls[] = {{kTel, Qt::CaseSensitive}, {kCallto, Qt::CaseSensitive}, {kTorvo, Qt::CaseInsensitive}};
    // Every token of a kind names the same link; it is handed over once.
    bool callTaken[3] = {false, false, false};

    const QStringList all = messageTokens(message);
    for (const QString& token : all) {
        if (token.startsWith(kInvitation, Qt::CaseInsensitive)) {
            steps << Step{Kind::Invitation, token.mid(kInvitation.size()).trimmed()};
            continue;
        }
        if (token.startsWith(kMeeting, Qt::CaseInsensitive)) {
            steps << Step{Kind::Meeting, token.mid(2).trimmed()};
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            // Searching inside the token also catches "---tel:1", where the cut falls one hyphen
            // before the prefix.
            if (token.contains(calls[i].prefix, calls[i].cs)) {
                if (!callTaken[i])
                    steps << Step{Kind::Call, callLink(message, calls[i].prefix, calls[i].cs)};
                callTaken[i] = true;
                break;
            }
        }
    }
    if (tokens)
        *tokens = all;
    return steps;
}

QVector<LinkDispatch::Step> LinkDispatch::readArguments(const QStringList& arguments)
{
    QVector<Step> steps;
    for (const QString& argument : arguments) {
        // Only the "--torvo:" prefix ignores letter case here, and repeated calls each give a
        // step.
        if (argument.startsWith(kInvitation))
            steps << Step{Kind::Invitation, argument.mid(kInvitation.size()).trimmed()};
        else if (argument.startsWith(kMeeting))
            steps << Step{Kind::Meeting, argument.mid(2).trimmed()};
        else if (argument.startsWith(kTel) || argument.startsWith(kCallto)
                 || argument.startsWith(kTorvo, Qt::CaseInsensitive))
            steps << Step{Kind::Call, argument.mid(2)};
    }
    return steps;
}

} // namespace Utils
