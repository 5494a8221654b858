/*
 * Makes the C++ classes and enumerations of the client known to the QML engine under one module
 * name and version. Small helpers wrap Qt's registration calls in three kinds: types that QML may
 * create, types that it only receives from C++, and holders of enumerations. registerTypes() runs
 * through them once per process, then adds the singletons, whose objects are made later by
 * provider functions. It has to run before a view that imports the module is loaded, since the
 * engine resolves type names while it compiles the view.
 */
#include "register_types.h"

#include "Models/Chat/message_model.h"
#include "Models/creation_ui_modes.h"
#include "Models/field_data.h"
#include "Models/left_pane_buttons_model.h"
#include "Models/pluvo_space_actions_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/menu_action_id.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/menu_shortcuts.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_pages_model.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_item_type.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/comms_ui_defs.h"
#include "Utils/qml_clipboard_adapter.h"
#include "Utils/url_loader.h"
#include "libqml/components/communication_notification.h"
#include "libqml/items/centered_flow.h"
#include "libqml/items/circular_progress_bar.h"
#include "libqml/items/declarative_drag_area.h"
#include "libqml/items/full_screen_video.h"
#include "libqml/items/future_image.h"
#include "libqml/items/hover_foreground_chat_message_image.h"
#include "libqml/items/outside_item_press_area.h"
#include "libqml/items/presence_watcher_context.h"
#include "libqml/items/qml_tool_tip.h"
#include "libqml/items/space_remover_reg_exp_validator.h"
#include "libqml/items/tab_remover_reg_exp_validator.h"
#include "libqml/items/text_selection_focus_item.h"
#include "libqml/items/video_item.h"
#include "libqml/items/view_share_brix.h"
#include "libqml/utils/application_adapter.h"
#include "libqml/utils/config_xml.h"
#include "libqml/utils/logger.h"
#include "libqml/utils/maravel_defs.h"
#include "libqml/utils/qml_helper.h"
#include "libqml/window/window.h"

#include <BrixClient/ScrapingObject.h>
#include <BrixClient/WindowInformationObject.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/ApiProvider/ConnectorData.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/RoomApprovalState.h>
#include <Zelq/Controllers/VHALocation.h>
#include <Zelq/Data/Comms.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/KJSmartCard.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/Smileys.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/ChatRoomsModel.h>
#include <Zelq/Models/Groups.h>
#include <Zelq/Models/IdPListModel.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>
#include <Zelq/Models/WebButtonGroups.h>
#include <Zelq/PluvoConversation.h>
#include <Zelq/Presence/PresenceData.h>
#include <Zelq/Presence/PresenceDuration.h>
#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Services/PresenceRulesHandler.h>
#include <Zelq/Services/WebButtonLink.h>
#include <Zelq/Sessions/Ondrel.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Share/ShareBase.h>
#include <Zelq/Utils/ContactCardModes.h>
#include <Zelq/Utils/SaveFileChooser.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QXmppLogger.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QQmlEngine>

