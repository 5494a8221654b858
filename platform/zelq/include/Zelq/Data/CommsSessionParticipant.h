#pragma once

#include <QObject>

namespace Zelq {
namespace Data {

// One participant of a conversation.
class CommsSessionParticipant : public QObject
{
    Q_OBJECT
public:
    explicit CommsSessionParticipant(QObject* parent = nullptr);
};

} // namespace Data
} // namespace Zelq
