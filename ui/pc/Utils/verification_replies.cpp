/*
 * Turns the verification service's JSON replies into typed values, with an empty optional standing
 * for a body or code that cannot be used.
 */
#include "Utils/verification_replies.h"

#include <Zelq/Utils/JsonHelper.h>

#include <QVariant>

#include <cmath>
#include <limits>

namespace Utils {

namespace {

QString stringMember(const Zelq::Utils::JsonHelper& json, const QString& key)
{
    // The type is compared first because QVariant::toString() would also turn a number or a bool
    // into text.
    const QVariant value = json[key];
    return value.userType() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

std::optional<VerificationSession> readVerificationSession(const QByteArray& body)
{
    const Zelq::Utils::JsonHelper json(body);
    if (!json)
        return std::nullopt;
    return VerificationSession{stringMember(json, QStringLiteral("redirect_url")),
                               stringMember(json, QStringLiteral("status_url")),
                               stringMember(json, QStringLiteral("token"))};
}

std::optional<int> readVerificationStatus(const QByteArray& body)
{
    const Zelq::Utils::JsonHelper json(body);
    if (!json)
        return std::nullopt;
    const QVariant value = json[QStringLiteral("statusCode")];
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        break;
    default:
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The range test must come before the cast, since converting a double outside int's range is
    // undefined: 200.0 gives 200, while 4.5 and 2147483648 give nothing.
    if (!std::isfinite(number) || std::trunc(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

} // namespace Utils
