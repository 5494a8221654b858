#pragma once

#include <QObject>

namespace Models {

// The field types of a contact card.
class FieldData
{
    Q_GADGET
};

} // namespace Models
