/*
 * Supplies a fixed table of colour identifiers with the default colour and level expected for
 * each, for tests to compare the style against. The table sits in a function-local static and is
 * handed out by const reference, so callers share one read-only copy. It is independent of the
 * program's own data, which means that an intended change of a default has to be made here as
 * well.
 */
#pragma once

#include <QVector>

// Expected default colours of the style: identifier, colour text, offering level
// (0 Basic, 1 Standard, 2 Advanced). Written out here rather than read from the shipped
// table, so a wrong edit of that table shows. The sign-in colours are checked apart.
namespace StyleFixture {

// A plain aggregate, so each row of the table can be written as a braced list. The order of the
// fields is therefore part of the format: swapping id and color would still compile, as both are C
// strings.
struct Colour
{
    // Points to a string literal in the table below, so it stays valid for the whole run and
    // nothing has to free it.
    const char* id;
    // Lower-case "#rrggbb" in every row, without an alpha part. A comparison as text needs the
    // same spelling on the other side, while one through a colour type does not.
    const char* color;
    // A plain number with no check of its range. The rows use 0 to 2, and level 0 is rare:
    // PrimaryButton and ChatBackground have it, while PrimaryButtonReverse is at 1 and ChatButton
    // at 2.
    int level;
};

// Inline, so the header can be included in several source files of one test program without
// duplicate definitions.
inline const QVector<Colour>& defaultColours()
{
    // Built on the first call and kept until the program ends. The rows are sorted by identifier
    // in plain character order, which is why Gray100 stands between Gray10 and Gray20; keeping to
    // that makes a missing or doubled entry easy to spot.
    static const QVector<Colour> table = {
        {"AccentMissedCalls", "#ff5c4a", 2},
        {"AccentSearchResults", "#16a693", 2},
        {"AccentText", "#16a693", 1},
        {"AccentUnread", "#000000", 2},
        {"ActiveListBackgroundMask", "#000000", 2},
        {"ActiveListHoverBackground", "#1b8728", 2},
        {"ActiveListSelectedBackground", "#1b8728", 2},
        {"ActiveSpeaker", "#73e3ff", 2},
        {"AppNotification", "#f2a62c", 2},
        {"AppNotificationBackground", "#f2a62c", 2},
        {"AppNotificationText", "#535759", 2},
        {"AvatarBackground", "#d2d5d6", 1},
        {"AvatarIcon", "#383c40", 1},
        {"BadgeBackground", "#ff5c4a", 2},
        {"BadgeText", "#ffffff", 2},
        {"CallBackground", "#ffffff", 1},
        {"CallButton", "#1b8728", 2},
        {"CallButtonReverse", "#ffffff", 2},
        {"CallControlButton", "#383c40", 2},
        {"CallControlButtonReverse", "#ffffff", 2},
        {"CallControlButtonSelected", "#16a693", 2},
        {"CellSelectedBackground", "#0bc7e1", 0},
        {"ChatBackground", "#726b87", 0},
        {"ChatButton", "#007ea8", 2},
        {"ChatButtonReverse", "#ffffff", 2},
        {"ContentBackground", "#ffffff", 2},
        {"DimmedText", "#929596", 2},
        {"DisabledBackground", "#737678", 2},
        {"DisabledText", "#929596", 2},
        {"ErrorBackground", "#ff5c4a", 2},
        {"ErrorText", "#ff5c4a", 2},
        {"FileAvatarBackground", "#d2d5d6", 2},
        {"FocusRing", "#22c7d6", 2},
        {"Gray10", "#f2f4f5", 2},
        {"Gray100", "#171b1f", 2},
        {"Gray20", "#e6e8e8", 2},
        {"Gray30", "#d2d5d6", 2},
        {"Gray40", "#b4b6b8", 2},
        {"Gray50", "#929596", 2},
        {"Gray60", "#737678", 2},
        {"Gray70", "#535759", 2},
        {"Gray80", "#383c40", 2},
        {"Gray90", "#24282b", 2},
        {"Headers", "#929596", 2},
        {"HighlightedBackground", "#16a693", 1},
        {"HoverBackground", "#000000", 2},
        {"Icon", "#383c40", 1},
        {"IncomingChatText", "#333333", 1},
        {"InfoButton", "#737678", 2},
        {"InfoButtonReverse", "#ffffff", 2},
        {"ListHoverBackground", "#16a693", 2},
        {"ListSelectedBackground", "#16a693", 2},
        {"MainBackground", "#f2f4f5", 2},
        {"MainHeaderButton", "#ffffff", 2},
        {"MainHeaderButtonIcon", "#383c40", 2},
        {"NavIcon", "#ffffff", 1},
        {"NotificationBackground", "#000000", 2},
        {"NotificationOutline", "#000000", 2},
        {"NotificationText", "#ffffff", 2},
        {"OutgoingChatText", "#333333", 1},
        {"PrimaryBackground", "#011b35", 0},
        {"PrimaryButton", "#6a4aeb", 0},
        {"PrimaryButtonReverse", "#ffffff", 1},
        {"PrimaryContentText", "#171b1f", 2},
        {"PrimarySeparator", "#000000", 1},
        {"PrimaryText", "#171b1f", 1},
        {"PureBlack", "#000000", 2},
        {"PureWhite", "#ffffff", 2},
        {"ScrollBar", "#737678", 2},
        {"SearchBackground", "#000000", 1},
        {"SearchBackgroundFocus", "#000000", 1},
        {"SecondaryBackground", "#f46c0e", 0},
        {"SecondaryContentText", "#535759", 2},
        {"SecondaryText", "#535759", 1},
        {"SelectedIcon", "#16a693", 1},
        {"SelectedNavIcon", "#16a693", 1},
        {"SelectedNavIconBackground", "#171b1f", 2},
        {"SelectedTab", "#d2d5d6", 1},
        {"Separators", "#000000", 2},
        {"SharingBarBackground", "#171b1f", 2},
        {"SharingBarText", "#ffffff", 2},
        {"SymbolicGreen", "#44cf50", 2},
        {"SymbolicOrange", "#f2a62c", 2},
        {"SymbolicRed", "#ff5c4a", 2},
        {"TertiaryBackground", "#011b35", 0},
        {"ToasterBackground", "#e6e8e8", 2},
        {"ToasterOutline", "#f2f4f5", 2},
        {"ToasterText", "#171b1f", 2},
        {"TooltipBackground", "#383c40", 2},
        {"TooltipText", "#ffffff", 2},
        {"UnselectedTabBackground", "#f2f4f5", 2},
        {"UnselectedTabText", "#171b1f", 2},
        {"WidgetOff", "#d2d5d6", 2},
        {"WidgetOn", "#16a693", 2},
        {"WidgetReverse", "#ffffff", 2},
    };
    // The reference stays valid after the return because the table is static, so callers may keep
    // it or iterate over it without a copy.
    return table;
}

} // namespace StyleFixture
