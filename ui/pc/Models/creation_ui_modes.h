#pragma once

#include <QObject>

namespace Models {

// How a new conversation is set up.
class CreationUiModes
{
    Q_GADGET
};

} // namespace Models
