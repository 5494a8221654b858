#include "Utils/tab_data.h"

namespace Utils {

TabData::TabData(QObject* parent) : QObject(parent) {}

int TabData::getUiShowMode() const { return m_UiShowMode; }

void TabData::setUiShowMode(int mode)
{
    if (mode == m_UiShowMode)
        return;
    m_UiShowMode = mode;
    emit uiShowModeChanged();
}

} // namespace Utils