namespace QML {

namespace {

// Views reach the types with "import Quorvane 2.0". The name and both numbers form a contract with
// the QML files: a change here must be made in their import lines too.
const char* const kUri = "Quorvane";
constexpr int kMajor = 2;
constexpr int kMinor = 0;

// Lasts for the whole process, as Qt's type registry does. It has no lock, so registerTypes() must
// be called from one thread.
bool g_Registered = false;

// The engine reports this text when a view tries to create such a type: reason("Call") gives "Call
// cannot be created from QML".
QString reason(const char* qmlName)
{
    return QString::fromLatin1(qmlName) + QStringLiteral(" cannot be created from QML");
}

// T must be a QObject class with a default constructor, because the engine constructs the object
// itself. The name must begin with an upper-case letter.
template <typename T>
void creatable(const char* qmlName)
{
    qmlRegisterType<T>(kUri, kMajor, kMinor, qmlName);
}

// T needs no default constructor here and may be abstract. QML can still use its enumerations and
// attached properties, and can declare properties of the type.
template <typename T>
void uncreatable(const char* qmlName)
{
    // Qt also registers the pointer type T*, which lets properties, signals and invokable methods
    // hand such objects to views.
    qmlRegisterUncreatableType<T>(kUri, kMajor, kMinor, qmlName, reason(qmlName));
}

// Enumeration holders: gadgets and namespaces.
void uncreatable(const QMetaObject& metaObject, const char* qmlName)
{
    // Calls without a template argument land in this overload, since T could not be deduced for
    // the other one. There is no object behind the name: a view can only read enumeration values
    // through it.
    qmlRegisterUncreatableMetaObject(metaObject, kUri, kMajor, kMinor, qmlName, reason(qmlName));
}

} // namespace

// The engine calls a provider when a view first uses the singleton, and then owns the result. So
// each call returns a new object without a parent; one object shared between engines would be
// deleted along with the first of them.
QObject* applicationAdapterProvider(QQmlEngine*, QJSEngine*) { return new ApplicationAdapter(nullptr); }

// With two engines there are two Logger objects, so state kept in the object itself is not shared
// between them.
QObject* loggerProvider(QQmlEngine*, QJSEngine*) { return new Logger(nullptr); }

QObject* qmlHelperProvider(QQmlEngine*, QJSEngine*) { return new QmlHelper(nullptr); }

// Views know this class as UxConstants, the name given at its registration below.
QObject* maravelDefsProvider(QQmlEngine*, QJSEngine*) { return new MaravelDefs(nullptr); }

void registerTypes()
{
    // A repeated call leaves the registry as it is, so a caller need not know whether another one
    // came first.
    if (g_Registered)
        return;
    g_Registered = true;

    // The string is what views write, and it may differ from the class name: QmlToolTip is
    // ToolTip, VideoItem is Video. Renaming a class costs nothing in QML, while changing a string
    // breaks each view that uses it.
    creatable<QmlToolTip>("ToolTip");
    creatable<DeclarativeDragArea>("DragArea");
    creatable<CenteredFlow>("CenteredFlow");
    creatable<CircularProgressBar>("CircularProgressBar");
    creatable<Utils::QmlClipboardAdapter>("QmlClipboardAdapter");
    creatable<Zelq::Models::Smileys>("Smileys");
    creatable<VideoItem>("Video");
    creatable<ViewShareBrix>("ViewShareBrix");
    creatable<HoverForegroundChatMessageImage>("HoverForegroundChatMessageImage");
    creatable<Zelq::Controllers::VHALocation>("Location");
    creatable<FullScreenVideo>("FullScreenVideo");
    creatable<FutureImage>("FutureImage");
    creatable<PresenceWatcherContext>("PresenceWatcherContext");
    creatable<TextSelectionFocusItem>("TextSelectionFocusItem");
    creatable<OutsideItemPressArea>("OutsideItemPressArea");
    creatable<SpaceRemoverRegExpValidator>("SpaceRemoverRegExpValidator");
    creatable<TabRemoverRegExpValidator>("TabRemoverRegExpValidator");
    // Under this name a view can also import QtQuick.Window, whose own type is called Window, and
    // still tell the two apart.
    creatable<Window>("QmlWindow");
    // A window's menu-bar keys, bound by its menu bar.
    creatable<Utils::Menu::MenuShortcuts>("MenuShortcuts");
    // Where a received file goes: the system's save dialog, not blocking the view.
    creatable<Zelq::Utils::SaveFileChooser>("SaveFileChooser");

    // From here on, C++ makes the objects and views receive them. A type left out here would still
    // compile in C++, but views could no longer name it or its enumerations.
    uncreatable<QXmppLogger>("QXmppLogger");
    uncreatable<CommunicationNotification>("CommsNotification");
    uncreatable<Utils::Actions::CommunicationsWindowMenuActions>("CommunicationsWindowMenuActions");
    uncreatable<Zelq::MediaEngine::CallBasePtr>("Call");
    uncreatable<Zelq::Models::ChatModel>("ChatModel");
    uncreatable<ConfigXML>("ConfigXML");
    // An abstract base class: a QML property declared with this name accepts a model of any
    // derived class.
    uncreatable<QAbstractItemModel>("QAbstractItemModel");
    // A widget, not a Qt Quick item: a view can hold one and call its slots, but cannot place it
    // in its scene.
    uncreatable<QMenu>("QMenu");
    uncreatable<Zelq::Data::Comms>("Communication");
    uncreatable<Zelq::Data::FTAdapter>("FileTransfer");
    uncreatable<Zelq::Actions::Action>("Action");
    // Views ask a provider for its action by id.
    qRegisterMetaType<Zelq::Actions::Action::Id>("Zelq::Actions::Action::Id");
    // The popup-menu handler hands the call controls their conversation's actions.
    qRegisterMetaType<QAction*>("QAction*");
    uncreatable<Zelq::Presence::PresenceData>("Presence");
    uncreatable(Zelq::Presence::PresenceDuration::staticMetaObject, "PresenceDuration");
    // The one enumeration holder among the presence types whose name changes: views write
    // IMPState, not PresenceState.
    uncreatable(Zelq::Presence::PresenceState::staticMetaObject, "IMPState");
    uncreatable<Zelq::Models::Groups>("GroupsModel");
    uncreatable<Zelq::Share::ShareBase>("ShareBase");
    uncreatable<Zelq::Controllers::CommunicationSession>("CommunicationSession");
    uncreatable<Zelq::LoginHandler>("LoginHandler");
    uncreatable<Zelq::Models::ChatRoomsModel>("ChatRoomsModel");
    uncreatable<Zelq::Data::CommsSessionParticipant>("CommsSessionParticipant");
    uncreatable<Models::Chat::MessageModel>("MessageModel");
    uncreatable<Models::CreationUiModes>("CreationUiModes");
    uncreatable<Models::LeftPaneButtonsModel>("LeftPaneButtonsModel");
    uncreatable<Zelq::Models::TimelineEntry>("TimelineEntry");
    uncreatable<Zelq::Models::TimelineEntryVoiceMail>("TimelineEntryVoiceMail");
    uncreatable<Zelq::Models::IdPListModel>("IdPListModel");
    uncreatable(Models::FieldData::staticMetaObject, "FieldData");
    uncreatable<Zelq::ApiProvider::ConnectorData>("ConnectorData");
    // Registered through the interface, so views depend on its properties and not on the class
    // that implements them.
    uncreatable<Zelq::Contacts::IContact>("Contact");
    uncreatable(Zelq::Contacts::Properties::staticMetaObject, "ContactProperties");
    uncreatable<Zelq::Sessions::SubSession>("SubSession");
    uncreatable<Zelq::Models::WebButtonGroups>("WebGroupsModel");
    uncreatable<Zelq::Services::WebButtonLink>("WebButtonLink");
    uncreatable<Zelq::Services::PresenceRulesHandler>("PresenceRulesHandler");
    uncreatable<BrixClient::ScrapingObject>("ScrapingObject");
    // Qt refuses type names that begin with a lower-case letter ("windowInformation").
    uncreatable<BrixClient::WindowInformationObject>("WindowInformation");
    uncreatable(Zelq::Utils::ContactCardModes::staticMetaObject, "ContactCardModes");
    uncreatable<Zelq::Utils::SettingsValueBool>("SettingsValueBool");
    uncreatable(Utils::CommsUIDefs::staticMetaObject, "CommsUIDefs");
    uncreatable<Models::TabbedCommunicationsModel>("TabbedCommunicationsModel");
    uncreatable(Zelq::Controllers::RoomApprovalState::staticMetaObject, "RoomApprovalState");
    uncreatable(Zelq::Controllers::ChatType::staticMetaObject, "ChatType");
    uncreatable<Zelq::PluvoConversation>("PluvoConversation");
    uncreatable<Models::PluvoSpaceActionsModel>("PluvoSpaceActions");
    uncreatable<Utils::UrlLoader>("UrlLoader");
    uncreatable<Utils::MenuBarHandler>("MenuBarHandler");
    uncreatable(Utils::MenuBar::WindowContext::staticMetaObject, "WindowContext");
    // A QML module has no nested namespaces, so the prefix takes the place of Utils::MenuBar and
    // keeps short names such as ActionId apart from other identifiers.
    uncreatable(Utils::MenuBar::MenuId::staticMetaObject, "MenuBarMenuId");
    uncreatable(Utils::MenuBar::ActionId::staticMetaObject, "MenuBarActionId");
    uncreatable(Utils::MenuBar::TextId::staticMetaObject, "MenuBarTextId");
    uncreatable<Utils::Menu::MenuItem>("MenuItem");
    uncreatable<Utils::Menu::MenuModel>("MenuModel");
    uncreatable(Utils::Menu::ItemType::staticMetaObject, "ItemType");
    // A different enumeration from MenuBarActionId above. QML compares enumeration values as plain
    // numbers, so mixing the two raises no error and can match unrelated actions.
    uncreatable(Providers::MenuActionId::staticMetaObject, "MenuActionId");
    uncreatable<Utils::Search::SearchManager>("SearchManager");
    uncreatable<Utils::Search::SearchPagesModel>("SearchPagesModel");
    uncreatable(Utils::Settings::SettingsPageType::staticMetaObject, "SettingsPageType");
    uncreatable(Utils::Settings::SettingsSectionType::staticMetaObject, "SettingsSectionType");
    uncreatable(Utils::Settings::SettingsItemType::staticMetaObject, "SettingsItemType");
    uncreatable(Utils::Settings::SettingsItemTextId::staticMetaObject, "SettingsItemTextId");
    uncreatable<Utils::Settings::SettingsItem>("SettingsItem");
    uncreatable<Utils::Settings::SettingsSection>("SettingsSection");
    // This scope also holds CloseCode, the type in which OndrelApplication keeps its close code.
    // Views see only the enumerations that the meta-object lists.
    uncreatable(Zelq::Sessions::Ondrel::staticMetaObject, "Ondrel");
    uncreatable<Zelq::Sessions::OndrelSession>("OndrelSession");

    // Only the provider is stored at this point; no object is made yet. The template argument must
    // match the class that the provider creates, because the engine takes the properties and
    // methods from it.
    qmlRegisterSingletonType<ApplicationAdapter>(kUri, kMajor, kMinor, "AppInfo",
                                                 applicationAdapterProvider);
    qmlRegisterSingletonType<Logger>(kUri, kMajor, kMinor, "Logger", loggerProvider);
    qmlRegisterSingletonType<QmlHelper>(kUri, kMajor, kMinor, "QmlHelper", qmlHelperProvider);
    qmlRegisterSingletonType<MaravelDefs>(kUri, kMajor, kMinor, "UxConstants", maravelDefsProvider);

    // The sign-in view compares the reader state with KJSmartCard.KJCARD_IN.
    uncreatable(Zelq::KJSmartCard::staticMetaObject, "KJSmartCard");

    // Qt imports a module only in a version that it has content for; these resource modules
    // may still be empty, so their version is declared here.
    qmlRegisterModule("Quorvane.Controls", kMajor, kMinor);
    qmlRegisterModule("Quorvane.Styles", kMajor, kMinor);
    qmlRegisterModule("Quorvane.Utils", kMajor, kMinor);
}

} // namespace QML
