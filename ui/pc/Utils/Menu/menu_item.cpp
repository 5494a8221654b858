/*
 * Keeps the state of one menu entry and signals each change to its views. Enabled and visible come
 * in from the item's own aggregator, which collects the votes of views and, once setMenuModel has
 * attached one, of the sub-menu model. The drawn type is not stored but derived from the sub-menu,
 * the separator flag and the layout type. Code that changes the first two therefore reads the type
 * beforehand and passes it to checkItemTypeChange, which also announces the shortcut again.
 */
#include "Utils/Menu/menu_item.h"

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Utils {
namespace Menu {

namespace {
// Id of an entry created directly rather than from a layout.
const unsigned kNoId = 0x80000000u;
const unsigned kAllContexts = 0xFFFFFFFFu;

// Chooses how far a sub-menu's content may act on the entry that opens it. The result matters only
// once setMenuModel attaches a model.
Appearance::Value appearanceForId(unsigned id)
{
    // Depends on the order of the ids in MenuBar::MenuId: an id inserted between these two becomes
    // untouched, even without a case below.
    if (id >= MenuBar::MenuId::EFileOrAppName && id <= MenuBar::MenuId::EContact)
        return Appearance::EUntouched;
    switch (id) {
    case MenuBar::MenuId::EGroups:
    case MenuBar::MenuId::ESharing:
    case MenuBar::MenuId::EAddToGroup:
    case MenuBar::MenuId::ERemoveFromGroup:
        return Appearance::EEnabled;
    default:
        return Appearance::EVisible;
    }
}
} // namespace

MenuItem::MenuItem(const QString& text, QObject* parent, unsigned windowContext)
    : QObject(parent)
    , m_LayoutItemType(MenuBar::ItemType::EInvalid)
    , m_ItemId(kNoId)
    , m_Appearance(Appearance::EEnabled)
    , m_WindowContext(windowContext)
    , m_VisibilityContext(kAllContexts)
    , m_LayoutContext(MenuBar::Context::EInvalid)
    , m_Text(text)
{
    m_Aggregator = new AggregationEnabler(this, true);
    CHECKED_CONNECT(m_Aggregator, &AggregationEnabler::visible, this, &MenuItem::setIsVisible);
    CHECKED_CONNECT(m_Aggregator, &AggregationEnabler::enabled, this, &MenuItem::setIsEnabled);
    // QML emits this from a clicked entry; run it once the menu has closed.
    CHECKED_CONNECT(this, &MenuItem::deferredTrigger, this, &MenuItem::trigger,
                    Qt::QueuedConnection);
}

MenuItem::MenuItem(QObject* parent, unsigned windowContext)
    : MenuItem(QString(), parent, windowContext)
{
}

MenuItem::~MenuItem()
{
    // Goes out first, while this is still a complete MenuItem, so that a MenuModel can drop its
    // rows for the item. QObject::destroyed would come too late for that.
    emit aboutToBeDestroyed();
    // Withdrawing the sub-menu's votes below may change the result; without this line the slots
    // would still run and emit change signals from an item being destroyed.
    QObject::disconnect(m_Aggregator, nullptr, this, nullptr);
    // The sub-menu's voter must not keep voting into an aggregator that is going away.
    if (m_MenuModel)
        m_MenuModel->getVoter()->removeAggregator(m_Aggregator);
}

// The new entry belongs to the model but is not listed until addMenuItem is called. Types that
// cannot become an entry give nullptr, and so does a null model. Sub-items are not converted: a
// menu entry only gets an empty model for them.
MenuItem* MenuItem::fromLayoutItem(const MenuBarLayoutItem& item, MenuModel* model)
{
    static const QList<int> unallowedTypes = {MenuBar::ItemType::EActionGroup,
                                              MenuBar::ItemType::ELayout,
                                              MenuBar::ItemType::EInvalid};
    GUARD_RETURN_VALUE(!unallowedTypes.contains( item.getType() ), nullptr);
    GUARD_RETURN_VALUE(model, nullptr);

    MenuItem* menuItem = model->createMenuItem(QString());
    menuItem->m_LayoutItemType = item.getType();
    menuItem->m_ItemId = unsigned(item.getId());
    menuItem->m_VisibilityContext = item.getVisibilityContext();
    menuItem->m_LayoutContext = item.getLayoutContext();
    menuItem->setShortcut(KeyboardShortcuts::getShortcut(item.getShortcut()));
    menuItem->setIsSeparator(item.getType() == MenuBar::ItemType::ESeparator);
    // Has to be set before getCreateMenuModel below, because setMenuModel turns it into vote flags
    // once, when the model is attached.
    menuItem->m_Appearance = appearanceForId(unsigned(item.getId()));

    if (item.getType() == MenuBar::ItemType::EMenu)
        menuItem->getCreateMenuModel(false);
    else if (item.getType() == MenuBar::ItemType::EText)
        menuItem->m_Aggregator->setEnabledBySender(false, menuItem);
    return menuItem;
}

AggregationEnabler* MenuItem::getAggregator() const
{
    return m_Aggregator;
}

// Each context object gets one voter, made on its first call and returned again on later ones.
AggregationVoter* MenuItem::getCreateVoter(QObject* context)
{
    GUARD_RETURN_VALUE(context, nullptr);
    if (AggregationVoter* voter = m_Voters.value(context))
        return voter;

    auto* voter = new AggregationVoter(m_Aggregator);
    m_Voters.insert(context, voter);
    // A view's votes go with the view: a closed window must not keep an entry hidden.
    CHECKED_CONNECT(context, &QObject::destroyed, this, [this, context]() {
        // The pointer serves only as a hash key here, since the context is already down to its
        // QObject part. Taking the key out lets a later object at the same address get a fresh
        // voter.
        delete m_Voters.take(context);
    });
    return voter;
}

MenuModel* MenuItem::getCreateMenuModel(bool forceNew)
{
    if (m_MenuModel && !forceNew)
        return m_MenuModel;
    // Being the parent makes this item the owner, so setMenuModel deletes the model when it is
    // replaced.
    auto* model = new MenuModel(this, m_WindowContext);
    setMenuModel(model);
    return model;
}

// Attaches, swaps or, with null, detaches the sub-menu. The type change and menuModelAboutToChange
// go out while getMenuModel() still returns the old model; menuModelChanged follows the swap.
void MenuItem::setMenuModel(MenuModel* model)
{
    MenuModel* oldModel = m_MenuModel;
    if (model == oldModel)
        return;

    const int oldType = getItemType();
    m_HasSubMenu = model != nullptr;
    checkItemTypeChange(oldType);

    emit menuModelAboutToChange(oldModel, model);

    if (oldModel) {
        // Otherwise the old model's later end, perhaps through the deleteLater below, would run
        // the lambda below and clear m_HasSubMenu although a new model is attached.
        QObject::disconnect(oldModel, &QObject::destroyed, this, nullptr);
        oldModel->getVoter()->removeAggregator(m_Aggregator);
        if (oldModel->parent() == this)
            oldModel->deleteLater();
    }

    m_MenuModel = model;
    if (model) {
        // The flags say whether the model's enabled and visible votes count: EUntouched gives
        // {false, false}, EEnabled {true, false} and EVisible {true, true}.
        model->getVoter()->addAggregator(m_Aggregator,
                                         {m_Appearance != Appearance::EUntouched,
                                          m_Appearance == Appearance::EVisible});
        // A sub-menu model owned elsewhere may go first; then the entry no longer opens it.
        CHECKED_CONNECT(model, &QObject::destroyed, this, [this]() {
            const int typeBefore = getItemType();
            m_HasSubMenu = false;
            checkItemTypeChange(typeBefore);
            emit menuModelChanged(nullptr);
        });
    }
    emit menuModelChanged(model);
}

MenuModel* MenuItem::getMenuModel() const
{
    return m_MenuModel;
}

int MenuItem::getLayoutItemType() const
{
    return m_LayoutItemType;
}

unsigned MenuItem::getItemId() const
{
    return m_ItemId;
}

Appearance::Value MenuItem::getAppearance() const
{
    return m_Appearance;
}

unsigned MenuItem::getWindowContext() const
{
    return m_WindowContext;
}

unsigned MenuItem::getVisibilityContext() const
{
    return m_VisibilityContext;
}

int MenuItem::getLayoutContext() const
{
    return m_LayoutContext;
}

QString MenuItem::getText() const
{
    return m_Text;
}

QString MenuItem::getIconSource() const
{
    return m_IconSource;
}

bool MenuItem::isSeparator() const
{
    return m_IsSeparator;
}

bool MenuItem::isCheckable() const
{
    return m_IsCheckable;
}

bool MenuItem::isChecked() const
{
    return m_IsChecked;
}

bool MenuItem::isEnabled() const
{
    return m_IsEnabled;
}

bool MenuItem::isVisible() const
{
    return m_IsVisible;
}

bool MenuItem::hasSubMenu() const
{
    return m_HasSubMenu;
}

// The order of the tests is the precedence: a separator or label that has a sub-menu is drawn as
// EMenu.
int MenuItem::getItemType() const
{
    if (m_HasSubMenu)
        return ItemType::EMenu;
    if (m_IsSeparator)
        return ItemType::ESeparator;
    if (m_LayoutItemType == MenuBar::ItemType::EText)
        return ItemType::ELabel;
    return ItemType::EPlain;
}

QVariant MenuItem::getData() const
{
    return m_Data;
}

QKeySequence MenuItem::getShortcut(bool force) const
{
    if (m_HasSubMenu && !force)
        return QKeySequence();
    return m_Shortcut;
}

QString MenuItem::getShortcutText(bool force) const
{
    // The portable form reads the same on every platform, for example "Ctrl+S" on macOS too.
    return getShortcut(force).toString(QKeySequence::PortableText);
}

void MenuItem::setText(const QString& text)
{
    if (m_Text == text)
        return;
    m_Text = text;
    emit textChanged(m_Text);
}

void MenuItem::setIconSource(const QString& iconSource)
{
    if (m_IconSource == iconSource)
        return;
    m_IconSource = iconSource;
    emit iconSourceChanged(m_IconSource);
}

void MenuItem::setIsSeparator(bool isSeparator)
{
    if (m_IsSeparator == isSeparator)
        return;
    // Must be read before the flag changes. A plain entry goes from 0 to 2 and is announced; one
    // with a sub-menu stays at 3, so only isSeparatorChanged goes out.
    const int oldType = getItemType();
    m_IsSeparator = isSeparator;
    emit isSeparatorChanged(m_IsSeparator);
    checkItemTypeChange(oldType);
}

void MenuItem::setIsCheckable(bool isCheckable)
{
    if (m_IsCheckable == isCheckable)
        return;
    m_IsCheckable = isCheckable;
    emit isCheckableChanged(m_IsCheckable);
}

void MenuItem::setIsChecked(bool isChecked)
{
    if (m_IsChecked == isChecked)
        return;
    m_IsChecked = isChecked;
    emit isCheckedChanged(m_IsChecked);
}

void MenuItem::setIsEnabled(bool isEnabled)
{
    if (m_IsEnabled == isEnabled)
        return;
    m_IsEnabled = isEnabled;
    emit isEnabledChanged(m_IsEnabled);
}

void MenuItem::setIsVisible(bool isVisible)
{
    if (m_IsVisible == isVisible)
        return;
    m_IsVisible = isVisible;
    emit isVisibleChanged(m_IsVisible);
}

void MenuItem::setShortcut(const QKeySequence& sequence)
{
    if (m_Shortcut == sequence)
        return;
    // Stored whatever the type is; if it stays silent now, checkItemTypeChange announces it at the
    // next type change.
    m_Shortcut = sequence;
    // Separators, labels and sub-menu entries show no shortcut.
    if (getItemType() == ItemType::EPlain) {
        emit shortcutChanged(getShortcut(false));
        emit shortcutTextChanged(getShortcutText(false));
    }
}

void MenuItem::setData(const QVariant& data)
{
    m_Data = data;
}

// Toggles before emitting, so receivers already see the new state: an unchecked checkable entry
// sends true. One that is not checkable sends false, whatever m_IsChecked holds.
void MenuItem::trigger()
{
    if (m_IsCheckable)
        setIsChecked(!m_IsChecked);
    emit triggered(m_IsCheckable && m_IsChecked);
}

void MenuItem::checkItemTypeChange(int oldType)
{
    const int newType = getItemType();
    if (newType == oldType)
        return;
    emit itemTypeChanged(newType);
    // The visible shortcut depends on the type: a plain entry with Ctrl+S that gains a sub-menu
    // now reports an empty sequence, and reports Ctrl+S again when the sub-menu goes.
    if (!m_Shortcut.isEmpty()) {
        emit shortcutChanged(getShortcut(false));
        emit shortcutTextChanged(getShortcutText(false));
    }
}

} // namespace Menu
} // namespace Utils
