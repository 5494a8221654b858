/*
 * Passes a dial request on as a signal and returns the answer, false if nobody listens.
 */
#include <Zelq/Services/ShortcutDialController.h>

namespace Zelq {
namespace Services {

bool ShortcutDialController::dial(const QString& text, bool confirmationRequired)
{
    bool accepted = false;
    emit callToAddress(text, accepted, confirmationRequired);
    return accepted;
}

} // namespace Services
} // namespace Zelq
