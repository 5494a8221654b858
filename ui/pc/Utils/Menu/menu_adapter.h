#pragma once

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace Utils {
namespace Menu {
class MenuItem;
class MenuModel;

// Keeps a QMenu or a QMenuBar in step with a menu model: one QAction per item, one QMenu
// per sub-menu model. A QMenuBar root gets its top-level entries once; only their
// sub-menus follow later changes.
class MenuAdapter : public QObject
{
    Q_OBJECT
public:
    MenuAdapter(MenuModel* model, QObject* menuOrMenuBar, unsigned windowContext);
    // Adapts the item's sub-menu model (made on demand) onto menu and ties the item to the
    // menu's own action.
    MenuAdapter(MenuItem* item, QMenu* menu, unsigned windowContext);
    ~MenuAdapter() override;

private slots:
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onRowsMoved(const QModelIndex& parent, int first, int last,
                     const QModelIndex& destination, int row);
    void onModelReseted();
    void onMenuModelAboutToChange(Utils::Menu::MenuModel* oldModel,
                                  Utils::Menu::MenuModel* newModel);
    void onMenuObjectDestroyed();

private:
    void connectAndAddMenu(MenuModel* model, QMenu* menu);
    void handleRowsInserted(MenuModel* model, QObject* menuOrMenuBar, int first, int last);
    void linkToAction(MenuItem* item, QAction* action);
    void setActionDetails(QAction* act, const MenuItem* item);
    void createMenu(MenuModel* model, QAction* action);
    void cleanUp(MenuItem* menuItem);
    void cleanUp(MenuModel* menuModel);
    bool ownsLinkedAction(const QMenu* menu) const;

    unsigned m_WindowContext;
    QPointer<QObject> m_MenuObject;
    bool m_RootIsMenuBar = false;
    QHash<MenuItem*, QPointer<QAction>> m_Actions;
    QHash<MenuModel*, QMenu*> m_Menus;
};

// Ties one item to an existing QAction: the item shows what the action shows and
// triggering the item triggers the action.
class MenuItemAdapter : public QObject
{
    Q_OBJECT
public:
    MenuItemAdapter(MenuItem* item, QAction* action);
    // Also makes one item per action of menu in the item's sub-menu model.
    MenuItemAdapter(MenuItem* item, QMenu* menu);
    MenuItemAdapter(MenuModel* model, QWidget* menu);

private slots:
    void onQActionChanged();

private:
    void updateMenuItem(QAction* action);
    static void createSubItems(MenuModel* menuModel, QWidget* menu);

    QPointer<MenuItem> m_Item;
    bool m_CopyShortcut = false;
};

} // namespace Menu
} // namespace Utils
