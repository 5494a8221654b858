#pragma once

#include <QObject>

namespace Zelq {
namespace Contacts {

// Holder of the contact property keys.
class Properties
{
    Q_GADGET
};

} // namespace Contacts
} // namespace Zelq
