// The own-share half of a share: preparing, pausing and the preview switch.
#include <Zelq/Share/ShareBase.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Share {

void ShareBase::updateScrapers() { Simulation::recordRequest(QStringLiteral("share.updateScrapers")); }

void ShareBase::setPreparingShare()
{
    // A repeated call is silent, so listeners hear preparingShareChanged() once for each real
    // switch on or off.
    if (m_PreparingShare)
        return;
    m_PreparingShare = true;
    emit preparingShareChanged();
}

void ShareBase::unsetPreparingShare()
{
    if (!m_PreparingShare)
        return;
    m_PreparingShare = false;
    emit preparingShareChanged();
}

void ShareBase::pauseShare()
{
    // The request is recorded in any state, but just Sharing turns into SharePaused, the state
    // that isRestartable() asks for before startShare() may resume.
    Simulation::recordRequest(QStringLiteral("share.pause"));
    if (getState() == Sharing)
        setState(SharePaused);
}

void ShareBase::setPreviewEnabled(bool enabled)
{
    if (enabled == m_PreviewEnabled)
        return;
    m_PreviewEnabled = enabled;
    emit previewEnabledChanged();
}

} // namespace Share
} // namespace Zelq
