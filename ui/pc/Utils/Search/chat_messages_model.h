#pragma once

#include "Utils/Search/messages_model.h"

namespace Utils {
namespace Search {

// Chat-history hits: participants are chat addresses.
class ChatMessagesModel : public MessagesModel
{
    Q_OBJECT
public:
    using MessagesModel::MessagesModel;

    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> getContact(const QString& participant) override;
};

} // namespace Search
} // namespace Utils
