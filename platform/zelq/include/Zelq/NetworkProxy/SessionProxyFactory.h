#pragma once

#include <QObject>

namespace Zelq {
namespace NetworkProxy {

class SessionProxyFactory : public QObject
{
    Q_OBJECT
public:
    explicit SessionProxyFactory(QObject* parent = nullptr);
};

} // namespace NetworkProxy
} // namespace Zelq
