// Bytes another local process sends to the running instance.
#include <SingleInstanceFrame.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray received(reinterpret_cast<const char*>(data), int(size));
    QString text;
    int frameBytes = -1;
    const auto result = SingleInstanceFrame::decode(received, &text, &frameBytes);
    if (result == SingleInstanceFrame::Result::Complete) {
        // A decoded frame never claims more bytes than arrived, and re-encodes to itself.
        if (frameBytes < SingleInstanceFrame::HeaderBytes || frameBytes > received.size())
            std::abort();
        if (SingleInstanceFrame::encode(text) != received.left(frameBytes))
            std::abort();
    }
    return 0;
}
