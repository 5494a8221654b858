#pragma once

// A menu-bar section under test: a menu model being filled and a bare store that registers
// its entries, as a window's store fills a menu before it makes the section's handler.

#include "Providers/factory.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/menu_handler.h"

#include <QAbstractItemModelTester>
#include <QStringList>

namespace TestSupport {

// A bare store that knows the session's provider factory, as a window's store does.
class SectionStore : public Utils::MenuActionStore
{
public:
    SectionStore(Zelq::Actions::Provider* provider, Zelq::Controllers::CommunicationSession* session,
                 Providers::Factory* factory)
        : MenuActionStore(provider, nullptr, session, nullptr, nullptr)
    {
        m_ProvidersFactory = factory;
        // Its contact list too.
        m_SessionMgr = factory ? factory->getSessionManager() : nullptr;
    }
    // The main window's popup-menu handler, whose selection the store's sections follow.
    void setMenuHandler(Utils::MenuHandler* handler) { m_MenuHandler = handler; }
};

// A menu being filled and the store that registers its entries, as the store fills a menu:
// the section's entries are in the menu before its handler is made.
class Section
{
public:
    Section(unsigned windowContext, Zelq::Actions::Provider* provider = nullptr,
            Zelq::Controllers::CommunicationSession* session = nullptr, Providers::Factory* factory = nullptr)
        : model(nullptr, windowContext), store(provider, session, factory)
    {
    }
    // Registers the layout's entries, sub-menus flattened (an empty one stays an entry), and
    // appends them.
    void add(const Utils::MenuBarLayout& layout) { add(layout.getSubItems()); }
    void add(const QVector<Utils::MenuBarLayoutItem>& entries)
    {
        for (const Utils::MenuBarLayoutItem& entry : entries) {
            if (entry.getType() == Utils::MenuBar::ItemType::EMenu && !entry.getSubItems().isEmpty())
                add(entry.getSubItems());
            else
                add(entry);
        }
    }
    Utils::Menu::MenuItem* add(const Utils::MenuBarLayoutItem& entry)
    {
        Utils::Menu::MenuItem* item = entry.getType() == Utils::MenuBar::ItemType::ESeparator
                                          ? Utils::Menu::MenuItem::fromLayoutItem(entry, &model)
                                          : store.createMenuItem(entry, &model);
        if (item)
            model.addMenuItem(item);
        return item;
    }
    Utils::Menu::MenuItem* item(int id) const { return store.getMenuItems(id).value(0); }
    QStringList texts() const
    {
        QStringList out;
        for (Utils::Menu::MenuItem* item : model.getItems())
            out << item->getText();
        return out;
    }

    // The store goes first: its entries are still alive when it lets go of them.
    Utils::Menu::MenuModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    SectionStore store;
};

} // namespace TestSupport
