#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Utils {

// Reads links from single-instance messages and process arguments. Pure and Qt Core only,
// so the fuzzer can build it alone.
class LinkDispatch
{
public:
    enum class Kind {
        Invitation, // text behind "--zulk:", trimmed
        Meeting,    // "zvmeet:..." trimmed, for QUrl::fromUserInput
        Call,       // "tel:...", "callto:..." or "torvo:..."
    };
    struct Step
    {
        Kind kind;
        QString text;
        bool operator==(const Step& other) const
        {
            return kind == other.kind && text == other.text;
        }
    };

    // "activate!" at the start, any letter case.
    static bool isActivation(const QString& message);
    // A message holding "/lync" anywhere is not ours.
    static bool isIgnored(const QString& message);
    // Cut before every "--": the text before the first one, then each "--" up to the next.
    static QStringList messageTokens(const QString& message);
    // Every step of a message in order; empty for an empty, activating or ignored message.
    // Tokens starting with "--zulk:" or "--zvmeet:" (any letter case) are invitation and
    // meeting links. A token holding "--tel:" or "--callto:" (as written) or "--torvo:" (any
    // letter case) is a call link taken from the message: from the first occurrence of its
    // prefix up to where the next argument starts (a blank followed by "--") or the end; each
    // of the three is taken once. tokens receives every token, for the log.
    static QVector<Step> readMessage(const QString& message, QStringList* tokens = nullptr);
    // Every step of the process arguments in order.
    static QVector<Step> readArguments(const QStringList& arguments);
};

} // namespace Utils
