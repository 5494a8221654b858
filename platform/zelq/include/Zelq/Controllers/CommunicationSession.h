#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// One conversation: its call, chat and share.
class CommunicationSession : public QObject
{
    Q_OBJECT
public:
    explicit CommunicationSession(QObject* parent = nullptr);
};

} // namespace Controllers
} // namespace Zelq
