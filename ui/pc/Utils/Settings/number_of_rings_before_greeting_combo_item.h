#pragma once

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

// The rings-before-greeting row: its drop-down offers the whole numbers of a range fixed when
// the row is made.
class NumberOfRingsBeforeGreetingComboItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(int numberOfRingsRangeMax READ getNumberOfRingsRangeMax CONSTANT)
    Q_PROPERTY(int numberOfRingsRangeMin READ getNumberOfRingsRangeMin CONSTANT)
public:
    NumberOfRingsBeforeGreetingComboItem(SettingsItemType::Value type, PageContentProvider* provider,
                                         SettingsItemTextId::Value textId, int maximum, int minimum,
                                         QObject* parent);

    int getNumberOfRingsRangeMax() const;
    int getNumberOfRingsRangeMin() const;

private:
    const int m_NumberOfRingsRangeMax;
    const int m_NumberOfRingsRangeMin;
};

} // namespace Settings
} // namespace Utils
