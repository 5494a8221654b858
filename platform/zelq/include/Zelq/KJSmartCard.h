#pragma once

#include <QObject>

namespace Zelq {

// Whether a smart card sits in the reader.
class KJSmartCard
{
    Q_GADGET
public:
    enum State { KJCARD_OUT = 0, KJCARD_IN = 1 };
    Q_ENUM(State)
};

} // namespace Zelq
