#pragma once

#include <QObject>

namespace Zelq {
namespace Utils {

// How a contact card is shown.
class ContactCardModes
{
    Q_GADGET
public:
    enum Mode { None = 0, ViewMode = 1, AddMode = 2, EditMode = 3, ReadOnlyMode = 4 };
    Q_ENUM(Mode)
};

} // namespace Utils
} // namespace Zelq
