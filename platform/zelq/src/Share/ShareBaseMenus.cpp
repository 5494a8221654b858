// What the share menus do with a share: restart, end, the view's scale and the options.
#include <Zelq/Share/ShareBase.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QVariantMap>

namespace Zelq {
namespace Share {

// Must stay in ascending order: the step methods take the first entry past the current percentage,
// searching from one end.
const int ShareBase::s_ScaleSteps[] = {25, 50, 75, 100, 150, 200, 300, 400};
const int ShareBase::s_ScaleStepCount = int(sizeof(s_ScaleSteps) / sizeof(s_ScaleSteps[0]));

bool ShareBase::isRestartable() const
{
    return isOwner() && getState() == SharePaused;
}

void ShareBase::startShare()
{
    // Recorded even when the share cannot be restarted; just an owner's paused share goes back to
    // Sharing.
    Simulation::recordRequest(QStringLiteral("share.restart"));
    if (isRestartable())
        setState(Sharing);
}

void ShareBase::stop()
{
    setState(None);
}

void ShareBase::setShareTorvo(bool shown)
{
    Simulation::recordRequest(QStringLiteral("share.setShareTorvo"),
                              {{QStringLiteral("shown"), shown}});
    if (shown == m_ShareTorvo)
        return;
    m_ShareTorvo = shown;
    emit shareTorvoChanged();
}

void ShareBase::setFitToScreenMode()
{
    if (m_FitToScreen)
        return;
    m_FitToScreen = true;
    emit scaleChanged();
}

void ShareBase::scale(int percent)
{
    // In fit-to-screen mode a call goes through even with the stored percentage, since it also
    // ends that mode.
    if (!m_FitToScreen && percent == m_ScalePercentage)
        return;
    m_FitToScreen = false;
    m_ScalePercentage = qBound(getMinScalePercentage(), percent, getMaxScalePercentage());
    emit scaleChanged();
}

void ShareBase::incrementScaleStep()
{
    // The current percentage need not be a step itself: from 110 the loop passes 25 to 100 and
    // picks 150. At 400 or above nothing matches and the scale stays.
    for (int i = 0; i < s_ScaleStepCount; ++i)
        if (s_ScaleSteps[i] > m_ScalePercentage)
            return scale(s_ScaleSteps[i]);
}

void ShareBase::decrementScaleStep()
{
    // Runs from the top down, so 110 gives 100, the nearest smaller step; at 25 or below nothing
    // happens.
    for (int i = s_ScaleStepCount - 1; i >= 0; --i)
        if (s_ScaleSteps[i] < m_ScalePercentage)
            return scale(s_ScaleSteps[i]);
}

void ShareBase::setCapabilities(bool canStart, bool otherShareOngoing, bool useMss, bool canShareMss)
{
    m_CanStart = canStart;
    m_OtherShareOngoing = otherShareOngoing;
    m_UseMss = useMss;
    m_CanShareMss = canShareMss;
    // Sent on each call, with no check for a change, once the four values are in place.
    emit capabilitiesChanged();
}

void ShareBase::setFloorHolderJid(const QString& jid)
{
    if (jid == m_FloorHolderJid)
        return;
    m_FloorHolderJid = jid;
    emit floorChanged();
}

void ShareBase::removeParticipant(const QString& address)
{
    Simulation::recordRequest(QStringLiteral("share.removeParticipant"), {{QStringLiteral("participant"), address}});
    if (!isOwner())
        KWO_LOG(4) << "Zelq: removeParticipant: refused for " << address;
}

} // namespace Share
} // namespace Zelq
