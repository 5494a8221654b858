#pragma once

#include <Zelq/Controllers/ShareHandler.h>

namespace Zelq {
namespace Controllers {

// The share handler of a conversation shared through the screen-sharing service, where
// the owner decides whether participants may share too.
class BrixHandler : public ShareHandler
{
    Q_OBJECT
public:
    explicit BrixHandler(QObject* parent = nullptr);

public slots:
    // Recorded as "share.setParticipantShareEnabled" (enabled).
    void setParticipantShareEnabled(bool enabled);
};

} // namespace Controllers
} // namespace Zelq
