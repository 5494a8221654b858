/*
 * Passes a ring number's values straight through to its core detail and relays the detail's change
 * signals as its own, so no copy can go stale. Without a detail, the row keeps the typed number
 * itself and its confirmation reads as off.
 */
#include "Utils/Settings/simultaneous_ring_detail_item.h"

#include "Utils/connect_check.h"

#include <Zelq/Controllers/SimultaneousRingDetail.h>

namespace Utils {
namespace Settings {

using Zelq::Controllers::SimultaneousRingDetail;

SimultaneousRingDetailItem::SimultaneousRingDetailItem(SimultaneousRingDetail* detail, bool showAnswerConfirmation,
                                                       PageContentProvider* provider,
                                                       SettingsItemTextId::Value textId, QObject* parent)
    : SettingsItem(SettingsItemType::SimultaneousRingDetail, provider, textId, parent)
    , m_Detail(detail)
    , m_ShowAnswerConfirmation(showAnswerConfirmation)
{
    // The empty row has nothing to relay, so setPhoneNumber has to announce its changes itself.
    if (!m_Detail)
        return;
    CHECKED_CONNECT(m_Detail.data(), &SimultaneousRingDetail::activeChanged, this,
                    &SimultaneousRingDetailItem::answerConfirmationChanged);
    CHECKED_CONNECT(m_Detail.data(), &SimultaneousRingDetail::phoneNumberChanged, this,
                    &SimultaneousRingDetailItem::phoneNumberChanged);
}

SimultaneousRingDetail* SimultaneousRingDetailItem::getDetail() const { return m_Detail; }

// The empty row has nothing to confirm.
bool SimultaneousRingDetailItem::getShowAnswerConfirmation() const { return m_ShowAnswerConfirmation && m_Detail; }

bool SimultaneousRingDetailItem::getAnswerConfirmation() const { return m_Detail && m_Detail->getActive(); }

void SimultaneousRingDetailItem::setAnswerConfirmation(bool answerConfirmation)
{
    if (m_Detail)
        m_Detail->setActive(answerConfirmation);
}

QString SimultaneousRingDetailItem::getPhoneNumber() const
{
    return m_Detail ? m_Detail->getPhoneNumber() : m_PhoneNumber;
}

void SimultaneousRingDetailItem::setPhoneNumber(const QString& phoneNumber)
{
    if (m_Detail) {
        // No signal is emitted here, because listeners hear of the change through the relayed
        // phoneNumberChanged of the detail.
        m_Detail->setPhoneNumber(phoneNumber);
        return;
    }
    m_PhoneNumber = phoneNumber;
    // Emitted even for an unchanged number, so committing the same text again still reaches the
    // listeners.
    emit phoneNumberChanged(m_PhoneNumber);
}

} // namespace Settings
} // namespace Utils
