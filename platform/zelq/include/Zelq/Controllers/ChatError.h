#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// Why joining a room failed.
class ChatError
{
    Q_GADGET
public:
    enum ChatRoomJoinError { None = 0, PasswordRequired = 1, IncorrectPassword = 2, MembersOnly = 3, Banned = 4 };
    Q_ENUM(ChatRoomJoinError)
};

} // namespace Controllers
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Controllers::ChatError::ChatRoomJoinError)
