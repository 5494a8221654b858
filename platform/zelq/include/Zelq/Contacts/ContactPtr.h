#pragma once

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Utils/SharedPointer.h>

namespace Zelq {
namespace Contacts {

using ContactPtr = Utils::SharedPointer<IContact>;

} // namespace Contacts
} // namespace Zelq
