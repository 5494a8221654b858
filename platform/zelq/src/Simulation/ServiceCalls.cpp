// The control object's voicemail and history operations, on the account model.
#include <Zelq/Simulation/Service.h>

#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

QString Service::newVoicemail(const QString& from, int seconds, bool read, bool fax)
{
    return m_Account->addVoicemail(from, seconds, read, fax);
}

void Service::setVoicemailMediaState(const QString& entry, int state)
{
    if (!m_Account->setVoicemailMediaState(entry, state))
        KWO_LOG(3) << "Zelq: setVoicemailMediaState: no voicemail " << entry;
}

QString Service::addHistoryEntry(const QVariantMap& entry) { return m_Account->addHistoryEntry(entry); }

} // namespace Simulation
} // namespace Zelq
