#pragma once

#include <Zelq/Controllers/ShareHandler.h>

namespace Zelq {
namespace Controllers {

// The share handler of a conversation started from another application's meeting room;
// that application decides who may share.
class CrossLaunchShareHandler : public ShareHandler
{
    Q_OBJECT
public:
    explicit CrossLaunchShareHandler(QObject* parent = nullptr);
};

} // namespace Controllers
} // namespace Zelq
