// Caller identities from the network through the base library's address reader.
#include <Kwo/Bytes.h>
#include <Kwo/Sip/Uri.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    const Kwo::Sip::UriPtr uri = Kwo::Sip::Uri::parse(Kwo::Bytes(text));
    // The same text reads the same way.
    const Kwo::Sip::UriPtr again = Kwo::Sip::Uri::parse(Kwo::Bytes(text));
    // Only success or failure is compared here, not the content of the two results.
    if (bool(uri) != bool(again))
        std::abort();
    const QString shown = UTQS(uri, false);
    if (uri) {
        // One of user and host may be empty, but not both, and neither may be a null string.
        if (shown.isEmpty() || (uri->Username().isEmpty() && uri->Host().isEmpty()))
            std::abort();
        if (uri->Username().isNull() || uri->Host().isNull())
            std::abort();
        UTQS(uri, true);
    } else if (!shown.isEmpty()) {
        std::abort();
    }
    // Runs whether or not the text parsed. Decoding can only shrink it: the three characters of
    // %41 become one.
    const Kwo::Bytes decoded = Kwo::Sip::UrlDecode(Kwo::Bytes(text));
    if (decoded.size() > text.size())
        std::abort();
    return 0;
}
