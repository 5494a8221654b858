// SIP addresses from the network through the address reader.
#include <Zelq/Utils/SipUriParser.h>

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString uri = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const Zelq::Utils::SipUriParser parser(nullptr);

    const QString matchable = parser.matchableUri(uri);
    // One party, one form: reading the form again must give it back.
    if (parser.matchableUri(matchable) != matchable)
        std::abort();
    // A user part may hold ';' and '?' of its own; the host never keeps parameters or headers.
    const int at = matchable.indexOf(QLatin1Char('@'));
    const QString host = at < 0 ? QString() : matchable.mid(at + 1);
    if (matchable != matchable.trimmed() || host.contains(QLatin1Char(';')) || host.contains(QLatin1Char('?'))
        || matchable.contains(QLatin1Char('<')))
        std::abort();
    // Without a host, a user alone stops at its parameters.
    if (at < 0 && (matchable.contains(QLatin1Char(';')) || matchable.contains(QLatin1Char('?'))))
        std::abort();
    const QString name = parser.displayNameFromUri(uri);
    if (name != name.trimmed())
        std::abort();
    return 0;
}
