/*
 * Holds a fixed set of call statistics and lets a few audio settings be changed. The values are
 * constants set by setDefaults, not measurements of the call. The constructor fills them silently,
 * while init() fills them again and signals, which discards what the setters had changed. Each
 * setter skips an equal value, then stores, records the request and emits audioStatisticsChanged.
 */
#include <Zelq/MediaEngine/WebRTC/CallDebugInfo.h>

#include <Zelq/MediaEngine/CallBasePtr.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace MediaEngine {
namespace WebRTC {

namespace {
// The name is joined to a common prefix, so "init" is recorded as callDebugInfo.init.
void recordDebugInfo(const char* what, const QVariantMap& args = {})
{
    Simulation::recordRequest(QStringLiteral("callDebugInfo.") + QString::fromLatin1(what), args);
}
} // namespace

// Only the id is taken from the call and the pointer is not kept, so this object does not depend
// on how long the call lives. A null call gives an empty id.
CallDebugInfo::CallDebugInfo(CallBasePtr* call, QObject* parent)
    : QObject(parent), m_CallId(call ? call->serverId() : QString())
{
    setDefaults();
}

// Writes the members without comparing or signalling, so a caller with listeners must emit the
// change signals itself. Some members are assigned twice, and the later value is the one that
// stays.
void CallDebugInfo::setDefaults()
{
    m_lastError = QString();
    m_sendVidCodecName = QStringLiteral("VP8");
    m_sendVidCodecSize = QSize(640, 360);
    m_sendVidCodecType = 96;
    m_outFrameRate = 30;
    m_outBitRate = 820;
    m_sentVidKeyFrames = 4;
    m_sentVidDeltaFrames = 1796;
    m_vidSendDelayAvg = 12;
    m_vidSendDelayMax = 41;
    m_sendVidCodecMaxFramerate = 30;
    m_sendVidCodecMinBitrate = 50;
    m_sendVidCodecStartBitrate = 300;
    m_sendVidCodecTargetBitrate = 800;
    m_sendVidCodecMaxBitrate = 1500;
    m_vidCodecTargetBitrate = 790;
    // The lists for received video are emptied here and get their single entry further down.
    m_recvVidCodecName = QVariantList();
    m_recvVidCodecSize = QVariantList();
    m_recvVidCodecType = QVariantList();
    m_recvFrameRate = QVariantList();
    m_recvBitRate = QVariantList();
    m_recvVidKeyFrames = QVariantList();
    m_recvVidDeltaFrames = QVariantList();
    m_receiveSideDelayMs = QVariantList();
    m_recvVidLastCumulativeLost = QVariantList();
    m_recvVidSsrc = QVariantList();
    m_recvVidCname = QVariantList();
    m_recvVidId = QVariantList();
    m_recvVidTalkerStatus = QVariantList();
    m_decodeMs = QVariantList();
    m_decodeMaxMs = QVariantList();
    m_decodeCurDelay = QVariantList();
    m_decodeTarDelay = QVariantList();
    m_decodeJitBufMs = QVariantList();
    m_decodeMinPlayDelay = QVariantList();
    m_decodeRenderDelay = QVariantList();
    m_SendApltype = 111;
    m_SendAplname = QStringLiteral("opus");
    m_SendAplfreq = 48000;
    m_SendApacsize = 960;
    m_SendAchannels = 2;
    m_SendArate = 32000;
    m_RecvApltype = 111;
    m_RecvAplname = QStringLiteral("opus");
    m_RecvAplfreq = 48000;
    m_RecvApacsize = 960;
    m_RecvAchannels = 2;
    m_RecvArate = 32000;
    m_SpeakerVolume = 180;
    m_NsStatus = true;
    m_NsModes = 2;
    m_AgcStatus = true;
    m_AgcStatusMode = 1;
    m_EcStatus = true;
    m_EcModes = 3;
    m_AecmMode = 3;
    m_EnabledAecmCNG = true;
    m_EcMetric = true;
    m_BuiltinECAvailable = true;
    m_BuiltinECInUse = false;
    m_ERL = 24;
    m_ERLE = 31;
    m_RERL = 55;
    m_DelayMedian = 48;
    m_DelayStd = 6;
    m_TransientSuppression = 0;
    m_FecPackets = 0;
    // This zero and those of m_getMOSCQLocal, m_getRFactorLocal and their three Remote
    // counterparts are replaced at the end of the method. The other Local and Remote values stay
    // 0.
    m_getMOSLQLocal = 0;
    m_getMOSCQLocal = 0;
    m_getLossRateLocal = 0;
    m_getDiscardRateLocal = 0;
    m_getBurstDensityLocal = 0;
    m_getGapDensityLocal = 0;
    m_getBurstDurationLocal = 0;
    m_getGapDurationLocal = 0;
    m_getRoundTripDelayLocal = 0;
    m_getEndSystemDelayLocal = 0;
    m_getSignalLevelLocal = 0;
    m_getNoiseLevelLocal = 0;
    m_getRERLLocal = 0;
    m_getGminLocal = 0;
    m_getRFactorLocal = 0;
    m_getExtRFactorLocal = 0;
    m_getRXConfigLocal = 0;
    m_getJBNominalLocal = 0;
    m_getJBMaxLocal = 0;
    m_getJBAbsMaxLocal = 0;
    m_getMOSLQRemote = 0;
    m_getMOSCQRemote = 0;
    m_getLossRateRemote = 0;
    m_getDiscardRateRemote = 0;
    m_getBurstDensityRemote = 0;
    m_getGapDensityRemote = 0;
    m_getBurstDurationRemote = 0;
    m_getGapDurationRemote = 0;
    m_getRoundTripDelayRemote = 0;
    m_getEndSystemDelayRemote = 0;
    m_getSignalLevelRemote = 0;
    m_getNoiseLevelRemote = 0;
    m_getRERLRemote = 0;
    m_getGminRemote = 0;
    m_getRFactorRemote = 0;
    m_getExtRFactorRemote = 0;
    m_getRXConfigRemote = 0;
    m_getJBNominalRemote = 0;
    m_getJBMaxRemote = 0;
    m_getJBAbsMaxRemote = 0;
    // One received stream, the active talker.
    m_recvVidCodecName = {QStringLiteral("VP8")};
    // The size is text here, while the sent size above is a QSize, so readers must treat the two
    // differently. The lists run in parallel: entry 0 of each belongs to the same stream, and a
    // second stream would need an entry in each.
    m_recvVidCodecSize = {QStringLiteral("640x360")};
    m_recvVidCodecType = {96};
    m_recvFrameRate = {30};
    m_recvBitRate = {790};
    m_recvVidKeyFrames = {3};
    m_recvVidDeltaFrames = {1790};
    m_receiveSideDelayMs = {60};
    m_recvVidLastCumulativeLost = {0};
    m_recvVidSsrc = {1001};
    m_recvVidCname = {QStringLiteral("remote")};
    m_recvVidId = {0};
    m_recvVidTalkerStatus = {true};
    m_decodeMs = {4};
    m_decodeMaxMs = {9};
    m_decodeCurDelay = {70};
    m_decodeTarDelay = {70};
    m_decodeJitBufMs = {40};
    m_decodeMinPlayDelay = {0};
    m_decodeRenderDelay = {10};
    // Both sides get the same number, in place of the zeros above.
    m_getMOSLQLocal = m_getMOSLQRemote = 42;
    m_getMOSCQLocal = m_getMOSCQRemote = 41;
    m_getRFactorLocal = m_getRFactorRemote = 90;
}

void CallDebugInfo::setNsModes(int value)
{
    if (value == m_NsModes)
        return;
    // Stored before the request and the signal, so that a listener reading the value back gets the
    // new one.
    m_NsModes = value;
    recordDebugInfo("set", {{QStringLiteral("property"), QStringLiteral("NsModes")}, {QStringLiteral("value"), value}});
    emit audioStatisticsChanged();
}

void CallDebugInfo::setAgcStatusMode(int value)
{
    // Setting the value it already has leaves neither a request nor a signal, which also ends a
    // loop between two bound properties.
    if (value == m_AgcStatusMode)
        return;
    m_AgcStatusMode = value;
    recordDebugInfo("set", {{QStringLiteral("property"), QStringLiteral("AgcStatusMode")}, {QStringLiteral("value"), value}});
    emit audioStatisticsChanged();
}

// Changes the mode alone; m_EcStatus keeps its value.
void CallDebugInfo::setEcModes(int value)
{
    if (value == m_EcModes)
        return;
    m_EcModes = value;
    recordDebugInfo("set", {{QStringLiteral("property"), QStringLiteral("EcModes")}, {QStringLiteral("value"), value}});
    emit audioStatisticsChanged();
}

// m_BuiltinECAvailable is neither read nor changed here.
void CallDebugInfo::setBuiltinECInUse(bool value)
{
    if (value == m_BuiltinECInUse)
        return;
    m_BuiltinECInUse = value;
    recordDebugInfo("set", {{QStringLiteral("property"), QStringLiteral("BuiltinECInUse")}, {QStringLiteral("value"), value}});
    emit audioStatisticsChanged();
}

// The default is 0, so a first call with 0 does nothing, while a first call with 1 is recorded and
// signalled.
void CallDebugInfo::setTransientSuppression(int value)
{
    if (value == m_TransientSuppression)
        return;
    m_TransientSuppression = value;
    recordDebugInfo("set", {{QStringLiteral("property"), QStringLiteral("TransientSuppression")}, {QStringLiteral("value"), value}});
    emit audioStatisticsChanged();
}

void CallDebugInfo::init()
{
    recordDebugInfo("init", {{QStringLiteral("call"), m_CallId}});
    // Values changed through the setters are lost here: an NsModes of 3 goes back to 2, without a
    // "set" request of its own.
    setDefaults();
    // Both signals wait until every member is reset, and they are sent even when no value differs.
    emit statisticsChanged();
    emit audioStatisticsChanged();
}

// Leaves a request with the call's id; no member changes and no signal is sent.
void CallDebugInfo::switchRendering()
{
    recordDebugInfo("switchRendering", {{QStringLiteral("call"), m_CallId}});
}

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Zelq
