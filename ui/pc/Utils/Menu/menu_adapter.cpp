/*
 * Mirrors a tree of MenuModel and MenuItem objects into Qt menus and, in the other direction,
 * fills items and models from existing QAction and QMenu objects. MenuAdapter turns rows into
 * actions, links each action to its item by property bindings and signals, and descends into
 * submodels. Its shared state is m_Actions, from item to action, and m_Menus, from model to menu:
 * the model slots find their targets there, so an entry must be added before signals arrive and be
 * used before clean-up takes it out. MenuItemAdapter copies an action's state into an item on
 * every change and passes the item's trigger back to the action.
 */
#include "Utils/Menu/menu_adapter.h"

#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>

// Logs a failed check and goes on.
#define VERIFY_CONDITION_TEXT(text) \
    KWO_LOG(4) << Q_FUNC_INFO << " condition: ( " << text << " ) failed"

namespace Utils {
namespace Menu {

namespace {
// Provider actions shown checkable: sort by first name, sort by last name, show offline
// contacts, show profile photos.
const unsigned kFirstCheckableProviderAction = 10010;
// Both bounds are inclusive and compared as plain numbers, so an id placed between them also
// becomes checkable.
const unsigned kLastCheckableProviderAction = Providers::MenuActionId::ActionContactShowProfilePhotos;

// The same property name is used on the item and on the action, so it must exist under that name
// on both.
void bindProperty(MenuItem* item, QAction* action, const char* property, int type)
{
    // Both live as long as the action, so re-adapting an item leaves nothing behind.
    auto* notifier = new Zelq::Utils::PropertyNotifier(item, property, type, action);
    new Zelq::Utils::PropertySetter(notifier, action, property);
}

QString itemTypeText(int type)
{
    // valueToKey gives null for a value outside the enum; the log then shows the bare number.
    const char* key = QMetaEnum::fromType<MenuBar::ItemType::Value>().valueToKey(type);
    return key ? QString::fromLatin1(key) : QString::number(type);
}
} // namespace

// A root menu is registered and follows its model's row signals. For a root menu bar the top-level
// rows are read once here, and only the menus below them are registered.
MenuAdapter::MenuAdapter(MenuModel* model, QObject* menuOrMenuBar, unsigned windowContext)
    : QObject(model)
    , m_WindowContext(windowContext)
    , m_MenuObject(menuOrMenuBar)
{
    CHECKED_CONNECT(menuOrMenuBar, &QObject::destroyed, this, &MenuAdapter::onMenuObjectDestroyed);
    if (auto* menu = qobject_cast<QMenu*>(menuOrMenuBar)) {
        connectAndAddMenu(model, menu);
    } else {
        GUARD_RETURN(qobject_cast< QMenuBar * >( menuOrMenuBar ));
        m_RootIsMenuBar = true;
    }
    GUARD_RETURN(model);
    // An empty model makes the last row -1, so the loop in handleRowsInserted does not run; three
    // rows give 0 to 2.
    handleRowsInserted(model, menuOrMenuBar, 0, model->rowCount() - 1);
}

MenuAdapter::MenuAdapter(MenuItem* item, QMenu* menu, unsigned windowContext)
    : MenuAdapter(item ? item->getCreateMenuModel(false) : nullptr, menu, windowContext)
{
    // The delegated constructor has already filled the menu; this links the item itself to the
    // action that represents the whole menu.
    linkToAction(item, menu ? menu->menuAction() : nullptr);
}

MenuAdapter::~MenuAdapter()
{
    // onMenuObjectDestroyed clears the map together with the pointer, so a null menu object with
    // actions still listed breaks that rule, and the actions are left untouched.
    if (!m_MenuObject && !m_Actions.isEmpty()) {
        KWO_LOG(4) << "m_MenuObject || m_Actions.isEmpty() failed. Returning from failed assertion";
        return;
    }
    if (!m_RootIsMenuBar)
        return;
    for (const QPointer<QAction>& action : qAsConst(m_Actions)) {
        GUARD_CONTINUE(action);
        action->setShortcuts({});
        // Besides About, Preferences and Quit this takes in the Cut, Copy, Paste and Select All
        // entries, because TextHeuristicRole is not NoRole either.
        if (action->menuRole() != QAction::NoRole)
            delete action.data();
    }
}

void MenuAdapter::connectAndAddMenu(MenuModel* model, QMenu* menu)
{
    GUARD_RETURN(model && menu);
    m_Menus[model] = menu;
    CHECKED_CONNECT(model, &MenuModel::rowsInserted, this, &MenuAdapter::onRowsInserted);
    // The signal before removal is needed here, since onRowsRemoved reads the items at their old
    // rows. Moves are handled after the fact, so onRowsMoved reads the new order.
    CHECKED_CONNECT(model, &MenuModel::rowsAboutToBeRemoved, this, &MenuAdapter::onRowsRemoved);
    CHECKED_CONNECT(model, &MenuModel::rowsMoved, this, &MenuAdapter::onRowsMoved);
    CHECKED_CONNECT(model, &MenuModel::modelAboutToBeReset, this, &MenuAdapter::onModelReseted);
}

void MenuAdapter::onRowsInserted(const QModelIndex&, int first, int last)
{
    // sender() is set only during a signal, so direct fills call handleRowsInserted with the model
    // and menu instead.
    auto* model = qobject_cast<MenuModel*>(sender());
    handleRowsInserted(model, m_Menus.value(model), first, last);
}

void MenuAdapter::handleRowsInserted(MenuModel* model, QObject* menuOrMenuBar, int first, int last)
{
    GUARD_RETURN(model && menuOrMenuBar);
    auto* menuBar = qobject_cast<QMenuBar*>(menuOrMenuBar);
    auto* menu = qobject_cast<QMenu*>(menuOrMenuBar);

    for (int row = first; row <= last; ++row) {
        MenuItem* item = model->getItemAt(row);
        GUARD_CONTINUE(item);
        // An item may come back after removal; one connection is enough.
        QObject::connect(item, &MenuItem::menuModelAboutToChange, this,
                         &MenuAdapter::onMenuModelAboutToChange, Qt::UniqueConnection);

        QAction* action = nullptr;
        if (menuBar) {
            // A wrong type is only logged; the entry still gets a menu like the others.
            if (item->getLayoutItemType() != MenuBar::ItemType::EMenu)
                VERIFY_CONDITION_TEXT("item->getLayoutItemType() == MenuBar::ItemType::EMenu");
            // The action returned is the new menu's own menuAction, a child of that menu.
            // ownsLinkedAction and onMenuModelAboutToChange recognise a menu-bar entry by this
            // parentage.
            action = menuBar->addMenu(new QMenu(menuBar));
            linkToAction(item, action);
        } else if (menu) {
            action = new QAction(menu);
            linkToAction(item, action);
            // The anchor is the action of the following row, and a null anchor makes Qt append. In
            // a first fill the next row has no action yet, so rows land in order; a single row
            // inserted at 1 goes before the action of the item now at row 2.
            menu->insertAction(m_Actions.value(model->getItemAt(row + 1)), action);
        }
        if (action && item->getMenuModel())
            createMenu(item->getMenuModel(), action);
    }
}

void MenuAdapter::linkToAction(MenuItem* item, QAction* action)
{
    GUARD_RETURN(item && action);
    m_Actions[item] = action;
    action->setSeparator(item->isSeparator());
    action->setCheckable(item->isCheckable());

    CHECKED_CONNECT(action, &QAction::triggered, item, &MenuItem::trigger);

    bindProperty(item, action, "text", QMetaType::QString);
    bindProperty(item, action, "checked", QMetaType::Bool);
    bindProperty(item, action, "enabled", QMetaType::Bool);
    bindProperty(item, action, "visible", QMetaType::Bool);
    // QAction::setVisible(true) re-enables the action; the votes decide instead.
    CHECKED_CONNECT(item, &MenuItem::isVisibleChanged, action,
                    [item, action]() { action->setEnabled(item->isEnabled()); });

    // The contexts are bit masks and one shared bit is enough: an item with 6 gets its shortcut in
    // an adapter with 2, an item with 4 does not.
    if (item->getWindowContext() & m_WindowContext) {
        Functor::connectAndExec([item, action]() { action->setShortcut(item->getShortcut(false)); },
                                action, item, &MenuItem::shortcutChanged);
    }
    Functor::connectAndExec(
        [item, action]() {
            // An empty source leaves the current icon in place. The colon makes a Qt resource
            // path, so "/img/a.png" becomes ":/img/a.png".
            if (!item->getIconSource().isEmpty())
                action->setIcon(QIcon(QLatin1Char(':') + item->getIconSource()));
        },
        action, item, &MenuItem::iconSourceChanged);

    // This runs after the shortcut and checkable state were copied from the item, so the values
    // set there replace those first ones.
    if (item->getLayoutItemType() != MenuBar::ItemType::EInvalid)
        setActionDetails(action, item);
}

// Picks the menu role, shortcut scope and checkability from type and id together; an id has
// meaning only within its type. NoRole comes first because Qt's default role lets macOS move an
// action on the strength of its text.
void MenuAdapter::setActionDetails(QAction* act, const MenuItem* item)
{
    GUARD_RETURN(act);
    act->setMenuRole(QAction::NoRole);
    const unsigned id = item->getItemId();

    switch (item->getLayoutItemType()) {
    case MenuBar::ItemType::EProviderAction:
        if (id == Providers::MenuActionId::ActionAbout) {
            act->setMenuRole(QAction::AboutRole);
        } else if (id == Providers::MenuActionId::ActionPreferences) {
            act->setMenuRole(QAction::PreferencesRole);
            act->setShortcuts(QKeySequence::Preferences);
            // The keys work whichever of the application's windows is active, unlike
            // WidgetShortcut below, which needs focus on the parent widget.
            act->setShortcutContext(Qt::ApplicationShortcut);
        } else if (id >= kFirstCheckableProviderAction && id <= kLastCheckableProviderAction) {
            act->setCheckable(true);
        } else if (id == Providers::MenuActionId::ActionHelp) {
            act->setShortcuts(QKeySequence::HelpContents);
            act->setShortcutContext(Qt::WidgetShortcut);
        } else if (id == Providers::MenuActionId::ActionUpdateEmergencyAddress) {
            act->setMenuRole(QAction::ApplicationSpecificRole);
        }
        break;
    case MenuBar::ItemType::EMenuBarAction:
        switch (id) {
        case MenuBar::ActionId::EQuit:
            act->setMenuRole(QAction::QuitRole);
            act->setShortcutContext(Qt::WidgetShortcut);
            break;
        case MenuBar::ActionId::ESignOut:
            act->setShortcutContext(Qt::WidgetShortcut);
            act->setMenuRole(QAction::ApplicationSpecificRole);
            break;
        case MenuBar::ActionId::ESignIn:
        case MenuBar::ActionId::ECancelSignIn:
        case MenuBar::ActionId::EEditAccessCode:
        case MenuBar::ActionId::EEditServerAddress:
        case MenuBar::ActionId::ECheckForUpdates:
            act->setMenuRole(QAction::ApplicationSpecificRole);
            break;
        case MenuBar::ActionId::ECut:
        case MenuBar::ActionId::ECopy:
        case MenuBar::ActionId::EPaste:
        case MenuBar::ActionId::ESelectAll:
            act->setMenuRole(QAction::TextHeuristicRole);
            break;
        default:
            break;
        }
        break;
    case MenuBar::ItemType::EZelqAction:
    case MenuBar::ItemType::ECommsWindowAction:
    case MenuBar::ItemType::EMenu:
    case MenuBar::ItemType::EText:
    case MenuBar::ItemType::ESeparator:
        break;
    default:
        KWO_LOG(4) << "invalid type: " << itemTypeText(item->getLayoutItemType());
        KWO_LOG(4) << "false" << " failed";
        break;
    }
}

void MenuAdapter::createMenu(MenuModel* model, QAction* action)
{
    GUARD_RETURN(model && action);
    auto* parentWidget = qobject_cast<QWidget*>(action->parent());
    if (!parentWidget)
        KWO_LOG(4) << "actionParent" << " failed";

    // A menu-bar entry already has its menu and keeps it; other entries get a new one here unless
    // one is still attached.
    QMenu* menu = action->menu();
    if (!menu) {
        menu = new QMenu(parentWidget);
        action->setMenu(menu);
    }
    // A reused menu keeps one binding only.
    QObject::disconnect(action, &QAction::changed, menu, nullptr);
    menu->setEnabled(action->isEnabled());
    CHECKED_CONNECT(action, &QAction::changed, menu,
                    [menu, action]() { menu->setEnabled(action->isEnabled()); });

    connectAndAddMenu(model, menu);
    handleRowsInserted(model, menu, 0, model->rowCount() - 1);
}

void MenuAdapter::onRowsRemoved(const QModelIndex&, int first, int last)
{
    auto* model = qobject_cast<MenuModel*>(sender());
    QMenu* menu = m_Menus.value(model);
    GUARD_RETURN(model && menu);
    for (int row = first; row <= last; ++row) {
        MenuItem* item = model->getItemAt(row);
        // The action has to leave the menu before cleanUp, which takes it out of m_Actions.
        menu->removeAction(m_Actions.value(item));
        cleanUp(item);
    }
}

void MenuAdapter::onRowsMoved(const QModelIndex&, int first, int, const QModelIndex&, int row)
{
    auto* model = qobject_cast<MenuModel*>(sender());
    QMenu* menu = m_Menus.value(model);
    GUARD_RETURN(model && menu);

    // The model moves one row at a time and has already moved it.
    const int newRow = row > first ? row - 1 : row;
    // Qt reports the destination in the numbering before the move. Moving row 1 to before row 4
    // gives 4 - 1 = 3, as the row's own removal shifts the rest up; moving row 3 to before row 1
    // stays 1.
    QAction* moved = m_Actions.value(model->getItemAt(newRow));
    GUARD_RETURN(moved);
    QAction* anchor = m_Actions.value(model->getItemAt(newRow + 1));
    menu->removeAction(moved);
    menu->insertAction(anchor, moved);
}

// Runs before the reset, while the old items can still be listed. The model keeps its m_Menus
// entry and connections, so rows inserted later reach the same menu.
void MenuAdapter::onModelReseted()
{
    auto* model = qobject_cast<MenuModel*>(sender());
    GUARD_RETURN(model);
    QMenu* menu = m_Menus.value(model);
    const QList<MenuItem*> items = model->getItems();
    for (MenuItem* item : items) {
        if (menu)
            menu->removeAction(m_Actions.value(item));
        cleanUp(item);
    }
}

void MenuAdapter::cleanUp(MenuItem* menuItem)
{
    GUARD_RETURN(menuItem);
    QObject::disconnect(menuItem, &MenuItem::menuModelAboutToChange, this,
                        &MenuAdapter::onMenuModelAboutToChange);

    QPointer<QAction> action = m_Actions.take(menuItem);
    if (!action) {
        VERIFY_CONDITION_TEXT("m_Actions.take( menuItem )");
    } else {
        // The action goes on the next pass; until then it must neither fire nor follow
        // the item.
        QObject::disconnect(action, nullptr, menuItem, nullptr);
        QObject::disconnect(menuItem, nullptr, action, nullptr);
        // The property notifiers are children of the action and listen to the item themselves, so
        // cutting the link between item and action alone would leave them running.
        const QObjectList helpers = action->children();
        for (QObject* helper : helpers)
            QObject::disconnect(menuItem, nullptr, helper, nullptr);
        // Frees the keys at once; otherwise a replacement action with the same shortcut would be
        // ambiguous until the deferred delete.
        action->setShortcuts({});
        action->deleteLater();
    }

    // Together with the overload for models this walks the whole subtree, depth first.
    if (MenuModel* subModel = menuItem->getMenuModel())
        cleanUp(subModel);
}

bool MenuAdapter::ownsLinkedAction(const QMenu* menu) const
{
    const QAction* action = menu->menuAction();
    // Parentage alone is not enough: a submenu detached by setMenu(nullptr) falls back to its own
    // menuAction. The lookup in m_Actions tells whether an item is still linked to it.
    return action && action->parent() == menu && m_Actions.key(const_cast<QAction*>(action));
}

void MenuAdapter::cleanUp(MenuModel* menuModel)
{
    GUARD_RETURN(menuModel);
    QMenu* menu = m_Menus.value(menuModel);
    const QList<MenuItem*> items = menuModel->getItems();
    for (MenuItem* item : items) {
        if (menu)
            menu->removeAction(m_Actions.value(item));
        cleanUp(item);
    }
    // A replaced model that lives on is no longer followed.
    QObject::disconnect(menuModel, nullptr, this, nullptr);

    if (!m_Menus.take(menuModel)) {
        VERIFY_CONDITION_TEXT("m_Menus.take( menuModel )");
        return;
    }
    // A menu-bar entry's menu owns the entry's action and stays; only its content goes.
    if (ownsLinkedAction(menu))
        return;
    menu->deleteLater();
}

void MenuAdapter::onMenuModelAboutToChange(MenuModel* oldModel, MenuModel* newModel)
{
    auto* item = qobject_cast<MenuItem*>(sender());
    QAction* action = m_Actions.value(item);
    GUARD_RETURN(action);

    // A menu-bar entry's action belongs to its menu, which is kept and refilled.
    QMenu* menu = action->menu();
    // Detaching the old menu makes createMenu build a new one and lets cleanUp delete the old.
    if (!(menu && action->parent() == menu))
        action->setMenu(nullptr);
    // The old content must go before the new model is built, because a menu-bar entry refills the
    // same menu.
    if (oldModel)
        cleanUp(oldModel);
    if (newModel)
        createMenu(newModel, action);
}

// The actions may die with the menu, so both maps are emptied before anything can look them up
// again; the destructor then finds no actions to handle.
void MenuAdapter::onMenuObjectDestroyed()
{
    m_MenuObject = nullptr;
    m_Actions.clear();
    m_Menus.clear();
    deleteLater();
}

MenuItemAdapter::MenuItemAdapter(MenuItem* menuItem, QAction* action)
    : QObject(menuItem)
    , m_Item(menuItem)
{
    GUARD_RETURN(menuItem);
    // Decided once, before the first copy. An item with its own shortcut keeps it, and a shortcut
    // copied from the action is not later mistaken for the item's own.
    m_CopyShortcut = menuItem->getShortcut(true).isEmpty();
    CHECKED_CONNECT(action, &QAction::changed, this, &MenuItemAdapter::onQActionChanged);
    // Keep the action's check state with the item's before its handlers run.
    CHECKED_CONNECT(menuItem, &MenuItem::triggered, action, [action](bool checked) {
        if (action->isCheckable())
            action->setChecked(checked);
        // The signal is emitted directly because QAction::trigger() would toggle a checkable
        // action again after the state was set above.
        emit action->triggered(checked);
    });
    updateMenuItem(action);
}

MenuItemAdapter::MenuItemAdapter(MenuItem* menuItem, QMenu* menu)
    : MenuItemAdapter(menuItem, menu ? menu->menuAction() : nullptr)
{
    if (menuItem)
        createSubItems(menuItem->getMenuModel(), menu);
}

MenuItemAdapter::MenuItemAdapter(MenuModel* model, QWidget* menu)
    : QObject(model)
{
    createSubItems(model, menu);
}

void MenuItemAdapter::onQActionChanged()
{
    updateMenuItem(qobject_cast<QAction*>(sender()));
}

// QAction::changed does not say what changed, so the full state is copied each time. An empty
// action text leaves the item's text alone.
void MenuItemAdapter::updateMenuItem(QAction* action)
{
    GUARD_RETURN(action);
    GUARD_RETURN(m_Item);
    m_Item->setIsSeparator(action->isSeparator());
    m_Item->setIsCheckable(action->isCheckable());
    m_Item->setIsChecked(action->isChecked());
    if (!action->text().isEmpty())
        m_Item->setText(action->text());
    if (m_CopyShortcut)
        m_Item->setShortcut(action->shortcut());
    // Enabled and visible are filed with the aggregator under the action as sender, not set on the
    // item directly.
    m_Item->getAggregator()->setEnabledBySender(action->isEnabled(), action);
    m_Item->getAggregator()->setVisibleBySender(action->isVisible(), action);
}

void MenuItemAdapter::createSubItems(MenuModel* menuModel, QWidget* menu)
{
    GUARD_RETURN(menu && menuModel);
    // This is a snapshot: actions added to the menu later get no item from here.
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        MenuItem* item = menuModel->createMenuItem(QString());
        // The adapter fills the item before it joins the model, so listeners to the insertion see
        // its text and state already in place.
        new MenuItemAdapter(item, action);
        menuModel->addMenuItem(item, -1);
    }
}

} // namespace Menu
} // namespace Utils
