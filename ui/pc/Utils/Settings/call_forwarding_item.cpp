/*
 * Presents one call forwarding service object as a settings row. Reads and writes go straight to
 * that object and no copy is kept, so a setter emits nothing itself: the change comes back as the
 * object's signal and is passed on to the page. The object is held by a guarded pointer, and the
 * accessors fall back to off, empty or zero when it is gone.
 */
#include "Utils/Settings/call_forwarding_item.h"

#include "Utils/connect_check.h"

#include <Zelq/Services/CallSettingsObject.h>

namespace Utils {
namespace Settings {

using Zelq::Services::CallSettingsObject;

CallForwardingItem::CallForwardingItem(CallSettingsObject* object, PageContentProvider* provider,
                                       SettingsItemTextId::Value textId, QObject* parent)
    : SettingsItem(SettingsItemType::CallForwarding, provider, textId, parent), m_Object(object)
{
    // Without an object the item still exists, but has no signals to follow.
    GUARD_RETURN(object);
    CHECKED_CONNECT(object, &CallSettingsObject::activeChanged, this, &SettingsItem::activeChanged);
    CHECKED_CONNECT(object, &CallSettingsObject::forwardToPhoneNumberChanged, this,
                    &CallForwardingItem::forwardToPhoneNumberChanged);
    CHECKED_CONNECT(object, &CallSettingsObject::numberOfRingsChanged, this,
                    &CallForwardingItem::onNumberOfRingsChanged);
}

CallSettingsObject* CallForwardingItem::getObject() const { return m_Object; }

bool CallForwardingItem::isActive() const { return m_Object && m_Object->getActive(); }

void CallForwardingItem::setActive(bool active)
{
    if (m_Object)
        m_Object->setActive(active);
}

QString CallForwardingItem::getForwardToPhoneNumber() const
{
    return m_Object ? m_Object->getForwardToPhoneNumber() : QString();
}

void CallForwardingItem::setForwardToPhoneNumber(const QString& number)
{
    if (m_Object)
        m_Object->setForwardToPhoneNumber(number);
}

// A negative count means that rings do not apply: -1 gives false, 0 and 3 give true.
bool CallForwardingItem::getUseNumberOfRings() const { return m_Object && m_Object->getNumberOfRings() >= 0; }

QString CallForwardingItem::getNumberOfRings() const
{
    return m_Object ? QString::number(m_Object->getNumberOfRings()) : QString();
}

void CallForwardingItem::setNumberOfRings(const QString& rings)
{
    // toInt() turns text that is not a number, the empty text included, into 0.
    if (m_Object)
        m_Object->setNumberOfRings(rings.toInt());
}

int CallForwardingItem::getNumberOfRingsRangeMax() const
{
    // The cast also gives null for the other forwarding kinds, whose range then reads 0 to 0.
    const auto* noAnswer = qobject_cast<const Zelq::Services::CallForwardingNoAnswerObject*>(m_Object.data());
    return noAnswer ? int(noAnswer->getNumberOfRingsRangeMax()) : 0;
}

int CallForwardingItem::getNumberOfRingsRangeMin() const
{
    const auto* noAnswer = qobject_cast<const Zelq::Services::CallForwardingNoAnswerObject*>(m_Object.data());
    return noAnswer ? int(noAnswer->getNumberOfRingsRangeMin()) : 0;
}

// The property is a text, so the number is converted on the way.
void CallForwardingItem::onNumberOfRingsChanged(int rings) { emit numberOfRingsChanged(QString::number(rings)); }

} // namespace Settings
} // namespace Utils
