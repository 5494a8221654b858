#pragma once

#include <QVector>

namespace Zelq {
namespace Configuration {
class Config;
}
} // namespace Zelq

namespace Utils {
class MenuBarLayout;
class MenuBarLayoutItem;

// Removes from a built layout every entry the account's configuration refuses, so refused
// features get no menu entry at all. Used once, right after the layout is built.
class MenuBarLayoutFilter
{
public:
    // With shareOverride, starting and stopping a share stay whatever the share keys say,
    // and the share view controls go.
    MenuBarLayoutFilter(const Zelq::Configuration::Config* config, MenuBarLayout* layout,
                        bool shareOverride);

    void filter();
    bool isEnabled(const MenuBarLayoutItem& item) const;

private:
    void filterItems(QVector<MenuBarLayoutItem>& items);
    bool isActionEnabled(unsigned id) const;
    bool isMenuEnabled(unsigned id) const;
    bool isProviderActionEnabled(unsigned id) const;
    bool isActionGroupEnabled(unsigned id) const;
    bool textIs(int key, const char* text) const;

    const Zelq::Configuration::Config* m_Config;
    MenuBarLayout* m_Layout;
    bool m_ShareOverride;
};

} // namespace Utils
