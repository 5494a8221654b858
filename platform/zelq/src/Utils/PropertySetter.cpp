/*
 * Copies a notifier's value into one named property of a target QObject, first when the notifier
 * is set and then on each changed(bool). The target is also the setter's QObject parent, so it
 * owns the setter.
 */
#include "Zelq/Utils/PropertySetter.h"

#include "Zelq/Utils/PropertyNotifier.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Utils {

PropertySetter::PropertySetter(PropertyNotifier* notifier, QObject* target, const char* property,
                               bool fixedValue)
    : QObject(target), m_Target(target), m_Property(property), m_FixedValue(fixedValue)
{
    if (!target)
        KWO_LOG(4) << "target failed. Returning from failed assertion";
    setNotifier(notifier);
}

PropertySetter::~PropertySetter() = default;

void PropertySetter::setNotifier(PropertyNotifier* notifier)
{
    // Dropped first, or the earlier notifier's changes would go on triggering writes.
    disconnect(m_Connection);
    m_Notifier = notifier;
    if (!notifier)
        return;
    // changed(bool) comes with every change, whatever the notifier's type.
    m_Connection = connect(notifier, QOverload<bool>::of(&PropertyNotifier::changed), this,
                           [this]() { setProperty(); });
    if (!m_Connection)
        KWO_LOG(4) << "QObject::connect(notifier, changed(bool), this, setProperty) failed";
    setProperty();
}

PropertyNotifier* PropertySetter::notifier() const
{
    return m_Notifier.data();
}

void PropertySetter::setProperty()
{
    // The signal merely triggers the write: the value is fetched as a QVariant, so its type need
    // not be bool.
    write(m_Notifier ? m_Notifier->getAsVariant() : QVariant(m_FixedValue));
}

void PropertySetter::write(const QVariant& value)
{
    if (!m_Target) {
        KWO_LOG(4) << "m_Target failed. Returning from failed assertion";
        return;
    }
    // Qt also returns false for a name the class does not declare as a property, so a misspelt
    // name ends up in this log.
    if (!m_Target->setProperty(m_Property.constData(), value))
        KWO_LOG(4) << "Writing property " << m_Property << " of " << m_Target.data()
                   << " failed";
}

} // namespace Utils
} // namespace Zelq
