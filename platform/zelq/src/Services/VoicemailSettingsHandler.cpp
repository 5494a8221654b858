#include <Zelq/Services/VoicemailSettingsHandler.h>

namespace Zelq {
namespace Services {

namespace {
const QString kActive = QStringLiteral("active");
const QString kPhoneMwi = QStringLiteral("usePhoneMessageWaiting");
} // namespace

VoicemailSettingsHandler::VoicemailSettingsHandler(const QVariantMap& values, QObject* parent)
    : Simulation::ServerObject(QStringLiteral("voicemailSettings"), parent)
{
    initialize(kActive, values.value(kActive).toBool());
    initialize(kPhoneMwi, values.value(kPhoneMwi).toBool());
}

bool VoicemailSettingsHandler::getActive() const { return confirmed(kActive).toBool(); }

bool VoicemailSettingsHandler::getUsePhoneMessageWaitingIndicator() const
{
    return confirmed(kPhoneMwi).toBool();
}

bool VoicemailSettingsHandler::setActive(bool active)
{
    return requestSet(QStringLiteral("setActive"), kActive, active);
}

bool VoicemailSettingsHandler::setUsePhoneMessageWaitingIndicator(bool use)
{
    return requestSet(QStringLiteral("setUsePhoneMessageWaitingIndicator"), kPhoneMwi, use);
}

void VoicemailSettingsHandler::emitValueSignals()
{
    emit activeChanged(getActive());
    emit usePhoneMessageWaitingIndicatorChanged(getUsePhoneMessageWaitingIndicator());
}

} // namespace Services
} // namespace Zelq
