#include <Zelq/Services/VoicemailSettingsHandler.h>

namespace Zelq {
namespace Services {

namespace {
const QString kVoicemailActive = QStringLiteral("active");
const QString kPhoneMwi = QStringLiteral("usePhoneMessageWaiting");
const QString kVoicemailRings = QStringLiteral("rings");
} // namespace

VoicemailSettingsHandler::VoicemailSettingsHandler(const QVariantMap& values, QObject* parent)
    : Simulation::ServerObject(QStringLiteral("voicemailSettings"), parent)
{
    initialize(kVoicemailActive, values.value(kVoicemailActive).toBool());
    initialize(kPhoneMwi, values.value(kPhoneMwi).toBool());
    initialize(kVoicemailRings, values.value(kVoicemailRings).toInt());
}

bool VoicemailSettingsHandler::getActive() const { return confirmed(kVoicemailActive).toBool(); }

bool VoicemailSettingsHandler::getUsePhoneMessageWaitingIndicator() const
{
    return confirmed(kPhoneMwi).toBool();
}

int VoicemailSettingsHandler::getNoAnswerNumberOfRings() const { return confirmed(kVoicemailRings).toInt(); }

void VoicemailSettingsHandler::fetchSettings() { fetch(); }

bool VoicemailSettingsHandler::setActive(bool active)
{
    return requestSet(QStringLiteral("setActive"), kVoicemailActive, active);
}

bool VoicemailSettingsHandler::setUsePhoneMessageWaitingIndicator(bool use)
{
    return requestSet(QStringLiteral("setUsePhoneMessageWaitingIndicator"), kPhoneMwi, use);
}

void VoicemailSettingsHandler::emitValueSignals()
{
    emit activeChanged(getActive());
    emit usePhoneMessageWaitingIndicatorChanged(getUsePhoneMessageWaitingIndicator());
    emit noAnswerNumberOfRingsChanged();
}

} // namespace Services
} // namespace Zelq
