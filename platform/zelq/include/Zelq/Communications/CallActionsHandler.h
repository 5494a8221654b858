#pragma once

#include <QObject>

namespace Zelq {
namespace Communications {

// The conference call's actions on its participants (dismiss, mute, lock); the simulation
// has no conference control, so conversations give none.
class CallActionsHandler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace Communications
} // namespace Zelq
