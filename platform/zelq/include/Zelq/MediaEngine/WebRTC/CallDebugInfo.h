/*
 * Holds a snapshot of one call's media statistics and offers each value as a Qt property, so views
 * can bind to it. Every getter hands back one stored member unchanged. Two signals without
 * arguments announce new values: audioStatisticsChanged for the audio codec and voice processing
 * values, statisticsChanged for the last error, the video values and the Local and Remote quality
 * values. Five audio settings can also be written through properties. Values have to be stored
 * before their signal goes out, because bindings read the members again while it is being
 * delivered.
 */
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantList>

namespace Zelq {
namespace MediaEngine {
// Despite its name this is the call class itself, a QObject, and not a smart pointer. It has to be
// declared here, before the WebRTC namespace opens: inside it the same line would declare a
// different class, WebRTC::CallBasePtr. A forward declaration is enough because this header uses
// the type only as a pointer.
class CallBasePtr;
namespace WebRTC {

// The live media statistics of one call as the WebRTC engine reports them. The simulation
// reports fixed synthetic values; the audio modes and the built-in echo canceller are
// writable and take effect at the next statistics update.
class CallDebugInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastError READ getLastError NOTIFY statisticsChanged)
    Q_PROPERTY(QString sendVidCodecName READ getSendVidCodecName NOTIFY statisticsChanged)
    Q_PROPERTY(QSize sendVidCodecSize READ getSendVidCodecSize NOTIFY statisticsChanged)
    Q_PROPERTY(int sendVidCodecType READ getSendVidCodecType NOTIFY statisticsChanged)
    Q_PROPERTY(int outFrameRate READ getOutFrameRate NOTIFY statisticsChanged)
    Q_PROPERTY(int outBitRate READ getOutBitRate NOTIFY statisticsChanged)
    Q_PROPERTY(int sentVidKeyFrames READ getSentVidKeyFrames NOTIFY statisticsChanged)
    Q_PROPERTY(int sentVidDeltaFrames READ getSentVidDeltaFrames NOTIFY statisticsChanged)
    Q_PROPERTY(int vidSendDelayAvg READ getVidSendDelayAvg NOTIFY statisticsChanged)
    Q_PROPERTY(int vidSendDelayMax READ getVidSendDelayMax NOTIFY statisticsChanged)
    Q_PROPERTY(int sendVidCodecMaxFramerate READ getSendVidCodecMaxFramerate NOTIFY statisticsChanged)
    Q_PROPERTY(int sendVidCodecMinBitrate READ getSendVidCodecMinBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(int sendVidCodecStartBitrate READ getSendVidCodecStartBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(int sendVidCodecTargetBitrate READ getSendVidCodecTargetBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(int sendVidCodecMaxBitrate READ getSendVidCodecMaxBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(int vidCodecTargetBitrate READ getVidCodecTargetBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidCodecName READ getRecvVidCodecName NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidCodecSize READ getRecvVidCodecSize NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidCodecType READ getRecvVidCodecType NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvFrameRate READ getRecvFrameRate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvBitRate READ getRecvBitRate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidKeyFrames READ getRecvVidKeyFrames NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidDeltaFrames READ getRecvVidDeltaFrames NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList receiveSideDelayMs READ getReceiveSideDelayMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidLastCumulativeLost READ getRecvVidLastCumulativeLost NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidSsrc READ getRecvVidSsrc NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidCname READ getRecvVidCname NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidId READ getRecvVidId NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList recvVidTalkerStatus READ getRecvVidTalkerStatus NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList decodeMs READ getDecodeMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList decodeMaxMs READ getDecodeMaxMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList decodeCurDelay READ getDecodeCurDelay NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList decodeTarDelay READ getDecodeTarDelay NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList decodeJitBufMs READ getDecodeJitBufMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList decodeMinPlayDelay READ getDecodeMinPlayDelay NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList decodeRenderDelay READ getDecodeRenderDelay NOTIFY statisticsChanged)
    Q_PROPERTY(int SendApltype READ getSendApltype NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QString SendAplname READ getSendAplname NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int SendAplfreq READ getSendAplfreq NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int SendApacsize READ getSendApacsize NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int SendAchannels READ getSendAchannels NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int SendArate READ getSendArate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int RecvApltype READ getRecvApltype NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QString RecvAplname READ getRecvAplname NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int RecvAplfreq READ getRecvAplfreq NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int RecvApacsize READ getRecvApacsize NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int RecvAchannels READ getRecvAchannels NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int RecvArate READ getRecvArate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int SpeakerVolume READ getSpeakerVolume NOTIFY audioStatisticsChanged)
    Q_PROPERTY(bool NsStatus READ getNsStatus NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int NsModes READ getNsModes WRITE setNsModes NOTIFY audioStatisticsChanged)
    Q_PROPERTY(bool AgcStatus READ getAgcStatus NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int AgcStatusMode READ getAgcStatusMode WRITE setAgcStatusMode NOTIFY audioStatisticsChanged)
    Q_PROPERTY(bool EcStatus READ getEcStatus NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int EcModes READ getEcModes WRITE setEcModes NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int AecmMode READ getAecmMode NOTIFY audioStatisticsChanged)
    Q_PROPERTY(bool EnabledAecmCNG READ getEnabledAecmCNG NOTIFY audioStatisticsChanged)
    Q_PROPERTY(bool EcMetric READ getEcMetric NOTIFY audioStatisticsChanged)
    Q_PROPERTY(bool BuiltinECAvailable READ getBuiltinECAvailable NOTIFY audioStatisticsChanged)
    Q_PROPERTY(bool BuiltinECInUse READ getBuiltinECInUse WRITE setBuiltinECInUse NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int ERL READ getERL NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int ERLE READ getERLE NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int RERL READ getRERL NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int DelayMedian READ getDelayMedian NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int DelayStd READ getDelayStd NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int TransientSuppression READ getTransientSuppression WRITE setTransientSuppression NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int FecPackets READ getFecPackets NOTIFY audioStatisticsChanged)
    Q_PROPERTY(int getMOSLQLocal READ getGetMOSLQLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getMOSCQLocal READ getGetMOSCQLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getLossRateLocal READ getGetLossRateLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getDiscardRateLocal READ getGetDiscardRateLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getBurstDensityLocal READ getGetBurstDensityLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getGapDensityLocal READ getGetGapDensityLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getBurstDurationLocal READ getGetBurstDurationLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getGapDurationLocal READ getGetGapDurationLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getRoundTripDelayLocal READ getGetRoundTripDelayLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getEndSystemDelayLocal READ getGetEndSystemDelayLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getSignalLevelLocal READ getGetSignalLevelLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getNoiseLevelLocal READ getGetNoiseLevelLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getRERLLocal READ getGetRERLLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getGminLocal READ getGetGminLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getRFactorLocal READ getGetRFactorLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getExtRFactorLocal READ getGetExtRFactorLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getRXConfigLocal READ getGetRXConfigLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getJBNominalLocal READ getGetJBNominalLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getJBMaxLocal READ getGetJBMaxLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getJBAbsMaxLocal READ getGetJBAbsMaxLocal NOTIFY statisticsChanged)
    Q_PROPERTY(int getMOSLQRemote READ getGetMOSLQRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getMOSCQRemote READ getGetMOSCQRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getLossRateRemote READ getGetLossRateRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getDiscardRateRemote READ getGetDiscardRateRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getBurstDensityRemote READ getGetBurstDensityRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getGapDensityRemote READ getGetGapDensityRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getBurstDurationRemote READ getGetBurstDurationRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getGapDurationRemote READ getGetGapDurationRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getRoundTripDelayRemote READ getGetRoundTripDelayRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getEndSystemDelayRemote READ getGetEndSystemDelayRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getSignalLevelRemote READ getGetSignalLevelRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getNoiseLevelRemote READ getGetNoiseLevelRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getRERLRemote READ getGetRERLRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getGminRemote READ getGetGminRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getRFactorRemote READ getGetRFactorRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getExtRFactorRemote READ getGetExtRFactorRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getRXConfigRemote READ getGetRXConfigRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getJBNominalRemote READ getGetJBNominalRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getJBMaxRemote READ getGetJBMaxRemote NOTIFY statisticsChanged)
    Q_PROPERTY(int getJBAbsMaxRemote READ getGetJBAbsMaxRemote NOTIFY statisticsChanged)

public:
    // The call and the parent are separate arguments: passing a call does not make it the owner.
    // With the default null parent the creator has to delete the object or give it a parent later.
    // explicit keeps a bare call pointer from turning into a CallDebugInfo unasked.
    explicit CallDebugInfo(CallBasePtr* call, QObject* parent = nullptr);

    // This getter and those below return copies of members, with no calculation and no lock, so
    // they belong on the thread that updates the object. Copying a QString or QVariantList is
    // cheap because Qt shares the data until one side changes it.
    QString getLastError() const { return m_lastError; }
    QString getSendVidCodecName() const { return m_sendVidCodecName; }
    // A QSize that was never set is -1 by -1 and not 0 by 0, so a view should test isValid() or
    // isEmpty() before it divides by the height or prints the size.
    QSize getSendVidCodecSize() const { return m_sendVidCodecSize; }
    int getSendVidCodecType() const { return m_sendVidCodecType; }
    int getOutFrameRate() const { return m_outFrameRate; }
    int getOutBitRate() const { return m_outBitRate; }
    // Key frames can be decoded on their own while delta frames build on earlier frames, so the
    // two are counted apart. The total of sent frames is not stored; a view has to add them, for
    // example 3 key and 297 delta frames make 300.
    int getSentVidKeyFrames() const { return m_sentVidKeyFrames; }
    int getSentVidDeltaFrames() const { return m_sentVidDeltaFrames; }
    int getVidSendDelayAvg() const { return m_vidSendDelayAvg; }
    int getVidSendDelayMax() const { return m_vidSendDelayMax; }
    int getSendVidCodecMaxFramerate() const { return m_sendVidCodecMaxFramerate; }
    // This and the next three getters return four independent members. Nothing in the class keeps
    // them in order from minimum to maximum, so code that draws a range from them should not take
    // that order for granted.
    int getSendVidCodecMinBitrate() const { return m_sendVidCodecMinBitrate; }
    int getSendVidCodecStartBitrate() const { return m_sendVidCodecStartBitrate; }
    int getSendVidCodecTargetBitrate() const { return m_sendVidCodecTargetBitrate; }
    int getSendVidCodecMaxBitrate() const { return m_sendVidCodecMaxBitrate; }
    // Not the same value as sendVidCodecTargetBitrate: the property names differ only in the
    // leading "send", and each has its own member. A binding with the wrong one of the two still
    // works but shows the other number.
    int getVidCodecTargetBitrate() const { return m_vidCodecTargetBitrate; }
    // From here to getDecodeRenderDelay the values are lists, where the sending side has single
    // values. The types do not tie the lengths of the lists together, so code that combines two of
    // them by index has to check the size of both.
    QVariantList getRecvVidCodecName() const { return m_recvVidCodecName; }
    QVariantList getRecvVidCodecSize() const { return m_recvVidCodecSize; }
    QVariantList getRecvVidCodecType() const { return m_recvVidCodecType; }
    QVariantList getRecvFrameRate() const { return m_recvFrameRate; }
    QVariantList getRecvBitRate() const { return m_recvBitRate; }
    QVariantList getRecvVidKeyFrames() const { return m_recvVidKeyFrames; }
    QVariantList getRecvVidDeltaFrames() const { return m_recvVidDeltaFrames; }
    QVariantList getReceiveSideDelayMs() const { return m_receiveSideDelayMs; }
    // A cumulative count is a running total, so the loss over a period is the difference between
    // two readings: 40 and later 55 mean 15 more. The class keeps no earlier reading, so whoever
    // wants that difference has to remember the old one.
    QVariantList getRecvVidLastCumulativeLost() const { return m_recvVidLastCumulativeLost; }
    // An RTP SSRC is an unsigned 32-bit number. One such as 3000000000 is above the largest int,
    // 2147483647, so an entry should be read with toUInt() and not with toInt().
    QVariantList getRecvVidSsrc() const { return m_recvVidSsrc; }
    // In RTP the CNAME stays with a source even when its SSRC changes, which makes it the better
    // key for following one sender across several updates.
    QVariantList getRecvVidCname() const { return m_recvVidCname; }
    QVariantList getRecvVidId() const { return m_recvVidId; }
    QVariantList getRecvVidTalkerStatus() const { return m_recvVidTalkerStatus; }
    QVariantList getDecodeMs() const { return m_decodeMs; }
    QVariantList getDecodeMaxMs() const { return m_decodeMaxMs; }
    QVariantList getDecodeCurDelay() const { return m_decodeCurDelay; }
    QVariantList getDecodeTarDelay() const { return m_decodeTarDelay; }
    QVariantList getDecodeJitBufMs() const { return m_decodeJitBufMs; }
    QVariantList getDecodeMinPlayDelay() const { return m_decodeMinPlayDelay; }
    QVariantList getDecodeRenderDelay() const { return m_decodeRenderDelay; }
    // From here to getFecPackets the values belong to audioStatisticsChanged. Their property names
    // start with a capital letter, unlike those of the video values, and lookup by name is
    // case-sensitive: property("SendApltype") finds the value, property("sendApltype") returns an
    // invalid QVariant.
    int getSendApltype() const { return m_SendApltype; }
    QString getSendAplname() const { return m_SendAplname; }
    int getSendAplfreq() const { return m_SendAplfreq; }
    int getSendApacsize() const { return m_SendApacsize; }
    int getSendAchannels() const { return m_SendAchannels; }
    int getSendArate() const { return m_SendArate; }
    // Received audio is a set of single values, unlike received video with its lists, so there is
    // room for just one description of it per call.
    int getRecvApltype() const { return m_RecvApltype; }
    QString getRecvAplname() const { return m_RecvAplname; }
    int getRecvAplfreq() const { return m_RecvAplfreq; }
    int getRecvApacsize() const { return m_RecvApacsize; }
    int getRecvAchannels() const { return m_RecvAchannels; }
    int getRecvArate() const { return m_RecvArate; }
    // No range is fixed here, so a view should not assume the 0 to 100 scale to which
    // IMediaHandlerAudio clamps its output volume.
    int getSpeakerVolume() const { return m_SpeakerVolume; }
    // The status and the mode are separate members. The status property has no WRITE part, so a
    // view can choose a mode but cannot set the status directly; the same split holds for the
    // AgcStatus and EcStatus pairs below.
    bool getNsStatus() const { return m_NsStatus; }
    int getNsModes() const { return m_NsModes; }
    bool getAgcStatus() const { return m_AgcStatus; }
    int getAgcStatusMode() const { return m_AgcStatusMode; }
    bool getEcStatus() const { return m_EcStatus; }
    int getEcModes() const { return m_EcModes; }
    int getAecmMode() const { return m_AecmMode; }
    bool getEnabledAecmCNG() const { return m_EnabledAecmCNG; }
    bool getEcMetric() const { return m_EcMetric; }
    // Read-only, while BuiltinECInUse can be written. A view that offers the switch should look at
    // this value first, since the property system accepts a write to the other one whatever this
    // one says.
    bool getBuiltinECAvailable() const { return m_BuiltinECAvailable; }
    bool getBuiltinECInUse() const { return m_BuiltinECInUse; }
    int getERL() const { return m_ERL; }
    int getERLE() const { return m_ERLE; }
    // One of three separate RERL values: this one is announced by audioStatisticsChanged, while
    // getRERLLocal and getRERLRemote are announced by statisticsChanged. They may therefore be
    // refreshed at different moments.
    int getRERL() const { return m_RERL; }
    int getDelayMedian() const { return m_DelayMedian; }
    int getDelayStd() const { return m_DelayStd; }
    int getTransientSuppression() const { return m_TransientSuppression; }
    int getFecPackets() const { return m_FecPackets; }
    // The doubled "get" comes from the property name, which already starts with it: the property
    // getMOSLQLocal is read by getGetMOSLQLocal() from m_getMOSLQLocal. QML has to read it as a
    // property, without parentheses, because there is no invokable method of that name.
    int getGetMOSLQLocal() const { return m_getMOSLQLocal; }
    int getGetMOSCQLocal() const { return m_getMOSCQLocal; }
    // The names of this group match the VoIP metrics of RTCP extended reports, where a loss rate
    // is a fraction of 256, so that 64 stands for 25 percent. The getters convert nothing: a view
    // gets the number on whatever scale it was stored.
    int getGetLossRateLocal() const { return m_getLossRateLocal; }
    int getGetDiscardRateLocal() const { return m_getDiscardRateLocal; }
    int getGetBurstDensityLocal() const { return m_getBurstDensityLocal; }
    int getGetGapDensityLocal() const { return m_getGapDensityLocal; }
    int getGetBurstDurationLocal() const { return m_getBurstDurationLocal; }
    int getGetGapDurationLocal() const { return m_getGapDurationLocal; }
    int getGetRoundTripDelayLocal() const { return m_getRoundTripDelayLocal; }
    int getGetEndSystemDelayLocal() const { return m_getEndSystemDelayLocal; }
    // Signal and noise levels are signed decibel figures in those reports, so a negative number
    // here is an ordinary reading and no error mark.
    int getGetSignalLevelLocal() const { return m_getSignalLevelLocal; }
    int getGetNoiseLevelLocal() const { return m_getNoiseLevelLocal; }
    int getGetRERLLocal() const { return m_getRERLLocal; }
    int getGetGminLocal() const { return m_getGminLocal; }
    int getGetRFactorLocal() const { return m_getRFactorLocal; }
    int getGetExtRFactorLocal() const { return m_getExtRFactorLocal; }
    // In the same reports the receiver configuration is a byte of packed bit fields, so it makes
    // sense to mask this value but not to average it or compare it by size.
    int getGetRXConfigLocal() const { return m_getRXConfigLocal; }
    int getGetJBNominalLocal() const { return m_getJBNominalLocal; }
    int getGetJBMaxLocal() const { return m_getJBMaxLocal; }
    int getGetJBAbsMaxLocal() const { return m_getJBAbsMaxLocal; }
    // The Remote group repeats the twenty Local values one for one, with its own members. A value
    // added to one side needs its counterpart on the other if views are to go on showing them as
    // pairs.
    int getGetMOSLQRemote() const { return m_getMOSLQRemote; }
    int getGetMOSCQRemote() const { return m_getMOSCQRemote; }
    int getGetLossRateRemote() const { return m_getLossRateRemote; }
    int getGetDiscardRateRemote() const { return m_getDiscardRateRemote; }
    int getGetBurstDensityRemote() const { return m_getBurstDensityRemote; }
    int getGetGapDensityRemote() const { return m_getGapDensityRemote; }
    int getGetBurstDurationRemote() const { return m_getBurstDurationRemote; }
    int getGetGapDurationRemote() const { return m_getGapDurationRemote; }
    int getGetRoundTripDelayRemote() const { return m_getRoundTripDelayRemote; }
    int getGetEndSystemDelayRemote() const { return m_getEndSystemDelayRemote; }
    int getGetSignalLevelRemote() const { return m_getSignalLevelRemote; }
    int getGetNoiseLevelRemote() const { return m_getNoiseLevelRemote; }
    int getGetRERLRemote() const { return m_getRERLRemote; }
    int getGetGminRemote() const { return m_getGminRemote; }
    int getGetRFactorRemote() const { return m_getRFactorRemote; }
    int getGetExtRFactorRemote() const { return m_getExtRFactorRemote; }
    int getGetRXConfigRemote() const { return m_getRXConfigRemote; }
    int getGetJBNominalRemote() const { return m_getJBNominalRemote; }
    int getGetJBMaxRemote() const { return m_getJBMaxRemote; }
    int getGetJBAbsMaxRemote() const { return m_getJBAbsMaxRemote; }

    // This setter and the four below are the WRITE side of their properties. They return nothing,
    // so a caller learns the outcome by reading the property again after audioStatisticsChanged.
    // The modes are plain ints without an enum, so the compiler does not catch a number that is
    // out of range.
    void setNsModes(int value);
    void setAgcStatusMode(int value);
    void setEcModes(int value);
    // The only setter that takes a bool. An int passed from C++ converts silently, so 2 arrives as
    // true.
    void setBuiltinECInUse(bool value);
    void setTransientSuppression(int value);

    // Fetches the statistics anew.
    Q_INVOKABLE void init();
    // Switches the video rendering between the engine's renderers.
    Q_INVOKABLE void switchRendering();

signals:
    // Notifies 76 properties at once and does not say which of them changed, so every binding to
    // one of them is evaluated again. One emission after the whole set is stored is cheaper than
    // one per value, and it keeps views from showing a mix of old and new numbers.
    void statisticsChanged();
    // Notifies the 31 audio properties, among them all the writable ones. Keeping it apart from
    // statisticsChanged means that a changed audio mode need not make the video and quality
    // bindings evaluate again.
    void audioStatisticsChanged();

private:
    // Private and without arguments, so it is called only from within the class and works on the
    // object's own members. Bindings do not notice changed members by themselves; they need the
    // two signals.
    void setDefaults();

    // The only trace of the call that the object keeps. Being text and not a pointer, it stays
    // valid after the call object is deleted. No property or getter exposes it.
    QString m_CallId;
    QString m_lastError;
    QString m_sendVidCodecName;
    QSize m_sendVidCodecSize;
    // The int and bool members have no initial value here, unlike the QString, QSize and
    // QVariantList members, which construct themselves. Construction has to give each of them a
    // value before a getter may read it, and that goes for a newly added one too.
    int m_sendVidCodecType;
    int m_outFrameRate;
    int m_outBitRate;
    int m_sentVidKeyFrames;
    int m_sentVidDeltaFrames;
    int m_vidSendDelayAvg;
    int m_vidSendDelayMax;
    int m_sendVidCodecMaxFramerate;
    int m_sendVidCodecMinBitrate;
    int m_sendVidCodecStartBitrate;
    int m_sendVidCodecTargetBitrate;
    int m_sendVidCodecMaxBitrate;
    int m_vidCodecTargetBitrate;
    // The lists start out empty. Since the getters return copies, appending to a returned list
    // leaves the member as it was; new entries have to be stored in the member inside the class.
    QVariantList m_recvVidCodecName;
    QVariantList m_recvVidCodecSize;
    QVariantList m_recvVidCodecType;
    QVariantList m_recvFrameRate;
    QVariantList m_recvBitRate;
    QVariantList m_recvVidKeyFrames;
    QVariantList m_recvVidDeltaFrames;
    QVariantList m_receiveSideDelayMs;
    QVariantList m_recvVidLastCumulativeLost;
    QVariantList m_recvVidSsrc;
    QVariantList m_recvVidCname;
    QVariantList m_recvVidId;
    QVariantList m_recvVidTalkerStatus;
    QVariantList m_decodeMs;
    QVariantList m_decodeMaxMs;
    QVariantList m_decodeCurDelay;
    QVariantList m_decodeTarDelay;
    QVariantList m_decodeJitBufMs;
    QVariantList m_decodeMinPlayDelay;
    QVariantList m_decodeRenderDelay;
    int m_SendApltype;
    QString m_SendAplname;
    int m_SendAplfreq;
    int m_SendApacsize;
    int m_SendAchannels;
    int m_SendArate;
    int m_RecvApltype;
    QString m_RecvAplname;
    int m_RecvAplfreq;
    int m_RecvApacsize;
    int m_RecvAchannels;
    int m_RecvArate;
    int m_SpeakerVolume;
    // The flags are stored next to the modes they belong to, but no type or invariant links a
    // pair, so code that changes one has to decide about the other itself.
    bool m_NsStatus;
    int m_NsModes;
    bool m_AgcStatus;
    int m_AgcStatusMode;
    bool m_EcStatus;
    int m_EcModes;
    int m_AecmMode;
    bool m_EnabledAecmCNG;
    bool m_EcMetric;
    bool m_BuiltinECAvailable;
    bool m_BuiltinECInUse;
    int m_ERL;
    int m_ERLE;
    int m_RERL;
    int m_DelayMedian;
    int m_DelayStd;
    int m_TransientSuppression;
    int m_FecPackets;
    int m_getMOSLQLocal;
    int m_getMOSCQLocal;
    int m_getLossRateLocal;
    int m_getDiscardRateLocal;
    int m_getBurstDensityLocal;
    int m_getGapDensityLocal;
    int m_getBurstDurationLocal;
    int m_getGapDurationLocal;
    int m_getRoundTripDelayLocal;
    int m_getEndSystemDelayLocal;
    int m_getSignalLevelLocal;
    int m_getNoiseLevelLocal;
    int m_getRERLLocal;
    int m_getGminLocal;
    int m_getRFactorLocal;
    int m_getExtRFactorLocal;
    int m_getRXConfigLocal;
    int m_getJBNominalLocal;
    int m_getJBMaxLocal;
    int m_getJBAbsMaxLocal;
    // Counterparts of the Local members above, in the same order. The names differ only in their
    // ending, so a mistaken copy between the groups compiles without complaint.
    int m_getMOSLQRemote;
    int m_getMOSCQRemote;
    int m_getLossRateRemote;
    int m_getDiscardRateRemote;
    int m_getBurstDensityRemote;
    int m_getGapDensityRemote;
    int m_getBurstDurationRemote;
    int m_getGapDurationRemote;
    int m_getRoundTripDelayRemote;
    int m_getEndSystemDelayRemote;
    int m_getSignalLevelRemote;
    int m_getNoiseLevelRemote;
    int m_getRERLRemote;
    int m_getGminRemote;
    int m_getRFactorRemote;
    int m_getExtRFactorRemote;
    int m_getRXConfigRemote;
    int m_getJBNominalRemote;
    int m_getJBMaxRemote;
    int m_getJBAbsMaxRemote;
};

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Zelq
