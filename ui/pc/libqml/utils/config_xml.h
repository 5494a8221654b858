/*
 * Declares an abstract QObject through which QML reads flags, numbers, a keyword list and one
 * helper object. Each property is tied to a pure virtual getter, so a derived class supplies the
 * values while QML needs only the meta-object of this base. Except for voiceMailEnabled, the
 * properties are CONSTANT: QML bindings read them without watching for changes.
 */
#pragma once

#include <QObject>
#include <QStringList>

namespace QML {

// The session's configuration flags as the QML views read them; the session's provider
// derives from it.
class ConfigXML : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool playingFileIntoCall READ playingFileIntoCall CONSTANT)
    Q_PROPERTY(int callTransferType READ callTransferType CONSTANT)
    Q_PROPERTY(bool offlineMsgIndicatorEnabled READ offlineMsgIndicatorEnabled CONSTANT)
    Q_PROPERTY(bool conferenceBridgeAutoDetect READ conferenceBridgeAutoDetect CONSTANT)
    Q_PROPERTY(bool roomsUseYRV READ roomsUseYRV CONSTANT)
    Q_PROPERTY(bool conferenceModeratorControls READ conferenceModeratorControls CONSTANT)
    Q_PROPERTY(bool presenceEnabled READ presenceEnabled CONSTANT)
    Q_PROPERTY(bool locationEnabled READ locationEnabled CONSTANT)
    Q_PROPERTY(bool projectRoomsEnabled READ projectRoomsEnabled CONSTANT)
    Q_PROPERTY(bool myRoomEnabled READ myRoomEnabled CONSTANT)
    Q_PROPERTY(bool crossLaunchRoomEnabled READ crossLaunchRoomEnabled CONSTANT)
    Q_PROPERTY(bool voiceMailEnabled READ voiceMailEnabled NOTIFY voiceMailEnabledChanged)
    Q_PROPERTY(bool visualVoiceMailEnabled READ visualVoiceMailEnabled CONSTANT)
    Q_PROPERTY(QObject* bannerUrlLoader READ bannerUrlLoader CONSTANT)
    Q_PROPERTY(int bannerHeight READ bannerHeight CONSTANT)
    Q_PROPERTY(bool xmppEnabled READ xmppEnabled CONSTANT)
    Q_PROPERTY(bool chatEnabled READ chatEnabled CONSTANT)
    Q_PROPERTY(bool isQorxOnly READ isQorxOnly CONSTANT)
    Q_PROPERTY(bool chatImSyncEnabled READ chatImSyncEnabled CONSTANT)
    Q_PROPERTY(bool audioCallsEnabled READ audioCallsEnabled CONSTANT)
    Q_PROPERTY(bool transferButtonEnabled READ transferButtonEnabled CONSTANT)
    Q_PROPERTY(bool conferenceButtonEnabled READ conferenceButtonEnabled CONSTANT)
    Q_PROPERTY(bool callParkButtonEnabled READ callParkButtonEnabled CONSTANT)
    Q_PROPERTY(int messageRetentionTimeDays READ messageRetentionTimeDays CONSTANT)
    Q_PROPERTY(bool groupMessagingEnabled READ groupMessagingEnabled CONSTANT)
    Q_PROPERTY(int numberOfRingsRangeMax READ numberOfRingsRangeMax CONSTANT)
    Q_PROPERTY(int numberOfRingsRangeMin READ numberOfRingsRangeMin CONSTANT)
    Q_PROPERTY(QStringList contactsNameReplaceKeywords READ contactsNameReplaceKeywords CONSTANT)
    Q_PROPERTY(bool isPluvoOnlyChat READ isPluvoOnlyChat CONSTANT)
    Q_PROPERTY(bool groupMessagingUseTessaroStyleParticipantManagement READ groupMessagingUseTessaroStyleParticipantManagement CONSTANT)
    Q_PROPERTY(bool shareEnabled READ shareEnabled CONSTANT)

public:
    // The callTransferType property is declared as int, so QML receives a plain number; the
    // explicit values here fix which number belongs to which key.
    enum CallTransferType { NoCT = 0, TalkFirstCT = 1, BlindCT = 2, FullCT = 3 };
    Q_ENUM(CallTransferType)

    ~ConfigXML() override;

    // A getter behind a CONSTANT property has to return the same value for the whole life of the
    // object, because a binding that has read it is never told to read it again.
    virtual bool playingFileIntoCall() const = 0;
    virtual bool offlineMsgIndicatorEnabled() const = 0;
    virtual bool conferenceBridgeAutoDetect() const = 0;
    virtual bool roomsUseYRV() const = 0;
    virtual bool conferenceModeratorControls() const = 0;
    virtual int callTransferType() const = 0;
    virtual bool presenceEnabled() const = 0;
    virtual bool locationEnabled() const = 0;
    virtual bool projectRoomsEnabled() const = 0;
    virtual bool myRoomEnabled() const = 0;
    virtual bool crossLaunchRoomEnabled() const = 0;
    // The value may change at run time. An implementation has to emit voiceMailEnabledChanged()
    // when it does, or QML bindings keep the old value.
    virtual bool voiceMailEnabled() const = 0;
    virtual bool visualVoiceMailEnabled() const = 0;
    // An object read through a property stays with its C++ owner; the QML engine does not take it
    // over as it may with the result of an invokable method. The implementation therefore has to
    // keep it alive while views use it.
    virtual QObject* bannerUrlLoader() const = 0;
    virtual int bannerHeight() const = 0;
    virtual bool xmppEnabled() const = 0;
    virtual bool chatEnabled() const = 0;
    virtual bool isQorxOnly() const = 0;
    virtual bool chatImSyncEnabled() const = 0;
    virtual bool audioCallsEnabled() const = 0;
    virtual bool transferButtonEnabled() const = 0;
    virtual bool conferenceButtonEnabled() const = 0;
    virtual bool callParkButtonEnabled() const = 0;
    virtual bool groupMessagingEnabled() const = 0;
    virtual int messageRetentionTimeDays() const = 0;
    virtual int numberOfRingsRangeMax() const = 0;
    virtual int numberOfRingsRangeMin() const = 0;
    virtual QStringList contactsNameReplaceKeywords() const = 0;
    virtual bool isPluvoOnlyChat() const = 0;
    virtual bool groupMessagingUseTessaroStyleParticipantManagement() const = 0;
    virtual bool shareEnabled() const = 0;

signals:
    // Bindings ignore the argument and call the getter again, so voiceMailEnabled() must already
    // return the new value when this is emitted.
    void voiceMailEnabledChanged(bool isVoiceMailEnabled);

protected:
    // Protected because the class is only usable as a base; a parent, if given, deletes the
    // object.
    explicit ConfigXML(QObject* parent = nullptr);
};

} // namespace QML
