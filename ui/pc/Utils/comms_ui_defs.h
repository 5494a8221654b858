#pragma once

#include <QObject>

namespace Utils {

// Constants of the communications views.
class CommsUIDefs
{
    Q_GADGET
};

} // namespace Utils
