/*
 * Keeps the bounds of the ring-count drop-down, which are set once in the constructor and then
 * only read.
 */
#include "Utils/Settings/number_of_rings_before_greeting_combo_item.h"

namespace Utils {
namespace Settings {

// The maximum comes before the minimum; both are int, so swapped arguments would still compile.
// The pattern accepts any text.
NumberOfRingsBeforeGreetingComboItem::NumberOfRingsBeforeGreetingComboItem(
    SettingsItemType::Value type, PageContentProvider* provider, SettingsItemTextId::Value textId, int maximum,
    int minimum, QObject* parent)
    : SettingsItem(type, provider, textId, parent, QStringLiteral(".*"))
    , m_NumberOfRingsRangeMax(maximum)
    , m_NumberOfRingsRangeMin(minimum)
{
}

int NumberOfRingsBeforeGreetingComboItem::getNumberOfRingsRangeMax() const { return m_NumberOfRingsRangeMax; }

int NumberOfRingsBeforeGreetingComboItem::getNumberOfRingsRangeMin() const { return m_NumberOfRingsRangeMin; }

} // namespace Settings
} // namespace Utils
