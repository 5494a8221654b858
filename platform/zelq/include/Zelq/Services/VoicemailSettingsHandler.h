#pragma once

#include <Zelq/Simulation/ServerObject.h>

namespace Zelq {
namespace Services {

// The account's voicemail settings, held by the server.
class VoicemailSettingsHandler : public Simulation::ServerObject
{
    Q_OBJECT
public:
    // values: "active", "usePhoneMessageWaiting" (the seed's voicemailSettings block).
    explicit VoicemailSettingsHandler(const QVariantMap& values, QObject* parent = nullptr);

    bool getActive() const;
    // New voicemail is shown by the desk phone's lamp rather than fetched by the client.
    bool getUsePhoneMessageWaitingIndicator() const;
    // Rings before an unanswered call goes to voicemail (the seed's "rings").
    int getNoAnswerNumberOfRings() const;

public slots:
    bool setActive(bool active);
    bool setUsePhoneMessageWaitingIndicator(bool use);
    void fetchSettings();

signals:
    void activeChanged(bool active);
    void usePhoneMessageWaitingIndicatorChanged(bool use);
    void noAnswerNumberOfRingsChanged();

protected:
    void emitValueSignals() override;
};

} // namespace Services
} // namespace Zelq
