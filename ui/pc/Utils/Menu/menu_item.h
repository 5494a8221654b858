/*
 * Describes a live menu entry as QML and MenuModel see it, with two enums for its drawn type and
 * for the influence of its sub-menu. Text, icon, check state and shortcut are set directly, while
 * enabled and visible follow the votes gathered by the aggregator. A click arrives as
 * deferredTrigger, runs trigger() from the event loop and leaves as triggered, which the listing
 * model passes on. Attaching a sub-menu model changes the drawn type and hides the shortcut.
 */
#pragma once

#include "Utils/Menu/menu_model.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace Utils {
class AggregationEnabler;
class AggregationVoter;
class MenuBarLayoutItem;

namespace Menu {

// How an entry is drawn.
class ItemType
{
    Q_GADGET
public:
    // Worked out by getItemType() on each call. These numbers are not those of MenuBar::ItemType,
    // which getLayoutItemType() returns.
    enum Value { EPlain = 0, ELabel = 1, ESeparator = 2, EMenu = 3 };
    Q_ENUM(Value)
};

// How the content of an entry's sub-menu votes into the entry.
class Appearance
{
    Q_GADGET
public:
    // With EUntouched the entry ignores its sub-menu's content. With EEnabled it is disabled, but
    // not hidden, when nothing in the sub-menu can be used; with EVisible it is also hidden when
    // nothing there is visible.
    enum Value { EUntouched = 0, EEnabled = 1, EVisible = 2 };
    Q_ENUM(Value)
};

// One entry of a menu. Enabled and visible are never set from outside: voters vote into
// the item's own aggregator.
class MenuItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString iconSource READ getIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(bool separator READ isSeparator NOTIFY isSeparatorChanged)
    Q_PROPERTY(bool checkable READ isCheckable NOTIFY isCheckableChanged)
    Q_PROPERTY(bool checked READ isChecked NOTIFY isCheckedChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY isVisibleChanged)
    Q_PROPERTY(QKeySequence shortcut READ getShortcut NOTIFY shortcutChanged)
    Q_PROPERTY(QString shortcutText READ getShortcutText NOTIFY shortcutTextChanged)
    Q_PROPERTY(Utils::Menu::MenuModel* menuModel READ getMenuModel NOTIFY menuModelChanged)
    Q_PROPERTY(int itemType READ getItemType NOTIFY itemTypeChanged)
    Q_PROPERTY(unsigned windowContext READ getWindowContext CONSTANT)
    Q_PROPERTY(unsigned visibilityContext READ getVisibilityContext CONSTANT)
    Q_PROPERTY(unsigned itemId READ getItemId CONSTANT)

public:
    // The parent decides ownership: a MenuModel deletes an item it removes only if it is that
    // item's parent.
    MenuItem(const QString& text, QObject* parent, unsigned windowContext);
    MenuItem(QObject* parent, unsigned windowContext);
    ~MenuItem() override;

    static MenuItem* fromLayoutItem(const MenuBarLayoutItem& layoutItem, MenuModel* model);

    AggregationEnabler* getAggregator() const;
    // The item keeps the pointer and deletes the voter when the context is destroyed, so callers
    // must not delete it themselves. A null context gives nullptr.
    AggregationVoter* getCreateVoter(QObject* context);
    // With forceNew, an earlier model owned by this item is scheduled for deletion, so pointers to
    // it must be dropped.
    MenuModel* getCreateMenuModel(bool forceNew);
    void setMenuModel(MenuModel* model);
    MenuModel* getMenuModel() const;

    int getLayoutItemType() const;
    unsigned getItemId() const;
    Appearance::Value getAppearance() const;
    unsigned getWindowContext() const;
    unsigned getVisibilityContext() const;
    int getLayoutContext() const;
    QString getText() const;
    QString getIconSource() const;
    bool isSeparator() const;
    bool isCheckable() const;
    bool isChecked() const;
    bool isEnabled() const;
    bool isVisible() const;
    bool hasSubMenu() const;
    int getItemType() const;
    QVariant getData() const;
    // Empty while the item opens a sub-menu, unless force is set.
    QKeySequence getShortcut(bool force = false) const;
    QString getShortcutText(bool force = false) const;

signals:
    void deferredTrigger();
    void triggered(bool checked = false);
    void aboutToBeDestroyed();
    // Either pointer may be null: the old one on a first attachment, the new one on detaching.
    void menuModelAboutToChange(Utils::Menu::MenuModel* oldModel, Utils::Menu::MenuModel* newModel);
    void textChanged(const QString& text);
    void iconSourceChanged(const QString& iconSource);
    void isSeparatorChanged(bool isSeparator);
    void isCheckableChanged(bool isCheckable);
    void isCheckedChanged(bool isChecked);
    void isEnabledChanged(bool isEnabled);
    void isVisibleChanged(bool isVisible);
    void shortcutChanged(const QKeySequence& sequence);
    void shortcutTextChanged(const QString& sequence);
    // Also sent with null when the attached model is destroyed by its owner.
    void menuModelChanged(Utils::Menu::MenuModel* model);
    void itemTypeChanged(int type);

public slots:
    void setText(const QString& text);
    void setIconSource(const QString& iconSource);
    void setIsSeparator(bool isSeparator);
    void setIsCheckable(bool isCheckable);
    void setIsChecked(bool isChecked);
    void setShortcut(const QKeySequence& sequence);
    void setData(const QVariant& data);
    void trigger();

private slots:
    void setIsEnabled(bool isEnabled);
    void setIsVisible(bool isVisible);

private:
    void checkItemTypeChange(int oldType);

    int m_LayoutItemType;
    unsigned m_ItemId;
    Appearance::Value m_Appearance;
    unsigned m_WindowContext;
    unsigned m_VisibilityContext;
    int m_LayoutContext;
    QString m_Text;
    QString m_IconSource;
    bool m_IsSeparator = false;
    bool m_IsCheckable = false;
    bool m_IsChecked = false;
    // Like m_IsVisible, starts true, so an entry is usable and shown until the aggregator reports
    // otherwise.
    bool m_IsEnabled = true;
    bool m_IsVisible = true;
    // Kept while a sub-menu hides it, so it returns when the sub-menu is detached.
    QKeySequence m_Shortcut;
    QVariant m_Data;
    AggregationEnabler* m_Aggregator = nullptr;
    // Guarded: a foreign sub-menu model may be destroyed before the item.
    QPointer<MenuModel> m_MenuModel;
    // Kept apart from m_MenuModel because the guarded pointer turns null by itself when the model
    // dies; this flag changes only in code, which lets the type be compared before and after.
    bool m_HasSubMenu = false;
    // Keyed by context; an entry leaves when its context is destroyed, so no key outlives its
    // object.
    QHash<QObject*, AggregationVoter*> m_Voters;
};

} // namespace Menu
} // namespace Utils
