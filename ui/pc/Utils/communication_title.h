#pragma once

#include <QString>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}
} // namespace Zelq

namespace Utils {

// The tab title of a conversation: a group's room subject, else the party's name, else its
// address; empty without conversation.
QString formCommunicationTitle(const Zelq::Controllers::CommunicationSession* session);

} // namespace Utils
