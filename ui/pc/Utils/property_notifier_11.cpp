/*
 * Answers object and boolean readings from a callable where one is set, and from the base notifier
 * otherwise.
 */
#include "Utils/property_notifier_11.h"

namespace Utils {

PropertyNotifier11::PropertyNotifier11(Zelq::Utils::PropertyNotifier* source,
                                       const char* property, QMetaType::Type type)
    : Zelq::Utils::PropertyNotifier(source, property, type)
{
}

PropertyNotifier11::PropertyNotifier11(const QObject* object, const char* property,
                                       QMetaType::Type type, QObject* parent)
    : Zelq::Utils::PropertyNotifier(object, property, type, parent)
{
}

// The boolean reader goes first: members are destroyed in reverse order.
PropertyNotifier11::~PropertyNotifier11() = default;

// Setting a reader emits nothing, so watchers see its result only at their next reading. Whatever
// the callable captures has to stay alive as long as it is set; an empty function restores the
// base reading.
void PropertyNotifier11::setGetAsObject(std::function<QObject*()> reader)
{
    m_GetAsObject = std::move(reader);
}

void PropertyNotifier11::setGetAsBool(std::function<bool()> reader)
{
    m_GetAsBool = std::move(reader);
}

// A null result from the reader is returned as it is, without falling back to the base.
QObject* PropertyNotifier11::getAsObject() const
{
    return m_GetAsObject ? m_GetAsObject() : Zelq::Utils::PropertyNotifier::getAsObject();
}

bool PropertyNotifier11::getAsBool() const
{
    return m_GetAsBool ? m_GetAsBool() : Zelq::Utils::PropertyNotifier::getAsBool();
}

} // namespace Utils
