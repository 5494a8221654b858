#pragma once

#include <QObject>

namespace Zelq {
namespace RegisterCallProtocol {

// Default-calling-application registration; absent unless the simulation switches it on.
class RegisterCallProtocolHelper : public QObject
{
    Q_OBJECT
public:
    explicit RegisterCallProtocolHelper(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace RegisterCallProtocol
} // namespace Zelq
