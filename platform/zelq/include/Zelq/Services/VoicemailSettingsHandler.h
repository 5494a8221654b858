#pragma once

#include <Zelq/Simulation/ServerObject.h>

namespace Zelq {
namespace Services {

// The account's voicemail settings, held by the server.
class VoicemailSettingsHandler : public Simulation::ServerObject
{
    Q_OBJECT
public:
    // values: the seed's voicemailSettings block ("active", "alwaysRedirect", "busyRedirect",
    // "noAnswerRedirect", "sendToEmail" (messages go to the e-mail address, not unified
    // messaging), "usePhoneMessageWaiting", "email", "sendNotifyEmail", "notifyEmail",
    // "sendCarbonCopy", "carbonCopyEmail", "transferOnZero", "transferNumber", "rings",
    // "disableMessageDeposit", "disconnectAfterGreeting", "greetingForwardNumber").
    explicit VoicemailSettingsHandler(const QVariantMap& values, QObject* parent = nullptr);

    bool getActive() const;
    bool getAlwaysRedirectToVoiceMail() const;
    bool getBusyRedirectToVoiceMail() const;
    bool getNoAnswerRedirectToVoiceMail() const;
    bool getUseUnifiedVoiceAndEmailMessaging() const;
    // New voicemail is shown by the desk phone's lamp rather than fetched by the client.
    bool getUsePhoneMessageWaitingIndicator() const;
    QString getDeliveryEmailAddress() const;
    bool getSendNotifyEmail() const;
    QString getNotifyEmailAddress() const;
    bool getSendCarbonCopy() const;
    QString getCarbonCopyEmailAddress() const;
    bool getUseTransferOnZero() const;
    QString getTransferPhoneNumber() const;
    int getNoAnswerNumberOfRings() const;
    bool getDisableMessageDeposit() const;
    bool getDisconnectAfterGreeting() const;
    QString getGreetingOnlyForwardNumber() const;

    // A change made on the server (by the portal or an administrator): name is a value's name
    // as in its getter ("Active", "NoAnswerNumberOfRings" ...). False for an unknown name.
    bool changeSetting(const QString& name, const QVariant& value);

public slots:
    bool setActive(bool active);
    bool setAlwaysRedirectToVoiceMail(bool redirect);
    bool setBusyRedirectToVoiceMail(bool redirect);
    bool setNoAnswerRedirectToVoiceMail(bool redirect);
    bool setUseUnifiedVoiceAndEmailMessaging(bool use);
    bool setUsePhoneMessageWaitingIndicator(bool use);
    bool setDeliveryEmailAddress(const QString& address);
    bool setSendNotifyEmail(bool send);
    bool setNotifyEmailAddress(const QString& address);
    bool setSendCarbonCopy(bool send);
    bool setCarbonCopyEmailAddress(const QString& address);
    bool setUseTransferOnZero(bool use);
    bool setTransferPhoneNumber(const QString& number);
    bool setNoAnswerNumberOfRings(int rings);
    bool setDisableMessageDeposit(bool disable);
    bool setDisconnectAfterGreeting(bool disconnect);
    bool setGreetingOnlyForwardNumber(const QString& number);
    // Asks the server for the current settings; the answers arrive as the change signals.
    // The server cannot be reached while the services sub-session is down: nothing happens.
    void fetchSettings();

signals:
    void activeChanged(bool active);
    void alwaysRedirectToVoiceMailChanged(bool redirect);
    void busyRedirectToVoiceMailChanged(bool redirect);
    void noAnswerRedirectToVoiceMailChanged(bool redirect);
    void useUnifiedVoiceAndEmailMessagingChanged(bool use);
    void usePhoneMessageWaitingIndicatorChanged(bool use);
    void deliveryEmailAddressChanged(const QString& address);
    void sendNotifyEmailChanged(bool send);
    void notifyEmailAddressChanged(const QString& address);
    void sendCarbonCopyChanged(bool send);
    void carbonCopyEmailAddressChanged(const QString& address);
    void useTransferOnZeroChanged(bool use);
    void transferPhoneNumberChanged(const QString& number);
    void noAnswerNumberOfRingsChanged(int rings);
    void disableMessageDepositChanged(bool disable);
    void disconnectAfterGreetingChanged(bool disconnect);
    void greetingOnlyForwardNumberChanged(const QString& number);

protected:
    void emitValueSignals() override;
    // The account keeps what the server took, for the next session.
    void storeOnServer(const QVariantMap& values) override;

private:
    bool servicesReachable() const;
};

} // namespace Services
} // namespace Zelq
