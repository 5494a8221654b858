/*
 * Ends a Brix share once, after an error or at the user's wish, and tracks whether it holds the
 * floor.
 */
#include <Zelq/Share/ShareBrix.h>

namespace Zelq {
namespace Share {

void ShareBrix::setFloorHolder(bool floorHolder)
{
    if (floorHolder == m_FloorHolder)
        return;
    m_FloorHolder = floorHolder;
    emit isFloorHolderChanged();
    emit floorChanged();
}

void ShareBrix::fail(BrixClient::BrixLIBERROR error, BrixClient::ErrorType type)
{
    emit brixError(error, type);
    stop();
}

void ShareBrix::stop()
{
    if (m_Stopped)
        return;
    m_Stopped = true;
    setFloorHolder(false);
    setState(None);
    emit shareStopped();
}

void ShareBrix::stopByUser()
{
    // Set before stop(), which emits shareStopped(), so listeners can already see who ended the
    // share.
    if (!m_Stopped && isOwner())
        m_StoppedByOwner = true;
    stop();
}

} // namespace Share
} // namespace Zelq
