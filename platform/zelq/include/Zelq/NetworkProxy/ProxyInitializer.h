/*
 * Hands out a SessionProxyFactory through a pointer that starts null; the getter is non-const, so
 * callers need a mutable initializer.
 */
#pragma once

#include <QObject>

namespace Zelq {
namespace NetworkProxy {

class SessionProxyFactory;

class ProxyInitializer : public QObject
{
    Q_OBJECT
public:
    explicit ProxyInitializer(QObject* parent = nullptr);

    SessionProxyFactory* getProxyFactory();

private:
    SessionProxyFactory* m_ProxyFactory = nullptr;
};

} // namespace NetworkProxy
} // namespace Zelq
