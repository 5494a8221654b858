#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Utils {

// The verification service's session reply: where the page is and where to ask for the outcome.
struct VerificationSession
{
    QString redirectUrl;
    QString statusUrl;
    QString token;
};

// Reads the session reply; nothing when the body is not one JSON object. Members that are
// missing or not strings read as empty.
std::optional<VerificationSession> readVerificationSession(const QByteArray& body);

// Reads the status reply's "statusCode" when it is a whole number; nothing when the body is
// not a JSON object or the code is missing, not a number or not whole.
std::optional<int> readVerificationStatus(const QByteArray& body);

} // namespace Utils
