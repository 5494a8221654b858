// Pasted text through the dial-pad, contact-card and address filters.
#include "Utils/clipboard_text_filter.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace {

// The fixed sets the views pass, plus whatever the input brings as a set of its own.
const char* const kSets[] = {"0-9#*+,", "0-9*+,", "0-9+", "0-9+ ", "0-9#*+,;pPwW"};

bool onlyLeadingPlus(const QString& text)
{
    return text.lastIndexOf(QLatin1Char('+')) <= 0;
}

bool allMatch(const QString& text, const QString& set)
{
    const QRegularExpression rejected(QStringLiteral("[^") + set + QStringLiteral("]"));
    return !rejected.match(text).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString set = QString::fromLatin1(kSets[data[0] % (sizeof(kSets) / sizeof(kSets[0]))]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, int(size) - 1);

    const QString dialpad = Utils::ClipboardTextFilter::dialpadText(text, set);
    if (!allMatch(dialpad, set) || !onlyLeadingPlus(dialpad))
        std::abort();
    const QString card = Utils::ClipboardTextFilter::contactCardNumber(text, set);
    if (!allMatch(card, set) || card != card.trimmed())
        std::abort();

    const QString address = Utils::ClipboardTextFilter::phoneNumberOrTelUri(text);
    if (address.startsWith(QLatin1String("sip:")) || address.startsWith(QLatin1String("sips:"))
        || address.startsWith(QLatin1String("tel:"))) {
        if (!allMatch(address, QStringLiteral("a-zA-Z0-9@.+;=:-")))
            std::abort();
    } else if (!allMatch(address, QStringLiteral("1234567890+#*-")) || !onlyLeadingPlus(address)) {
        std::abort();
    }

    // A set taken from the input itself must never let unfiltered text through on error.
    const int cut = text.indexOf(QLatin1Char('\n'));
    if (cut >= 0) {
        const QString ownSet = text.left(cut);
        const QString rest = text.mid(cut + 1);
        if (!Utils::ClipboardTextFilter::isValidCharacterSet(ownSet)
            && (!Utils::ClipboardTextFilter::dialpadText(rest, ownSet).isEmpty()
                || !Utils::ClipboardTextFilter::contactCardNumber(rest, ownSet).isEmpty()))
            std::abort();
    }
    return 0;
}
