#include <Zelq/MyRoom/Controller.h>

namespace Zelq {
namespace MyRoom {

Controller::Controller(const QString& ownRoomChat, QObject* parent)
    : QObject(parent), m_OwnRoomChat(ownRoomChat)
{
}

bool Controller::isMyRoomChat(const QString& chat) const
{
    return !chat.isEmpty() && chat.compare(m_OwnRoomChat, Qt::CaseInsensitive) == 0;
}

void Controller::setReady(bool ready)
{
    if (ready == m_Ready)
        return;
    m_Ready = ready;
    emit myRoomReady(ready);
}

} // namespace MyRoom
} // namespace Zelq
