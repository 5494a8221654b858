#pragma once

#include "Utils/Menu/menu_item.h"

#include <QList>
#include <QObject>
#include <QSignalSpy>

namespace TestSupport {

// A menu item's triggered emissions, and how many had come each time a view asked for the
// deferred trigger: a view that triggers the item at once shows no deferral.
struct MenuTriggerWatch
{
    explicit MenuTriggerWatch(Utils::Menu::MenuItem* item)
        : triggered(item, &Utils::Menu::MenuItem::triggered)
    {
        QObject::connect(item, &Utils::Menu::MenuItem::deferredTrigger, item,
                         [this]() { deferrals << triggered.count(); });
    }
    MenuTriggerWatch(const MenuTriggerWatch&) = delete;
    MenuTriggerWatch& operator=(const MenuTriggerWatch&) = delete;

    QSignalSpy triggered;
    QList<int> deferrals;
};

} // namespace TestSupport
