#pragma once

#include <QObject>

namespace Zelq {
namespace Qorx {

// Password expiry of the server-services credentials.
class QorxCredentialsControl : public QObject
{
    Q_OBJECT
public:
    explicit QorxCredentialsControl(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void notifyCredentialsExpiry();
};

} // namespace Qorx
} // namespace Zelq
