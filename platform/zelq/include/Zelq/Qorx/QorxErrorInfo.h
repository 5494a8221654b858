#pragma once

#include <QMetaType>
#include <QString>

namespace Zelq {
namespace Qorx {

// The server's answer to a failed services-interface request.
class QorxErrorInfo
{
public:
    QorxErrorInfo() = default;
    QorxErrorInfo(int code, const QString& message) : m_Code(code), m_Message(message) {}

    int getCode() const { return m_Code; }
    QString getMessage() const { return m_Message; }

private:
    int m_Code = 0;
    QString m_Message;
};

} // namespace Qorx
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Qorx::QorxErrorInfo)
