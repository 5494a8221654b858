#pragma once

#include "Utils/Search/messages_model.h"

namespace Utils {
namespace Search {

// Cloud-service hits: participants are cloud identifiers.
class PluvoMessagesModel : public MessagesModel
{
    Q_OBJECT
public:
    using MessagesModel::MessagesModel;

    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> getContact(const QString& participant) override;
};

} // namespace Search
} // namespace Utils
