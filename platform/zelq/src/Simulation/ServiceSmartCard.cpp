/*
 * Keeps the simulated card's state and certificates and signals real changes only; the shorter
 * overload takes the certificates from the seed.
 */
#include <Zelq/KJSmartCard.h>
#include <Zelq/Simulation/Service.h>

#include <QJsonArray>

namespace Zelq {
namespace Simulation {

void Service::setSmartCard(int state)
{
    setSmartCard(state, m_Seed.value(QStringLiteral("smartCard"))
                            .toObject()
                            .value(QStringLiteral("certificates"))
                            .toArray()
                            .toVariantList());
}

void Service::setSmartCard(int state, const QVariantList& certificates)
{
    // Any state but KJCARD_IN counts as removed, and a removed card drops the certificates passed
    // with it.
    const bool inserted = state == KJSmartCard::KJCARD_IN;
    const int newState = inserted ? int(KJSmartCard::KJCARD_IN) : int(KJSmartCard::KJCARD_OUT);
    const QVariantList newCertificates = inserted ? certificates : QVariantList();
    if (newState == m_SmartCardState && newCertificates == m_SmartCardCertificates)
        return;
    // Both values are stored before the signal, so its receivers read the new pair.
    m_SmartCardState = newState;
    m_SmartCardCertificates = newCertificates;
    emit smartCardChanged();
}

} // namespace Simulation
} // namespace Zelq
