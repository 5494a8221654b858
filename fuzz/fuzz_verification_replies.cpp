// The emergency-address verification service's session and status replies.
#include "Utils/verification_replies.h"

#include <Zelq/Utils/JsonReader.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const std::optional<Utils::VerificationSession> session = Utils::readVerificationSession(bytes);
    const std::optional<int> status = Utils::readVerificationStatus(bytes);
    const QJsonDocument document = Zelq::Utils::JsonReader::read(bytes);
    // Both read one JSON object, and nothing else.
    if (session.has_value() != document.isObject())
        std::abort();
    if (status && !session)
        std::abort();
    if (status) {
        // Only a whole number is a status, and it is the one the body holds.
        const QJsonValue code = document.object().value(QStringLiteral("statusCode"));
        if (!code.isDouble() || code.toDouble() != double(*status))
            std::abort();
    }
    return 0;
}
