/*
 * Turns menu identifiers into log text and tells whether an integer belongs to a family, using
 * Qt's meta-object data so that no table of names has to be kept. The public overloads only pick
 * the wrapper class; the templates then look up the enum nested in it. A new family therefore
 * needs a nested Value enum registered with Q_ENUM, plus its own overloads here.
 */
#include "Utils/Menu/menu_bar.h"

#include <QMetaEnum>

namespace Utils {
namespace MenuBar {

namespace {

template <typename Gadget>
QMetaEnum menuBarEnum()
{
    return QMetaEnum::fromType<typename Gadget::Value>();
}

// MenuId 70 gives a text ending in MenuId::Value(ECalls). A WindowContext mask of 6 combines two
// flags and has no key, so its text ends in Value(6).
template <typename Gadget>
QString menuBarEnumText(int value)
{
    const QMetaEnum metaEnum = menuBarEnum<Gadget>();
    const char* key = metaEnum.valueToKey(value);
    return QStringLiteral("%1::%2(%3)")
        .arg(QLatin1String(metaEnum.scope()), QLatin1String(metaEnum.enumName()),
             key ? QString::fromLatin1(key) : QString::number(value));
}

template <typename Gadget>
bool menuBarEnumHasKey(int value)
{
    return menuBarEnum<Gadget>().valueToKey(value) != nullptr;
}

} // namespace

QString toString(WindowContext::Value value) { return menuBarEnumText<WindowContext>(value); }
QString toString(Context::Value value) { return menuBarEnumText<Context>(value); }
QString toString(ItemType::Value value) { return menuBarEnumText<ItemType>(value); }
QString toString(MenuId::Value value) { return menuBarEnumText<MenuId>(value); }
QString toString(ActionId::Value value) { return menuBarEnumText<ActionId>(value); }
QString toString(ActionGroupId::Value value) { return menuBarEnumText<ActionGroupId>(value); }
QString toString(TextId::Value value) { return menuBarEnumText<TextId>(value); }

// EInvalid is a declared key as well, so MenuId 97 passes: the test is for membership of the
// family, not for a usable entry.
bool isValid(ActionGroupId::Value value) { return menuBarEnumHasKey<ActionGroupId>(value); }
bool isValid(ActionId::Value value) { return menuBarEnumHasKey<ActionId>(value); }
bool isValid(Context::Value value) { return menuBarEnumHasKey<Context>(value); }
bool isValid(ItemType::Value value) { return menuBarEnumHasKey<ItemType>(value); }
bool isValid(MenuId::Value value) { return menuBarEnumHasKey<MenuId>(value); }
bool isValid(TextId::Value value) { return menuBarEnumHasKey<TextId>(value); }

} // namespace MenuBar
} // namespace Utils
