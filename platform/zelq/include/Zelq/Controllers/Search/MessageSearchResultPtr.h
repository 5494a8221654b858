#pragma once

#include <Zelq/Controllers/Search/MessagingGroupSearchResultPtr.h>

namespace Zelq {
namespace Controllers {
namespace Search {

// A hit of one message in its conversation.
class MessageSearchResultPtr : public MessagingGroupSearchResultPtr
{
    Q_OBJECT
    Q_PROPERTY(QString messageContext READ getMessageContext CONSTANT)
public:
    // What the conversation needs to show the message, passed on as it is.
    QString getMessageContext() const;

private:
    friend class MessagingGroupSearchResultPtr;
    using MessagingGroupSearchResultPtr::MessagingGroupSearchResultPtr;
};

} // namespace Search
} // namespace Controllers
} // namespace Zelq
