#pragma once

#include <QObject>

namespace Zelq {
namespace Presence {

// The presence and avatar of one contact.
class PresenceData : public QObject
{
    Q_OBJECT
public:
    explicit PresenceData(QObject* parent = nullptr);
};

} // namespace Presence
} // namespace Zelq
