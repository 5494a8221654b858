// The stored recent transfer numbers (a user setting), read back.
#include "Models/recent_numbers_json.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    int version = 0;
    const QList<Models::RecentNumber> numbers = Models::RecentNumbersJson::read(bytes, &version);
    for (const Models::RecentNumber& number : numbers) {
        // Entries without a number are dropped and kinds stay within the known ones.
        if (number.number.isEmpty() || number.type < Models::RecentNumber::None ||
            number.type > Models::RecentNumber::Extension)
            std::abort();
    }
    if (version > Models::RecentNumbersJson::kVersion && !numbers.isEmpty())
        std::abort();
    // What was read is written and read back unchanged.
    if (Models::RecentNumbersJson::read(Models::RecentNumbersJson::write(numbers).toUtf8()) != numbers)
        std::abort();
    return 0;
}
