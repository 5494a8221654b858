/*
 * Builds a static tree of menu entries: a window's whole bar, one menu alone, or a reusable set of
 * actions. The constructor settles the layout context first; then createLayout picks the top-level
 * menus or flat entries, and createSubItems fills a menu from its id, calling itself for nested
 * menus. Entries come from one factory that stamps the window context on them. Two inputs steer
 * the content: the window context, tested as a bit mask, and the layout context, which lets sets
 * share a menu but vary its entries. Apart from the Pluvo variant and the help address,
 * configuration plays no part here.
 */
#include "Utils/Menu/menu_bar_layout.h"

#include "Providers/menu_action_id.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/Settings.h>

#include "Utils/connect_check.h"

namespace Utils {

namespace LayoutTable {

using T = MenuBar::ItemType;
using A = MenuBar::ActionId;
using M = MenuBar::MenuId;
using C = MenuBar::Context;
using W = MenuBar::WindowContext;
using P = Providers::MenuActionId;
using S = KeyboardShortcuts;

// As a 32-bit int this is the lowest value, so it is negative and cannot meet the action numbers
// below, which run from 1 to 24. Separators all share it, so they cannot be told apart by id.
const int kSeparatorId = int(0x80000000u);

// Core action numbers of the table's core entries.
enum CoreAction {
    // These ids go with T::EZelqAction entries. An id means something only together with its type:
    // 3 is kCoreChat here but ActionHoldCall among the window actions, so lookups must compare
    // both.
    kCoreChat = 3,
    kCoreCall = 4,
    kCoreVideoCall = 5,
    kCoreQorxCall = 6,
    kCoreJoinRoom = 8,
    kCoreInviteToMyRoom = 9,
    kCoreEmail = 12,
    kCoreViewVesto = 13,
    kCoreHideVesto = 14,
    kCoreCopyPhoneNumber = 15,
    kCoreSetFavorite = 16,
    kCoreRemoveFavorite = 17,
    kCoreViewProfile = 18,
    kCoreEditProfile = 19,
    kCoreAddContact = 20,
    kCoreSubscribe = 21,
    kCoreUnsubscribe = 22,
    kCoreDeleteContact = 24
};

// Conversation-window action types of the table's window entries.
enum CommsWindowAction {
    // These ids go with T::ECommsWindowAction entries. The values are spelled out because the
    // numbering has gaps; relying on automatic numbering would shift the entries after each gap.
    ActionInviteToMyRoom = 1,
    ActionHoldCall = 3,
    ActionTransferCallNew = 5,
    ActionAddParticipantsNew = 7,
    ActionCallPark = 8,
    ActionCallRecordStart = 10,
    ActionCallRecordStop = 11,
    ActionDeleteChatHistory = 12,
    ActionEditRoom = 13,
    ActionWebPop = 24
};

// True when the two masks share at least one bit: 2 against 6 gives 2, so true, while 1 against 6
// gives 0. A window context of 0 matches no mask, so the negated tests in createSubItems would let
// their entries through.
bool isOneOf(unsigned windowContext, unsigned mask)
{
    return (windowContext & mask) != 0;
}

} // namespace LayoutTable

using namespace LayoutTable;

// getContext() reads m_WindowContext, which works because the class declares that field before
// m_Context and members are initialised in declaration order. If the window context is unknown
// too, m_Context stays EInvalid, and createLayout logs and leaves the tree empty.
MenuBarLayout::MenuBarLayout(unsigned windowContext, int context)
    : m_WindowContext(windowContext)
    , m_Context(context == C::EInvalid ? int(getContext()) : context)
{
    createLayout(m_Context);
}

// The tree gets one root, the menu itself, so its entries are found one level down, in that root's
// sub-items. m_Context is a window's context here, so the parts of M::EProfile tied to
// C::ECommsContactActions or C::ESelectedContactsActions are left out.
MenuBarLayout::MenuBarLayout(unsigned windowContext, MenuBar::MenuId::Value menu)
    : m_WindowContext(windowContext)
    , m_Context(getContext())
{
    m_SubItems.append(createSubItems(item(T::EMenu, menu), m_Context));
}

unsigned MenuBarLayout::getWindowContext() const { return m_WindowContext; }

// Can be EInvalid when neither the caller nor the window context gave a usable value.
int MenuBarLayout::getMenuContext() const { return m_Context; }

const QVector<MenuBarLayoutItem>& MenuBarLayout::getSubItems() const { return m_SubItems; }

// The writable list is what lets the filter erase entries in place; changes made through it alter
// this layout itself.
QVector<MenuBarLayoutItem>& MenuBarLayout::getSubItems() { return m_SubItems; }

void MenuBarLayout::addItem(const MenuBarLayoutItem& item) { m_SubItems.append(item); }

namespace LayoutTable {

// Searches depth first through menus only. Layout entries are not expanded, so counting kCoreChat
// in the main window's tree gives 0 although its Contacts menu refers to a set that holds it. In
// the same tree, before filtering, A::EShowVoiceMails counts 2: once under M::EVoiceMail and once
// under M::EShowOrMarkVoiceMails.
int countIn(const QVector<MenuBarLayoutItem>& items, MenuBar::ItemType::Value type, int id)
{
    int count = 0;
    for (const MenuBarLayoutItem& entry : items) {
        if (entry.getType() == type && entry.getId() == id)
            ++count;
        else if (entry.getType() == T::EMenu)
            count += countIn(entry.getSubItems(), type, id);
    }
    return count;
}

// Appends to flat without clearing it, which the recursion depends on. Separators, action groups
// and layout references are dropped in both modes. The flag also decides about texts:
// M::EExecutiveAssistant, holding a text and a group, yields its text with the flag off and
// nothing with it on.
void flattenInto(const QVector<MenuBarLayoutItem>& items, bool keepEmptyMenus,
                 QVector<MenuBarLayoutItem>& flat)
{
    for (const MenuBarLayoutItem& entry : items) {
        switch (entry.getType()) {
        case T::EZelqAction:
        case T::EProviderAction:
        case T::EMenuBarAction:
        case T::ECommsWindowAction:
            flat.append(entry);
            break;
        case T::EMenu:
            // Menus that the table leaves for others to fill, such as M::EDefaultCallType, have no
            // sub-items and would vanish in the recursion. This keeps them as entries of their own
            // when the caller asks for them.
            if (keepEmptyMenus && entry.getSubItems().isEmpty())
                flat.append(entry);
            else
                flattenInto(entry.getSubItems(), keepEmptyMenus, flat);
            break;
        case T::EText:
            // Texts are wanted only in the mode that drops empty menus, so one flag selects
            // between two kinds of list.
            if (!keepEmptyMenus)
                flat.append(entry);
            break;
        default:
            break;
        }
    }
}

} // namespace LayoutTable

int MenuBarLayout::countItems(MenuBar::ItemType::Value type, int id) const
{
    return countIn(m_SubItems, type, id);
}

QVector<MenuBarLayoutItem> MenuBarLayout::flattenItems(bool keepEmptyMenus) const
{
    QVector<MenuBarLayoutItem> flat;
    flattenInto(m_SubItems, keepEmptyMenus, flat);
    return flat;
}

// Compares the whole value instead of testing bits, so the window context has to be exactly one of
// the listed windows. Anything else is logged and gives EInvalid, for which createLayout has no
// entries.
MenuBar::Context::Value MenuBarLayout::getContext() const
{
    switch (int(m_WindowContext)) {
    case W::EMainWindow:
        return C::EMainWindow;
    case W::ECommsWindow:
        return C::ECommsWindow;
    case W::EOndCommsWindow:
        return C::EOndCommsWindow;
    case W::ELoginWindow:
        return C::ELoginWindow;
    case W::EOndLoginWindow:
        return C::EOndLoginWindow;
    default:
        KWO_LOG(4) << "invalid context: "
                   << MenuBar::toString(MenuBar::WindowContext::Value(int(m_WindowContext)));
        KWO_LOG(4) << "false" << " failed";
        return C::EInvalid;
    }
}

// The one place where entries are created, so m_WindowContext reaches each of them. Without
// further arguments an entry has no shortcut, is visible in all window contexts and carries no
// layout context.
MenuBarLayoutItem MenuBarLayout::item(MenuBar::ItemType::Value type, int id,
                                      KeyboardShortcuts::Shortcut shortcut,
                                      unsigned visibilityContext,
                                      MenuBar::Context::Value layoutContext) const
{
    return MenuBarLayoutItem(m_WindowContext, type, id, shortcut, visibilityContext, layoutContext);
}

// Works in two ways. Window contexts only collect menu ids and break, so the loop at the end
// builds them; action sets add their entries directly and return. A new window context needs a
// break, or its menus are never built.
void MenuBarLayout::createLayout(int context)
{
    QVector<int> menus;
    switch (context) {
    case C::EMainWindow:
        menus = {M::EFileOrAppName, M::EEdit, M::EContacts, M::ECalls, M::EConversations, M::EWindow, M::EHelp};
        break;
    case C::ECommsWindow:
        menus = {M::EFileOrAppName, M::EEdit, M::ECalls, M::ECommunication, M::EWindow, M::EHelp};
        break;
    case C::EOndCommsWindow:
        menus = {M::EFileOrAppName, M::EEdit, M::EView, M::EMeeting, M::EWindow, M::EHelp};
        break;
    case C::ELoginWindow:
    case C::EOndLoginWindow:
        menus = {M::EFileOrAppName, M::EEdit, M::EWindow, M::EHelp};
        break;
    // Both sets share the entries down to kCoreHideVesto, and only the selected-contacts set goes
    // on to the profile menu and kCoreAddContact. Passing context on matters: it makes M::EProfile
    // add A::EDeleteContacts for that set.
    case C::ESelectedContactsActions:
    case C::EContactsCommsActions:
        addItem(item(T::EText, MenuBar::TextId::ESelectedContactName));
        addItem(item(T::EZelqAction, kCoreChat, S::sChat));
        addItem(item(T::EZelqAction, kCoreCall, S::sCall));
        addItem(item(T::EZelqAction, kCoreQorxCall, S::sQorxCall));
        addItem(item(T::EZelqAction, kCoreVideoCall, S::sVideoCall));
        addItem(item(T::EZelqAction, kCoreJoinRoom, S::sJoinRoom));
        addItem(item(T::EZelqAction, kCoreInviteToMyRoom, S::sInviteToMyRoom));
        addItem(item(T::EZelqAction, kCoreEmail, S::sEmail));
        addItem(item(T::EZelqAction, kCoreViewVesto));
        addItem(item(T::EZelqAction, kCoreHideVesto));
        if (context == C::ESelectedContactsActions) {
            addItem(createSubItems(item(T::EMenu, M::EProfile), context));
            addItem(item(T::EZelqAction, kCoreAddContact));
        }
        return;
    case C::EContactsEditActions:
        addItem(item(T::EZelqAction, kCoreCopyPhoneNumber));
        addItem(item(T::ESeparator, kSeparatorId));
        addItem(item(T::EZelqAction, kCoreSetFavorite, S::sSetAsFavorite));
        addItem(item(T::EZelqAction, kCoreRemoveFavorite));
        // These two group menus are added without createSubItems, since the table has no entries
        // for them and its default case would log an error.
        addItem(item(T::EMenu, M::EAddToGroup));
        addItem(item(T::EMenu, M::ERemoveFromGroup));
        addItem(item(T::ESeparator, kSeparatorId));
        addItem(item(T::EZelqAction, kCoreSubscribe));
        addItem(item(T::EZelqAction, kCoreUnsubscribe));
        addItem(item(T::EZelqAction, kCoreDeleteContact, S::sDeleteContact));
        return;
    case C::EIncomingCall:
        // Accepting a call offered from another device and answering with audio share a key.
        addItem(item(T::EMenuBarAction, A::EAcceptIncomingQorxCall, S::sAnswerIncomingCallWithAudio));
        addItem(item(T::EMenuBarAction, A::EAnswerIncomingCallWithAudio, S::sAnswerIncomingCallWithAudio));
        addItem(item(T::EMenuBarAction, A::EAnswerIncomingCallWithVideo, S::sAnswerIncomingCallWithVideo));
        addItem(item(T::EMenuBarAction, A::EDeclineOrEndCall, S::sDeclineOrEndCall));
        return;
    case C::ECommsActions:
        addItem(item(T::EZelqAction, kCoreChat, S::sChat));
        addItem(item(T::EZelqAction, kCoreCall, S::sCall));
        addItem(item(T::EZelqAction, kCoreQorxCall, S::sQorxCall));
        addItem(item(T::EZelqAction, kCoreVideoCall, S::sVideoCall));
        return;
    // The visibility argument repeats the default only because the layout context comes after it
    // in the parameter list. The ids are the ordinary call ids, so the shortcut and the layout
    // context are what set these entries apart from those in C::ECommsActions.
    case C::EVoiceMailCommsActions:
        // The texts read the layout context to word these as voicemail calls.
        addItem(item(T::EZelqAction, kCoreCall, S::sCallVoiceMail, unsigned(W::EAllContexts),
                     C::EVoiceMailCommsActions));
        addItem(item(T::EZelqAction, kCoreQorxCall, S::sQorxCallVoiceMail, unsigned(W::EAllContexts),
                     C::EVoiceMailCommsActions));
        addItem(item(T::EZelqAction, kCoreVideoCall, S::sVideoCallVoiceMail, unsigned(W::EAllContexts),
                     C::EVoiceMailCommsActions));
        return;
    case C::ECommsContactActions:
        addItem(item(T::EZelqAction, kCoreJoinRoom, S::sJoinRoom));
        addItem(item(T::EZelqAction, kCoreInviteToMyRoom, S::sInviteToMyRoom));
        addItem(item(T::EZelqAction, kCoreEmail, S::sEmail));
        addItem(item(T::EZelqAction, kCoreViewVesto));
        addItem(item(T::EZelqAction, kCoreHideVesto));
        // The context passed here makes M::EProfile include its save, cancel and import entries.
        addItem(createSubItems(item(T::EMenu, M::EProfile), context));
        addItem(item(T::EZelqAction, kCoreAddContact));
        return;
    default:
        KWO_LOG(4) << "false" << " failed";
        return;
    }
    // The order of the ids is the order of the menus in the tree. qAsConst keeps the range loop
    // from detaching the vector.
    for (int menu : qAsConst(menus))
        addItem(createSubItems(item(T::EMenu, menu), context));
}

// Appends straight to the menu being built, so the call's position in createSubItems sets where
// these entries appear. The login window gets the sign-in entries and any other caller's window
// gets sign-out; createSubItems skips the call for C::EOndCommsWindow's and C::EOndLoginWindow's
// windows.
void MenuBarLayout::addSignInOutItems(MenuBarLayoutItem& menu) const
{
    if (m_WindowContext == unsigned(W::ELoginWindow)) {
        menu.addSubItem(item(T::EMenuBarAction, A::ESignIn));
        menu.addSubItem(item(T::EMenuBarAction, A::ECancelSignIn));
        menu.addSubItem(item(T::EMenuBarAction, A::EEditServerAddress));
        menu.addSubItem(item(T::EMenuBarAction, A::EEditAccessCode));
    } else {
        menu.addSubItem(item(T::EMenuBarAction, A::ESignOut, S::sSignOut));
    }
}

// Takes the parent by value, fills that copy and returns it, so the caller must use the result. A
// parent that is not a menu comes back unchanged. The window context and the layout context are
// separate inputs: the first picks entries by window, the second varies M::EProfile and is handed
// down unchanged to nested menus.
MenuBarLayoutItem MenuBarLayout::createSubItems(MenuBarLayoutItem parent, int context) const
{
    GUARD_RETURN_VALUE(parent.getType() == MenuBar::ItemType::EMenu, parent);
    const unsigned wc = m_WindowContext;
    const bool pluvo = Zelq::Setting::Settings::isPluvoVariant();
    // Captures the local parent by reference, so each call extends the copy that is returned at
    // the end.
    auto add = [&parent](const MenuBarLayoutItem& entry) { parent.addSubItem(entry); };
    auto action = [this](int id, KeyboardShortcuts::Shortcut shortcut = S::sNone) {
        return item(T::EMenuBarAction, id, shortcut);
    };
    auto provider = [this](int id, KeyboardShortcuts::Shortcut shortcut = S::sNone) {
        return item(T::EProviderAction, id, shortcut);
    };
    auto core = [this](int id, KeyboardShortcuts::Shortcut shortcut = S::sNone) {
        return item(T::EZelqAction, id, shortcut);
    };
    auto windowAction = [this](int id) { return item(T::ECommsWindowAction, id); };
    auto group = [this](int id) { return item(T::EActionGroup, id); };
    auto layout = [this](int id) { return item(T::ELayout, id); };
    auto text = [this](int id) { return item(T::EText, id); };
    // Recurses with the same context. The recursion ends because no menu in the table contains
    // itself, directly or through another; a new nested entry has to keep it that way.
    auto menu = [this, context](int id) { return createSubItems(item(T::EMenu, id), context); };
    // For menus without a case in the switch below. Building them through the recursive helper
    // would log an error, though the menu would come out equally empty.
    auto emptyMenu = [this](int id) { return item(T::EMenu, id); };
    const MenuBarLayoutItem separator = item(T::ESeparator, kSeparatorId);

    switch (parent.getId()) {
    // For W::EOndLoginWindow the tests leave About, separator, Preferences, separator, Quit. The
    // main window adds the update check, the emergency address and sign-out, and the
    // communications window adds A::EClose on top of those.
    case M::EFileOrAppName:
        add(provider(P::ActionAbout));
        if (!isOneOf(wc, W::ELoginWindow | W::EOndLoginWindow))
            add(action(A::ECheckForUpdates));
        add(separator);
        if (isOneOf(wc, W::EMainWindow | W::ECommsWindow))
            add(provider(P::ActionUpdateEmergencyAddress));
        add(provider(P::ActionPreferences, S::sPreferences));
        add(separator);
        if (isOneOf(wc, W::ECommsWindow))
            add(action(A::EClose, S::sCloseWindow));
        if (!isOneOf(wc, W::EOndCommsWindow | W::EOndLoginWindow))
            addSignInOutItems(parent);
        add(action(A::EQuit, S::sQuit));
        break;
    case M::EEdit:
        add(action(A::ECut, S::sCut));
        add(action(A::ECopy, S::sCopy));
        add(action(A::EPaste, S::sPaste));
        add(action(A::ESelectAll, S::sSelectAll));
        break;
    case M::EContacts:
        add(action(A::ENewContact));
        add(action(A::ENewGroup));
        add(menu(M::EGroups));
        add(separator);
        add(group(MenuBar::ActionGroupId::EContactListStyle));
        add(separator);
        // Stays a single entry whose id is a layout context, not a menu id. The selected contact's
        // actions are not copied into this tree, so neither countItems nor flattenItems sees them.
        add(layout(C::ESelectedContactsActions));
        break;
    case M::ECalls:
        add(action(A::EMuteMicrophone, S::sMute));
        add(action(A::EVolumeUp, S::sVolumeUp));
        add(action(A::EVolumeDown, S::sVolumeDown));
        add(separator);
        add(group(MenuBar::ActionGroupId::ECallSettings));
        add(separator);
        add(provider(P::ActionSettingsIncomingCalls));
        add(provider(P::ActionSettingsOutgoingCalls));
        add(emptyMenu(M::EDefaultCallType));
        add(layout(C::EIncomingCall));
        add(separator);
        add(emptyMenu(M::ERetrieveParkedCall));
        add(group(MenuBar::ActionGroupId::ECallPullAndPark));
        add(separator);
        add(menu(M::EExecutiveAssistant));
        add(separator);
        add(menu(M::EVoiceMail));
        add(separator);
        add(provider(P::ActionTestCall));
        break;
    case M::EConversations:
        add(action(A::ENewChat, S::sNewChat));
        add(action(A::ENewSpace, S::sNewSpace));
        add(separator);
        add(action(A::EOpenMyRoom, S::sMyRoom));
        add(menu(M::EMyRoomInvitations));
        add(separator);
        // The text is a heading for the group that follows, so the two belong together and in this
        // order.
        add(text(MenuBar::TextId::EActiveCommunications));
        add(group(MenuBar::ActionGroupId::ECurrentCommunications));
        break;
    case M::EView:
        add(action(A::EEnterFullScreen));
        add(action(A::EExitFullScreen));
        add(action(A::EViewParticipants));
        add(action(A::EHideParticipants));
        break;
    // This bar has no M::ECalls menu, so microphone, volume and call settings are repeated here.
    // That keeps each of their shortcuts to one entry in the bar.
    case M::EMeeting:
        add(action(A::EToggleAudioCall, S::sCall));
        add(action(A::EMuteMicrophone, S::sMute));
        add(action(A::EVolumeUp, S::sVolumeUp));
        add(action(A::EVolumeDown, S::sVolumeDown));
        add(separator);
        add(group(MenuBar::ActionGroupId::ECallSettings));
        add(action(A::EShowVideoPreview));
        add(action(A::EHideVideoPreview));
        add(menu(M::ESharing));
        add(separator);
        add(action(A::EEndMeeting));
        break;
    case M::EWindow:
        if (isOneOf(wc, W::EMainWindow | W::ECommsWindow | W::EOndCommsWindow))
            add(action(A::EAlwaysOnTop, S::sAlwaysOnTop));
        // Separators are added whatever surrounds them. On a login window the tests around them
        // fail, so this menu holds just two separators in a row, and the filter keeps both;
        // readers of the tree must expect that.
        add(separator);
        if (isOneOf(wc, W::EMainWindow)) {
            // S::sCloseWindow closes a tab here but belongs to A::EClose in the communications
            // window. The two tests exclude each other, so one bar never binds the shortcut twice.
            add(action(A::ECloseTab, S::sCloseWindow));
            add(action(A::ESelectNextTab, S::sSelectNextTab));
            add(action(A::ESelectPreviousTab, S::sSelectPreviousTab));
        }
        if (isOneOf(wc, W::ECommsWindow))
            add(action(A::EShowMainWindow, S::sShowMainWindow));
        add(separator);
        // Leaves the switch, so everything below in this case is for the main window only. An
        // entry meant for other windows too has to go above this line.
        if (!isOneOf(wc, W::EMainWindow))
            break;
        add(action(A::EOwnProfile));
        add(emptyMenu(M::EAvailability));
        add(menu(M::EProfilePhoto));
        add(separator);
        add(action(A::ESearch, S::sSearch));
        add(separator);
        add(action(A::EOpenContacts, S::sContacts));
        add(action(A::EOpenEnterpriseDirectory, S::sEnterpriseDirectory));
        add(separator);
        add(menu(M::EShowOrMarkMessages));
        add(menu(M::EShowOrMarkCalls));
        add(menu(M::EShowOrMarkVoiceMails));
        // The Pluvo variant goes without this entry, as it does without A::EMarkChatAsViewed in
        // the messages menu.
        if (!pluvo)
            add(action(A::EMarkAllHistoryAsViewed));
        add(separator);
        add(action(A::EShowDialpad, S::sDialpad));
        add(action(A::EShowWebLinks1, S::sWebLinks1));
        add(action(A::EShowWebLinks2, S::sWebLinks2));
        add(action(A::EShowWebLinks3, S::sWebLinks3));
        add(action(A::EShowWebLinks4, S::sWebLinks4));
        add(action(A::EShowVesto, S::sVesto));
        add(separator);
        add(action(A::ETeamTelephony));
        add(provider(P::ActionCallCenterQueues));
        break;
    case M::EHelp:
        // Without a help address the Help menu stays in the bar but has no entries, and
        // flattenItems(true) then returns the menu itself.
        if (!Zelq::Setting::Settings::KHelpFileUrl.isEmpty())
            add(provider(P::ActionHelp, S::sHelp));
        break;
    case M::ECommunication:
        add(windowAction(ActionInviteToMyRoom));
        add(windowAction(ActionHoldCall));
        add(menu(M::ETransferTo));
        add(menu(M::EConferenceWith));
        add(windowAction(ActionCallPark));
        add(menu(M::ECallRecording));
        add(action(A::EShowInCallDialpad));
        add(separator);
        // Shown only where this menu appears inside the main window's Conversations menu.
        add(item(T::EMenuBarAction, A::EShowCommsWindow, S::sNone, unsigned(W::EMainWindow)));
        // S::sNone is passed only to reach the visibility argument, which limits the entry to the
        // main window. The hide entry below keeps the default and is visible in all window
        // contexts.
        add(item(T::EMenuBarAction, A::EOpenCommsTab, S::sNone, unsigned(W::EMainWindow)));
        add(action(A::EHideCommsWindow));
        add(windowAction(ActionDeleteChatHistory));
        // A room's owner edits it beside its chat history; the entry shows only to the owner.
        add(windowAction(ActionEditRoom));
        add(separator);
        add(action(A::ESendFile, S::sSendFile));
        add(menu(M::ESharing));
        add(separator);
        // This reference and the C::ECommsContactActions one below stand for whole action sets and
        // stay unexpanded in the tree.
        add(layout(C::ECommsActions));
        add(separator);
        add(layout(C::ECommsContactActions));
        add(separator);
        add(windowAction(ActionWebPop));
        add(separator);
        add(action(A::ECopyMyRoomAttendees));
        add(separator);
        add(action(A::ELockAudioConference));
        add(action(A::EUnlockAudioConference));
        add(action(A::EViewParticipants));
        add(action(A::EHideParticipants));
        add(action(A::EDismissAllParticipants));
        add(action(A::EMuteAllParticipants));
        add(action(A::EUnmuteAllParticipants));
        add(separator);
        add(text(MenuBar::TextId::EParticipants));
        add(group(MenuBar::ActionGroupId::ECommsParticipants));
        break;
    case M::EContact:
        add(layout(C::EContactsEditActions));
        add(action(A::EAddContact));
        break;
    case M::EGroups:
        add(group(MenuBar::ActionGroupId::EGroups));
        break;
    case M::EExecutiveAssistant:
        add(text(MenuBar::TextId::ECallAs));
        add(group(MenuBar::ActionGroupId::ECallAsExecutiveAssistant));
        break;
    case M::EVoiceMail:
        add(action(A::EShowVoiceMails));
        add(separator);
        add(group(MenuBar::ActionGroupId::EVoiceMailCommsActions));
        break;
    // Shared by M::EMeeting and M::ECommunication, so a change here shows in both. The filter then
    // decides entry by entry which sharing controls remain.
    case M::ESharing:
        add(action(A::EStartShare));
        add(action(A::EPauseShare));
        add(action(A::EResumeShare));
        add(action(A::EStopShare));
        add(action(A::EStopParticipantShare));
        add(separator);
        add(action(A::EShowAppWhenSharing));
        add(action(A::EAllowParticipantShare));
        add(separator);
        add(action(A::EFitToScreenShare));
        add(separator);
        add(action(A::E50PercentShare));
        add(action(A::E100PercentShare));
        add(action(A::E200PercentShare));
        add(separator);
        add(action(A::EZoomInShare));
        add(action(A::EZoomOutShare));
        break;
    case M::ETransferTo:
        // The action and the executive group depend on the same configuration flag in the filter,
        // so they stay or go together.
        add(action(A::ETransferToExecutive));
        add(separator);
        add(group(MenuBar::ActionGroupId::ETransferToExecutive));
        add(separator);
        add(group(MenuBar::ActionGroupId::ETransferToCommunications));
        add(separator);
        add(windowAction(ActionTransferCallNew));
        break;
    case M::EConferenceWith:
        add(group(MenuBar::ActionGroupId::EConferenceWithCommunications));
        add(separator);
        add(windowAction(ActionAddParticipantsNew));
        break;
    case M::EShowOrMarkCalls:
        add(action(A::EShowCalls, S::sHistoryCalls));
        add(action(A::EMarkCallAsViewed));
        break;
    case M::EShowOrMarkMessages:
        add(action(A::EShowMessages, S::sHistoryMessages));
        if (!pluvo)
            add(action(A::EMarkChatAsViewed));
        add(separator);
        // These are added for both variants. The filter later removes all but ActionAllMessages
        // unless the Pluvo variant is running.
        add(provider(P::ActionAllMessages));
        add(provider(P::ActionUnreadMessages));
        add(provider(P::ActionDirectMessages));
        add(provider(P::ActionSpaces));
        add(provider(P::ActionFavoriteSpaces));
        add(provider(P::ActionMentions));
        add(provider(P::ActionFlags));
        break;
    case M::EShowOrMarkVoiceMails:
        // The same action is in M::EVoiceMail without a shortcut. Only this entry carries the key,
        // so the main window's bar does not bind it twice.
        add(action(A::EShowVoiceMails, S::sHistoryVoicemails));
        add(action(A::EMarkVoiceMailAsViewed));
        break;
    case M::ECallRecording:
        add(windowAction(ActionCallRecordStart));
        add(windowAction(ActionCallRecordStop));
        break;
    case M::EMyRoomInvitations:
        add(provider(P::ActionNewMyRoomInvitation));
        add(provider(P::ActionCopyMeetingLink));
        add(provider(P::ActionEmailMeetingLink));
        add(separator);
        add(provider(P::ActionCopyGuestInvitation));
        add(provider(P::ActionEmailGuestInvitation));
        add(provider(P::ActionResetGuestLink));
        break;
    case M::EProfilePhoto:
        add(action(A::EChangeProfilePhoto));
        add(action(A::EClearProfilePhoto));
        break;
    // No other menu nests this one and createLayout does not list it, so it is built through the
    // one-menu constructor. The profile menu below then gets a window's context and none of its
    // context-specific entries.
    case M::ECommsParticipant:
        add(action(A::EMuteParticipant));
        add(action(A::EUnmuteParticipant));
        add(action(A::EPrivateChat));
        add(action(A::EDismissParticipant));
        add(action(A::EPromoteToModerator));
        add(action(A::EDemoteFromModerator));
        add(separator);
        add(menu(M::EProfile));
        break;
    case M::EProfile:
        // Saving, cancelling and importing belong to a conversation's contact only.
        add(core(kCoreViewProfile, S::sViewProfile));
        add(core(kCoreEditProfile));
        if (context == C::ECommsContactActions) {
            add(action(A::ESaveProfile, S::sSaveProfile));
            add(action(A::ECancelEdit));
            add(action(A::EImportProfile));
        }
        add(core(kCoreCopyPhoneNumber));
        add(separator);
        add(core(kCoreSetFavorite, S::sSetAsFavorite));
        add(core(kCoreRemoveFavorite));
        add(emptyMenu(M::EAddToGroup));
        add(emptyMenu(M::ERemoveFromGroup));
        add(separator);
        add(core(kCoreSubscribe));
        add(core(kCoreUnsubscribe));
        add(separator);
        add(action(A::EAddContact));
        add(core(kCoreDeleteContact, S::sDeleteContact));
        // Works on the selection and shares its key with kCoreDeleteContact just above, so both
        // entries carry S::sDeleteContact in this context.
        if (context == C::ESelectedContactsActions)
            add(action(A::EDeleteContacts, S::sDeleteContact));
        break;
    default:
        // The run-time menus are filled by their owners, not by the table.
        KWO_LOG(4) << "false" << " failed";
        break;
    }
    return parent;
}

} // namespace Utils
