/*
 * Picks the visible text for menu entries and menu titles, by a different path for each kind of
 * id. Core action texts come from a switch that looks at the running call and at whether the store
 * belongs to a conversation. Texts of menu bar entries and of menus come from the rows of the
 * action table, where the row's rule decides whether the text is used as it stands, swapped for
 * its alternative, filled with an argument or left empty. An id that should have a text but has
 * none gives an empty string and a log line.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Utils/Menu/menu_action_table.h"
#include "Utils/actions_helper.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/string_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Utils/SystemInfo.h>

#include <QCoreApplication>

namespace Utils {

namespace {

void logInvalidMenuStoreId(const QString& idText)
{
    KWO_LOG(4) << "invalid id: " << idText;
    KWO_LOG(4) << "false" << " failed";
}

// The table's markers keep just the source and the comment, so the context is given again here.
// All three have to match what the translation tool collected, or Qt hands back the source text
// untranslated.
QString translateTableText(const Menu::ItemText& text)
{
    return QCoreApplication::translate(Menu::kMenuTextContext, text.source, text.comment);
}

} // namespace

// In the call cases the order of the tests decides: a running action is asked about first, so its
// ending text wins in conversation and contact menus alike.
QString MenuActionStore::getText(Zelq::Actions::Action::Id id,
                                 MenuBar::Context::Value layoutContext) const
{
    using Action = Zelq::Actions::Action;
    // The cast gives null for another kind of parent or for none, and the contact menu wording
    // then applies.
    const bool conversationStore = qobject_cast<CommunicationSessionUiData*>(parent()) != nullptr;
    // The voicemail number's actions read as they do in a contact menu, even in a conversation.
    const bool conversationMenu =
        conversationStore && layoutContext != MenuBar::Context::EVoiceMailCommsActions;
    const auto inProgress = [this, id]() {
        return ActionsHelper::isActionInProgress(id, m_ActionsProvider);
    };

    switch (id) {
    // The second argument of tr keeps equal English texts apart: &Chat has one translation for
    // conversation menus and another for contact menus. Rewording that argument detaches the
    // existing translations.
    case Action::Chat:
        if (conversationStore)
            return tr("&Chat", "In Communication/ and ../any_communication/ menus");
        return tr("&Chat", "In Contacts/ and Contact/ menus");
    case Action::AudioCall:
        if (inProgress())
            return tr("End C&all", "In Communication/ and ../any_communication/ menus");
        if (conversationMenu)
            return tr("Audio Ca&ll", "In Communication/ and ../any_communication/ menus");
        return tr("Audio Ca&ll", "In Contacts/, Contact/ and Voicemail/ menus");
    case Action::VideoCall:
        if (inProgress())
            return tr("Stop &Video", "In Communication/ and ../any_communication/ menus");
        // Has to stand before the plain conversation test below, which would also catch a call
        // without video and offer a new video call instead of starting the video.
        if (conversationMenu && ActionsHelper::isCallWithoutVideo(m_ActionsProvider))
            return tr("Start &Video", "In Communication/ and ../any_communication/ menus");
        if (conversationMenu)
            return tr("&Video Call", "In Communication/ and ../any_communication/ menus");
        return tr("&Video Call", "In Contacts/, Contact/ and Voicemail/ menus");
    case Action::QorxCall:
        if (inProgress())
            return tr("End Call fro&m Phone", "In Communication/ and ../any_communication/ menus");
        if (conversationMenu)
            return tr("Call fro&m Other Device",
                      "In Communication/ and ../any_communication/ menus");
        return tr("Call fro&m Other Device", "In Contacts/, Contact/ and Voicemail/ menus");
    case Action::JoinRoom:
        return tr("&Join Room", "In Contacts/ and Contact/ menus");
    case Action::InviteToMyRoom:
        return tr("&Invite to Room", "In Contacts/ and Contact/ menus");
    case Action::Email:
        return tr("&Email", "In Contacts/ and Contact/ menus");
    case Action::ViewVesto:
        // The name is filled in after translation, so a translator can put %1 wherever the
        // language needs it.
        return tr("V&iew %1", "In Contacts/ and Contact/ menus, %1 will be translated Vesto text")
            .arg(StringHelper::getVestoName(true));
    case Action::HideVesto:
        return tr("&Hide %1", "In Contacts/ and Contact/ menus, %1 will be translated Vesto text")
            .arg(StringHelper::getVestoName(true));
    case Action::CopyPhoneNumber:
        return tr("Copy Phone &Number", "In ../Profile/ and Contact/ menus");
    case Action::SetFavorite:
        return tr("Set as &Favorite", "In ../Profile/ and Contact/ menus");
    case Action::RemoveFavorite:
        return tr("Remove from &Favorites", "In ../Profile/ and Contact/ menus");
    case Action::ViewProfile:
        return tr("&View Profile", "In ../Profile/ menu");
    case Action::EditProfile:
        return tr("&Edit Profile", "In ../Profile/ menu");
    case Action::AddContact:
        return tr("A&dd to Contacts", "In Contacts/ and Contact/ menus");
    case Action::Subscribe:
        return tr("Subscribe", "In ../Profile/ and Contact/ menus");
    case Action::Unsubscribe:
        return tr("Unsubscribe", "In ../Profile/ and Contact/ menus");
    case Action::DeleteContact:
        return tr("&Delete Contact", "In ../Profile/ and Contact/ menus");
    default:
        logInvalidMenuStoreId(Action::enumToString(id));
        return QString();
    }
}

QString MenuActionStore::getText(MenuBar::ActionId::Value id) const
{
    const Menu::ActionRow* row = Menu::actionRow(id);
    if (!row) {
        logInvalidMenuStoreId(MenuBar::toString(id));
        return QString();
    }
    // A copy, because the rules below may replace it while the table row stays constant.
    Menu::ItemText text = row->text;
    // The %1 of the texts that take one.
    bool hasArg = true;
    QString arg;
    // There is no default: a rule added later without a case here keeps hasArg true and is treated
    // as taking an argument.
    switch (row->rule) {
    case Menu::TextRule::NamedElsewhere:
        return QString();
    case Menu::TextRule::Unnamed:
        logInvalidMenuStoreId(MenuBar::toString(id));
        return QString();
    case Menu::TextRule::MacOsAlternative:
        if (Zelq::Utils::SystemInfo::isMacOs())
            text = row->alternative;
        arg = QCoreApplication::applicationName();
        break;
    case Menu::TextRule::CallAlternative:
        // The call wiring keeps this flag. While a call rings unanswered the entry reads Decline,
        // otherwise End Call.
        if (m_UnansweredIncomingCall)
            text = row->alternative;
        hasArg = false;
        break;
    case Menu::TextRule::AppName:
        arg = QCoreApplication::applicationName();
        break;
    case Menu::TextRule::VestoMenuName:
        arg = StringHelper::getVestoMenuName();
        break;
    case Menu::TextRule::Plain:
        hasArg = false;
        break;
    }
    const QString translated = translateTableText(text);
    // QString::arg prints a warning for a text without a place marker, so such texts skip it.
    return hasArg ? translated.arg(arg) : translated;
}

QString MenuActionStore::getText(MenuBar::MenuId::Value id)
{
    const Menu::MenuRow* row = Menu::menuRow(id);
    // Tested ahead of the logging branch, so that a title set elsewhere stays quiet.
    if (row && row->rule == Menu::TextRule::NamedElsewhere)
        return QString();
    if (!row || row->rule == Menu::TextRule::Unnamed) {
        logInvalidMenuStoreId(MenuBar::toString(id));
        return QString();
    }
    return translateTableText(row->text);
}

} // namespace Utils
