/*
 * Keeps a name mode and a number mode as one pair for each executive id. An id that was never set
 * reads as Originator for both.
 */
#include <Zelq/Controllers/ExecutiveHandler.h>

namespace Zelq {
namespace Controllers {

ExecutiveHandler::NameMode ExecutiveHandler::getNameMode(int executiveId) const
{
    return m_Modes.value(executiveId, {NameMode::Originator, NumberMode::Originator}).first;
}

ExecutiveHandler::NumberMode ExecutiveHandler::getNumberMode(int executiveId) const
{
    return m_Modes.value(executiveId, {NameMode::Originator, NumberMode::Originator}).second;
}

void ExecutiveHandler::setModes(int executiveId, NameMode nameMode, NumberMode numberMode)
{
    // Replaces the whole pair, so a caller changing one mode has to pass the other's current value
    // too.
    m_Modes.insert(executiveId, {nameMode, numberMode});
}

} // namespace Controllers
} // namespace Zelq
