/*
 * Appends one entry to each of two lists whenever the handler emits openMenu, so the same index in
 * menus and positions describes one opening.
 */
#pragma once

#include "Utils/Menu/menu_model.h"
#include "Utils/menu_handler.h"

#include <QList>
#include <QMenu>
#include <QPoint>
#include <QPointer>

namespace TestSupport {

// Keeps the menus a popup-menu handler hands over to its window, with where they open.
struct PopupMenuCatcher
{
    // An entry turns null once its menu is deleted, while its position stays.
    QList<QPointer<QMenu>> menus;
    QList<QPoint> positions;
    explicit PopupMenuCatcher(Utils::MenuHandler* handler)
    {
        m_Connection = QObject::connect(handler, &Utils::MenuHandler::openMenu, handler,
                                        [this](QMenu* menu, QPoint pos, bool, Utils::Menu::MenuModel*) {
                                            menus << menu;
                                            positions << pos;
                                        });
    }
    // The connection's context is the handler, which may outlive the catcher; still connected, the
    // lambda would write through a dangling this.
    ~PopupMenuCatcher() { QObject::disconnect(m_Connection); }
    PopupMenuCatcher(const PopupMenuCatcher&) = delete;
    PopupMenuCatcher& operator=(const PopupMenuCatcher&) = delete;

private:
    QMetaObject::Connection m_Connection;
};

} // namespace TestSupport
